#pragma once

// The one entry through which a screen changes a row of the host-automation
// table: the row's local effect, the host told when notifyHost, the value
// stored, the row sent to the instrument when send and queued for the screens
// when queueGui. The audio processor implements it; screens below the
// application are handed this instead of the processor. The fourth argument
// is not read.
class ParamChanger
{
public:
    virtual ~ParamChanger() = default;

    virtual void PARAM_CHANGE(int row, int value, bool send, bool, bool notifyHost, bool queueGui) = 0;
};

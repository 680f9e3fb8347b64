#pragma once

#include "model/DataMBHolderClass.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The bank of stored setups (object type 155).
class ObjSetupBankClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    ObjSetupBankClass() = default;

    DataMBHolderClass store;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ObjSetupBankClass)
};

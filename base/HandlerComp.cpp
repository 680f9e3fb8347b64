/*
 * Queues host-parameter values and gesture rows in arrays, then posts a change message; posting
 * comes last so that the listener's callback finds the entry already there.
 */
#include "base/HandlerComp.h"

void HandlerComp::SendSA()
{
    sendChangeMessage();
}

void HandlerComp::Send_Param_Int(int row, int value)
{
    paramValues.add(value);
    paramRows.add(row);
    sendChangeMessage();
}

void HandlerComp::SendParam(int row, float value)
{
    paramFloats.add(value);
    paramRows.add(row);
    sendChangeMessage();
}

void HandlerComp::SendStartGesture(int row)
{
    gestureStarts.add(row);
    sendChangeMessage();
}

void HandlerComp::SendStopGesture(int row)
{
    gestureEnds.add(row);
    sendChangeMessage();
}

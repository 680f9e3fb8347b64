#pragma once

#include "resources/FactoryData.h"

#include <juce_core/juce_core.h>

#include <span>

// The factory banks compiled into the program, one whole bank image per object
// type. The arrays are statics, so nothing needs an instance.
class Factory_Banks_CQS : public Factory_Banks_CQSData
{
public:
    // The factory bank image of an object type; empty for a type without one.
    static std::span<const juce::uint8> Bank(int type);
};

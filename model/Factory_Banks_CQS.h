#pragma once

#include "base/SharedBytes.h"
#include "resources/FactoryData.h"

#include <juce_core/juce_core.h>

#include <span>

// The factory banks compiled into the program, one whole bank image per object
// type, compressed. The arrays are statics, so nothing needs an instance.
class Factory_Banks_CQS : public Factory_Banks_CQSData
{
public:
    // The factory bank image of an object type, unpacked on the first ask,
    // once for the whole process: every bank that holds it shares these bytes
    // until it changes. Empty for a type without one. Callable on any thread.
    static SharedBytes Image(int type);
    // The same bytes in place, for the process's life.
    static std::span<const juce::uint8> Bank(int type);
    // The image's length, known without unpacking it.
    static int Length(int type);
};

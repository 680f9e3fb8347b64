// Reads arbitrary bytes as a settings text; whatever it yields must survive
// a write and a second read unchanged.
#include "link/SettingsIni.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto text = juce::String::createStringFromData(data, static_cast<int>(size));
    const auto strings = SettingsIni::StringToArray(text);
    for (const auto& s : strings)
        if (s.contains("|^")) std::abort();
    if (SettingsIni::StringToArray(SettingsIni::ArrayToString(strings)) != strings) std::abort();
    return 0;
}

// Reads arbitrary bytes as a settings text, through the same stream read as a
// settings file; whatever it yields must survive a write and a second read
// unchanged.
#include "link/SettingsIni.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Not String::createStringFromData on the raw bytes: it reads one byte past
    // a buffer that holds only a byte-order mark, where a file read always
    // leaves a terminating zero.
    const auto text = juce::MemoryInputStream(data, size, false).readEntireStreamAsString();
    const auto strings = SettingsIni::StringToArray(text);
    for (const auto& s : strings)
        if (s.contains("|^")) std::abort();
    if (SettingsIni::StringToArray(SettingsIni::ArrayToString(strings)) != strings) std::abort();
    return 0;
}

// Zone records from arbitrary bytes: the zone walk in both layouts and the
// zone record reader must end and stay inside the bytes whatever they hold.
#include "model/Multi_V3_Class.h"
#include "model/ZoneWalk.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const juce::MemoryBlock bytes(data, size);
    for (bool newLayout : {false, true})
    {
        ZonePositionCache cache;
        ZoneWalk<BlockReader>(BlockReader{bytes}, newLayout).walkSetup(0, 16, cache);
    }

    Multi_V3_Class reader;
    int start = 0;
    for (int zone = 0; zone < 16 && start < static_cast<int>(size); ++zone)
        start = reader.Decode_Zone_V3(start, bytes) + 1;
    return 0;
}

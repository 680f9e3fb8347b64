// Reads arbitrary bytes as a program image and as INFO and VPT blocks: the
// walks over layers, INFO and VPT entries must stay inside the bytes, and the
// decoder must count only whole entries.
#include "model/ProgramBlocks.h"
#include "model/VinfoP_Class.h"

#include <cstdint>
#include <cstdlib>

namespace PB = ProgramBlocks;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const juce::MemoryBlock bytes(data, size);
    const BoundedBytes b(bytes);

    for (const long long start : {static_cast<long long>(PB::infoStart(b)), 0LL, 4LL})
    {
        const auto info = PB::walkInfo(b, start);
        if (info.length < 4 || (info.entries > 0 && !b.holds(start, info.length))) std::abort();
        for (int k = -1; k <= info.entries; ++k)
        {
            const long long e = PB::infoEntryPos(b, start, k);
            if ((k < 0 || k == info.entries) != (e < 0)) std::abort();
            if (e >= 0 && !b.holds(e, 8 + b.u8(e + 7))) std::abort();
            if (e >= 0) PB::infoText(b, e);
        }
        const long long vpt = start + info.length;
        const int entries = PB::vptEntries(b, vpt);
        if (entries < 0 || (entries > 0 && !b.holds(vpt, 4 + 4LL * entries))) std::abort();
    }

    VinfoP_Class v;
    v.Decode_IP(bytes);
    v.Decode_FX_INS(bytes);
    v.Decode_VP(bytes);
    const auto length = static_cast<long long>(size);
    if (v.ipCount < 0 || v.vpCount < 0 || (v.ipCount > 0 && 4 + 8LL * v.ipCount > length) ||
        (v.vpCount > 0 && 4 + 4LL * v.vpCount > length))
        std::abort();
    for (int n = -1; n <= v.vpCount; ++n)
    {
        v.Description(n);
        v.Description_Info(n);
        v.Get_SubSystem(n);
        v.Description_Value(n);
    }
    v.Collect_IP();
    v.Collect_VP();
    return 0;
}

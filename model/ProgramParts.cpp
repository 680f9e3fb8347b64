/*
 * Collects the blocks of one program in whatever order they arrive and joins them into a single
 * image. Taking a block stores its bytes and sets a bit; what is missing follows from those bits
 * and from the layer count inside the Common block, so layers are asked for only once the Common
 * is held. The joining step relies on every part being in.
 */
#include "model/ProgramParts.h"

#include "base/OwnSysEx.h"
#include "model/ImageSplice.h"
#include "model/ObjProgramEditClass.h"

#include <algorithm>

namespace PB = ProgramBlocks;

namespace
{
// Bytes 20-24 of every factory program: "QN8", then two bytes the system
// carries unread.
constexpr juce::uint8 programTagBytes[] = {'Q', 'N', '8', 0x04, 0x07};
constexpr int programTagPos = ImageSplice::nameLength;
constexpr int programTagLength = static_cast<int>(sizeof(programTagBytes));
// Image appends name, tag and Common one after the other without offsets, so the tag has to fill
// the gap exactly: 20 + 5 = 25.
static_assert(programTagPos + programTagLength == PB::commonPos);

// Cuts or pads to exactly size bytes, which lets Layers index and Image copy fixed lengths without
// checking them.
juce::MemoryBlock sized(const juce::MemoryBlock& b, int size, char fill)
{
    juce::MemoryBlock out(b.getData(), std::min(b.getSize(), static_cast<size_t>(size)));
    while (static_cast<int>(out.getSize()) < size) out.append(&fill, 1);
    return out;
}
} // namespace

std::vector<ProgramParts::Part> ProgramParts::Heads()
{
    // The order is that of the bits commonIn to arpIn: Drop and Missing use a position in this
    // list as the bit number.
    return {{DumpSub::programCommon, 0},
            {DumpSub::programOrgan, 0},
            {DumpSub::programInfo, 0},
            {DumpSub::programVpt, 0},
            {DumpSub::programArp, 0}};
}

void ProgramParts::TakeCommon(const juce::MemoryBlock& c, const juce::MemoryBlock& n)
{
    common = sized(c, PB::commonSize, 0);
    name = sized(n, ImageSplice::nameLength, ' ');
    in.set(commonIn);
}

void ProgramParts::TakeLayer(int n, const juce::MemoryBlock& layer)
{
    if (n < 0 || n >= PB::maxLayers) return;
    layers[static_cast<size_t>(n)] = sized(layer, PB::layerSize, 0);
    layersIn.set(static_cast<size_t>(n));
}

void ProgramParts::TakeOrgan(const juce::MemoryBlock& o)
{
    organ = sized(o, PB::zb5Size, 0);
    in.set(organIn);
}

void ProgramParts::TakeInfo(const juce::MemoryBlock& i)
{
    info = i;
    in.set(infoIn);
}

void ProgramParts::TakeVpt(const juce::MemoryBlock& v)
{
    vpt = v;
    in.set(vptIn);
}

void ProgramParts::TakeArp(const juce::MemoryBlock& a)
{
    arp = a;
    in.set(arpIn);
}

void ProgramParts::Drop(int sub)
{
    if (sub == anyPart)
    {
        // Only the bits go; the old bytes stay until the next Take overwrites them.
        in.reset();
        layersIn.reset();
        return;
    }
    const auto heads = Heads();
    for (size_t h = 0; h < heads.size(); ++h)
        if (heads[h].sub == sub) in.reset(h);
}

int ProgramParts::Layers() const
{
    if (!HasCommon()) return 0;
    // The count is read as a signed byte: 0xFF is -1 and gives 0, while 40 is cut to 32.
    return std::clamp(static_cast<int>(static_cast<juce::int8>(common[PB::layerCountPos - PB::commonPos])), 0,
                      PB::maxLayers);
}

std::vector<ProgramParts::Part> ProgramParts::Missing() const
{
    std::vector<Part> missing;
    const auto heads = Heads();
    for (size_t h = 0; h < heads.size(); ++h)
        if (!in.test(h)) missing.push_back(heads[h]);
    for (int k = 0; k < Layers(); ++k)
        if (!layersIn.test(static_cast<size_t>(k))) missing.push_back({DumpSub::programLayer, k});
    return missing;
}

// The Common ends on the byte the organ block begins with, which marks an
// organ: the organ block's is taken.
juce::MemoryBlock ProgramParts::Image(const juce::MemoryBlock& before) const
{
    juce::MemoryBlock image(name);
    if (static_cast<int>(before.getSize()) >= PB::commonPos)
        image.append(static_cast<const char*>(before.getData()) + programTagPos, programTagLength);
    else
        image.append(programTagBytes, programTagLength);
    // The Common must be in: for an empty block this unsigned length would wrap.
    image.append(common.getData(), common.getSize() - 1);
    image.append(organ.getData(), organ.getSize());
    const int n = Layers();
    for (int k = 0; k < n; ++k) image.append(layers[static_cast<size_t>(k)].getData(), PB::layerSize);
    // The zero byte closes a layer list shorter than 32; a full list has none.
    if (n < PB::maxLayers)
    {
        const char end = 0;
        image.append(&end, 1);
    }
    image.append(info.getData(), info.getSize());
    image.append(vpt.getData(), vpt.getSize());
    // The test also keeps the subtraction below from wrapping when a dump is no longer than its
    // lead.
    if (arp.getSize() > static_cast<size_t>(ObjProgramEditClass::arpLead))
        image.append(static_cast<const char*>(arp.getData()) + ObjProgramEditClass::arpLead,
                     arp.getSize() - ObjProgramEditClass::arpLead);
    return image;
}

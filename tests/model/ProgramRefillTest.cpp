#include <gtest/gtest.h>

#include "Broadcasts.h"
#include "base/OwnSysEx.h"
#include "model/ImageSplice.h"
#include "model/ObjProgramEditClass.h"
#include "tests/model/ProgramFixtures.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// A channel's edit buffer filled from the instrument's parts, when which
// program the instrument holds is not known: the parts are held, nothing is
// stored or broadcast until the last is in, then the buffer holds the very
// program the parts were cut from, whatever it held before.
namespace
{
using namespace ProgramFixtures;
namespace PB = ProgramBlocks;

// One part as the instrument's dump carries it, and the import it goes to.
struct RefillPart
{
    ProgramParts::Part part;
    std::function<void(ObjProgramEditClass&)> import;
};

std::vector<RefillPart> partsOf(const juce::MemoryBlock& image)
{
    using ImageSplice::cut;
    const auto t = ImageSplice::tailOf(image);
    const auto size = static_cast<long long>(image.getSize());
    juce::MemoryBlock arp(ObjProgramEditClass::arpLead, true);
    const auto section = cut(image, t.arpPos, size - t.arpPos);
    arp.append(section.getData(), section.getSize());
    std::vector<RefillPart> parts = {
        {{DumpSub::programCommon, 0},
         [=](ObjProgramEditClass& e)
         { e.importCOMMON(cut(image, PB::commonPos, PB::commonSize), true, cut(image, 0, 20)); }},
        {{DumpSub::programOrgan, 0},
         [=](ObjProgramEditClass& e) { e.importZB5LAYER(cut(image, PB::zb5Pos, PB::zb5Size), true); }},
        {{DumpSub::programInfo, 0},
         [=](ObjProgramEditClass& e) { e.importINFO(cut(image, t.infoPos, t.infoLen), true); }},
        {{DumpSub::programVpt, 0},
         [=](ObjProgramEditClass& e) { e.importVPT(cut(image, t.vptPos, t.vptLen), true); }},
        {{DumpSub::programArp, 0}, [=](ObjProgramEditClass& e) { e.importARP(arp, true); }},
    };
    for (int k = 0; k < ImageSplice::layerCount(image); ++k)
        parts.push_back({{DumpSub::programLayer, k}, [=](ObjProgramEditClass& e) {
                             e.importLAYER(cut(image, PB::layerPos(k), PB::layerSize), k, true);
                         }});
    return parts;
}

struct RefillCase
{
    const char* what;
    Program program;
    // The order the parts arrive in: as listed, or the Common last.
    bool commonLast;
};

Program layered(int layers)
{
    Program p;
    p.name = "Layered " + std::to_string(layers);
    p.layers = layers;
    p.vpt = fourVptEntries();
    return p;
}

const RefillCase refillCases[] = {
    {"two layers, the Common first", layered(2), false},
    {"two layers, the Common last", layered(2), true},
    {"an organ", organOf("Drawbar Organ"), false},
    {"thirty-two layers, with no byte after the last", layered(32), true},
    {"no layer", layered(0), false},
};
} // namespace

TEST(ProgramRefill, TheProgramIsSetWholeOnceEveryPartItsCommonNamesIsIn)
{
    const auto before = program(layered(5));
    for (const auto& c : refillCases)
    {
        SCOPED_TRACE(c.what);
        const auto target = program(c.program);
        auto parts = partsOf(target);
        if (c.commonLast) std::rotate(parts.begin(), parts.begin() + 1, parts.end());

        ObjProgramEditClass buffer;
        buffer.SetProgram(before);
        cqstest::Broadcasts seen(buffer);
        buffer.BeginRefill();
        EXPECT_EQ(buffer.RefillMissing(), ProgramParts::Heads());
        for (size_t i = 0; i < parts.size(); ++i)
        {
            ASSERT_TRUE(buffer.Refilling()) << i;
            EXPECT_EQ(buffer.image.GetData(), before) << "nothing shows before the last part is in";
            parts[i].import(buffer);
            const auto missing = buffer.RefillMissing();
            EXPECT_EQ(std::count(missing.begin(), missing.end(), parts[i].part), 0);
        }
        EXPECT_FALSE(buffer.Refilling());
        EXPECT_EQ(bytesOf(buffer.image.GetData()), bytesOf(target));
        EXPECT_EQ(buffer.GETNAME().trimEnd(), juce::String(c.program.name));
        EXPECT_EQ(buffer.ZB5on(), c.program.organ);
        for (int k = 0; k < c.program.layers; ++k)
        {
            juce::MemoryBlock layer;
            buffer.layers[k]->GetLayer(layer);
            EXPECT_EQ(bytesOf(layer), bytesOf(block(layerImage(k)))) << "layer " << k;
        }
        EXPECT_EQ(seen.pump(), std::vector<int>{}) << "the state announces the parts, once";

        // Set whole, the buffer takes parts as ever.
        parts.front().import(buffer);
        EXPECT_FALSE(seen.pump().empty());
    }
}

// The layers the Common names are asked for once it is in, no more than 32;
// a restart drops what was held (every part, or one head part), so the
// parts come again from the instrument.
TEST(ProgramRefill, TheCommonNamesTheLayersAndARestartDropsWhatWasHeld)
{
    ObjProgramEditClass buffer;
    buffer.SetProgram(program(layered(1)));
    buffer.BeginRefill();
    auto common = ImageSplice::cut(program(layered(3)), PB::commonPos, PB::commonSize);
    buffer.importCOMMON(common, true, {});
    EXPECT_TRUE(buffer.RefillHasCommon());
    const std::vector<ProgramParts::Part> afterCommon = {
        {DumpSub::programOrgan, 0}, {DumpSub::programInfo, 0},  {DumpSub::programVpt, 0},
        {DumpSub::programArp, 0},   {DumpSub::programLayer, 0}, {DumpSub::programLayer, 1},
        {DumpSub::programLayer, 2}};
    EXPECT_EQ(buffer.RefillMissing(), afterCommon);

    common[PB::layerCountPos - PB::commonPos] = 40;
    buffer.importCOMMON(common, true, {});
    EXPECT_EQ(buffer.RefillMissing().size(), 4u + PB::maxLayers);
    common[PB::layerCountPos - PB::commonPos] = static_cast<char>(-3);
    buffer.importCOMMON(common, true, {});
    EXPECT_EQ(buffer.RefillMissing().size(), 4u);

    buffer.importVPT(juce::MemoryBlock(8, true), true);
    buffer.RestartRefill(DumpSub::programVpt);
    EXPECT_EQ(buffer.RefillMissing().size(), 4u);
    EXPECT_TRUE(buffer.RefillHasCommon());
    buffer.RestartRefill();
    EXPECT_EQ(buffer.RefillMissing(), ProgramParts::Heads());
    EXPECT_TRUE(buffer.Refilling());
    buffer.EndRefill();
    EXPECT_FALSE(buffer.Refilling());
}

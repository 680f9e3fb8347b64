#include "SimTestSupport.h"

#include "base/ImageBytes.h"
#include "base/ObjType.h"
#include "model/ArpImage.h"
#include "model/ImageSplice.h"
#include "model/ObjProgramEditClass.h"

// The program edits the editors send land in the channel's edit buffer in
// the instrument's layout: the Virtual Parameter Table through the model's
// writers, the arpeggiator section laid out anew when its steps change.
namespace
{
using simtest::qar;

constexpr int channel = 4;
constexpr int arpBlock = 6;

juce::MemoryBlock arpOf(const juce::MemoryBlock& image)
{
    const auto t = ImageSplice::tailOf(image);
    return ImageSplice::cut(image, t.arpPos, IoiBytes::sizeOf(image) - t.arpPos);
}

int arpField(const juce::MemoryBlock& section, int number)
{
    const auto f = ArpImage::fieldOf(number);
    if (f.width == 2) return ImageBytes::u16(section, f.offset);
    return f.isSigned ? ImageBytes::s8(section, f.offset) : ImageBytes::u8(section, f.offset);
}

int step(const juce::MemoryBlock& section, int lane, int k)
{
    const int n = ImageBytes::u8(section, ArpImage::stepCountOffset);
    return ImageBytes::s8(section, ArpImage::lanePos(lane, n, k));
}

// A factory program that has Virtual Parameter entries.
int programWithVpt(simtest::Driven& d)
{
    return d.sim.withMemory(
        [](SimMemory& m)
        {
            for (const auto& [key, image] : m.objects)
            {
                if (key.first != ObjType::program) continue;
                ObjProgramEditClass p;
                p.SetProgram(image);
                if (p.get_Item_Count_VP() >= 3) return key.second;
            }
            return 0;
        });
}

juce::MemoryBlock select(int ch, int program)
{
    return porttest::blockOf({0xF0, 0x07, 0x42, 0x01, 0x00, 0x20, ch, program / 128, program % 128, 0xF7});
}
} // namespace

TEST(SimulatorProgramEditThreads, VirtualParameterEntriesTakeTheirValueAndController)
{
    simtest::Driven d;
    const int number = programWithVpt(d);
    ASSERT_GT(number, 0);
    d.send(cqstest::bytesOf(select(channel, number)));
    const auto before = d.program(channel);

    d.send(qar(channel, 1, 0, 9, 2, 1, 79));
    d.send(qar(channel, 1, 0, 9, 1, 2, 33));
    ObjProgramEditClass now;
    now.SetProgram(d.program(channel));
    EXPECT_EQ(now.get_vp_value(2), 79);
    EXPECT_EQ(now.get_vp_midi_cc(1), 33);
    // Nothing else moved, and an entry past the table changes nothing.
    EXPECT_EQ(d.program(channel).getSize(), before.getSize());
    const auto edited = d.program(channel);
    d.send(qar(channel, 1, 0, 9, 120, 1, 5));
    EXPECT_EQ(d.program(channel), edited);
}

TEST(SimulatorProgramEditThreads, ArpeggiatorFieldsStepsAndStepCount)
{
    simtest::Driven d;
    // Into the step sequencer: the lanes are laid out for the default steps.
    d.send(qar(channel, 1, 0, arpBlock, 0, 28, 1));
    auto arp = arpOf(d.program(channel));
    ASSERT_EQ(arpField(arp, 9), 1);
    const int n = ImageBytes::u8(arp, ArpImage::stepCountOffset);
    ASSERT_GT(n, 4);
    for (int lane = 1; lane < ArpImage::laneCount; ++lane)
        EXPECT_EQ(ImageBytes::u8(arp, ArpImage::lanePos(lane, n, 0) - 1), n) << lane;

    // A field of each kind (the tempo, then its hundredths, in one word), and
    // steps of two lanes.
    const struct
    {
        int param, value, number, expected;
    } fields[] = {
        {8, 24, 1, 24}, {14, -12, 12, -12}, {0, 40, 6, 40}, {24, 133, 17, 13307}, {25, 7, 17, 13307}};
    for (const auto& f : fields) d.send(qar(channel, 1, 0, arpBlock, 0, f.param, f.value));
    d.send(qar(channel, 1, 0, arpBlock, 3, 34, -5));
    d.send(qar(channel, 1, 0, arpBlock, 1, 37, 8));
    arp = arpOf(d.program(channel));
    for (const auto& f : fields) EXPECT_EQ(arpField(arp, f.number), f.expected) << f.param;
    EXPECT_EQ(step(arp, 0, 3), -5);
    EXPECT_EQ(step(arp, 3, 1), 8);

    // Fewer steps, then more: the steps kept keep their values, the lanes
    // their counts, the program its other bytes.
    const auto image = d.program(channel);
    const auto tail = ImageSplice::tailOf(image);
    d.send(qar(channel, 1, 0, arpBlock, 0, 33, 2));
    d.send(qar(channel, 1, 0, arpBlock, 0, 33, 6));
    arp = arpOf(d.program(channel));
    EXPECT_EQ(IoiBytes::sizeOf(arp), 76 + 4 * 6);
    EXPECT_EQ(step(arp, 3, 1), 8);
    EXPECT_EQ(step(arp, 0, 3), 0);
    for (int lane = 1; lane < ArpImage::laneCount; ++lane)
        EXPECT_EQ(ImageBytes::u8(arp, ArpImage::lanePos(lane, 6, 0) - 1), 6) << lane;
    EXPECT_EQ(ImageSplice::cut(d.program(channel), 0, tail.arpPos), ImageSplice::cut(image, 0, tail.arpPos));
}

TEST(SimulatorProgramEditThreads, APresetPickLoadsThePresetKeepingTheTempo)
{
    simtest::Driven d;
    const auto preset = d.sim.withMemory([](SimMemory& m) { return m.objects[{ObjType::arpPreset, 3}]; });
    ASSERT_GT(preset.getSize(), 60u);
    d.send(qar(channel, 1, 0, arpBlock, 0, 24, 97));
    d.send(qar(channel, 1, 0, 10, 0, 2, 3));

    auto expected = ImageSplice::cut(preset, 20, IoiBytes::sizeOf(preset) - 20);
    ImageBytes::put16(expected, 16, 9700);
    EXPECT_EQ(arpOf(d.program(channel)), expected);
    // A preset the instrument lacks changes nothing.
    const auto held = d.program(channel);
    d.send(qar(channel, 1, 0, 10, 0, 2, 2000));
    EXPECT_EQ(d.program(channel), held);
}

TEST(SimulatorProgramEditThreads, CategoriesAndThePlayingMode)
{
    simtest::Driven d;
    d.send(qar(channel, 1, 0, 0, 0, 0, 7));
    d.send(qar(channel, 1, 0, 0, 0, 1, 3));
    d.send(qar(0, 12, 0, 0, 0, 11, 2));
    ObjProgramEditClass now;
    now.SetProgram(d.program(channel));
    EXPECT_EQ(now.getCategory_M(), 7);
    EXPECT_EQ(now.getCategory_S(), 3);
    EXPECT_EQ(d.sim.withMemory([](SimMemory& m) { return m.playingMode; }), 2);
}

// A number that stores nothing, chosen for a channel or as the setup: the
// instrument plays on what it played, edits and all, and the VolP block
// still names the channel's program.
TEST(SimulatorProgramEditThreads, AnEmptyNumberChosenKeepsWhatWasPlayed)
{
    simtest::Driven d;
    d.send(cqstest::bytesOf(select(channel, 7)));
    d.send(qar(channel, 1, 0, 0, 0, 0, 9));
    const auto played = d.program(channel);
    const auto setupPlayed = d.setup();
    ASSERT_FALSE(played.isEmpty());
    ASSERT_FALSE(setupPlayed.isEmpty());

    d.send(cqstest::bytesOf(select(channel, 1500)));
    d.send({0xF0, 0x07, 0x42, 0x01, 0x00, 0x11, 1500 / 128, 1500 % 128, 0xF7});
    EXPECT_EQ(d.program(channel), played);
    EXPECT_EQ(d.setup(), setupPlayed);
    d.sim.withMemory(
        [](SimMemory& m)
        {
            EXPECT_EQ(m.channelProgram[channel], 7);
            EXPECT_EQ(m.currentSetup, 1);
            EXPECT_EQ(ImageBytes::u16(m.master[3], 8 * channel + 2), 7);
        });
}

TEST(SimulatorProgramEditThreads, AMissingProgramIsAnsweredWithoutData)
{
    simtest::Driven d;
    d.sim.withMemory([](SimMemory& m) { m.programEdit[channel] = {}; });
    // The Common of an empty channel and of a number that stores nothing: a
    // dump with no data.
    for (const auto& [number, bank] : {std::pair{0, channel}, {1500, 32}})
    {
        const auto answer =
            d.ask({0xF0, 0x07, 0x42, 0x01, 0x00, 0x02, number / 128, number % 128, bank, 0, 0, 0, 0xF7});
        EXPECT_EQ(answer, (porttest::Bytes{0xF0, 0x07, 0x42, 0x01, 0x00, 0x02, number / 128, number % 128,
                                           bank, 0, 0, 1, 0xF7}));
    }
}

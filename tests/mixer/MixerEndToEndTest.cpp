#include "TestSimulator.h"
#include "base/MenuRunner.h"
#include "mixer/ChMixerComp.h"

#include "TempAppFolder.h"
#include "base/OwnSysEx.h"
#include "link/MidiPortSystem.h"
#include "link/PortTestSupport.h"
#include "sim/InstrumentSimulator.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

// The mixer on a processor whose ports are the instrument simulator's: a
// strip's control proposes, the mixer applies through the processor, and the
// instrument receives the edit.
namespace
{
using APT = AutoParamTable;

using cqstest::sim;

class MixerThreads : public testing::Test
{
protected:
    void SetUp() override
    {
        sim().reset();
        processor = std::make_unique<PlugQSAudioProcessor>();
        state().Activate_MIDI_OUT(MidiPortSystem::getOutputDevices().indexOf(SimulatorPort::portName) + 1);
        state().Activate_MIDI_IN(MidiPortSystem::getInputDevices().indexOf(SimulatorPort::portName) + 1);
        ASSERT_TRUE(state().MidiOutOpen());
        ASSERT_TRUE(state().midiInOpen);
        mixer = std::make_unique<ChMixerComp>(*processor);
        mixer->Get_GUI();
        take();
    }

    void TearDown() override
    {
        mixer.reset();
        processor.reset();
        sim().reset();
    }

    MidiCntrState& state() { return processor->cntrState; }
    int appByte(int channel, int pos)
    {
        const juce::ScopedLock sl(state().stateLock);
        return static_cast<juce::uint8>(state().qn8.editBuffers[channel]->image.imageBytes[pos]);
    }
    ZivCont& control(int channel, int k) { return *mixer->channels[channel]->controls[k]; }
    int value(int row)
    {
        const juce::ScopedLock sl(state().stateLock);
        return state().autoParam.Value(row);
    }

    // Both device-to-screen queues, as the screen manager takes them.
    void take() { state().TakeQueues(states, params); }

    // What the screen manager's drain does with the queues for the mixer:
    // changed channel rows to the mixer, note-on codes to the meters.
    void drainToMixer()
    {
        take();
        for (auto code : states)
            if (DeviceCodes::Code(code) == 0x90)
                if (const int channel = static_cast<int>((code >> 16) & 0x7F); channel >= 1 && channel <= 16)
                    mixer->channels[channel - 1]->meter.setValue(static_cast<int>(code & 0x7F));
        for (auto word : params)
            if (const int row = DeviceCodes::ParamEntryRow(word);
                state().autoParam.Group(row) == APT::groupChannel)
                mixer->Parameter_Change(row, DeviceCodes::ParamEntryValue(word));
    }

    cqstest::TempAppFolder folder{"mixer_sim"};
    std::unique_ptr<PlugQSAudioProcessor> processor;
    std::unique_ptr<ChMixerComp> mixer;
    juce::Array<juce::uint32> states;
    juce::Array<juce::uint64> params;
};
} // namespace

TEST_F(MixerThreads, EveryControlOfAStripReachesItsRowAndTheInstrument)
{
    enum Gesture
    {
        wheelUp,
        wheelDown,
        drag,
        click
    };
    struct Case
    {
        const char* what;
        int k, start;
        Gesture gesture;
        int x, y, proposal;
        std::array<int, 5> address;
        // The program image byte the row shares with others; 0 for none.
        int shared = 0;
    };
    // Knobs are pressed at (20, 30); the level fader is pressed at (20, 100).
    const Case cases[] = {
        {"Insert chain", 0, 10, wheelUp, 0, 0, 11, {1, 0, 5, 0, 1}},
        {"Insert Out", 1, 0, click, 5, 5, 1, {1, 0, 5, 0, 0}, 108},
        {"Aux 1 chain", 3, 10, wheelDown, 0, 0, 9, {1, 0, 5, 1, 1}},
        {"Aux 1 Level", 4, 50, drag, 20, 23, 57, {1, 0, 5, 0, 2}, 111},
        {"Aux 2 chain", 6, 2048, wheelDown, 0, 0, 2047, {1, 0, 5, 2, 1}},
        {"Aux 2 Level", 7, 60, drag, 30, 30, 70, {1, 0, 5, 0, 3}, 112},
        {"Pan", 9, 0, drag, 10, 30, -10, {1, 0, 1, 0, 22}},
        {"Level", 10, 0, drag, 20, 20, 24, {1, 0, 1, 0, 20}},
    };
    // The instrument plays program 1 on the channel, as the application
    // takes it to.
    sim().seedFactoryBanks();
    const int channel = 5;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const int row = APT::ChannelRow(channel, c.k);
        processor->PARAM_CHANGE(row, c.start, false, false, false, false);
        mixer->Parameter_Change(row, c.start);
        auto& ctl = control(channel, c.k);
        const auto edits = sim().getQarEdits(channel).size();

        switch (c.gesture)
        {
        case wheelUp:
        case wheelDown:
            ctl.mouseWheelMove(mouseAt(ctl, 5, 5), wheelStep(c.gesture == wheelUp ? 1.0f : -1.0f));
            break;
        case drag:
        {
            const int downY = c.k == 10 ? 100 : 30;
            ctl.mouseDown(mouseAt(ctl, 20, downY));
            ctl.mouseDrag(mouseAt(ctl, c.x, c.y));
            ctl.mouseUp(mouseAt(ctl, c.x, c.y));
            break;
        }
        case click:
            ctl.mouseDown(mouseAt(ctl, c.x, c.y));
            ctl.mouseUp(mouseAt(ctl, c.x, c.y));
            break;
        }
        ASSERT_TRUE(pumpUntil([&] { return sim().getQarEdits(channel).size() > edits; }));

        EXPECT_EQ(value(row), c.proposal);
        EXPECT_EQ(ctl.value, c.proposal);
        EXPECT_EQ(ctl.valueText, state().road.RowText(row, c.proposal));
        // A row that shares its byte goes out as the byte the edit buffer
        // holds; the instrument holds the same.
        const auto last = sim().getQarEdits(channel).back();
        const int wire = c.shared > 0 ? appByte(channel, c.shared) : c.proposal;
        EXPECT_EQ(last, (InstrumentSimulator::QarEdit{channel, c.address[0], c.address[1], c.address[2],
                                                      c.address[3], c.address[4], wire}));
        if (c.shared > 0)
        {
            EXPECT_EQ(
                sim().withMemory([&](SimMemory& m)
                                 { return static_cast<juce::uint8>(m.programEdit[channel][c.shared]); }),
                wire);
        }
        take();
        EXPECT_TRUE(params.contains(DeviceCodes::ParamEntry(row, c.proposal)));
        // After an FX chain the screen manager is asked for the selector.
        const bool chain = c.k == 0 || c.k == 3 || c.k == 6;
        EXPECT_EQ(mixer->events.size(), chain ? 1 : 0);
        if (chain)
        {
            EXPECT_EQ(mixer->events[0], MakeEventWord(12, 0, c.k, channel, 0));
        }
        mixer->events.clearQuick();
    }

    // Pan also leaves as the pan controller, -10 as 53.
    const auto received = porttest::bytesOf(sim().getReceivedMessages());
    EXPECT_NE(std::find(received.begin(), received.end(), porttest::Bytes{0xB5, 10, 53}), received.end());
}

// A program chosen from the value menu of a strip's program box is selected
// on the instrument, and its number, name and category appear.
TEST_F(MixerThreads, AProgramChosenFromTheMenuIsSelectedOnTheInstrument)
{
    MenuRunner::SetAnswererForTests([](const juce::PopupMenu&) { return 1000 + 300; });
    auto& box = control(5, 11);
    box.mouseDown(mouseAt(box, 5, 20));
    box.mouseUp(mouseAt(box, 5, 20));
    ASSERT_TRUE(pumpUntil([&] { return !sim().getShortCommands(5).empty(); }));
    MenuRunner::SetAnswererForTests({});

    const auto command = sim().getShortCommands(5).back();
    EXPECT_EQ(command.type, OwnSysEx::PROGRAM_SELECT);
    EXPECT_EQ(command.number, 300);
    EXPECT_EQ(value(APT::ChannelRow(5, 11)), 300);
    const auto& slot = *mixer->header.slots[5];
    EXPECT_EQ(slot.numberText, "0300");
    EXPECT_EQ(std::pair(slot.nameLine1, slot.nameLine2),
              NameSlot::FilterText(state().qn8.programBank->GETNAME(300, 0)));
    EXPECT_EQ(mixer->channels[5]->categorySlot.categoryText,
              DataMBHolderClass::CategoryPrg_M(state().qn8.programBank->getCategory_M(300, 0)));
}

// Changes that start on the instrument or the host reach the mixer the way
// the screen manager hands them on: the instrument's program change on
// channel 6 shows on strip 6, a host note lights its meter.
TEST_F(MixerThreads, FollowsProgramsTheInstrumentChangesAndNotesPlayed)
{
    sim().sendUnrequested(porttest::blockOf({0xC5, 12}));
    ASSERT_TRUE(pumpUntil([&] { return value(APT::ChannelRow(5, 11)) == 12; }));
    processor->processNextMidiEvent_fromHost(juce::MidiMessage::noteOn(6, 60, static_cast<juce::uint8>(100)));
    drainToMixer();

    EXPECT_EQ(mixer->header.slots[5]->numberText, "0012");
    EXPECT_EQ(mixer->header.slots[5]->nameLine1,
              NameSlot::FilterText(state().qn8.programBank->GETNAME(12, 0)).first);
    for (int k : {0, 3, 4, 6, 7, 9, 10})
    {
        const int row = APT::ChannelRow(5, k);
        EXPECT_EQ(control(5, k).valueText, state().road.RowText(row, value(row))) << k;
    }
    EXPECT_EQ(mixer->channels[5]->meter.level, 100);
    EXPECT_TRUE(mixer->channels[5]->meter.IsFalling());
    EXPECT_EQ(mixer->channels[4]->meter.level, 0);
}

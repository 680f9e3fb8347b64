#include "app/SimulatorProcessorFixture.h"
#include "base/EventCodes.h"
#include "base/PanelId.h"
#include "keyboard/kontrols.h"
#include "link/DeviceQueue.h"
#include "widgets/WidgetTestSupport.h"

// The controllers panel on a processor whose ports are the instrument
// simulator's: what its faders and wheels send, and how controllers that
// arrive from the instrument reach it.
namespace
{
using APT = AutoParamTable;
using simproc::Bytes;
using simproc::sim;

constexpr int controllers[9] = {12, 13, 22, 23, 24, 25, 26, 27, 28};

class ControllersThreads : public simproc::SimulatorProcessorTest
{
protected:
    void SetUp() override
    {
        SimulatorProcessorTest::SetUp();
        panel = std::make_unique<kontrols>(processor.get());
        panel->SetPosition(16, 64, 992, 684);
        panel->ShowMe();
    }

    void TearDown() override
    {
        panel.reset();
        SimulatorProcessorTest::TearDown();
    }

    // A fader dragged from its middle to y (fader pixels); the panel applies
    // the words when their change message arrives.
    void drag(int k, int y)
    {
        auto& fader = *panel->controls[k];
        fader.mouseDown(mouseAt(fader, 20, 80));
        fader.mouseDrag(mouseAt(fader, 20, y));
        fader.mouseUp(mouseAt(fader, 20, y));
        pumpUntil([&] { return fader.events.isEmpty(); });
    }

    // What the screen manager hands the panel of the queues: controller rows
    // to Parameter_Change, pitch bend and controller 1 to the wheels.
    void drainToPanel()
    {
        take();
        applyToPanel();
    }

    void applyToPanel()
    {
        for (auto code : states)
        {
            const int kind = DeviceCodes::Code(code);
            const int channel = static_cast<int>((code >> 16) & 0x7F);
            if (kind == 0xE0) panel->Wheel_Pb_Change(channel - 1, static_cast<int>((code >> 7) & 0x7F));
            if (kind == 0xB0 && ((code >> 8) & 0x7F) == 1)
                panel->Wheel_Md_Change(channel - 1, static_cast<int>(code & 0x7F));
        }
        for (auto word : params)
            if (const int row = DeviceCodes::ParamEntryRow(word);
                state().autoParam.Group(row) == APT::groupController)
                panel->Parameter_Change(row, DeviceCodes::ParamEntryValue(word));
    }

    std::unique_ptr<kontrols> panel;
};
} // namespace

// Each fader sends its controller on the channel shown, stores the value in
// the channel's controller row and queues it for the screens.
TEST_F(ControllersThreads, EachFaderSendsItsControllerOnItsChannel)
{
    for (int channel : {0, 4, 15})
    {
        panel->ChangeChannel(channel);
        EXPECT_TRUE(received().empty());
        for (int k = 0; k < 9; ++k)
        {
            SCOPED_TRACE(testing::Message() << "channel " << channel << " fader " << k);
            const int row = 256 + 128 * channel + controllers[k];
            EXPECT_EQ(row, MidiCntrState::sliderRows[static_cast<size_t>(k)] + 128 * channel);
            // y 44 is 24 pixels below the thumb's top travel: 127 - 27 = 100.
            drag(k, 44);
            EXPECT_EQ(received(), (std::vector<Bytes>{{0xB0 + channel, controllers[k], 100}}));
            EXPECT_EQ(value(row), 100);
            EXPECT_EQ(panel->controls[k]->value, 100);
            EXPECT_EQ(panel->miniatures[channel]->values[static_cast<size_t>(k)], 100);
            // The row, and the channel's Virtual Parameter Table when the
            // program has an entry the controller moved.
            take();
            ASSERT_FALSE(params.isEmpty());
            EXPECT_EQ(params[0], DeviceCodes::ParamEntry(row, 100));
            for (int i = 1; i < params.size(); ++i)
                EXPECT_EQ(params[i],
                          MakeEventWord(EventCodes::bufferChanged, ObjProgramEditClass::importedVpt,
                                        SelType::programs, channel, 0));
        }
    }
    // Among them fader "C" on channel 5: B4 16 64, row 790.
    EXPECT_EQ(value(790), 100);
}

// Picking a channel sends nothing; the panel's channel is not the keyboard's.
TEST_F(ControllersThreads, PickingAChannelSendsNothing)
{
    auto& miniature = *panel->miniatures[8];
    miniature.mouseDown(mouseAt(miniature, 50, 50));
    ASSERT_TRUE(pumpUntil([&] { return panel->channel == 8; }));
    EXPECT_TRUE(panel->channelButtons[8]->value);
    EXPECT_EQ(state().midiChannel, 1);
    EXPECT_TRUE(received().empty());
}

// The panel's pitch wheel bends on the panel's channel: 10 pixels up, to the
// top, released; the modulation wheel sends controller 1. Each move is
// queued for the screens, so the channel's miniature follows.
TEST_F(ControllersThreads, TheWheelsSendPitchBendAndModulation)
{
    panel->ChangeChannel(3);
    auto& pitch = *panel->pitchWheel;
    const auto pitchCode = [](int v) { return 0xE0000000u + 4 * 65536 + static_cast<juce::uint32>(v) * 128; };
    pitch.mouseDown(mouseAt(pitch, 15, 60));
    pitch.mouseDrag(mouseAt(pitch, 15, 50));
    ASSERT_TRUE(pumpUntilSent());
    EXPECT_EQ(received(), (std::vector<Bytes>{{0xE3, 0x00, 74}}));
    take();
    EXPECT_EQ(states, juce::Array<juce::uint32>{pitchCode(74)});

    pitch.mouseDrag(mouseAt(pitch, 15, -300));
    ASSERT_TRUE(pumpUntilSent());
    EXPECT_EQ(received(), (std::vector<Bytes>{{0xE3, 0x00, 0x7F}}));
    drainToPanel();
    EXPECT_EQ(states, juce::Array<juce::uint32>{pitchCode(127)});
    EXPECT_EQ(panel->miniatures[3]->values[11], 127);

    pitch.mouseUp(mouseAt(pitch, 15, -300));
    ASSERT_TRUE(pumpUntilSent());
    EXPECT_EQ(received(), (std::vector<Bytes>{{0xE3, 0x00, 0x40}}));
    drainToPanel();
    EXPECT_EQ(states, juce::Array<juce::uint32>{pitchCode(64)});
    EXPECT_EQ(panel->miniatures[3]->values[11], 64);

    auto& mod = *panel->modWheel;
    mod.mouseWheelMove(mouseAt(mod, 5, 5), wheelStep(-1.0f));
    settle();
    EXPECT_TRUE(received().empty());
    mod.mouseWheelMove(mouseAt(mod, 5, 5), wheelStep(1.0f));
    ASSERT_TRUE(pumpUntilSent());
    EXPECT_EQ(received(), (std::vector<Bytes>{{0xB3, 0x01, 0x01}}));
    mod.mouseDown(mouseAt(mod, 15, 60));
    mod.mouseDrag(mouseAt(mod, 15, 20));
    ASSERT_TRUE(pumpUntilSent());
    EXPECT_EQ(received(), (std::vector<Bytes>{{0xB3, 0x01, 41}}));
    drainToPanel();
    EXPECT_EQ(states, (juce::Array<juce::uint32>{0xB0040101u, 0xB0040129u}));
    EXPECT_EQ(panel->miniatures[3]->values[12], 41);
    EXPECT_EQ(panel->modWheel->value, 41.0f);
}

// Controllers played on the instrument move the faders of their channel and
// its miniature; controller 7 moves nothing; pitch bend moves the
// miniature's wheel.
TEST_F(ControllersThreads, ControllersFromTheInstrumentMoveTheFaders)
{
    panel->ChangeChannel(2);
    sim().sendUnrequested(porttest::blockOf({0xB2, 26, 85}));
    sim().sendUnrequested(porttest::blockOf({0xB0, 13, 9}));
    sim().sendUnrequested(porttest::blockOf({0xB5, 7, 100}));
    sim().sendUnrequested(porttest::blockOf({0xE5, 0x00, 0x30}));
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            const juce::ScopedLock sl(state().stateLock);
            return state().stateQueue.size() >= 4;
        }));
    drainToPanel();

    EXPECT_EQ(panel->controls[6]->value, 85);
    EXPECT_EQ(panel->controls[6]->valueText, "85");
    EXPECT_EQ(panel->miniatures[2]->values[6], 85);
    EXPECT_EQ(panel->miniatures[0]->values[1], 9);
    EXPECT_EQ(value(256 + 13), 9);
    EXPECT_EQ(panel->controls[1]->value, value(256 + 128 * 2 + 13));
    for (int k = 0; k < 9; ++k) EXPECT_EQ(panel->miniatures[5]->values[static_cast<size_t>(k)], 0) << k;
    EXPECT_EQ(panel->miniatures[5]->values[11], 0x30);
    EXPECT_EQ(panel->pitchWheel->value, 64.0f);

    // Nothing echoes back to the instrument.
    EXPECT_TRUE(received().empty());
}

#include "app/ScreensFixture.h"
#include "base/EventCodes.h"
#include "base/PanelId.h"
#include "link/DeviceQueue.h"
#include "link/SettingsIni.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

// Changes that start on the device side reach the screens: the drain of the
// two device queues, the state codes, the parameter routing by group, the
// playing-mode timer and the selections the panels' choices become.
namespace
{
using APT = AutoParamTable;
using cqstest::settle;

struct DeviceUpdates : cqstest::ScreensFixture
{
    // The start's port scan would bring an instrument on line while a test runs.
    void SetUp() override
    {
        ScreensFixture::SetUp();
        main->show_SCAN(false);
    }

    int value(int row)
    {
        const juce::ScopedLock sl(state.stateLock);
        return state.autoParam.Value(row);
    }

    void setValue(int row, int v)
    {
        const juce::ScopedLock sl(state.stateLock);
        state.autoParam.SetValue(row, v);
    }

    // A state code queued as the MIDI input or the host path queues it, and
    // handed on as the notifier's broadcast does.
    void deliver(juce::uint32 code)
    {
        state.Internal_UpdInt(code);
        main->changeListenerCallback(state.handler.get());
    }

    static juce::uint32 Code(juce::uint32 kind, int channel, int high, int low)
    {
        return kind + (static_cast<juce::uint32>(channel) << 16) + (static_cast<juce::uint32>(high) << 8) +
               static_cast<juce::uint32>(low);
    }

    // Every panel that follows parameter changes on show at once.
    void showEveryFollower()
    {
        setEditBuffer(5, 600, 'x');
        main->DISPLAY_ProgEdit(true, 5);
        main->DISPLAY_Kontrols(true);
        main->DISPLAY_ProgSel(true);
        // An organ program, whose panel shows drawbars.
        int organ = 1;
        while (organ < 1024 && !state.qn8.programBank->ZB5on(organ, 0)) ++organ;
        ASSERT_LT(organ, 1024);
        main->show_PRGSEL_EXT(true, 5, organ);
        main->controllersShown = true;
        main->organEditorShown = true;
    }

    // The values the channel panel's controls show.
    std::vector<int> panelValues() const
    {
        std::vector<int> values;
        for (auto* c : main->channelPanel->controls) values.push_back(c->value);
        return values;
    }
};
} // namespace

TEST_F(DeviceUpdates, OnLineAndOffLineShowInTheFooterAndTheOpenSetupPanel)
{
    // No ports: nothing answers but the codes the test queues.
    state.Activate_MIDI_IN(0);
    state.Activate_MIDI_OUT(0);
    main->show_MIDI(true);
    settle();
    main->midiSetup->inputChoice = 99;
    {
        const juce::ScopedLock sl(state.stateLock);
        state.deviceName = "OTHER BOX";
        state.deviceUnknown = true;
    }
    deliver(DeviceCodes::online);
    const juce::String warned = "OTHER BOX: ON-LINE THIS VERSION WILL NOT WORK CORRECTLY WITH OTHER BOX";
    EXPECT_EQ(main->appFoot->statusText, warned);
    EXPECT_EQ(main->midiSetup->statusLabel.text, warned);
    // No scan runs: the panel's port fields stay as they were.
    EXPECT_EQ(main->midiSetup->inputChoice, 99);

    deliver(DeviceCodes::offline);
    EXPECT_EQ(main->appFoot->statusText, "OFF-LINE");
    EXPECT_EQ(main->midiSetup->statusLabel.text, "OFF-LINE");

    // While a scan runs, an answer also refreshes the ports of the panel.
    {
        const juce::ScopedLock sl(state.stateLock);
        state.deviceUnknown = false;
        state.scanActive = true;
        state.SettingsStrings.set(SettingsIni::midiInPort, "2");
    }
    deliver(DeviceCodes::online);
    EXPECT_EQ(main->appFoot->statusText, "OTHER BOX: ON-LINE");
    EXPECT_EQ(main->midiSetup->inputChoice, 2);
    {
        const juce::ScopedLock sl(state.stateLock);
        state.scanActive = false;
    }
}

TEST_F(DeviceUpdates, NotesLightTheMetersOfTheShownMixer)
{
    main->DISPLAY_Mixer(true);
    deliver(Code(DeviceCodes::noteOn, 16, 60, 100));
    EXPECT_EQ(main->mixer->channels[15]->meter.level, 100);
    // Channel 0 is no channel; a note-off lights nothing.
    deliver(Code(DeviceCodes::noteOn, 0, 60, 90));
    deliver(Code(DeviceCodes::noteOff, 3, 60, 0));
    for (int n = 0; n < 15; ++n) EXPECT_EQ(main->mixer->channels[n]->meter.level, 0) << n;

    // A hidden mixer's meters stay dark.
    main->DISPLAY_Kontrols(true);
    deliver(Code(DeviceCodes::noteOn, 2, 60, 70));
    EXPECT_EQ(main->mixer->channels[1]->meter.level, 0);
}

TEST_F(DeviceUpdates, WheelsFollowTheKeyboardsChannelAndTheControllersPanel)
{
    state.midiChannel = 3;
    main->DISPLAY_Kontrols(true);
    constexpr int mod = KontrolClass::modIndex, pitch = KontrolClass::pitchIndex;
    struct Case
    {
        juce::uint32 code;
        float mod, pitch;
        // The controllers panel's miniature that follows (-1 none), its item and value.
        int channel, item, value;
    };
    const Case cases[] = {
        {Code(DeviceCodes::controlChange, 3, 1, 99), 99.0f, 64.0f, 2, mod, 99},
        // Another channel moves only the controllers panel's copy.
        {Code(DeviceCodes::controlChange, 5, 1, 20), 99.0f, 64.0f, 4, mod, 20},
        // Other controllers are ignored.
        {Code(DeviceCodes::controlChange, 3, 7, 50), 99.0f, 64.0f, -1, 0, 0},
        // The wheel's upper seven bits: 16256 is 127.
        {DeviceCodes::pitch + (3u << 16) + 16256u, 99.0f, 127.0f, 2, pitch, 127},
        {DeviceCodes::pitch + (4u << 16) + 8192u, 99.0f, 127.0f, 3, pitch, 64},
        {Code(DeviceCodes::programChange, 3, 0, 5), 99.0f, 127.0f, -1, 0, 0},
    };
    const auto miniatures = [this]
    {
        std::vector<std::array<juce::int8, KontrolClass::itemCount>> all;
        for (auto* m : main->controllers->miniatures) all.push_back(m->values);
        return all;
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        auto expected = miniatures();
        if (c.channel >= 0)
            expected[static_cast<size_t>(c.channel)][static_cast<size_t>(c.item)] =
                static_cast<juce::int8>(c.value);
        deliver(c.code);
        EXPECT_EQ(main->keyboard->modWheel->value, c.mod);
        EXPECT_EQ(main->keyboard->pitchWheel->value, c.pitch);
        EXPECT_EQ(miniatures(), expected);
    }
    // The panel shows channel 1: its own wheels did not move.
    EXPECT_EQ(main->controllers->modWheel->value, 0.0f);
    EXPECT_EQ(main->controllers->pitchWheel->value, 64.0f);
}

// A controller from the instrument refreshes the mode lamps, the controllers
// panel and the mixer.
TEST_F(DeviceUpdates, AControllerFromTheInstrumentRefreshesTheModeAndTheMixer)
{
    main->DISPLAY_Kontrols(true);
    setValue(ParamRows::playingMode, 2);
    setValue(APT::ChannelRow(4, ParamRows::level), -33);
    setValue(APT::CcRow(4, 24), 77);
    deliver(DeviceCodes::midiController);
    EXPECT_TRUE(main->appBar->buttons[AppBar::multiIndex]->value);
    EXPECT_FALSE(main->appBar->buttons[AppBar::programIndex]->value);
    EXPECT_EQ(main->controllers->miniatures[4]->values[4], 77);
    EXPECT_EQ(main->mixer->channels[4]->controls[ParamRows::level]->value, -33);

    // A mode that is neither leaves the lamps.
    setValue(ParamRows::playingMode, 0);
    deliver(DeviceCodes::midiController);
    EXPECT_TRUE(main->appBar->buttons[AppBar::multiIndex]->value);
}

// Controllers from the host move the drawbars and the controllers panel's
// faders of their channel as the instrument's own do; the wheels follow too.
TEST_F(DeviceUpdates, HostControllersMoveTheDrawbarsAndTheControllersPanel)
{
    showEveryFollower();
    processor.prepareToPlay(48000.0, 256);
    juce::MidiBuffer midi;
    juce::Array<int> sent;
    int t = 0;
    for (int cc : B3drawers::controllers)
    {
        sent.add(100 - 9 * sent.size());
        midi.addEvent(juce::MidiMessage::controllerEvent(6, cc, sent.getLast()), t++);
    }
    midi.addEvent(juce::MidiMessage::controllerEvent(6, 1, 90), t++);
    midi.addEvent(juce::MidiMessage::pitchWheel(6, 16383), t++);
    juce::AudioBuffer<float> audio(2, 256);
    processor.processBlock(audio, midi);

    const auto drawbarValues = [this]
    {
        juce::Array<int> values;
        for (auto* bar : main->organEditor->drawbars->drawbars) values.add(bar->value);
        return values;
    };
    EXPECT_TRUE(cqstest::pumpUntil([&] { return drawbarValues() == sent; })) << drawbarValues().size();
    const auto& miniature = *main->controllers->miniatures[5];
    juce::Array<int> faders;
    for (int j = 0; j < B3drawers::count; ++j) faders.add(miniature.values[static_cast<size_t>(j)]);
    EXPECT_EQ(faders, sent);
    EXPECT_EQ(miniature.values[KontrolClass::pitchIndex], 127);
    // The host's controllers stay with the screens.
    EXPECT_EQ(value(APT::CcRow(5, 12)), 100);
}

TEST_F(DeviceUpdates, ParameterChangesReachThePanelsOfTheirGroup)
{
    showEveryFollower();
    const int channelRow = APT::ChannelRow(5, ParamRows::level);
    const int ccRow = APT::CcRow(5, 12);
    ASSERT_EQ(state.autoParam.Group(channelRow), APT::groupChannel);
    ASSERT_EQ(state.autoParam.Group(ccRow), APT::groupController);
    const auto drawbarValues = [this]
    {
        juce::Array<int> values;
        for (auto* bar : main->organEditor->drawbars->drawbars) values.add(bar->value);
        return values;
    };
    const auto before = drawbarValues();

    // What the controllers panel shows: no channel row reaches it.
    const auto shownValues = [this]
    {
        std::vector<int> all;
        for (auto* m : main->controllers->miniatures)
            for (auto v : m->values) all.push_back(v);
        for (auto* f : main->controllers->controls) all.push_back(f->value);
        return all;
    };
    const auto shownBefore = shownValues();

    main->PARAMETER_changed(channelRow, -7);
    EXPECT_EQ(main->mixer->channels[5]->controls[ParamRows::level]->value, -7);
    // The program selector shows the program row of the channel it shows.
    const auto& display = *main->programSelector->lcd;
    const int shown = main->programSelector->channel;
    main->PARAMETER_changed(APT::ChannelRow(shown, ParamRows::program), 77);
    EXPECT_EQ(display.number, 77);
    // The channel panel's level and first drawbar follow their rows.
    auto& level = *main->channelPanel->controls[0];
    auto& drawbar = *main->channelPanel->controls[PrgSelClass::standardCount];
    ASSERT_EQ(level.id, channelRow);
    ASSERT_EQ(drawbar.id, ccRow);
    main->PARAMETER_changed(channelRow, 20);
    EXPECT_EQ(level.value, 20);
    main->PARAMETER_changed(channelRow, -7);
    EXPECT_EQ(level.valueText, state.GetParDesCnt(channelRow, -7));
    EXPECT_EQ(shownValues(), shownBefore);
    EXPECT_EQ(drawbarValues(), before);

    main->PARAMETER_changed(ccRow, 40);
    EXPECT_EQ(drawbar.value, 40);
    // Controller 12 is the first drawbar's; the others stay.
    auto pulled = before;
    pulled.set(0, 40);
    EXPECT_EQ(drawbarValues(), pulled);
    EXPECT_EQ(main->organEditor->drawbars->drawbars[0]->valueText, "40");
    EXPECT_EQ(main->controllers->miniatures[5]->values[0], 40);
    // The program selector shows no controllers.
    EXPECT_EQ(display.number, 77);

    // A row of no group, or beyond the table, reaches no panel.
    const auto after = shownValues();
    const auto panelAfter = panelValues();
    main->PARAMETER_changed(ParamRows::setup, 3);
    main->PARAMETER_changed(APT::numRows + 5, 3);
    EXPECT_EQ(shownValues(), after);
    EXPECT_EQ(panelValues(), panelAfter);
}

// Parameter words are event words: their value is the low 16 bits read as a
// signed number, words of another code are dropped.
TEST_F(DeviceUpdates, ParameterWordsAreReadAsEventWords)
{
    main->DISPLAY_Kontrols(true);
    const int ccRow = APT::CcRow(0, 22);
    struct Case
    {
        juce::uint64 word;
        const char* call;
    };
    const Case cases[] = {
        {DeviceCodes::ParamEntry(ccRow, 100), "100"},
        {DeviceCodes::ParamEntry(ccRow, -10), "-10"},
        {(static_cast<juce::uint64>(ccRow + 0x10000) << 32) | 0x7FFF, "32767"},
        {(static_cast<juce::uint64>(ccRow + 0x10000) << 32) | 0x8001, "-32767"},
        {(static_cast<juce::uint64>(ccRow + 0x10000) << 32) | 0x8002, "-32766"},
        {(static_cast<juce::uint64>(ccRow + 0x10000) << 32) | 0xFFFF, "-1"},
        {MakeEventWord(2, ccRow, 0, 0, 5), nullptr},
    };
    // Fader "C" of the channel shown takes the row; its text is the value read.
    auto& fader = *main->controllers->controls[2];
    ASSERT_EQ(fader.id, ccRow);
    for (const auto& c : cases)
    {
        fader.ValueChanged(0, "none");
        main->Update_From_State_64(c.word);
        EXPECT_EQ(fader.valueText, c.call != nullptr ? c.call : "none");
    }
}

// One delivery takes both queues whole and handles the state codes first.
TEST_F(DeviceUpdates, OneDeliveryHandlesEverythingQueued)
{
    main->DISPLAY_Mixer(true);
    const int row = APT::ChannelRow(7, ParamRows::level);
    for (int n = 1; n <= 16; ++n) state.Internal_NoteOn(n, 60, 10 + n);
    processor.PARAM_CHANGE(row, -55, false, false, false, true);
    main->handleAsyncUpdate();
    for (int n = 0; n < 16; ++n) EXPECT_EQ(main->mixer->channels[n]->meter.level, 11 + n) << n;
    EXPECT_EQ(main->mixer->channels[7]->controls[ParamRows::level]->value, -55);
    juce::Array<juce::uint32> states;
    juce::Array<juce::uint64> params;
    state.TakeQueues(states, params);
    EXPECT_TRUE(states.isEmpty());
    EXPECT_TRUE(params.isEmpty());
    // A ring with both queues empty does nothing.
    main->handleAsyncUpdate();
    settle();
}

// A change of the playing mode shows the mixer 25 ms later, unless the
// screens are in that mode already.
TEST_F(DeviceUpdates, APlayingModeChangeShowsTheMixerAfterTheTimer)
{
    main->Change_MODE(1, false);
    setValue(ParamRows::playingMode, 1);
    main->PARAMETER_changed(ParamRows::playingMode, 1);
    EXPECT_EQ(main->pendingRow, ParamRows::playingMode);
    ASSERT_TRUE(pumpUntil([&] { return main->pendingRow == 0; }));
    EXPECT_TRUE(up(main->programSelector.get()));

    setValue(ParamRows::playingMode, 2);
    main->PARAMETER_changed(ParamRows::playingMode, 2);
    // A second change within the 25 ms restarts the wait.
    main->PARAMETER_changed(ParamRows::playingMode, 2);
    EXPECT_TRUE(up(main->programSelector.get()));
    ASSERT_TRUE(pumpUntil([&] { return main->pendingRow == 0; }));
    EXPECT_TRUE(up(main->mixer.get()));
    EXPECT_EQ(main->mixer->getBounds(), mainArea());
    EXPECT_FALSE(up(main->programSelector.get()));
    // The timer neither switches the mode nor lights the bar.
    EXPECT_EQ(main->screenMode, 1);
    EXPECT_TRUE(main->appBar->buttons[AppBar::programIndex]->value);
}

TEST_F(DeviceUpdates, SelectionsApplyAndShowOnThePanelsOnShow)
{
    state.midiChannel = 3;
    main->DISPLAY_ProgSel(true);
    main->show_PRGSEL_EXT(true, 2, 1);
    main->Select_PRG(2, 300, false);
    EXPECT_EQ(value(APT::ChannelRow(2, ParamRows::program)), 300);
    EXPECT_EQ(state.qn8.editBuffers[2]->GETNAME(), state.qn8.programBank->GETNAME(300, 0));
    EXPECT_EQ(main->programSelector->lcd->number, 300);
    EXPECT_EQ(main->programSelector->lcd->objName, state.qn8.programBank->GETNAME(300, 0));
    EXPECT_TRUE(main->channelPanel->redrawPending);
    EXPECT_EQ(main->channelPanel->pendingChannel, 2);
    EXPECT_EQ(main->channelPanel->pendingProgram, 300);

    main->Change_MODE(2, true);
    main->Select_STP(12);
    EXPECT_EQ(value(ParamRows::setup), 12);
    EXPECT_EQ(state.qn8.multiEdit->Common().GETNAME(), state.qn8.setupBank->GETNAME(12));
    EXPECT_EQ(main->setupSelector->lcd->number, 12);
    EXPECT_EQ(main->setupSelector->lcd->objName, state.qn8.setupBank->store.GetObjName(12));
    EXPECT_EQ(main->setupSelector->zones->zoneCount, state.qn8.multiEdit->read_ZONE_COUNT());

    // A chain: the FX panels of the editors on show follow.
    setEditBuffer(6, 600, 'x');
    main->DISPLAY_ProgEdit(true, 6);
    auto& aux2 = *main->organEditor->fxPanel->controls[ProgComm_FXCont::aux2Chain];
    ASSERT_EQ(aux2.value, 0);
    {
        const juce::ScopedLock sl(state.stateLock);
        state.qn8.editBuffers[6]->setCommon_Aux_2_FXC(40);
    }
    main->Select_FXC(SelType::aux2Chain, 6, 40);
    EXPECT_EQ(aux2.value, 40);
    main->show_FXCSEL(true, SelType::aux2Chain, 6, 40, true);
    main->Select_FXC(SelType::aux2Chain, 6, 41);
    EXPECT_EQ(main->fxChainSelector->chain, 41);
    EXPECT_EQ(main->fxChainSelector->lcd->number, 41);
    EXPECT_EQ(main->fxChainSelector->lcd->objName, state.qn8.fxChainBank->store.GetObjName(41));
    settle();
}

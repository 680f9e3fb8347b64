#include "Broadcasts.h"
#include "SetupEditFixtures.h"
#include "SetupRequests.h"
#include "base/ImageBytes.h"
#include "link/PartAnnouncements.h"
#include "link/SimulatorStateFixture.h"
#include "protocol/FIFO_Class.h"
#include "widgets/KitLookAndFeel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

// The COMMON, MULTI FX and MIX pages against the instrument (the
// simulator): what they ask for, what each control sends, and the
// instrument's setup changed by those edits coming back onto the page.
using namespace setupedittest;
using porttest::Bytes;
using simstate::sim;
using Edit = InstrumentSimulator::QarEdit;

namespace
{
// One user change of a control and the edit the instrument must take for it.
struct Send
{
    int slot, value;
    Edit edit;
};

class SetupPagesThreads : public simstate::SimStateTest
{
protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        instrument = state->qn8.setupBank->store.GetItem(1);
        sim().withMemory([&](SimMemory& m) { m.setupEdit = instrument; });
        juce::MemoryBlock unused;
        state->EDIT_Setup_Load(1, unused);
        state->Activate_MIDI_IN(MidiPortSystem::getInputDevices().indexOf(SimulatorPort::portName) + 1);
        ASSERT_TRUE(state->midiInOpen);
        editor = std::make_unique<SetupEdit>(*state);
        parts = std::make_unique<cqstest::PartAnnouncements>(*state,
                                                             [this](int selType, int, int part)
                                                             {
                                                                 if (selType == SelType::setups)
                                                                     editor->PartChanged(part);
                                                             });
        imports = std::make_unique<cqstest::Broadcasts>(*state->qn8.multiEdit, &state->stateLock);
        editor->ShowMe(0, areaX, areaY, areaW, areaH);
        received();
        // Built and shown, the editor asked for zone 1 twice.
        ASSERT_TRUE(imported(0));
    }
    void TearDown() override
    {
        imports.reset();
        parts.reset();
        editor.reset();
        settle();
        state->Activate_MIDI_IN(0);
        SimStateTest::TearDown();
    }

    // The control changed as the user changes it; true once the instrument took the edit.
    bool userChange(VlmCont& c, int value, const Edit& want)
    {
        const size_t before = sim().getQarEdits().size();
        c.setValue(value, true, true);
        if (!pumpUntil([&] { return sim().getQarEdits().size() > before; })) return false;
        const auto edits = sim().getQarEdits();
        EXPECT_EQ(edits.size(), before + 1);
        EXPECT_EQ(edits.back(), want);
        return edits.back() == want;
    }

    // Each change in turn, by the slot's control.
    template <typename Control> void userChanges(const std::vector<Send>& sends, Control&& control)
    {
        for (const auto& s : sends)
        {
            SCOPED_TRACE(s.slot);
            ASSERT_TRUE(userChange(control(s.slot), s.value, s.edit));
        }
    }

    // Delivers the edit buffer's change messages until one of them carried
    // the code: the editor, which hears each message in the same delivery,
    // has made the open page read the edit buffer by then. Answers that come together may
    // reach the screens as one message with the last code.
    bool imported(int code)
    {
        return pumpUntil(
            [&]
            {
                const auto codes = imports->pump();
                return std::find(codes.begin(), codes.end(), code) != codes.end();
            });
    }

    // The instrument's setup as the model reads it.
    int instrumentValue(int group, int zone, int number)
    {
        ObjMultiClass now;
        now.Set_Data(sim().withMemory([](SimMemory& m) { return m.setupEdit; }));
        return now.r_MULTI_PAR_VALUE(group, zone, number);
    }

    juce::MemoryBlock instrument;
    std::unique_ptr<SetupEdit> editor;
    std::unique_ptr<cqstest::PartAnnouncements> parts;
    std::unique_ptr<cqstest::Broadcasts> imports;
};
} // namespace

TEST_F(SetupPagesThreads, CommonAsksForTheBaseThenZoneOneAndSendsEachControl)
{
    press(pageButton(*editor, SetupPageId::common));
    EXPECT_EQ(received(), (std::vector<Bytes>{baseRequest, zoneRequest(0)}));
    auto& page = *editor->commonPage;
    ASSERT_TRUE(imported(0));

    const std::vector<Send> sends = {
        {Setp_Common::auxFxSlot, 9, {0, 4, 0, 0, 0, 9, 9}},
        {Setp_Common::zb5Slot, 14, {0, 4, 0, 0, 0, 10, 14}},
        {Setp_Common::tempoSlot, 97, {0, 5, 0, 5, 0, 24, 97}},
        {Setp_Common::fractionSlot, 35, {0, 5, 0, 5, 0, 25, 35}},
    };
    userChanges(sends, [&](int slot) -> VlmCont& { return page.control(slot); });
    EXPECT_EQ(instrumentValue(3, 0, 22), 9);
    EXPECT_EQ(instrumentValue(3, 0, 24), 14);
    EXPECT_EQ(instrumentValue(4, 0, 100), 97);
    EXPECT_EQ(instrumentValue(4, 0, 102), 35);

    // The instrument's zone 1 asked for again: the page shows the tempo it now holds.
    page.control(Setp_Common::tempoSlot).ValueChanged(200);
    state->SEND_velm_SYSEX(FIFO_Class::ASK_SETUP_ZONE(0, 0));
    ASSERT_TRUE(pumpUntil([&] { return page.control(Setp_Common::tempoSlot).value == 97; }));
    EXPECT_EQ(page.control(Setp_Common::fractionSlot).value, 35);
}

TEST_F(SetupPagesThreads, TheClockSourceSendsZeroForExternalAndTheMastersTempoForInternal)
{
    press(pageButton(*editor, SetupPageId::common));
    auto& page = *editor->commonPage;
    ASSERT_TRUE(imported(0));
    auto& clock = page.control(Setp_Common::clockSlot);
    clock.ValueChanged(0);

    // External: 0, and the tempo goes (once the page has heard its control:
    // the edit may reach the instrument first).
    const auto tempoShown = [&] { return page.control(Setp_Common::tempoSlot).isVisible(); };
    ASSERT_TRUE(userChange(clock, 1, {0, 5, 0, 5, 0, 24, 0}));
    EXPECT_TRUE(pumpUntil([&] { return !tempoShown(); }));
    EXPECT_EQ(instrumentValue(4, 0, 101), 1);
    // Internal with no master tempo known: 120.
    ASSERT_TRUE(userChange(clock, 0, {0, 5, 0, 5, 0, 24, 120}));
    EXPECT_TRUE(pumpUntil(tempoShown));
    EXPECT_EQ(instrumentValue(4, 0, 100), 120);

    // The instrument's master MIDI block holds 133.25 bpm; a zone click on
    // this page asks for the Base and that block, and Internal then sends 133.
    sim().withMemory(
        [&](SimMemory& m)
        {
            auto& midi = m.master[2];
            midi.setSize(std::max<size_t>(midi.getSize(), state->qn8.master->midiBlock.getSize()), true);
            ImageBytes::put16(midi, 23, 13325);
        });
    received();
    press(*editor->zoneButtons[0]);
    EXPECT_EQ(received(), (std::vector<Bytes>{baseRequest, masterMidiRequest}));
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            const juce::ScopedLock sl(state->stateLock);
            return state->qn8.master->Setup_Base_Tempo() == 133;
        }));
    ASSERT_TRUE(userChange(clock, 1, {0, 5, 0, 5, 0, 24, 0}));
    ASSERT_TRUE(userChange(clock, 0, {0, 5, 0, 5, 0, 24, 133}));
    EXPECT_EQ(instrumentValue(4, 0, 100), 133);
}

TEST_F(SetupPagesThreads, MultiFXAsksForTheFXBlockAndSendsEachControl)
{
    const int count = state->qn8.multiEdit->read_ZONE_COUNT();
    ASSERT_GE(count, 3);
    press(pageButton(*editor, SetupPageId::multiFx));
    EXPECT_EQ(received(), std::vector<Bytes>{fxRequest});
    auto& page = *editor->fxPage;
    ASSERT_TRUE(imported(17));
    page.control(Setp_FX::aux1Override).setValue(1, true, true);
    page.control(Setp_FX::aux2Override).setValue(1, true, true);
    ASSERT_TRUE(pumpUntil([&] { return sim().getQarEdits().size() == 2; }));

    const std::vector<Send> sends = {
        {Setp_FX::allocFirst + 1, 2, {0, 6, 0, 1, 1, 0, 2}},
        {Setp_FX::aux1LevelFirst + 0, 64, {0, 6, 0, 1, 0, 2, 64}},
        {Setp_FX::aux1RouteFirst + 2, 1, {0, 6, 0, 1, 2, 4, 1}},
        {Setp_FX::aux1Chain, 300, {0, 6, 0, 0, 0, 0, 300}},
        {Setp_FX::aux1Mod, 12, {0, 6, 0, 0, 0, 6, 12}},
        {Setp_FX::aux2LevelFirst + 2, -1, {0, 6, 0, 1, 2, 3, -1}},
        {Setp_FX::aux2RouteFirst + 1, 2, {0, 6, 0, 1, 1, 5, 2}},
        {Setp_FX::aux2Chain, 1201, {0, 6, 0, 0, 0, 1, 1201}},
        {Setp_FX::aux2Mod, 3, {0, 6, 0, 0, 0, 7, 3}},
        {Setp_FX::aux2Override, 0, {0, 6, 0, 0, 0, 3, 0}},
    };
    userChanges(sends, [&](int slot) -> VlmCont& { return page.control(slot); });

    // Asked again (a zone click on this page), the FX block shows what the instrument now holds.
    for (const auto& s : sends) page.control(s.slot).ValueChanged(page.control(s.slot).minimum + 1);
    received();
    press(*editor->zoneButtons[1]);
    EXPECT_EQ(received(), std::vector<Bytes>{fxRequest});
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            for (const auto& s : sends)
                if (page.control(s.slot).value != s.value) return false;
            return true;
        }));
    EXPECT_EQ(page.control(Setp_FX::aux1Override).value, 1);
    EXPECT_FALSE(page.control(Setp_FX::aux2Chain).isVisible());
}

TEST_F(SetupPagesThreads, MixSendsForTheZonesThatExistAndShowsWhatTheInstrumentHolds)
{
    // A setup of two zones, here and on the instrument.
    const int count = 2;
    {
        ObjMultiClass twoZones;
        twoZones.Set_Data(instrument);
        ASSERT_GE(twoZones.read_ZONE_COUNT(), count);
        twoZones.write_ZONE_COUNT(count);
        sim().withMemory([&](SimMemory& m) { m.setupEdit = twoZones.image.GetData(); });
        const juce::ScopedLock sl(state->stateLock);
        state->qn8.multiEdit->Set_Data(twoZones.image.GetData());
    }
    press(*editor->zoneButtons[1]);
    received();
    ASSERT_TRUE(imported(1));
    press(pageButton(*editor, SetupPageId::mix));
    EXPECT_EQ(received(), (std::vector<Bytes>{zoneRequest(0), zoneRequest(1)}));
    auto& page = *editor->mixPage;
    ASSERT_TRUE(imported(1));
    for (int j = 0; j < Setp_Mix::strips; ++j)
        for (int k = 0; k < Setp_Mix::perStrip; ++k)
            EXPECT_EQ(page.control(j, k).isVisible(), j < count) << j << " " << k;

    const std::vector<Send> sends = {
        {Setp_Mix::perStrip + Setp_Mix::volumeSlot, 88, {0, 5, 1, 0, 0, 23, 88}},
        {Setp_Mix::perStrip + Setp_Mix::panSlot, 20, {0, 5, 1, 0, 0, 25, 20}},
        {Setp_Mix::perStrip + Setp_Mix::transposeSlot, -12, {0, 5, 1, 0, 0, 18, -12}},
        {Setp_Mix::perStrip + Setp_Mix::statusSlot, 2, {0, 5, 1, 0, 0, 0, 2}},
        {Setp_Mix::statusSlot, 1, {0, 5, 0, 0, 0, 0, 1}},
        {Setp_Mix::programSlot, 515, {0, 5, 0, 0, 0, 14, 515}},
    };
    userChanges(sends, [&](int slot) -> VlmCont& { return *page.controls[slot]; });
    EXPECT_EQ(instrumentValue(43, 1, 26), 88);
    EXPECT_EQ(instrumentValue(43, 1, 21), -12);

    // Zone 2's dump, asked for by a click on its button, brings its strip back from the instrument.
    for (const auto& s : sends)
        if (s.slot >= Setp_Mix::perStrip) page.controls[s.slot]->ValueChanged(0);
    received();
    press(*editor->zoneButtons[1]);
    EXPECT_EQ(received(), std::vector<Bytes>{zoneRequest(1)});
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            for (const auto& s : sends)
                if (s.slot >= Setp_Mix::perStrip && page.controls[s.slot]->value != s.value) return false;
            return true;
        }));
}

// The three pages in the setup editor filled from the instrument, painted
// headless. Set CQS_SETUP_COMMON_SHOT, CQS_SETUP_MULTIFX_SHOT and
// CQS_SETUP_MIX_SHOT to file names to keep the pictures.
TEST_F(SetupPagesThreads, ThePagesFilledFromTheInstrumentAreLegible)
{
    KitLookAndFeel look;
    ScopedDefaultLook useLook(look);
    struct Case
    {
        int page;
        const char* variable;
        // Areas of the page (page coordinates) that must carry text.
        std::vector<juce::Rectangle<int>> texts;
        // The code of the page's last answer.
        int lastImport;
    };
    // The MIX page asks for its zones in order: the last of them answers last.
    const int mixLast = std::min<int>(Setp_Mix::strips, state->qn8.multiEdit->read_ZONE_COUNT()) - 1;
    const Case cases[] = {
        {SetupPageId::common,
         "CQS_SETUP_COMMON_SHOT",
         {{44, 16, 60, 14}, {240, 64, 110, 40}, {80, 64, 100, 40}},
         0},
        {SetupPageId::multiFx,
         "CQS_SETUP_MULTIFX_SHOT",
         {{44, 16, 70, 14}, {70, 36, 150, 12}, {44, 108, 40, 14}, {44, 288, 40, 14}, {50, 50, 50, 40}},
         17},
        {SetupPageId::mix,
         "CQS_SETUP_MIX_SHOT",
         {{30, 4, 180, 14}, {40, 40, 160, 38}, {80, 392, 80, 40}},
         mixLast},
    };
    const auto light = [](juce::Colour c) { return brightness(c) > 150.0f; };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.variable);
        press(pageButton(*editor, c.page));
        ASSERT_TRUE(imported(c.lastImport));
        const auto img = snapshot(*editor);
        ASSERT_EQ(img.getBounds(), juce::Rectangle<int>(0, 0, areaW, areaH));
        for (auto area : c.texts)
            EXPECT_GT(countPixels(img, area.translated(SetupEdit::pageX, SetupEdit::pageY), light), 10)
                << area.toString();
        EXPECT_TRUE(keepPicture(img, c.variable));
    }
}

TEST_F(SetupPagesThreads, TheRiffSendsForItsZoneAndItsBarsSendTheLimitsTheyMove)
{
    const int zone = 1;
    ASSERT_GT(state->qn8.multiEdit->read_ZONE_COUNT(), zone);
    editor->SetZone(zone);
    received();
    ASSERT_TRUE(imported(zone));
    editor->SetZoneControls(zone, SetupPageId::riff);
    EXPECT_EQ(received(), std::vector<Bytes>{zoneRequest(zone)});
    auto& page = *editor->riffPage;
    ASSERT_TRUE(imported(zone));
    page.control(Setp_Riff::triggerLow).ValueChanged(0);
    page.control(Setp_Riff::triggerHigh).ValueChanged(0);
    userChanges({{Setp_Riff::active, 1, {0, 5, zone, 6, 0, 0, 1}},
                 {Setp_Riff::duration, 640, {0, 5, zone, 6, 0, 22, 640}},
                 {Setp_Riff::tempoSource, 1, {0, 5, zone, 6, 0, 14, 1}},
                 {Setp_Riff::tempo, 150, {0, 5, zone, 6, 0, 14, 150}},
                 {Setp_Riff::triggerHigh, 60, {0, 5, zone, 6, 0, 7, 60}},
                 {Setp_Riff::triggerLow, 50, {0, 5, zone, 6, 0, 6, 50}}},
                [&](int slot) -> VlmCont& { return page.control(slot); });
    EXPECT_EQ(instrumentValue(35, zone, 290), 640);
    EXPECT_EQ(instrumentValue(35, zone, 292), 150);

    // Low pushed past High: High follows and is sent too.
    const size_t before = sim().getQarEdits().size();
    page.control(Setp_Riff::triggerLow).setValue(64, true, true);
    ASSERT_TRUE(pumpUntil([&] { return sim().getQarEdits().size() == before + 2; }));
    auto edits = sim().getQarEdits();
    // Both limits go out as edits of their own; the page decides their order.
    const std::vector<Edit> pair(edits.begin() + static_cast<long>(before), edits.end());
    EXPECT_THAT(pair,
                testing::UnorderedElementsAre(Edit{0, 5, zone, 6, 0, 6, 64}, Edit{0, 5, zone, 6, 0, 7, 64}));

    // The trigger bar dragged two keys' width to the left moves both limits and sends them.
    auto& bar = page.triggerBar;
    ASSERT_TRUE(bar.isVisible());
    const int x = bar.KeyX(64) + 2;
    bar.mouseDown(mouseAt(bar, x, 10));
    bar.mouseDrag(mouseAt(bar, x - 3 * (bar.KeyX(76) - bar.KeyX(64)) / 12 * 4, 10));
    bar.mouseUp(mouseAt(bar, x, 10));
    ASSERT_TRUE(pumpUntil([&] { return sim().getQarEdits().size() >= before + 4; }));
    edits = sim().getQarEdits();
    const std::vector<Edit> moved(edits.begin() + static_cast<long>(before) + 2, edits.end());
    EXPECT_THAT(moved, testing::UnorderedElementsAre(Edit{0, 5, zone, 6, 0, 6, bar.low},
                                                     Edit{0, 5, zone, 6, 0, 7, bar.high}));
    EXPECT_LT(bar.low, 64);
    EXPECT_EQ(page.control(Setp_Riff::triggerLow).value, bar.low);
    EXPECT_EQ(instrumentValue(35, zone, 267), bar.high);
}

TEST_F(SetupPagesThreads, TheDrumPadSelectorsSendNothing)
{
    editor->SetZoneControls(0, SetupPageId::drumPads);
    EXPECT_EQ(received(), std::vector<Bytes>{zoneRequest(0)});
    auto& page = *editor->drumPadPage;
    page.selector(3).setValue(2, true, true);
    page.selector(3).mouseDoubleClick(mouseAt(page.selector(3), 5, 5));
    settle();
    EXPECT_EQ(received(), std::vector<Bytes>{});
    // The value-entry request stays on the page: the editor passes nothing up.
    EXPECT_TRUE(editor->events.isEmpty());
    EXPECT_EQ(page.selector(3).value, 2);
}

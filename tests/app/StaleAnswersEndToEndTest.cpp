#include "InstrumentPanel.h"
#include "WriteDialogSteps.h"
#include "app/MusicianFixture.h"
#include "base/ObjType.h"
#include "base/OwnSysEx.h"
#include "base/ParamRows.h"
#include "controls/ZonesArray.h"
#include "dialogs/WriteSnd.h"
#include "link/PendingAnswers.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramEditClass.h"
#include "progedit/ProgComm_FXCont.h"
#include "progedit/ProgramEdit.h"
#include "setupedit/SetupEdit.h"
#include "setupedit/SetupPageId.h"
#include "setupedit/SetupPages.h"
#include "sim/SimMemory.h"
#include "widgets/ZivBut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

// The instrument answers a screen's request late, and before the answer
// arrives the musician chooses a program or a setup again, or changes a
// value the answer carries: the answer holds the instrument's values from
// before, and must not land over the choice or the change. The instrument
// here holds its answers back until the musician is done, so they are late
// on any machine.
namespace staleanswers
{
constexpr int hallIvories = 7;  // a layered program with Aux 1 sent after the fader
constexpr int stageCombo = 4;   // four zones
constexpr int ownNumber = 1030; // a user's
constexpr int zone = 1;

std::vector<juce::MemoryBlock> SetupPartsOf(const juce::MemoryBlock& bytes)
{
    ObjMultiClass setup;
    setup.Set_Data(bytes);
    return cqstest::SetupParts(setup);
}

int KeyLow(const std::vector<juce::MemoryBlock>& parts)
{
    subObjZone z;
    z.SetZone(parts[static_cast<size_t>(zone) + 1], true);
    return z.r_MULTI_PAR_VALUE(Setp_Zone::zoneGroup, 17);
}

struct StaleAnswersThreads : cqstest::MusicianOnSimulator
{
    void TearDown() override
    {
        sim().holdReplies(false);
        MusicianOnSimulator::TearDown();
    }

    template <typename Fn> static auto instrument(Fn&& fn) { return sim().withMemory(std::forward<Fn>(fn)); }

    // How often the instrument was told to take the program or setup.
    static size_t choicesOf(int type, int number)
    {
        size_t n = 0;
        for (const auto& c : sim().getShortCommands())
            if (c.type == type && c.number == number &&
                (type != OwnSysEx::PROGRAM_SELECT || c.channel == channel))
                ++n;
        return n;
    }

    // The number typed on the open browser's keypad, then Enter; back once
    // the instrument was told.
    void typeOn(SelectorPanel& browser, int type, int number)
    {
        const auto before = choicesOf(type, number);
        for (const auto digit : juce::String(number))
            click(buttonWithId(browser.keypadButtons, static_cast<int>(digit - '0')));
        click(buttonWithId(browser.keypadButtons, SelectorPanel::keyEnter));
        ASSERT_TRUE(cqstest::pumpUntil([&] { return choicesOf(type, number) > before; }));
    }

    void chooseSetup(int setup)
    {
        openSetupBrowser();
        typeOn(*main->setupSelector, OwnSysEx::SETUP_SELECT, setup);
    }

    void chooseProgram(int program)
    {
        openProgramBrowser();
        typeOn(*main->programSelector, OwnSysEx::PROGRAM_SELECT, program);
    }

    // The oldest held answer goes out, and the app has taken it in.
    void handOverOne()
    {
        const auto sent = sim().getSentCount();
        sim().releaseHeld(1);
        ASSERT_TRUE(cqstest::pumpUntil(
            [&] { return sim().getSentCount() > sent && cqstest::simulatorPort().inputsIdle(); }));
        cqstest::handlePosted();
    }

    // The requests for the master's VolP block the instrument got.
    static size_t volpAsks()
    {
        size_t n = 0;
        for (const auto& m : sim().getReceivedMessages())
        {
            const auto read = PendingAnswers::Read(static_cast<const juce::uint8*>(m.getData()), m.getSize());
            if (read.kind == PendingAnswers::Message::request && read.key.type == OwnSysEx::BUFR_MASTER &&
                read.key.sub == DumpSub::masterVolp)
                ++n;
        }
        return n;
    }

    // The channel's program on every screen that shows it: its row, the
    // edit buffer taken from the bank, the browser's display and the mixer
    // strip's slot.
    void screensShow(int program)
    {
        EXPECT_EQ(state.Get_CUR_PROGRAM(channel), program);
        {
            const juce::ScopedLock sl(state.stateLock);
            EXPECT_EQ(state.qn8.editBuffers[channel]->GETNAME(), state.qn8.programBank->GETNAME(program, 0));
        }
        EXPECT_EQ(main->programSelector->lcd->number, program);
        EXPECT_EQ(main->mixer->header.slots[channel]->numberText, juce::String(program).paddedLeft('0', 4));
    }

    // The held answers go out, and all they bring about is done.
    void answersArrive()
    {
        sim().holdReplies(false);
        cqstest::settle();
    }

    std::vector<juce::MemoryBlock> appSetup()
    {
        const juce::ScopedLock sl(state.stateLock);
        return cqstest::SetupParts(*state.qn8.multiEdit);
    }
    static std::vector<juce::MemoryBlock> instrumentSetup()
    {
        return SetupPartsOf(instrument([](SimMemory& m) { return m.setupEdit; }));
    }
    static std::vector<juce::MemoryBlock> storedSetup(int n)
    {
        return SetupPartsOf(instrument([n](SimMemory& m) { return m.objects.at({ObjType::setup, n}); }));
    }

    juce::MemoryBlock appProgram()
    {
        const juce::ScopedLock sl(state.stateLock);
        return state.qn8.editBuffers[channel]->image.GetData();
    }
    static juce::MemoryBlock instrumentProgram()
    {
        return instrument([](SimMemory& m) { return m.programEdit[channel]; });
    }
    static juce::MemoryBlock storedProgram(int n)
    {
        return instrument([n](SimMemory& m) { return m.objects.at({ObjType::program, n}); });
    }

    // The setup editor on the ZONE page of the zone, its requests answered.
    void openZonePage()
    {
        openSetupEditor();
        auto& editor = *main->setupEditor;
        click(*editor.zoneButtons[zone]);
        click(buttonWithId(editor.pageButtons, SetupPageId::zone));
        ASSERT_TRUE(editor.zonePage != nullptr);
    }

    VlmCont& zoneKeyLow() { return main->setupEditor->zonePage->control(Setp_Zone::keyLow); }

    ZivCont& mixerLevel() { return *main->mixer->channels[channel]->controls[ParamRows::level]; }

    void openMixer()
    {
        bar(BarCode::mixer);
        ASSERT_TRUE(cqstest::pumpUntil(
            [&] { return up(main->mixer.get()) && main->mixer->getHeight() > MainComp::mixerStrip; }));
    }

    VlmCont& editorAux1Send() { return *main->programEditor->fxPanel->controls[ProgComm_FXCont::aux1Send]; }

    // A wheel step up on a control; the value it then shows.
    int stepUp(juce::Component& c, const int& shown)
    {
        const int was = shown;
        user->wheel(user->centreOf(c), 1.0f);
        everythingSentArrived();
        EXPECT_NE(shown, was);
        return shown;
    }
};

// CLOSE asks the instrument for every zone; the setup chosen again at once
// drops the zone edit on the instrument, and so on this side, though the
// zones' answers, which still hold it, arrive after the choice.
TEST_F(StaleAnswersThreads, ASetupChosenAgainRightAfterTheEditorsCloseDropsItsZoneEdit)
{
    chooseSetup(stageCombo);
    cqstest::settle();
    openZonePage();
    everythingAnswered();
    cqstest::settle();
    const int edited = stepUp(zoneKeyLow(), zoneKeyLow().value);
    ASSERT_EQ(KeyLow(instrumentSetup()), edited);

    sim().holdReplies(true);
    click(main->setupEditor->closeButton());
    chooseSetup(stageCombo);
    answersArrive();

    const auto stored = storedSetup(stageCombo);
    ASSERT_NE(KeyLow(stored), edited);
    EXPECT_TRUE(instrumentSetup() == stored);
    EXPECT_TRUE(appSetup() == stored);
    EXPECT_EQ(main->setupSelector->zones->lowBoxes[zone]->value, KeyLow(stored));
}

// The program editor asks for the Common; the program chosen again at once
// drops the unsaved level edit on the instrument, and so on this side,
// though the Common's answer, which still holds it, arrives after the choice.
TEST_F(StaleAnswersThreads, AProgramChosenAgainWhileTheEditorsAnswerIsOnItsWayDropsTheUnsavedEdit)
{
    chooseProgram(hallIvories);
    cqstest::settle();
    everythingAnswered();
    openMixer();
    const int edited = stepUp(mixerLevel(), mixerLevel().value);

    sim().holdReplies(true);
    openProgramEditor();
    chooseProgram(hallIvories);
    answersArrive();

    const auto stored = storedProgram(hallIvories);
    EXPECT_TRUE(instrumentProgram() == stored);
    EXPECT_TRUE(appProgram() == stored);
    ObjProgramEditClass program;
    program.SetProgram(stored);
    ASSERT_NE(program.Common_OutGain(), edited);
    openMixer();
    EXPECT_EQ(mixerLevel().value, program.Common_OutGain());
}

// The musician chooses a setup of their own, opens its editor and presses
// WRITE before the instrument has answered the read the choice began: what
// the read brings is the setup chosen, so one WRITE stores it under the name
// given, with no word of a change on the instrument.
TEST_F(StaleAnswersThreads, AWriteBeforeTheChosenSetupIsReadStoresItWithoutAQuestion)
{
    const auto chosen = instrument(
        [](SimMemory& m) {
            return m.objects[{ObjType::setup, ownNumber}] = m.objects.at({ObjType::setup, stageCombo});
        });
    const auto openWrite = [&]() -> WriteSnd&
    {
        openSetupEditor();
        click(*main->setupEditor->actionButtons[SetupEdit::writeIndex]);
        return cqstest::awaited([&] { return main->writeDialog.get(); });
    };
    const auto button = [](WriteSnd& w, const char* caption) -> ZivBut&
    {
        return **std::find_if(w.buttons.begin(), w.buttons.end(),
                              [&](const ZivBut* b) { return b->caption == caption; });
    };
    // A look at the dialog earlier: the instrument said the number offered
    // is empty.
    {
        auto& w = openWrite();
        ASSERT_TRUE(cqstest::pumpUntil([&] { return cqstest::Offered(w); }));
        click(button(w, "CANCEL"));
        ASSERT_TRUE(cqstest::pumpUntil([&] { return main->writeDialog == nullptr; }));
        click(main->setupEditor->closeButton());
        everythingAnswered();
    }

    sim().holdReplies(true);
    openSetupBrowser();
    for (const auto digit : juce::String(ownNumber))
        click(buttonWithId(main->setupSelector->keypadButtons, static_cast<int>(digit - '0')));
    click(buttonWithId(main->setupSelector->keypadButtons, SelectorPanel::keyEnter));
    // The browser asks the instrument about the number before it chooses.
    while (choicesOf(OwnSysEx::SETUP_SELECT, ownNumber) == 0 && !HasFatalFailure()) handOverOne();
    auto& w = openWrite();
    ASSERT_TRUE(cqstest::Offered(w));
    ASSERT_TRUE(state.SetupBeingRead()) << "the setup's read is under way";
    const int id = w.lcd.number;
    w.Rename("Held Back");
    click(button(w, "WRITE"));
    answersArrive();

    ASSERT_TRUE(
        cqstest::pumpUntil([&] { return main->writeDialog == nullptr || w.statusLabel.isVisible(); }));
    ASSERT_TRUE(main->writeDialog == nullptr) << w.statusLabel.getText();
    const auto written = instrument([id](SimMemory& m) { return m.objects.at({ObjType::setup, id}); });
    EXPECT_TRUE(written.toString().startsWith("Held Back"));
    // Past the name's field, the setup chosen, byte for byte.
    constexpr size_t nameField = 20;
    ASSERT_EQ(written.getSize(), chosen.getSize());
    EXPECT_EQ(
        std::memcmp(written.begin() + nameField, chosen.begin() + nameField, written.getSize() - nameField),
        0);
}

// Each screen manager polls the instrument as it starts, and each answer to
// a poll asks for the VolP block, which names every channel's program. Two
// polls went out; the block asked at the first answer names the program the
// instrument's own panel took, and arrives after the musician chose another
// and after the second poll's answer. The instrument plays the program
// chosen, and so every screen shows it.
TEST_F(StaleAnswersThreads, AVolpBlockAskedBeforeAProgramChoiceLeavesTheChoiceShown)
{
    constexpr int onPanel = 33, chosen = 42;
    openProgramBrowser();
    everythingAnswered();
    cqstest::PanelPlays(channel, onPanel);

    sim().holdReplies(true);
    const auto heard = sim().getReceivedMessages().size();
    state.getPOLL();
    state.getPOLL();
    ASSERT_TRUE(sim().waitForMessages(heard + 2, cqstest::waitLimitMs));
    const auto asked = volpAsks();
    handOverOne();
    ASSERT_TRUE(cqstest::pumpUntil([&] { return volpAsks() > asked; }))
        << "the first answer asks for the block";
    chooseProgram(chosen);
    handOverOne();
    handOverOne();

    SCOPED_TRACE("the block from before the choice arrived");
    screensShow(chosen);
    answersArrive();
    everythingAnswered();
    SCOPED_TRACE("every answer arrived");
    EXPECT_EQ(instrument([](SimMemory& m) { return m.channelProgram[channel]; }), chosen);
    screensShow(chosen);
}

// A page just opened asks for its values; a value changed on it at once
// stays, though the page's answer, which holds the value from before,
// arrives after the change.
struct JustOpened
{
    const char* what;
    std::function<void(StaleAnswersThreads&)> choose, open;
    std::function<VlmCont&(StaleAnswersThreads&)> control;
    std::function<bool(StaleAnswersThreads&)> sidesAgree;
};

const JustOpened justOpened[] = {
    {"the program editor's Aux 1 send", [](StaleAnswersThreads& t) { t.chooseProgram(hallIvories); },
     [](StaleAnswersThreads& t) { t.openProgramEditor(); },
     [](StaleAnswersThreads& t) -> VlmCont& { return t.editorAux1Send(); },
     [](StaleAnswersThreads& t) { return t.appProgram() == StaleAnswersThreads::instrumentProgram(); }},
    {"the setup editor's key zone low", [](StaleAnswersThreads& t) { t.chooseSetup(stageCombo); },
     [](StaleAnswersThreads& t) { t.openZonePage(); },
     [](StaleAnswersThreads& t) -> VlmCont& { return t.zoneKeyLow(); },
     [](StaleAnswersThreads& t) { return t.appSetup() == StaleAnswersThreads::instrumentSetup(); }},
};

TEST_F(StaleAnswersThreads, AValueChangedOnAPageJustOpenedStays)
{
    for (const auto& c : justOpened)
    {
        SCOPED_TRACE(c.what);
        c.choose(*this);
        cqstest::settle();
        everythingAnswered();

        sim().holdReplies(true);
        c.open(*this);
        auto& control = c.control(*this);
        const int changed = stepUp(control, control.value);
        answersArrive();

        EXPECT_EQ(c.control(*this).value, changed);
        EXPECT_TRUE(c.sidesAgree(*this));
        if (up(main->setupEditor.get())) click(main->setupEditor->closeButton());
        cqstest::settle();
    }
}
} // namespace staleanswers

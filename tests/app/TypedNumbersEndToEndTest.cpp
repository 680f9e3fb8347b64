#include "app/MusicianFixture.h"
#include "base/ObjType.h"
#include "base/OwnSysEx.h"
#include "link/StoredObjectAsk.h"
#include "progedit/ProgramEdit.h"
#include "setupedit/SetupEdit.h"
#include "widgets/TextProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// Numbers typed on the value-entry overlay, as a musician types them, on the
// instrument (the simulator holding the factory banks): a field whose text
// shows another number than the one stored (a channel stored 0-15 is shown
// 1-16) takes, refuses and words its range in the numbers it shows, and the
// wheel moves it one shown number. The overlay's refusal goes once the user
// clears the entry or types anew.
namespace
{
struct TypedNumbersThreads : cqstest::MusicianOnSimulator
{
    ZivBut& key(int id)
    {
        for (auto* b : main->valueEntry->keypad)
            if (b->id == id) return *b;
        throw std::runtime_error("no such overlay key");
    }

    // The keys of a number as the user types it: the sign first, then the digits.
    void type(const juce::String& number)
    {
        for (auto c : number) user->click(key(c == '-' ? i_Control::keyMinus : static_cast<int>(c - '0')));
    }

    void enter(const juce::String& number)
    {
        type(number);
        user->click(key(i_Control::keyEnter));
    }

    bool overlayShown() const { return main->valueEntry != nullptr && main->valueEntry->shown; }

    // The value the instrument was last sent for the control's parameter.
    static int lastSent(const VlmCont& control)
    {
        int value = -1000;
        for (const auto& e : sim().getQarEdits())
            if (e.Address() == control.address) value = e.value;
        return value;
    }

    SetupEdit& setupPage(int page)
    {
        openSetupEditor();
        if (page != SetupPageId::zone)
            for (auto* b : main->setupEditor->pageButtons)
                if (b->id == page) click(*b);
        settleAll();
        return *main->setupEditor;
    }
};

// A field whose value text shows the stored value plus an offset: the number
// typed, the text it then shows and the value stored, and the range in shown
// numbers.
struct OffsetField
{
    const char* name;
    std::function<VlmCont&(TypedNumbersThreads&)> open;
    // A knob asks for the overlay with a double click, a value box with a tap.
    bool knob;
    int typed;
    const char* shown;
    int stored;
    int lowest, highest;
};

const OffsetField offsetFields[] = {
    {"the ZONE page's Channel",
     [](TypedNumbersThreads& t) -> VlmCont&
     { return t.setupPage(SetupPageId::zone).zonePage->control(Setp_Zone::channel); },
     false, 10, "10", 9, 1, 16},
    {"the COMMON page's AUX FX Channel",
     [](TypedNumbersThreads& t) -> VlmCont&
     { return t.setupPage(SetupPageId::common).commonPage->control(Setp_Common::auxFxSlot); },
     false, 2, "Channel 2", 1, 1, 16},
    {"the COMMON page's ZB5 Channel",
     [](TypedNumbersThreads& t) -> VlmCont&
     { return t.setupPage(SetupPageId::common).commonPage->control(Setp_Common::zb5Slot); },
     false, 12, "Channel 12", 11, 1, 16},
    {"the RIFF page's Src Track",
     [](TypedNumbersThreads& t) -> VlmCont&
     {
         auto& riff = *t.setupPage(SetupPageId::riff).riffPage;
         if (riff.control(Setp_Riff::active).value == 0) t.click(riff.control(Setp_Riff::active));
         t.settleAll();
         return riff.control(Setp_Riff::srcTrack);
     },
     false, 5, "5", 4, 0, 128},
    {"the program editor's Aux 1 Send",
     [](TypedNumbersThreads& t) -> VlmCont&
     {
         t.openProgramEditor();
         t.settleAll();
         return *t.main->programEditor->fxPanel->controls[ProgComm_FXCont::aux1Send];
     },
     true, -10, "-10 dB", 86, -96, 24},
};
} // namespace

TEST_F(TypedNumbersThreads, AFieldShownWithAnOffsetTakesAndRefusesTheNumbersItShows)
{
    for (const auto& f : offsetFields)
    {
        SCOPED_TRACE(f.name);
        auto& field = f.open(*this);
        ASSERT_TRUE(field.isVisible());
        const auto at = user->centreOf(field);
        if (f.knob)
            user->doubleClick(at);
        else
            user->click(at);
        ASSERT_TRUE(pumpUntil([&] { return overlayShown(); }));
        auto& overlay = *main->valueEntry;
        const int before = field.value;

        const auto range = " is out of range " + juce::String(f.lowest) + " to " + juce::String(f.highest);
        for (const int outside : {f.highest + 1, f.lowest - 1})
        {
            enter(juce::String(outside));
            EXPECT_EQ(overlay.valueLabel->getText(), juce::String(outside) + range);
            EXPECT_EQ(field.value, before);
        }

        enter(juce::String(f.typed));
        settleAll();
        EXPECT_EQ(field.ValCap(), f.shown);
        EXPECT_EQ(field.value, f.stored);
        EXPECT_EQ(lastSent(field), f.stored);
        EXPECT_EQ(overlay.valueLabel->getText(), f.shown);
        EXPECT_TRUE(overlay.keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));

        // A notch up: one shown number on.
        user->wheel(at, 1.0f);
        settleAll();
        EXPECT_EQ(field.value, f.stored + 1);
        EXPECT_EQ(lastSent(field), f.stored + 1);
        EXPECT_TRUE(field.ValCap().contains(juce::String(f.typed + 1))) << field.ValCap();

        if (up(main->setupEditor.get())) click(main->setupEditor->closeButton());
        if (up(main->programEditor.get())) click(*main->programEditor->buttons[0]);
        settleAll();
    }
}

// "999 is out of range -96 to 24" goes once the entry is cleared with C, and
// once a new number is typed over it.
TEST_F(TypedNumbersThreads, TheOverlaysRefusalGoesWithClearAndANewEntry)
{
    openProgramEditor();
    settleAll();
    auto& gain = *main->programEditor->commonPanel->controls[ProgComm_CommonCont::outGain];
    user->doubleClick(user->centreOf(gain));
    ASSERT_TRUE(pumpUntil([&] { return overlayShown(); }));
    auto& overlay = *main->valueEntry;
    const auto refusal = juce::String("999 is out of range -96 to 24");

    enter("999");
    ASSERT_EQ(overlay.valueLabel->getText(), refusal);
    user->click(key(i_Control::keyClear));
    EXPECT_EQ(overlay.valueLabel->getText(), gain.ValCap());
    EXPECT_EQ(overlay.entryLabel->getText(), "");

    enter("999");
    ASSERT_EQ(overlay.valueLabel->getText(), refusal);
    type("-1");
    EXPECT_EQ(overlay.valueLabel->getText(), gain.ValCap());
    EXPECT_EQ(overlay.entryLabel->getText(), "-1");
    user->click(key(i_Control::keyEnter));
    settleAll();
    EXPECT_EQ(gain.value, -1);
    EXPECT_EQ(overlay.valueLabel->getText(), "-1 dB");
}

namespace
{
// A browser whose keypad the user types on, with the number it shows first.
struct Browser
{
    const char* name;
    std::function<SelectorPanel&(TypedNumbersThreads&)> open;
    int shown;
    const char* refusal;
};

const Browser browsers[] = {
    {"the program browser",
     [](TypedNumbersThreads& t) -> SelectorPanel&
     {
         t.openProgramBrowser();
         return *t.main->programSelector;
     },
     7, "No program 9999"},
    {"the setup browser",
     [](TypedNumbersThreads& t) -> SelectorPanel&
     {
         t.openSetupBrowser();
         return *t.main->setupSelector;
     },
     3, "No setup 9999"},
    {"the FX chain browser",
     [](TypedNumbersThreads& t) -> SelectorPanel&
     {
         t.openProgramEditor();
         t.openChainBrowserFrom(*t.main->programEditor->fxPanel);
         return *t.main->fxChainSelector;
     },
     465, "No FX chain 9999"},
};
} // namespace

// 9999 typed on a browser's keypad: the display says there is no such
// object, and no number beside it, where the number it showed before stood
// as if it were the one typed.
TEST_F(TypedNumbersThreads, ABrowsersRefusalShowsAloneOnItsDisplay)
{
    for (const auto& b : browsers)
    {
        auto& browser = b.open(*this);
        typeOn(browser, b.shown);
        settleAll();
        auto& lcd = *browser.lcd;
        ASSERT_EQ(lcd.ShownNumber(), juce::String(b.shown)) << b.name;

        typeOn(browser, 9999);
        settleAll();
        EXPECT_EQ(lcd.ShownName(), b.refusal) << b.name;
        EXPECT_EQ(lcd.ShownNumber(), juce::String()) << b.name;
        const TextProbe probe(lcd);
        EXPECT_TRUE(probe.ShowsWhole(b.refusal)) << b.name;
        EXPECT_FALSE(probe.Find(juce::String(b.shown)).has_value()) << b.name << " shows " << b.shown;
    }
}

// The ZONE page's Program Assign on a computer whose bank files know only the
// factory's programs, while the instrument holds the user's Dance Keys as
// 1026: a user's number the files lack is asked of the instrument, as the
// browsers' keypads ask it. One it holds is taken and named as the
// instrument named it; one it says is empty, or asked of a silent
// instrument, is refused in words saying so; one beyond the instrument's
// programs in the instrument's range. A refused number changes nothing.
namespace
{
enum class Instrument
{
    answers,
    silent
};

struct AssignCase
{
    const char* name;
    int typed;
    Instrument instrument;
    // What the overlay's value line says.
    const char* said;
    bool taken;
};

constexpr int danceKeys = 1026;

const AssignCase assignCases[] = {
    {"a program the instrument holds", danceKeys, Instrument::answers, "1026 Dance Keys", true},
    {"a slot the instrument says is empty", 1029, Instrument::answers, "No program 1029 on the instrument",
     false},
    {"beyond the instrument's programs", 2049, Instrument::answers, "2049 is out of range 1 to 2048", false},
    {"a silent instrument", 1025, Instrument::silent, "No answer from the instrument about program 1025",
     false},
};
} // namespace

TEST_F(TypedNumbersThreads, ProgramAssignTakesAUsersProgramTheInstrumentHolds)
{
    state.Write_Obj(OwnSysEx::BUFR_PROGRAM, danceKeys, channel, 0, 0, "Dance Keys");
    ASSERT_TRUE(pumpUntil(
        []
        {
            return sim().withMemory(
                       [](SimMemory& m) {
                           return m.objects.count({ObjType::program, danceKeys});
                       }) > 0;
        }));
    ASSERT_FALSE(state.road.Read([&] { return state.qn8.programBank->store.ItemExists(danceKeys); }));
    for (const auto& c : assignCases)
    {
        SCOPED_TRACE(c.name);
        auto& field = setupPage(SetupPageId::zone).zonePage->control(Setp_Zone::programAssign);
        const int before = field.value;
        const int sentBefore = lastSent(field);
        user->click(user->centreOf(field));
        ASSERT_TRUE(pumpUntil([&] { return overlayShown(); }));
        auto& overlay = *main->valueEntry;
        if (c.instrument == Instrument::silent) sim().setSilent(true);

        enter(juce::String(c.typed));
        EXPECT_TRUE(pumpUntil([&] { return overlay.valueLabel->getText() == c.said; },
                              StoredObjectAsk::timeoutMs + cqstest::waitLimitMs))
            << overlay.valueLabel->getText();
        sim().setSilent(false);
        settleAll();
        EXPECT_EQ(field.value, c.taken ? c.typed : before);
        EXPECT_EQ(lastSent(field), c.taken ? c.typed : sentBefore);
        if (c.taken)
        {
            EXPECT_EQ(field.ValCap(), juce::String(c.said));
        }

        EXPECT_TRUE(overlay.keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
        click(main->setupEditor->closeButton());
        settleAll();
    }
}

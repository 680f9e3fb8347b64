#include "UserHand.h"
#include "UserProgramsBank.h"
#include "Waits.h"
#include "WriteDialogSteps.h"
#include "app/WindowedScreensFixture.h"
#include "base/ObjType.h"
#include "dialogs/WriteSnd.h"
#include "sim/SimMemory.h"
#include "widgets/ZivBut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// WRITE into a slot this run has not seen names what it would replace, and
// only a single press made once the question could be read replaces it: the
// later clicks of a musician's double or triple click, a Return pressed twice
// or held, never do. The clicks are the display's pointer's, the keys enter
// the window as the windowing system hands them over, and what the
// instrument stores is read from the simulator's memory.
namespace
{
using cqstest::pumpUntil;
using cqstest::Questioned;
using cqstest::UserHand::ClickApart;

constexpr int questionedSlot = 1030;

struct WriteGesture
{
    const char* what;
    // Made on WRITE of the dialog in the window.
    std::function<void(cqstest::WindowedScreens&, ZivBut& write)> make;
};

struct WriteKind
{
    const char* what;
    int mode;
    int type;
    const char* held;
};

const WriteKind writeKinds[] = {
    {"program", WriteSnd::programMode, ObjType::program, "Warm Pad"},
    {"setup", WriteSnd::setupMode, ObjType::setup, "Gig Strings"},
};

// Clicks at the centre of the button, `times` in a row, `gapMs` apart, the
// application running meanwhile; returns once JUCE has taken them all.
void WriteClicksApart(ZivBut& button, int times, int gapMs)
{
    auto& desktop = juce::Desktop::getInstance();
    const auto pressed = desktop.getMouseButtonClickCounter();
    const auto screen = desktop.getDisplays().logicalToPhysical(
        button.localPointToGlobal(button.getLocalBounds().getCentre()));
    auto made = ClickApart(screen.x, screen.y, times, gapMs);
    ASSERT_TRUE(pumpUntil([&] { return desktop.getMouseButtonClickCounter() >= pressed + times; }));
    made.get();
}

// Return pressed on the display's keyboard once per entry of `gapsMs`, each
// after waiting its entry.
void WriteReturnsApart(cqstest::WindowedScreens& screens, std::vector<int> gapsMs)
{
    screens.keysApart(*screens.main, "Return", std::move(gapsMs));
}

std::function<void(cqstest::WindowedScreens&, ZivBut&)> WriteClicks(int times, int gapMs)
{
    return [=](cqstest::WindowedScreens&, ZivBut& write) { WriteClicksApart(write, times, gapMs); };
}

const WriteGesture writeGestures[] = {
    {"double click at 80 ms", WriteClicks(2, 80)},
    {"double click at 150 ms", WriteClicks(2, 150)},
    {"double click at 300 ms", WriteClicks(2, 300)},
    {"double click at 600 ms", WriteClicks(2, 600)},
    {"triple click at 80 ms", WriteClicks(3, 80)},
    {"triple click at 150 ms", WriteClicks(3, 150)},
    {"triple click at 300 ms", WriteClicks(3, 300)},
    {"triple click at 600 ms", WriteClicks(3, 600)},
    {"Return twice",
     [](cqstest::WindowedScreens& s, ZivBut&) {
         WriteReturnsApart(s, {0, 150});
     }},
    // The windowing system's repeats of a held key: the first after 660 ms,
    // then 25 a second, for two seconds.
    {"Return held",
     [](cqstest::WindowedScreens& s, ZivBut&)
     {
         std::vector<int> gaps{0, 660};
         gaps.insert(gaps.end(), 34, 40);
         WriteReturnsApart(s, std::move(gaps));
     }},
};

struct WriteCase
{
    WriteKind kind;
    WriteGesture gesture;
};

void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << c.kind.what << ", " << c.gesture.what;
}

std::vector<WriteCase> WriteCases()
{
    std::vector<WriteCase> all;
    for (const auto& k : writeKinds)
        for (const auto& g : writeGestures) all.push_back({k, g});
    return all;
}

struct WriteQuestionThreads : cqstest::WindowedScreens, testing::WithParamInterface<WriteCase>
{
    static juce::MemoryBlock Stored(int type, int id)
    {
        return sim().withMemory(
            [&](SimMemory& m)
            {
                const auto it = m.objects.find({type, id});
                return it != m.objects.end() ? it->second : juce::MemoryBlock();
            });
    }

    static juce::String NameOf(const juce::MemoryBlock& object)
    {
        return object.getSize() < 20 ? juce::String()
                                     : juce::String(static_cast<const char*>(object.getData()), 20).trimEnd();
    }

    static ZivBut& WriteButton(WriteSnd& w)
    {
        for (auto* b : w.buttons)
            if (b->caption == "WRITE") return *b;
        throw std::runtime_error("no WRITE");
    }

    // What the presses did to the program asked about: replaced, the dialog
    // closed on "Replacer"; kept, the program held and the dialog asking still.
    static void ExpectOutcome(bool replaced, const juce::MemoryBlock& held,
                              const std::unique_ptr<WriteSnd>& dialog)
    {
        if (replaced)
        {
            ASSERT_TRUE(pumpUntil([&] { return dialog == nullptr; }));
            EXPECT_EQ(NameOf(Stored(ObjType::program, questionedSlot)), "Replacer");
            return;
        }
        EXPECT_EQ(Stored(ObjType::program, questionedSlot), held) << "replaced";
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(Questioned(*dialog));
    }
};
} // namespace

TEST_P(WriteQuestionThreads, OnlyAPressMadeOnceTheQuestionCouldBeReadReplacesTheStoredObject)
{
    const auto& kind = GetParam().kind;
    const auto& gesture = GetParam().gesture;
    const auto held = cqstest::StoredObject(kind.type, kind.held);
    sim().withMemory([&](SimMemory& m) { m.objects[{kind.type, questionedSlot}] = held; });

    main->show_WRITE(true, kind.mode, 0, 1, WriteSnd::storeAction);
    ASSERT_NE(main->writeDialog, nullptr);
    auto& w = *main->writeDialog;
    ASSERT_TRUE(pumpUntil([&] { return cqstest::Offered(w); }));
    ASSERT_NE(w.lcd.number, questionedSlot) << "the slot is not seen before the WRITE";
    cqstest::PickNumber(w, questionedSlot);
    w.Rename("Replacer");
    auto& write = WriteButton(w);

    gesture.make(*this, write);
    ASSERT_TRUE(pumpUntil([&] { return main->writeDialog == nullptr || Questioned(w); }));
    ASSERT_NE(main->writeDialog, nullptr) << "stored without a question";
    everythingSentArrived();
    ASSERT_EQ(Stored(kind.type, questionedSlot), held) << "replaced by the gesture that asked";
    ASSERT_NE(main->writeDialog, nullptr);
    EXPECT_EQ(w.statusLabel.getText(),
              "ID# " + juce::String(questionedSlot) + " holds " + kind.held + ": WRITE again to replace it");

    // The user reads the question, then presses WRITE once.
    cqstest::ReadQuestion();
    ASSERT_NE(main->writeDialog, nullptr);
    click(write);
    ASSERT_TRUE(pumpUntil([&] { return main->writeDialog == nullptr; }));
    EXPECT_EQ(NameOf(Stored(kind.type, questionedSlot)), "Replacer");
}

INSTANTIATE_TEST_SUITE_P(Presses, WriteQuestionThreads, testing::ValuesIn(WriteCases()),
                         [](const auto& info)
                         {
                             std::string name = info.param.kind.what;
                             for (const char* p = info.param.gesture.what; *p != 0; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)) != 0) name += *p;
                             return name;
                         });

// The question counts from every press the dialog takes, and from when it
// showed: WRITE made soon after a press of RENAME or of a row, or soon
// after the WRITE that asked, leaves the stored program; WRITE made a second
// after both replaces it.
namespace writearound
{
enum class On
{
    write,
    rename,
    questionedRow
};

struct Step
{
    On on;
    int afterMs;
};

struct Gesture
{
    // Begun once the question shows, else at once.
    bool onceQuestioned;
    std::vector<Step> steps;
};

struct AroundCase
{
    const char* what;
    std::vector<Gesture> gestures;
    bool replaced;
};

void PrintTo(const AroundCase& c, std::ostream* os)
{
    *os << c.what;
}

const Gesture writeThatAsks{false, {{On::write, 0}}};

const AroundCase aroundCases[] = {
    {"RENAME 0.3 s before WRITE, 1.5 s after the question",
     {writeThatAsks, {true, {{On::rename, 1500}, {On::write, 300}}}},
     false},
    {"the row 0.6 s before WRITE, 1.5 s after the question",
     {writeThatAsks, {true, {{On::questionedRow, 1500}, {On::write, 600}}}},
     false},
    {"WRITE 0.95 s after the WRITE that asked", {{false, {{On::write, 0}, {On::write, 950}}}}, false},
    {"WRITE 1.05 s after the question showed", {writeThatAsks, {true, {{On::write, 1050}}}}, true},
    {"RENAME 1.5 s after the question, WRITE 1.05 s after it",
     {writeThatAsks, {true, {{On::rename, 1500}, {On::write, 1050}}}},
     true},
};

struct WriteQuestionAroundThreads : cqstest::WindowedScreens, testing::WithParamInterface<AroundCase>
{
    // Where the user's click on the dialog's part lands on the screen.
    static juce::Point<int> ScreenPoint(WriteSnd& w, On on)
    {
        juce::Component* part = &WriteQuestionThreads::WriteButton(w);
        auto at = part->getLocalBounds().getCentre();
        if (on == On::rename)
        {
            for (auto* b : w.buttons)
                if (b->caption == "RENAME") part = b;
            at = part->getLocalBounds().getCentre();
        }
        else if (on == On::questionedRow)
        {
            auto& grid = *w.grid;
            const int row = grid.selIndex - grid.topIndex;
            EXPECT_TRUE(row >= 0 && row < grid.VisibleRows()) << "the row shows";
            part = &grid;
            at = {60, row * grid.rowHeight + grid.rowHeight / 2};
        }
        return juce::Desktop::getInstance().getDisplays().logicalToPhysical(part->localPointToGlobal(at));
    }
};

TEST_P(WriteQuestionAroundThreads, TheQuestionCountsFromEveryPressOfTheDialogAndFromWhenItShowed)
{
    const auto& c = GetParam();
    const auto held = cqstest::StoredObject(ObjType::program, "Warm Pad");
    sim().withMemory([&](SimMemory& m) { m.objects[{ObjType::program, questionedSlot}] = held; });

    main->show_WRITE(true, WriteSnd::programMode, 0, 1, WriteSnd::storeAction);
    ASSERT_NE(main->writeDialog, nullptr);
    auto& w = *main->writeDialog;
    ASSERT_TRUE(pumpUntil([&] { return cqstest::Offered(w); }));
    cqstest::PickNumber(w, questionedSlot);
    w.Rename("Replacer");

    auto& desktop = juce::Desktop::getInstance();
    for (const auto& g : c.gestures)
    {
        if (g.onceQuestioned)
        {
            ASSERT_TRUE(pumpUntil([&] { return main->writeDialog == nullptr || Questioned(w); }));
        }
        ASSERT_NE(main->writeDialog, nullptr) << "stored before the gesture";
        std::vector<cqstest::UserHand::TimedClick> clicks;
        for (const auto& s : g.steps)
        {
            const auto at = ScreenPoint(w, s.on);
            clicks.push_back({at.x, at.y, s.afterMs});
        }
        const auto allTaken = desktop.getMouseButtonClickCounter() + static_cast<int>(g.steps.size());
        auto made = cqstest::UserHand::ClicksApart(std::move(clicks));
        ASSERT_TRUE(pumpUntil([&] { return desktop.getMouseButtonClickCounter() >= allTaken; }));
        made.get();
    }
    everythingSentArrived();
    WriteQuestionThreads::ExpectOutcome(c.replaced, held, main->writeDialog);
}

INSTANTIATE_TEST_SUITE_P(Presses, WriteQuestionAroundThreads, testing::ValuesIn(aroundCases),
                         [](const auto& info)
                         {
                             std::string name;
                             for (const char* p = info.param.what; *p != 0; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)) != 0) name += *p;
                             return name;
                         });
} // namespace writearound

// A category picked in its menu, a window of its own, is a press of the
// dialog: WRITE made within a second of the pick leaves the stored program,
// a second after it replaces it.
namespace menupick
{
struct MenuCase
{
    const char* what;
    const char* button;
    int writeAfterMs;
    bool replaced;
};

void PrintTo(const MenuCase& c, std::ostream* os)
{
    *os << c.what;
}

const MenuCase menuCases[] = {
    {"main category, WRITE 0.9 s after the pick", "Main  Category", 900, false},
    {"main category, WRITE 0.95 s after the pick", "Main  Category", 950, false},
    {"main category, WRITE 1.05 s after the pick", "Main  Category", 1050, true},
    {"sub category, WRITE 0.9 s after the pick", "Sub  Category", 900, false},
    {"sub category, WRITE 0.95 s after the pick", "Sub  Category", 950, false},
    {"sub category, WRITE 1.05 s after the pick", "Sub  Category", 1050, true},
};

struct WriteAfterMenuThreads : cqstest::WindowedScreens, testing::WithParamInterface<MenuCase>
{
    static std::vector<juce::Component*> OnDesktop()
    {
        auto& desktop = juce::Desktop::getInstance();
        std::vector<juce::Component*> all;
        for (int i = 0; i < desktop.getNumComponents(); ++i) all.push_back(desktop.getComponent(i));
        return all;
    }

    // The menu's window: the one window that showed since `before`.
    static juce::Component* ShownMenu(const std::vector<juce::Component*>& before)
    {
        for (auto* c : OnDesktop())
            if (std::ranges::find(before, c) == before.end() && c->isShowing()) return c;
        return nullptr;
    }
};

TEST_P(WriteAfterMenuThreads, WriteWithinASecondOfAPickInTheMenuLeavesTheStoredProgram)
{
    const auto& c = GetParam();
    const auto held = cqstest::StoredObject(ObjType::program, "Warm Pad");
    sim().withMemory([&](SimMemory& m) { m.objects[{ObjType::program, questionedSlot}] = held; });

    main->show_WRITE(true, WriteSnd::programMode, 0, 1, WriteSnd::storeAction);
    ASSERT_NE(main->writeDialog, nullptr);
    auto& w = *main->writeDialog;
    ASSERT_TRUE(pumpUntil([&] { return cqstest::Offered(w); }));
    cqstest::PickNumber(w, questionedSlot);
    w.Rename("Replacer");
    auto& write = WriteQuestionThreads::WriteButton(w);
    click(write);
    ASSERT_TRUE(pumpUntil([&] { return Questioned(w); }));
    cqstest::ReadQuestion();

    ZivBut* category = nullptr;
    for (auto* b : w.buttons)
        if (b->caption == c.button) category = b;
    ASSERT_NE(category, nullptr);
    const auto windowsBefore = OnDesktop();
    click(*category);
    juce::Component* menu = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (menu = ShownMenu(windowsBefore)) != nullptr; }));
    ASSERT_GT(menu->getNumChildComponents(), 2);
    // The third item: not the one the program has.
    auto& item = *menu->getChildComponent(2);
    const auto mainBefore = w.lcd.mainCat, subBefore = w.lcd.subCat;

    auto& desktop = juce::Desktop::getInstance();
    const auto& displays = desktop.getDisplays();
    const auto pick = displays.logicalToPhysical(item.localPointToGlobal(item.getLocalBounds().getCentre()));
    const auto press =
        displays.logicalToPhysical(write.localPointToGlobal(write.getLocalBounds().getCentre()));
    // The hand comes to rest over the item, which the menu then lights.
    cqstest::UserHand::MoveTo(pick.x, pick.y);
    cqstest::pumpFor(300);
    const auto allTaken = desktop.getMouseButtonClickCounter() + 2;
    auto made = cqstest::UserHand::ClicksApart({{pick.x, pick.y, 0}, {press.x, press.y, c.writeAfterMs}});
    ASSERT_TRUE(pumpUntil([&] { return desktop.getMouseButtonClickCounter() >= allTaken; }));
    made.get();
    everythingSentArrived();
    ASSERT_NO_FATAL_FAILURE(WriteQuestionThreads::ExpectOutcome(c.replaced, held, main->writeDialog));
    if (!c.replaced)
    {
        EXPECT_TRUE(w.lcd.mainCat != mainBefore || w.lcd.subCat != subBefore) << "the pick took";
    }
}

INSTANTIATE_TEST_SUITE_P(Presses, WriteAfterMenuThreads, testing::ValuesIn(menuCases),
                         [](const auto& info)
                         {
                             std::string name;
                             for (const char* p = info.param.what; *p != 0; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)) != 0) name += *p;
                             return name;
                         });
} // namespace menupick

#include "app/ScreensSimFixture.h"
#include "app/UserPointer.h"
#include "base/OwnSysEx.h"

#include <gtest/gtest.h>

#include <stdexcept>

// The program browser's keypad in the running screen manager, on the
// simulator's ports: a typed number the bank holds is chosen, and any other
// is refused on the display, leaving the channel, the list and its lamps as
// they were and the keypad ready for the next number.
namespace
{
struct KeypadThreads : cqstest::BrowserOnSimulator
{
    static constexpr int emptyUserSlot = 1029;

    void SetUp() override
    {
        BrowserOnSimulator::SetUp();
        const juce::ScopedLock sl(state.stateLock);
        state.qn8.programBank->store.RemoveItem(emptyUserSlot);
    }

    ZivBut& key(int id)
    {
        for (auto* b : browser().keypadButtons)
            if (b->id == id) return *b;
        throw std::runtime_error("no such key");
    }

    // The user's clicks on the keys, one after another.
    void type(std::initializer_list<int> keys)
    {
        cqstest::UserPointer pointer(*main);
        for (int id : keys) pointer.click(key(id));
    }

    void click(juce::Component& c)
    {
        cqstest::UserPointer pointer(*main);
        pointer.click(c);
    }

    int programSelectsSent() const
    {
        int n = 0;
        for (const auto& m : porttest::bytesOf(sim().getReceivedMessages()))
            if (m.size() > OwnSysEx::typeIndex && m[OwnSysEx::typeIndex] == OwnSysEx::PROGRAM_SELECT) ++n;
        return n;
    }

    // What a look at the browser tells of the channel, the list and the
    // keypad; the display's number and name as it shows them again once a
    // refusal goes.
    struct Look
    {
        int program;
        juce::String number, name;
        int sortMode, sortValue, topIndex, selIndex;
        juce::Array<int> rows;
        juce::Array<bool> lamps;

        bool operator==(const Look&) const = default;
    };

    Look look()
    {
        auto& b = browser();
        Look l{state.Get_CUR_PROGRAM(channel),
               b.lcd->numberText,
               b.lcd->objName,
               b.sortMode,
               b.sortValue,
               b.grid->topIndex,
               b.grid->selIndex,
               b.grid->rowItems,
               {}};
        for (auto* group : {&b.bankButtons, &b.categoryButtons})
            for (auto* button : *group) l.lamps.add(button->value);
        return l;
    }
};
} // namespace

// The user lists the USER bank, types the number of a slot that holds no
// program and presses Enter: asked, the instrument says the slot is empty,
// the display says so, and nothing else changes;
// the next number typed is taken whole and chosen.
TEST_F(KeypadThreads, ANumberWithNoProgramIsRefusedAndTheKeypadStaysReady)
{
    click(*browser().bankButtons[iPrgSelClass::userIndex]);
    settle();
    const auto before = look();
    const int selectsBefore = programSelectsSent();

    type({1, 0, 2, 9, SelectorPanel::keyEnter});
    EXPECT_TRUE(pumpUntil([&] { return browser().lcd->ShownName() == "No program 1029 on the instrument"; }))
        << browser().lcd->ShownName();
    EXPECT_EQ(look(), before);
    EXPECT_EQ(programSelectsSent(), selectsBefore);

    type({5, 1, 7});
    EXPECT_EQ(browser().lcd->ShownNumber(), "517");
    type({SelectorPanel::keyEnter});
    EXPECT_TRUE(pumpUntil([&] { return state.Get_CUR_PROGRAM(channel) == 517; }));
    EXPECT_TRUE(pumpUntil([&] { return browser().lcd->number == 517; }));
    EXPECT_EQ(browser().lcd->ShownName(), state.qn8.programBank->GETNAME(517, 0));
    // Every program is listed now, and the ALL lamp alone is lit.
    EXPECT_EQ(browser().sortMode, SelectorPanel::listAll);
    for (int i = 0; i < browser().bankButtons.size(); ++i)
        EXPECT_EQ(browser().bankButtons[i]->value, i == iPrgSelClass::allIndex) << i;
    for (auto* b : browser().categoryButtons) EXPECT_FALSE(b->value);
}

// Numbers outside the bank, a number too long for the keypad, and Enter with
// no number: each is refused on the display in words, and the channel keeps
// its program.
TEST_F(KeypadThreads, NumbersOutsideTheBankAreRefusedOnTheDisplay)
{
    struct Case
    {
        std::initializer_list<int> keys;
        const char* typed;
        const char* refusal;
    };
    const Case cases[] = {
        {{9, 9, 9, 9}, "9999", "No program 9999"},
        {{2, 0, 4, 9}, "2049", "No program 2049"},
        {{4, 0, 9, 6}, "4096", "No program 4096"},
        // A fifth digit is not taken: the display shows the four it holds.
        {{9, 9, 9, 9, 9}, "9999", "No program 9999"},
        // A leading 0 is not taken: there is no number to choose.
        {{0}, "", "Type a number first"},
        {{}, "", "Type a number first"},
    };
    const auto before = look();
    const int selectsBefore = programSelectsSent();
    for (const auto& c : cases)
    {
        type(c.keys);
        if (juce::String(c.typed).isNotEmpty())
        {
            EXPECT_EQ(browser().lcd->ShownNumber(), c.typed) << c.typed;
        }
        type({SelectorPanel::keyEnter});
        settle();
        EXPECT_EQ(browser().lcd->ShownName(), c.refusal) << c.typed;
        EXPECT_EQ(look(), before) << c.typed;
    }
    EXPECT_EQ(programSelectsSent(), selectsBefore);
    // Clear takes the refusal away; the display shows the program again.
    type({SelectorPanel::keyClear});
    EXPECT_EQ(browser().lcd->ShownName(), browser().lcd->objName);
}

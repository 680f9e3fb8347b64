#include "app/ReceiveChooserFixture.h"
#include "base/ObjType.h"
#include "protocol/FIFO_Class.h"

#include <gtest/gtest.h>

// The receive chooser in the running screen manager, on the simulator's
// ports: a range that is no range of the bank is refused in words and starts
// nothing; a receive that ends, or is cancelled, tells how far it got.
namespace
{
struct ReceiveRangeThreads : cqstest::ReceiveChooserOnSimulator
{
};
} // namespace

// From and To as the user may leave them, pasted past the fields' filter:
// each range that is not a number of the bank, or runs backwards, is refused
// on the status line, START stays, and nothing is asked of the instrument.
TEST_F(ReceiveRangeThreads, ARangeThatIsNoRangeOfTheBankIsRefusedAndStartsNothing)
{
    struct Case
    {
        const char* from;
        const char* to;
        const char* refusal;
    };
    const Case cases[] = {
        {"abc", "2048", "From ID# is not a number"},
        {"1025", "99999", "To ID# 99999 lies outside 1 to 2048"},
        {"", "1030", "From ID# is not a number"},
        {"1025", "", "To ID# is not a number"},
        {"0", "1030", "From ID# 0 lies outside 1 to 2048"},
        {"1025", "2049", "To ID# 2049 lies outside 1 to 2048"},
        {"-5", "1030", "From ID# is not a number"},
        {"12x", "1030", "From ID# is not a number"},
        {"../", "1030", "From ID# is not a number"},
        {"1025", "999999999999", "To ID# is not a number"},
        {"\xef\xbc\x91\xef\xbc\x90", "1030", "From ID# is not a number"},
        {"1030", "1025", "To ID# lies below From ID#"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String::fromUTF8(c.from) + " " + c.to);
        auto& dialog = openPrograms();
        const int requestsBefore = objectRequestsSent();
        dialog.fromField.setText(juce::String::fromUTF8(c.from));
        dialog.toField.setText(c.to);
        click(dialog.startButton);
        settle();
        EXPECT_EQ(dialog.statusLabel.getText(), c.refusal);
        EXPECT_FALSE(clientRunning());
        EXPECT_EQ(objectRequestsSent(), requestsBefore);
        EXPECT_TRUE(dialog.startButton.isVisible());
        EXPECT_TRUE(dialog.fromField.isEnabled());
        click(dialog.cancelButton);
        ASSERT_TRUE(pumpUntil([&] { return chooser().progBar == nullptr; }));
    }
}

// What cannot be part of an ID is not taken as it is typed: the field keeps
// the digits, at most five of them.
TEST_F(ReceiveRangeThreads, TheFieldsTakeOnlyDigitsAsTheyAreTyped)
{
    auto& dialog = openPrograms();
    for (const auto& [typed, kept] :
         {std::pair{"ab1c2", "12"}, std::pair{"../10", "10"}, std::pair{"1234567", "12345"},
          std::pair{"\xc3\xa9"
                    "1",
                    "1"}})
    {
        dialog.fromField.clear();
        dialog.fromField.insertTextAtCaret(juce::String::fromUTF8(typed));
        EXPECT_EQ(dialog.fromField.getText(), kept) << typed;
    }
}

// Return starts as START does, Escape cancels as CANCEL does, and Escape on
// the chooser closes it as CLOSE does.
TEST_F(ReceiveRangeThreads, ReturnStartsAndEscapeCancelsAsTheButtonsDo)
{
    auto& dialog = openPrograms();
    dialog.fromField.setText(juce::String(first));
    dialog.toField.setText(juce::String(first));
    EXPECT_TRUE(dialog.keyPressed(juce::KeyPress(juce::KeyPress::returnKey)));
    ASSERT_TRUE(pumpUntil([&] { return chooser().progBar == nullptr; }));
    EXPECT_TRUE(received(porttest::Bytes{0xF0, 0x07, 0x42, 0x01, 0x00, 0x5A, FIFO_Class::IOI_OPEN, 0x00, 0x0A,
                                         0x01, 0x01, 0x08, 0xF7}));

    auto& again = openPrograms();
    EXPECT_TRUE(again.keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
    ASSERT_TRUE(pumpUntil([&] { return chooser().progBar == nullptr; }));
    EXPECT_FALSE(clientRunning());

    EXPECT_TRUE(chooser().keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
    EXPECT_TRUE(pumpUntil([&] { return main->transferDialog == nullptr; }));
}

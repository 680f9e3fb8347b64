/*
 * Checks the rename box: its layout, the clicks its owner hears, the characters its editor accepts
 * and its background. The box only offers its parts, so an owner listens to both buttons, tells
 * them apart by id and reads the editor's text itself.
 */
#include "widgets/RenameCnt.h"
#include "Waits.h"

#include <gtest/gtest.h>

namespace
{
struct ButtonReader : juce::ChangeListener
{
    std::vector<int> ids;
    void changeListenerCallback(juce::ChangeBroadcaster* s) override
    {
        ids.push_back(static_cast<ZivBut*>(s)->id);
    }
};

TEST(RenameCntTest, BoxHoldsTheNameOverItsTwoButtons)
{
    RenameCnt box(40, 60, "Grand Piano");
    EXPECT_EQ(box.getBounds(), juce::Rectangle<int>(40, 60, 216, 43));
    EXPECT_EQ(box.nameEditor.getText(), "Grand Piano");
    EXPECT_EQ(box.nameEditor.getBounds(), juce::Rectangle<int>(0, 0, 216, 24));
    EXPECT_FALSE(box.nameEditor.isMultiLine());
    EXPECT_EQ(box.okButton.id, 1111);
    EXPECT_EQ(box.okButton.caption, "OK");
    EXPECT_EQ(box.okButton.getBounds(), juce::Rectangle<int>(166, 26, 50, 18));
    EXPECT_EQ(box.cancelButton.id, 1113);
    EXPECT_EQ(box.cancelButton.getBounds(), juce::Rectangle<int>(0, 26, 50, 18));

    // The owner hears both buttons and reads the text on OK.
    ButtonReader owner;
    box.okButton.addChangeListener(&owner);
    box.cancelButton.addChangeListener(&owner);
    box.cancelButton.textButton->triggerClick();
    // triggerClick() only queues the click, so each one is delivered before the next to fix the
    // order of the ids.
    cqstest::settle();
    box.okButton.textButton->triggerClick();
    cqstest::settle();
    EXPECT_EQ(owner.ids, (std::vector<int>{1113, 1111}));
    box.okButton.removeChangeListener(&owner);
    box.cancelButton.removeChangeListener(&owner);
}

// Sixteen characters at most, and only those a name keeps: every printable
// ASCII character, nothing else.
TEST(RenameCntTest, TypingStopsAtSixteenCharactersAndTakesOnlyWhatANameKeeps)
{
    RenameCnt box(0, 0, "");
    // Of these 19 characters the first 16 stay: text that is too long is cut, not refused whole.
    box.nameEditor.insertTextAtCaret("ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(box.nameEditor.getText(), "ABCDEFGHIJKLMNOP");
    box.nameEditor.insertTextAtCaret("Z");
    EXPECT_EQ(box.nameEditor.getText().length(), 16);

    // A full editor would refuse everything, so it is emptied first. The 11 characters kept below
    // stay under the limit, which shows that the letter outside ASCII, the tab and the delete
    // character fell to the filter.
    box.nameEditor.clear();
    box.nameEditor.insertTextAtCaret(juce::String::fromUTF8("\xc3\x84@#|~ \"'<>{}\t\x7f"));
    EXPECT_EQ(box.nameEditor.getText(), "@#|~ \"'<>{}");

    // Return ends nothing: the editor stays one line.
    box.nameEditor.insertTextAtCaret("\n");
    EXPECT_FALSE(box.nameEditor.getText().containsChar('\n'));
}

TEST(RenameCntTest, PaintsItsDarkBox)
{
    RenameCnt box(0, 0, "Pad");
    juce::Image img(juce::Image::ARGB, 216, 43, true);
    juce::Graphics g(img);
    box.paintEntireComponent(g, false);
    // This point lies below the editor and between the buttons, where only the background shows.
    EXPECT_EQ(img.getPixelAt(100, 40).getARGB(), 0xff221414u);
}
} // namespace

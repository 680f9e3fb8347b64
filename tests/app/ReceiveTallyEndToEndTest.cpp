#include "app/ReceiveChooserFixture.h"
#include "base/ObjType.h"
#include "widgets/TextProbe.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

// The receive chooser in the running screen manager, on the simulator's
// ports: a receive that ends, or is cancelled, tells how far it got.
namespace
{
constexpr int last = 1036;

struct ReceiveTallyThreads : cqstest::ReceiveChooserOnSimulator
{
};
} // namespace

// A whole range read, and one cancelled on its way: the chooser's status line
// tells, once the dialog has gone, what came of it. A slot the instrument
// holds nothing in counts as empty and empties the local one; a program the
// instrument would not give counts as refused and the local one stays.
TEST_F(ReceiveTallyThreads, AReceiveThatEndsOrIsCancelledTellsHowFarItGot)
{
    constexpr int empty = 1028, refused = 1031;
    auto& programs = state.qn8.programBank->store;
    for (int id = first; id <= last; ++id)
        if (id != empty)
        {
            const juce::MemoryBlock image = programs.GetItem(id - first + 1);
            sim().withMemory([&](SimMemory& m) { m.objects[{ObjType::program, id}] = image; });
        }
    sim().setObjectRefused(ObjType::program, refused, true);
    for (const int id : {empty, refused})
    {
        const auto local = programs.GetItem(id - first + 20);
        ASSERT_TRUE(programs.SetItemWithName(id, juce::MemoryBlock(local.begin() + 20, local.getSize() - 20),
                                             juce::MemoryBlock(local.getData(), 20)));
    }
    const auto kept = programs.GetItem(refused);

    auto& dialog = openPrograms();
    dialog.fromField.setText(juce::String(first));
    dialog.toField.setText(juce::String(last));
    click(dialog.startButton);
    ASSERT_TRUE(pumpUntil([&] { return chooser().progBar == nullptr; }));
    EXPECT_EQ(chooser().statusLabel.getText(),
              "Programs 1025 to 1036: " + juce::String(last - first - 1) + " received, 1 empty, 1 refused");
    EXPECT_FALSE(programs.ItemExists(empty));
    EXPECT_TRUE(programs.GetItem(refused) == kept) << "the local program the instrument refused was lost";
    sim().setObjectRefused(ObjType::program, refused, false);

    // The instrument answers slowly; the user cancels once one program is in.
    sim().setReplyDelayMs(100);
    auto& second = openPrograms();
    second.fromField.setText(juce::String(first));
    second.toField.setText(juce::String(last));
    click(second.startButton);
    ASSERT_TRUE(pumpUntil([&] { return second.reader.storedCount > 0; }));
    click(second.cancelButton);
    ASSERT_TRUE(pumpUntil([&] { return chooser().progBar == nullptr; }));
    const auto told = chooser().statusLabel.getText();
    EXPECT_TRUE(told.startsWith("Cancelled at ID# ")) << told;
    EXPECT_TRUE(told.contains(" of Programs 1025 to 1036: ")) << told;
    const int at = told.fromFirstOccurrenceOf("ID# ", false, false).getIntValue();
    EXPECT_GE(at, first);
    EXPECT_LT(at, last);
    sim().setReplyDelayMs(0);
}

// The chooser tells what came of a receive; the user opens the next one:
// the told line lies under nothing of the new dialog, the progress bar least
// of all, and no stray shape stands at the dialog's top left.
TEST_F(ReceiveTallyThreads, TheLastOutcomeLiesUnderNothingOfTheNextDialog)
{
    constexpr int to = first + 2;
    auto& dialog = openPrograms();
    dialog.fromField.setText(juce::String(first));
    dialog.toField.setText(juce::String(to));
    click(dialog.startButton);
    ASSERT_TRUE(pumpUntil([&] { return chooser().progBar == nullptr; }));
    const auto told = chooser().statusLabel.getText();
    ASSERT_TRUE(told.startsWith("Programs 1025 to 1027: ")) << told;
    ASSERT_TRUE(TextProbe(chooser()).Find(told).has_value()) << "told on the chooser";

    auto& next = openPrograms();
    settle();
    const TextProbe probe(chooser());
    if (const auto line = probe.Find(told))
    {
        const std::initializer_list<const juce::Component*> parts = {&next.barBackground, &next.statusLabel,
                                                                     &next.titleLabel};
        for (const auto* part : parts)
            EXPECT_FALSE(line->intersects(chooser().getLocalArea(&next, part->getBounds()).toFloat()))
                << "under " << part->getBounds().toString();
    }
    // The veil over the chooser is one shade where nothing else stands.
    const auto veil = probe.image.getPixelAt(10, 60);
    for (const auto at : {juce::Point<int>(20, 12), juce::Point<int>(200, 12), juce::Point<int>(370, 20)})
        EXPECT_EQ(probe.image.getPixelAt(at.x, at.y), veil) << at.toString();
}

// The user clicks Programs the moment a receive has ended, on a chooser the
// display has drawn, while the machine is too busy to handle anything for a
// while: the next dialog opens all the same.
TEST_F(ReceiveTallyThreads, AClickRightAfterAReceiveOpensTheNextDialog)
{
    auto& dialog = openPrograms();
    dialog.fromField.setText(juce::String(first));
    dialog.toField.setText(juce::String(first));
    click(dialog.startButton);
    ASSERT_TRUE(pumpUntil([&] { return chooser().progBar == nullptr; }));
    snapshot(chooser());
    // The message thread busy for longer than a JUCE button flashes a click
    // (a tenth of a second), as a loaded machine has it.
    juce::Thread::sleep(300);
    EXPECT_EQ(openPrograms().titleLabel.getText(), "Receive Programs");
}

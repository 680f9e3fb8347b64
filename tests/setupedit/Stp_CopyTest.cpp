#include "ZoneImportFixtures.h"
#include "base/EventCodes.h"

using namespace zoneimport;

namespace
{
class ZoneImport : public statetest::StateTest
{
protected:
    void SetUp() override
    {
        StateTest::SetUp();
        prepare(*state, editedSetup());
        dialog = open(*state, target);
    }
    void TearDown() override
    {
        dialog.reset();
        StateTest::TearDown();
    }

    juce::String programName(int program) { return state->qn8.GetParDes(2100, program); }

    std::unique_ptr<Stp_Copy> dialog;
};
} // namespace

// Opened, the dialog shows its title, the setup list and CLOSE; the zones
// and the status wait for the first pick, and a copy does nothing yet.
TEST_F(ZoneImport, OpensWithTheTitleAndTheSetupListOnly)
{
    EXPECT_EQ(dialog->Title(), "Copy to Edited Setup Zone 3 From:");
    EXPECT_EQ(dialog->getBounds(), juce::Rectangle<int>(16, 0, 992, 768));
    EXPECT_TRUE(dialog->isAlwaysOnTop());
    EXPECT_EQ(dialog->grid->getBounds(), juce::Rectangle<int>(51, 120, 274, 544));
    EXPECT_EQ(dialog->gridFrame, dialog->grid->getBounds());
    EXPECT_EQ(dialog->grid->rows, 2);
    EXPECT_TRUE(dialog->buttons[0]->isVisible());
    EXPECT_EQ(dialog->buttons[0]->getBounds(), juce::Rectangle<int>(860, 600, 60, 36));
    EXPECT_FALSE(dialog->buttons[1]->isVisible());
    EXPECT_FALSE(dialog->overview.isVisible());
    EXPECT_EQ(dialog->overview.getBounds(), juce::Rectangle<int>(342, 124, 594, 136));
    EXPECT_FALSE(dialog->status.isVisible());

    const auto before = editedZone(*state, target);
    dialog->ApplyZone(0);
    EXPECT_EQ(editedZone(*state, target), before);
}

// Zone 1 of the stored setup into zone 3 of the edited one: the target gets
// the source zone with its own channel byte, the edit buffer broadcasts the
// target's import, and the status names the copy. Pressed again, the same
// zone is copied again with a status built afresh.
TEST_F(ZoneImport, APressOnARowCopiesItsZoneKeepingTheTargetsChannel)
{
    ChangeRecorder heard;
    state->qn8.multiEdit->addChangeListener(&heard);
    pick(*dialog, sourceSetup);
    EXPECT_TRUE(dialog->overview.isVisible());
    EXPECT_TRUE(dialog->status.isVisible());
    EXPECT_EQ(dialog->status.getText(), "");
    EXPECT_EQ(dialog->sourceName, "Source Setup");

    const auto expected = asTarget(sourceZone(0), targetChannel);
    for (int press = 0; press < 2; ++press)
    {
        SCOPED_TRACE(press);
        pressRow(*dialog, 0);
        EXPECT_EQ(dialog->overview.selectedRow, 0);
        EXPECT_EQ(editedZone(*state, target), expected);
        EXPECT_EQ(dialog->status.getText(),
                  "Source Setup: zone 1: " + programName(11).trimEnd() + " - Copied.");
    }
    state->qn8.multiEdit->dispatchPendingMessages();
    EXPECT_FALSE(heard.sources.empty());
    EXPECT_EQ(state->qn8.multiEdit->ImportCode, target);
    // The other zones are untouched.
    EXPECT_EQ(editedZone(*state, 1)[3], 2);
    EXPECT_EQ(editedZone(*state, 3)[3], 6);

    // A zone of another shape fits the target just as well.
    pressRow(*dialog, 1);
    EXPECT_EQ(editedZone(*state, target), asTarget(sourceZone(1), targetChannel));
    EXPECT_EQ(editedZone(*state, 3)[3], 6);
    state->qn8.multiEdit->removeChangeListener(&heard);
}

// Any grid word clears the row selection; only a select or an index set
// loads a setup, and nothing is copied until a row is pressed again. The
// overview grows with the picked setup's zones.
TEST_F(ZoneImport, AGridWordClearsTheSelectionAndOnlyAPickLoads)
{
    pick(*dialog, sourceSetup);
    pressRow(*dialog, 2);
    const auto copied = editedZone(*state, target);
    struct Case
    {
        int code, setup, picked, height;
    };
    for (const auto& c : {Case{EventCodes::popUpOther, sixteenZones, sourceSetup, 136},
                          Case{EventCodes::doubleClicked, sixteenZones, sourceSetup, 136},
                          Case{EventCodes::selected, sixteenZones, sixteenZones, 468},
                          Case{EventCodes::indexSet, sourceSetup, sourceSetup, 136}})
    {
        SCOPED_TRACE(c.code);
        pressRow(*dialog, 1);
        gridWord(*dialog, c.code, c.setup);
        EXPECT_EQ(dialog->overview.selectedRow, -1);
        EXPECT_EQ(dialog->pickedSetup, c.picked);
        EXPECT_EQ(dialog->overview.getHeight(), c.height);
        EXPECT_TRUE(dialog->grid->events.isEmpty());
    }
    EXPECT_EQ(dialog->status.getText(), "");
    pressRow(*dialog, 2);
    EXPECT_EQ(editedZone(*state, target), copied);
}

// A setup number holding nothing loads an empty copy: no zones, the
// smallest overview, no name, and nothing to copy.
TEST_F(ZoneImport, AnEmptySlotLoadsAnEmptySetup)
{
    pick(*dialog, sixteenZones);
    gridWord(*dialog, EventCodes::selected, emptySlot);
    EXPECT_EQ(dialog->pickedSetup, emptySlot);
    EXPECT_EQ(dialog->picked.read_ZONE_COUNT(), 0);
    EXPECT_EQ(dialog->overview.getHeight(), 136);
    EXPECT_EQ(dialog->sourceName, "");
    const auto before = editedZone(*state, target);
    // Not even a zone left over from the setup picked before.
    for (int k : {0, 5, 15, 16, -1}) dialog->ApplyZone(k);
    EXPECT_EQ(editedZone(*state, target), before);
    EXPECT_FALSE(dialog->status.getText().endsWith(" - Copied."));
}

// A target the edit buffer refuses (past its zones) copies nothing and says
// nothing was copied.
TEST_F(ZoneImport, ARefusedTargetIsNotReportedAsCopied)
{
    prepare(*state, editedSetup(1));
    for (int refused : {5, 15, 16, -1})
    {
        SCOPED_TRACE(refused);
        const auto before = editedZone(*state, refused);
        dialog = open(*state, refused);
        pick(*dialog, sourceSetup);
        pressRow(*dialog, 0);
        EXPECT_EQ(dialog->overview.selectedRow, 0);
        EXPECT_EQ(dialog->status.getText(), "Source Setup: zone 1: " + programName(11).trimEnd());
        EXPECT_EQ(state->qn8.multiEdit->read_ZONE_COUNT(), 1);
        EXPECT_EQ(editedZone(*state, refused), before);
    }
}

// CLOSE posts code 13 and broadcasts; the copies made stay.
TEST_F(ZoneImport, ClosePostsCodeThirteen)
{
    pick(*dialog, sourceSetup);
    pressRow(*dialog, 0);
    ChangeRecorder heard;
    dialog->addChangeListener(&heard);
    dialog->buttons[0]->Action();
    dialog->buttons[0]->dispatchPendingMessages();
    dialog->dispatchPendingMessages();
    EXPECT_EQ(heard.sources, std::vector<juce::ChangeBroadcaster*>{dialog.get()});
    EXPECT_EQ(std::vector<EventWord>(dialog->events.begin(), dialog->events.end()),
              std::vector<EventWord>{MakeEventWord(EventCodes::close, 0, 0, 0, 0)});
    EXPECT_EQ(editedZone(*state, target), asTarget(sourceZone(0), targetChannel));
    dialog->removeChangeListener(&heard);
}

#include "ByteHelpers.h"
#include "InstrumentPanel.h"
#include "WriteDialogSteps.h"
#include "app/AppFoot.h"
#include "app/ScreensFixture.h"
#include "app/UserNumberRoads.h"
#include "app/UserProgramsBank.h"
#include "base/AppFiles.h"
#include "base/ObjType.h"
#include "dialogs/WriteSnd.h"
#include "link/StoredObjectAsk.h"
#include "mixer/ChMixerComp.h"
#include "mixer/NameSlot.h"
#include "progedit/ProgramEditShell.h"
#include "setupedit/SetupEdit.h"

#include <gtest/gtest.h>

#include <string>

// A musician's program and setup emptied on the instrument's panel: the bank
// files still note program 1029 Solo Lead and setup 1026 Ballad Layers,
// which the instrument no longer stores. Chosen by any road, the number is
// refused in words, the channel or the setup plays on what it played on both
// sides and shows it, and the bank and its file forget the note. A start
// whose instrument holds empty edit buffers shows them empty.
namespace emptiedonpanel
{
using cqstest::ChoiceRoad;
using cqstest::RoadCase;

constexpr int first = cqstest::UserNumberRoads::first, emptied = 1029, emptiedSetup = 1026, held = 1032;
constexpr int channel = cqstest::UserNumberRoads::channel;

juce::MemoryBlock Named(int type, const char* name)
{
    return cqstest::StoredObject(type, name);
}

struct EmptiedOnPanel : cqstest::UserNumberRoads
{
    // The bank files note what the instrument stored before the panel
    // emptied 1029 and 1026; the instrument stores 1025 of each kind and
    // program 1032 Bass Pluck.
    void LayFolder()
    {
        ASSERT_TRUE(AppFiles::SaveFileI(
            AppFiles::DataFileProgram(),
            cqstest::BankFileWith(ObjType::program, {{first, Named(ObjType::program, "Stage Piano")},
                                                     {emptied, Named(ObjType::program, "Solo Lead")},
                                                     {held, Named(ObjType::program, "Bass Pluck")}})));
        ASSERT_TRUE(AppFiles::SaveFileI(
            AppFiles::DataFileSetup(),
            cqstest::BankFileWith(ObjType::setup, {{first, Named(ObjType::setup, "Gig Split")},
                                                   {emptiedSetup, Named(ObjType::setup, "Ballad Layers")}})));
        cqstest::ChangeMemoryFileOnPanel(
            [&](SimMemory& m)
            {
                m.objects[{ObjType::program, first}] = Named(ObjType::program, "Stage Piano");
                m.objects[{ObjType::program, held}] = Named(ObjType::program, "Bass Pluck");
                m.objects[{ObjType::setup, first}] = Named(ObjType::setup, "Gig Split");
            });
    }

    bool noted(int type, int id)
    {
        auto& state = run->state();
        return state.road.Read([&] { return state.qn8.StoreOfType(type)->ItemExists(id); });
    }

    // Where the refusal's words stand for the road.
    juce::String refusal(const RoadCase& c)
    {
        switch (c.road)
        {
        case ChoiceRoad::library:
        case ChoiceRoad::hostProgram:
            for (const auto& notice : main().appFoot->notices)
                if (notice.startsWith(expectedWords(c))) return expectedWords(c);
            return main().appFoot->notices.joinIntoString(" | ");
        case ChoiceRoad::assignField:
            return main().valueEntry->valueLabel->getText();
        default:
            return browser(c.setup).lcd->notice;
        }
    }

    static juce::String expectedWords(const RoadCase& c)
    {
        return c.setup ? "No setup 1026 on the instrument" : "No program 1029 on the instrument";
    }
};

struct EmptiedOnPanelThreads : EmptiedOnPanel, testing::WithParamInterface<RoadCase>
{
};

struct EmptiedOnPanelStartThreads : EmptiedOnPanel
{
};

struct EmptiedOnPanelWriteThreads : EmptiedOnPanel
{
};
} // namespace emptiedonpanel

using emptiedonpanel::EmptiedOnPanelStartThreads;
using emptiedonpanel::EmptiedOnPanelThreads;
using emptiedonpanel::EmptiedOnPanelWriteThreads;
namespace ep = emptiedonpanel;

TEST_P(EmptiedOnPanelThreads, EveryRoadRefusesTheNumberAndKeepsWhatWasPlayed)
{
    const auto& c = GetParam();
    const int type = c.setup ? ObjType::setup : ObjType::program;
    const int number = c.setup ? ep::emptiedSetup : ep::emptied;
    LayFolder();
    ASSERT_FALSE(HasFatalFailure());
    Start();
    ASSERT_FALSE(HasFatalFailure());
    fromFirst(c.setup);
    ASSERT_FALSE(HasFatalFailure());
    const auto played = instrumentsBuffer(c.setup);
    const auto setupPlayed = instrumentsBuffer(true);

    take(c, number);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(pumpUntil([&] { return refusal(c) == expectedWords(c); },
                          StoredObjectAsk::timeoutMs + cqstest::waitLimitMs))
        << refusal(c);
    // The note is gone from the bank and its file.
    EXPECT_TRUE(pumpUntil([&] { return !noted(type, number); })) << "the bank's note";
    EXPECT_TRUE(pumpUntil([&] { return cqstest::InBankFile(type, number).getSize() <= 20; }))
        << "the bank file";

    // Both sides play on what they played, and the screens show it.
    EXPECT_EQ(instrumentPlays(c.setup), ep::first);
    EXPECT_EQ(instrumentsBuffer(c.setup), played);
    EXPECT_TRUE(pumpUntil([&] { return readIn(c.setup); })) << "the edit buffers";
    auto& state = run->state();
    EXPECT_TRUE(pumpUntil(
        [&] { return (c.setup ? state.Get_CUR_SETUP() : state.Get_CUR_PROGRAM(ep::channel)) == ep::first; }))
        << "the choice shown";
    if (c.road == ep::ChoiceRoad::assignField)
    {
        // The zone's program stays as the setup holds it.
        EXPECT_EQ(instrumentsBuffer(true), setupPlayed);
        EXPECT_FALSE(
            main().setupEditor->zonePage->control(Setp_Zone::programAssign).ValCap().contains("1029"));
        return;
    }
    if (c.setup)
    {
        auto& lcd = *main().setupSelector->lcd;
        EXPECT_TRUE(
            pumpUntil([&] { return lcd.number == ep::first && lcd.objName.trimEnd() == "Gig Split"; }))
            << lcd.number << " " << lcd.objName;
        return;
    }
    auto& lcd = *main().programSelector->lcd;
    EXPECT_TRUE(pumpUntil([&] { return lcd.number == ep::first && lcd.objName.trimEnd() == "Stage Piano"; }))
        << lcd.number << " " << lcd.objName;
    const auto& slot = *main().mixer->header.slots[ep::channel];
    EXPECT_TRUE(pumpUntil([&] { return slot.nameLine1 == NameSlot::FilterText("Stage Piano").first; }))
        << slot.nameLine1;
}

INSTANTIATE_TEST_SUITE_P(Roads, EmptiedOnPanelThreads, testing::ValuesIn(cqstest::ChoiceRoads(true)),
                         [](const testing::TestParamInfo<emptiedonpanel::RoadCase>& info)
                         { return std::string(info.param.name); });

// Channel 1 left on 1029 and the setup on 1026, both emptied on the panel
// since, the instrument's edit buffers empty: the next start shows the
// channel and the setup empty under their numbers, not the bank's copies.
TEST_F(EmptiedOnPanelStartThreads, AStartShowsEmptyEditBuffersEmpty)
{
    {
        LayFolder();
        ASSERT_FALSE(HasFatalFailure());
        cqstest::ChangeMemoryFileOnPanel(
            [&](SimMemory& m)
            {
                m.objects[{ObjType::program, ep::emptied}] = ep::Named(ObjType::program, "Solo Lead");
                m.objects[{ObjType::setup, ep::emptiedSetup}] = ep::Named(ObjType::setup, "Ballad Layers");
            });
    }
    Start();
    ASSERT_FALSE(HasFatalFailure());
    musician->chooseSetup(ep::emptiedSetup);
    cqstest::choose(*run, ep::channel, ep::emptied);
    ASSERT_TRUE(pumpUntil([&] { return readIn(false) && readIn(true); }));
    musician.reset();
    run.reset();
    cqstest::ChangeMemoryFileOnPanel(
        [&](SimMemory& m)
        {
            m.objects.erase({ObjType::program, ep::emptied});
            m.objects.erase({ObjType::setup, ep::emptiedSetup});
            m.programEdit[ep::channel] = {};
            m.setupEdit = {};
        });

    Start();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(appsBuffer(false).isEmpty()) << "the channel's edit buffer";
    EXPECT_TRUE(appsBuffer(true).isEmpty()) << "the setup edit buffer";
    ASSERT_TRUE(musician->openSetupBrowser());
    auto& stp = *main().setupSelector;
    EXPECT_EQ(stp.lcd->number, ep::emptiedSetup);
    EXPECT_EQ(stp.lcd->objName.trimEnd(), "");
    EXPECT_EQ(stp.zones->zoneCount, 0);
    const auto& slot = *main().mixer->header.slots[ep::channel];
    EXPECT_NE(slot.nameLine1, NameSlot::FilterText("Solo Lead").first);
    musician->bar(BarCode::program);
    ASSERT_TRUE(pumpUntil([&] { return cqstest::ScreensFixture::up(main().programSelector.get()); }));
    auto& lcd = *main().programSelector->lcd;
    EXPECT_EQ(lcd.number, ep::emptied);
    EXPECT_EQ(lcd.objName.trimEnd(), "");
}

// 1029 refused from its row, the channel still on 1025: EDIT, then WRITE of
// the channel's program under a new name to 1032, which holds Bass Pluck.
// The question names Bass Pluck, WRITE again stores the channel's program
// there under the new name, and the channel's edit is what was stored.
TEST_F(EmptiedOnPanelWriteThreads, WriteAfterARefusedChoiceStoresWhatTheChannelPlays)
{
    LayFolder();
    ASSERT_FALSE(HasFatalFailure());
    Start();
    ASSERT_FALSE(HasFatalFailure());
    fromFirst(false);
    ASSERT_FALSE(HasFatalFailure());
    take({"ProgramRow", false, ep::ChoiceRoad::row}, ep::emptied);
    ASSERT_FALSE(HasFatalFailure());
    auto& browser = *main().programSelector;
    ASSERT_TRUE(pumpUntil([&] { return browser.lcd->notice == "No program 1029 on the instrument"; },
                          StoredObjectAsk::timeoutMs + cqstest::waitLimitMs))
        << browser.lcd->notice;
    const auto played = instrumentsBuffer(false);
    ASSERT_GT(played.getSize(), 20u);

    musician->user.click(*browser.functionButtons[iPrgSelClass::editIndex]);
    ASSERT_TRUE(pumpUntil([&] { return main().programEditorShown || main().organEditorShown; }));
    auto& editor = main().programEditorShown ? static_cast<ProgramEditShell&>(*main().programEditor)
                                             : static_cast<ProgramEditShell&>(*main().organEditor);
    EXPECT_EQ(editor.display.objName.trimEnd(), "Stage Piano");
    musician->user.click(buttonWithId(editor.buttons, ProgramEditShell::idWrite));
    ASSERT_TRUE(pumpUntil([&] { return main().writeDialog != nullptr; }));
    auto& dialog = *main().writeDialog;
    ASSERT_TRUE(pumpUntil([&] { return cqstest::Offered(dialog); }));
    cqstest::PickNumber(dialog, ep::held);
    dialog.Rename("Lead Edit");
    musician->user.click(*dialog.buttons[0]);
    ASSERT_TRUE(pumpUntil([&] { return cqstest::Questioned(dialog); }));
    EXPECT_EQ(dialog.statusLabel.getText(), "ID# 1032 holds Bass Pluck: WRITE again to replace it");
    cqstest::ReadQuestion();
    musician->user.click(*dialog.buttons[0]);
    ASSERT_TRUE(pumpUntil([&] { return main().writeDialog == nullptr; }));

    const auto stored = run->stored(ObjType::program, ep::held);
    ASSERT_GT(stored.getSize(), 20u);
    EXPECT_EQ(juce::String(static_cast<const char*>(stored.getData()), 20).trimEnd(), "Lead Edit");
    EXPECT_EQ(cqstest::bytesOf(static_cast<const char*>(stored.getData()) + 20, stored.getSize() - 20),
              cqstest::bytesOf(static_cast<const char*>(played.getData()) + 20, played.getSize() - 20))
        << "the channel's sound";
}

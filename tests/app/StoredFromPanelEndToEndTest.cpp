/*
 * Makes the bank files on disk and the simulator's kept memory disagree about one user number,
 * then starts the application and watches which side its screens follow. The fixture's SetUp
 * writes both sides before Start(), from objects built out of factory programs and setups under
 * new names. One test asks for the number in the WRITE dialog; the other runs once per road of
 * choosing it and goes on through browser, mixer, editor and WRITE. Expected bytes come from the
 * same builder functions as the seeded ones, so both must give the same result on every call.
 */
#include "WriteDialogSteps.h"
#include "app/LibraryApplySteps.h"
#include "app/MainComp.h"
#include "app/RestartFixture.h"
#include "app/UserNumberRoads.h"
#include "app/UserProgramsBank.h"
#include "base/AppFiles.h"
#include "base/ObjType.h"
#include "base/OwnSysEx.h"
#include "base/ParamRows.h"
#include "dialogs/WriteSnd.h"
#include "link/AutoParamTable.h"
#include "mixer/ChMixerComp.h"
#include "mixer/NameSlot.h"
#include "model/DataMBHolderClass.h"
#include "model/Factory_Banks_CQS.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramEditClass.h"
#include "model/PlugBank.h"
#include "model/QN8Class.h"
#include "selectors/FavoriteCont.h"
#include "selectors/StpSelClass.h"
#include "selectors/iPrgSelClass.h"
#include "setupedit/SetupEdit.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>

// A musician's own program and setup stored anew from the instrument's panel:
// the bank files name 1026 Dance Keys and Old Layers (five zones), as they
// were received earlier, while the instrument now stores Panel Synth and
// Panel Split (four zones) there. Chosen by any road, 1026 shows, edits and
// writes as the instrument stores it, and the bank files come to say so.
namespace storedfrompanel
{
using cqstest::AppRun;
using cqstest::pumpUntil;
using cqstest::RestartedMusician;
using cqstest::ScreensFixture;

constexpr int first = cqstest::UserNumberRoads::first, renewed = 1026;
constexpr int channel = cqstest::UserNumberRoads::channel;

// The factory's object of the number under another name, as an item of the
// bank and of the instrument's memory.
juce::MemoryBlock Renamed(int type, int factoryNumber, const char* name)
{
    // The name fills the item's first 20 bytes, padded with spaces so that nothing of the factory
    // name shows behind a shorter one: "Dance Keys" is 10 characters and 10 spaces. The rest of
    // the item stays the factory's.
    DataMBHolderClass factory;
    const auto bank = Factory_Banks_CQS::Bank(type);
    factory.Set_Data(type, bank.data(), bank.size(), 1, 128, true);
    auto item = factory.GetItem(factoryNumber);
    juce::MemoryBlock padded(20);
    padded.fillWith(' ');
    padded.copyFrom(name, 0, std::strlen(name));
    item.copyFrom(padded.getData(), 0, 20);
    return item;
}

int ZonesOf(const juce::MemoryBlock& setup)
{
    ObjMultiClass multi;
    multi.Set_Data(setup);
    return multi.read_ZONE_COUNT();
}

// The first factory setup of that many zones.
juce::MemoryBlock SetupOfZones(int zones, const char* name)
{
    // The search goes up from 1 and stops at the first match, so the same zone count gives the
    // same setup in SetUp and in the test.
    for (int n = 1; n <= 128; ++n)
        if (const auto item = Renamed(ObjType::setup, n, name); ZonesOf(item) == zones) return item;
    // ASSERT macros need a function returning void, so this records the failure and hands back an
    // empty block.
    ADD_FAILURE() << "no factory setup of " << zones << " zones";
    return {};
}

// The two sides of 1026: noted goes into the bank file, stored into the instrument's memory.
struct Objects
{
    juce::MemoryBlock noted, stored;
};

int CategoryOf(const juce::MemoryBlock& program)
{
    ObjProgramEditClass edit;
    edit.SetProgram(program);
    return edit.getCategory_M();
}

// Dance Keys, and Panel Synth of another category.
Objects programs()
{
    Objects o{Renamed(ObjType::program, 7, "Dance Keys"), {}};
    // The loop ends once stored is filled. The category must differ from that of program 7, or a
    // display still showing the old program's category would pass the category checks.
    for (int n = 8; n <= 128 && o.stored.isEmpty(); ++n)
        if (auto item = Renamed(ObjType::program, n, "Panel Synth"); CategoryOf(item) != CategoryOf(o.noted))
            o.stored = item;
    return o;
}

Objects setups()
{
    // Five zones against four let a bare zone count tell which of the two setups a screen is
    // showing.
    return {SetupOfZones(5, "Old Layers"), SetupOfZones(4, "Panel Split")};
}

juce::MemoryBlock BankFile(int type, const juce::MemoryBlock& atFirst, const juce::MemoryBlock& atRenewed)
{
    return cqstest::BankFileWith(type, {{first, atFirst}, {renewed, atRenewed}});
}

using cqstest::ChoiceRoad;
using cqstest::RoadCase;

struct StoredFromPanel : cqstest::UserNumberRoads
{
    void SetUp() override
    {
        // The base fixture is set up first and Start() comes last, so the application finds the
        // bank files and the instrument's memory already in place.
        UserNumberRoads::SetUp();
        const auto p = programs(), s = setups();
        ASSERT_NE(CategoryOf(p.noted), CategoryOf(p.stored)) << "the two programs differ in their category";
        const auto firstProgram = Renamed(ObjType::program, 5, "Stage Piano");
        const auto firstSetup = Renamed(ObjType::setup, 1, "Gig Split");
        ASSERT_TRUE(AppFiles::SaveFileI(AppFiles::DataFileProgram(),
                                        BankFile(ObjType::program, firstProgram, p.noted)));
        ASSERT_TRUE(
            AppFiles::SaveFileI(AppFiles::DataFileSetup(), BankFile(ObjType::setup, firstSetup, s.noted)));
        {
            // This simulator lives only for the block: it puts the objects into the memory kept
            // under the simulator's file and is gone before Start(). What it would send is dropped
            // by the empty callback.
            InstrumentSimulator sim([](const juce::MemoryBlock&) {});
            sim.keepMemoryIn(AppFiles::SimulatorMemory());
            sim.changeOnPanel(
                [&](SimMemory& m)
                {
                    // The first number holds the same object here as in the bank file, so the two
                    // sides differ at 1026 alone.
                    m.objects[{ObjType::program, first}] = firstProgram;
                    m.objects[{ObjType::program, renewed}] = p.stored;
                    m.objects[{ObjType::setup, first}] = firstSetup;
                    m.objects[{ObjType::setup, renewed}] = s.stored;
                });
        }
        Start();
    }
};

struct StoredFromPanelThreads : StoredFromPanel, testing::WithParamInterface<RoadCase>
{
};

// A plain TEST_F has no road to offer, so this fixture leaves out the parameter interface and
// shares just the set-up.
struct StoredFromPanelAskThreads : StoredFromPanel
{
};
} // namespace storedfrompanel

using storedfrompanel::StoredFromPanelAskThreads;
using storedfrompanel::StoredFromPanelThreads;

// WRITE's ask of 1026, which the instrument answers with Panel Synth: the
// bank's note of Dance Keys there is an older program's, and goes, from the
// bank and its file; the question names what the instrument holds.
TEST_F(StoredFromPanelAskThreads, AnAskAnsweredWithAnotherNameDropsTheOlderNote)
{
    using storedfrompanel::renewed;
    auto& state = run->state();
    fromFirst(false);
    // A fatal assertion inside a helper ends the helper, not the test, so the test has to look for
    // it after the call.
    ASSERT_FALSE(HasFatalFailure());
    main().show_WRITE(true, WriteSnd::programMode, storedfrompanel::channel, storedfrompanel::first,
                      WriteSnd::storeAction);
    ASSERT_TRUE(cqstest::pumpUntil([&] { return main().writeDialog != nullptr; }));
    auto& dialog = *main().writeDialog;
    ASSERT_TRUE(cqstest::pumpUntil([&] { return cqstest::Offered(dialog); }));
    cqstest::PickNumber(dialog, renewed);
    // The first press on an occupied number stores nothing yet: the dialog stays open and puts its
    // question in the status label.
    dialog.buttons[0]->Action();
    ASSERT_TRUE(cqstest::pumpUntil([&] { return cqstest::Questioned(dialog); }));
    EXPECT_EQ(dialog.statusLabel.getText(), "ID# 1026 holds Panel Synth: WRITE again to replace it");
    EXPECT_FALSE(state.road.Read([&] { return state.qn8.programBank->store.ItemExists(renewed); }))
        << "the bank's note of Dance Keys";
    // At most 20 bytes leaves nothing past the name field, so no program is there. The wait allows
    // for the file being written after the bank has changed.
    EXPECT_TRUE(
        cqstest::pumpUntil([&] { return cqstest::InBankFile(ObjType::program, renewed).getSize() <= 20; }))
        << "the bank file's note of Dance Keys";
}

TEST_P(StoredFromPanelThreads, EveryRoadShowsEditsAndWritesWhatTheInstrumentStores)
{
    const auto& c = GetParam();
    const auto objects = c.setup ? storedfrompanel::setups() : storedfrompanel::programs();
    const int type = c.setup ? ObjType::setup : ObjType::program;
    auto& state = run->state();

    fromFirst(c.setup);
    ASSERT_FALSE(HasFatalFailure());
    take(c, storedfrompanel::renewed);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(cqstest::pumpUntil([&] { return instrumentPlays(c.setup) == storedfrompanel::renewed; }))
        << "the instrument plays 1026";
    // The bank is compared right after this without waiting, so the read has to be finished first.
    ASSERT_TRUE(cqstest::pumpUntil([&] { return readIn(c.setup); })) << "1026 read from the instrument";

    // The bank's note of 1026 and its file say what the instrument stores.
    EXPECT_EQ(state.road.Read([&] { return state.qn8.StoreOfType(type)->GetItem(storedfrompanel::renewed); }),
              objects.stored);
    EXPECT_TRUE(cqstest::pumpUntil(
        [&] { return cqstest::InBankFile(type, storedfrompanel::renewed) == objects.stored; }))
        << "the bank file";

    if (!c.setup)
    {
        ObjProgramEditClass held;
        held.SetProgram(objects.stored);
        // A road may leave the browser open already, and then the bar is not pressed.
        if (!cqstest::ScreensFixture::up(main().programSelector.get())) musician->bar(BarCode::program);
        ASSERT_TRUE(
            cqstest::pumpUntil([&] { return cqstest::ScreensFixture::up(main().programSelector.get()); }));
        auto& lcd = *main().programSelector->lcd;
        // Number and name are awaited together, since a right number beside the older name must
        // not pass. Names are padded to 20 characters, hence the trim.
        EXPECT_TRUE(cqstest::pumpUntil(
            [&]
            { return lcd.number == storedfrompanel::renewed && lcd.ShownName().trimEnd() == "Panel Synth"; }))
            << lcd.ShownName();
        EXPECT_EQ(lcd.mainCat, held.getCategory_M()) << "the display's category";
        const auto& slot = *main().mixer->header.slots[storedfrompanel::channel];
        // The slot shows a name in its own filtered form, so the expected first line is made with
        // the same filter.
        EXPECT_TRUE(
            cqstest::pumpUntil([&] { return slot.nameLine1 == NameSlot::FilterText("Panel Synth").first; }))
            << slot.nameLine1;
        EXPECT_EQ(main().mixer->channels[storedfrompanel::channel]->categorySlot.categoryText,
                  DataMBHolderClass::CategoryPrg_M(held.getCategory_M()))
            << "the mixer's category slot";
        // EDIT opens the editor on it; WRITE offers its name and stores it.
        musician->user.click(*main().programSelector->functionButtons[iPrgSelClass::editIndex]);
        // Either editor will do here, as the test does not fix which one the program opens in.
        ASSERT_TRUE(cqstest::pumpUntil([&] { return main().programEditorShown || main().organEditorShown; }));
        main().show_WRITE(true, WriteSnd::programMode, storedfrompanel::channel, storedfrompanel::renewed,
                          WriteSnd::storeAction);
    }
    else
    {
        auto& stp = *main().setupSelector;
        EXPECT_TRUE(cqstest::pumpUntil(
            [&] {
                return stp.lcd->number == storedfrompanel::renewed &&
                       stp.lcd->objName.trimEnd() == "Panel Split";
            }))
            << stp.lcd->objName;
        // Old Layers would give 5 here.
        EXPECT_EQ(stp.zones->zoneCount, 4);
        ASSERT_TRUE(musician->openSetupEditor());
        auto& editor = *main().setupEditor;
        EXPECT_EQ(editor.display.objName.trimEnd(), "Panel Split");
        int buttons = 0;
        for (auto* b : editor.zoneButtons) buttons += b->isVisible() ? 1 : 0;
        EXPECT_EQ(buttons, 4) << "the editor's zones";
        // Closing the editor and returning to the browser checks that the older setup does not
        // come back on the way. The wait keeps the browser from being opened while the editor is
        // still up.
        musician->user.click(editor.closeButton());
        ASSERT_TRUE(
            cqstest::pumpUntil([&] { return !cqstest::ScreensFixture::up(main().setupEditor.get()); }));
        ASSERT_TRUE(musician->openSetupBrowser());
        EXPECT_EQ(stp.lcd->objName.trimEnd(), "Panel Split") << "the browser after the editor";
        EXPECT_EQ(stp.zones->zoneCount, 4) << "the browser's zones after the editor";
        // The editor is opened again because its own WRITE button is the way into the dialog for a
        // setup.
        ASSERT_TRUE(musician->openSetupEditor());
        musician->user.click(*main().setupEditor->actionButtons[SetupEdit::writeIndex]);
    }
    ASSERT_TRUE(cqstest::pumpUntil([&] { return main().writeDialog != nullptr; }));
    auto& dialog = *main().writeDialog;
    ASSERT_TRUE(cqstest::pumpUntil([&] { return cqstest::Offered(dialog); }));
    const juce::String name = c.setup ? "Panel Split" : "Panel Synth";
    EXPECT_EQ(dialog.lcd.objName.trimEnd(), name) << "the name WRITE offers";
    // The number is copied before the press, as the dialog is gone once the write is done and the
    // reference to it must not be used then.
    const int id = dialog.lcd.number;
    // One press has to be enough: a question would keep the dialog open and the wait below would
    // run out.
    dialog.buttons[0]->Action();
    ASSERT_TRUE(cqstest::pumpUntil([&] { return main().writeDialog == nullptr; }));
    const auto written = run->stored(type, id);
    // Fatal, because the next check reads 20 bytes straight from the block.
    ASSERT_GT(written.getSize(), 20u);
    EXPECT_EQ(juce::String(static_cast<const char*>(written.getData()), 20).trimEnd(), name);
    if (c.setup)
    {
        // The name alone could sit on the wrong setup's data; the zone count looks past it.
        EXPECT_EQ(storedfrompanel::ZonesOf(written), 4) << "the setup written";
    }
}

// The road's name becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Roads, StoredFromPanelThreads, testing::ValuesIn(cqstest::ChoiceRoads(false)),
                         [](const testing::TestParamInfo<storedfrompanel::RoadCase>& info)
                         { return std::string(info.param.name); });

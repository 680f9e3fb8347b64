#include "app/ScreensSimFixture.h"
#include "app/UserPointer.h"
#include "base/OwnSysEx.h"
#include "base/ParamRows.h"
#include "library/LIB_win.h"
#include "model/ObjProgramEditClass.h"
#include "model/ProgramBlocks.h"
#include "protocol/FIFO_Class.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

// The lists a musician browses and the panels over them, on the instrument
// (the simulator holding the factory banks): the program list scrolls from
// where a choice put it, the favourites panels follow each other, the
// library's preview stays with its item, and the parameter table shows only
// what the program holds.
namespace
{
struct ListsThreads : cqstest::BrowserOnSimulator
{
    // A press delivered at once: a key pressed twice is heard twice.
    static void press(ZivBut& b)
    {
        b.mouseDown(mouseAt(b, 5, 5));
        b.dispatchPendingMessages();
        b.mouseUp(mouseAt(b, 5, 5));
    }

    ZivBut& key(int id)
    {
        for (auto* b : browser().keypadButtons)
            if (b->id == id) return *b;
        throw std::runtime_error("no such key");
    }

    void typeProgram(int number)
    {
        for (const char c : juce::String(number)) press(key(c - '0'));
        press(key(SelectorPanel::keyEnter));
        ASSERT_TRUE(pumpUntil([&] { return browser().lcd->number == number; })) << number;
    }

    ZivBut& overlayKey(const juce::String& caption)
    {
        for (auto* b : main->valueEntry->keypad)
            if (b->caption == caption) return *b;
        throw std::runtime_error("no such overlay key");
    }

    bool instrumentGot(int type, int channelOrNone, int number)
    {
        for (const auto& c : sim().getShortCommands())
            if (c.type == type && c.channel == channelOrNone && c.number == number) return true;
        return false;
    }

    juce::MemoryBlock stored(int program)
    {
        const juce::ScopedLock sl(state.stateLock);
        return state.qn8.programBank->store.GetItem(program);
    }
};
} // namespace

// After a choice by keypad the thumb stands where the list shows, and the
// wheel goes on from there.
TEST_F(ListsThreads, TheProgramListScrollsFromTheTypedChoice)
{
    auto& grid = *browser().grid;
    for (const int program : {900, 100})
    {
        SCOPED_TRACE(program);
        typeProgram(program);
        const int row = grid.rowItems.indexOf(program);
        ASSERT_GE(row, 0);
        ASSERT_EQ(grid.ItemAt(grid.topIndex), program);

        // Painted, the thumb lies as far down its travel as the row on top
        // lies in the rows the list can scroll past.
        snapshot(grid);
        const float travel = static_cast<float>(grid.getHeight() - grid.thumbHeight);
        const float expected =
            static_cast<float>(grid.topIndex) * travel / static_cast<float>(grid.rows - grid.VisibleRows());
        EXPECT_NEAR(grid.thumbY, expected, 1.0f);

        grid.mouseWheelMove(mouseAt(grid, 60, 60), wheelStep(-1.0f));
        EXPECT_EQ(grid.ItemAt(grid.topIndex), grid.ItemAt(row + 1)) << "one row on, not back at the top";
    }
}

// A favourite assigned in the setup browser shows in the program browser's
// favourites panel, left open meanwhile, and its press acts on the new entry.
TEST_F(ListsThreads, AFavouriteAssignedInOneBrowserShowsInTheOthersOpenPanel)
{
    constexpr int slot = 3, setup = 5;
    press(*browser().functionButtons[iPrgSelClass::favoritesIndex]);
    ASSERT_TRUE(pumpUntil([&] { return browser().favoritesMade && browser().favorites->isVisible(); }));
    auto& programPanel = *browser().favorites;

    press(*main->appBar->buttons[AppBar::multiIndex]);
    ASSERT_TRUE(pumpUntil([&] { return up(main->setupSelector.get()); }));
    auto& setups = *main->setupSelector;
    press(*setups.functionButtons[StpSelClass::favoritesIndex]);
    ASSERT_TRUE(pumpUntil([&] { return setups.favoritesMade && setups.favorites->isVisible(); }));
    // Held until the value entry opens, then the setup's number entered.
    auto& held = *setups.favorites->buttons[slot];
    held.mouseDown(mouseAt(held, 100, 50));
    ASSERT_TRUE(pumpUntil([&] { return main->valueEntryShown; }));
    held.mouseUp(mouseAt(held, 100, 50));
    for (const char* k : {"5", "ENTER"}) press(overlayKey(k));
    ASSERT_TRUE(pumpUntil([&] { return held.number == setup && held.kind == FavoriteCont::multiMode; }));
    main->valueEntry->mouseDown(mouseAt(*main->valueEntry, 100, 100));
    ASSERT_FALSE(main->valueEntry->isVisible());

    press(*main->appBar->buttons[AppBar::programIndex]);
    ASSERT_TRUE(pumpUntil([&] { return up(main->programSelector.get()); }));
    ASSERT_TRUE(programPanel.isVisible());
    auto& shown = *programPanel.buttons[slot];
    EXPECT_EQ(shown.number, setup);
    EXPECT_EQ(shown.kind, FavoriteCont::multiMode);
    EXPECT_EQ(shown.display.number, setup);

    shown.mouseDown(mouseAt(shown, 100, 50));
    shown.mouseUp(mouseAt(shown, 100, 50));
    EXPECT_TRUE(pumpUntil([&] { return instrumentGot(OwnSysEx::SETUP_SELECT, -1, setup); }));
}

// APPLY and SAVE leave the selected item's preview on show.
TEST_F(ListsThreads, TheLibraryPreviewStaysWithItsItemThroughApplyAndSave)
{
    const auto saved = folder.root.getChildFile("saved.lib");
    FileMan::SetDialogAnswererForTests([&](const FileMan::DialogRequest&) { return std::optional(saved); });
    processor.PARAM_CHANGE(ParamRows::ChannelRow(0, ParamRows::program), 300, false, false, false, false);
    main->libraryWindow = std::make_unique<LIB_win>(&processor);
    auto& panel = *main->libraryWindow->panel;
    panel.setSize(1024, 768);
    panel.addChangeListener(main.get());
    auto pressLib = [](LibBut& b)
    {
        b.mouseDown(mouseAt(b, 5, 5));
        b.mouseUp(mouseAt(b, 5, 5));
        b.dispatchPendingMessages();
    };
    pressLib(*panel.buttons[LibClass::addCurrentButton]);
    ASSERT_TRUE(panel.inputBox != nullptr && panel.inputBox->isVisible());
    panel.inputBox->textField.setText("Three hundred");
    pressLib(panel.inputBox->okButton);
    processor.PARAM_CHANGE(ParamRows::ChannelRow(0, ParamRows::program), 5, false, false, false, false);

    auto& list = *panel.fileList;
    list.mouseDown(mouseAt(list, 100, 10));
    list.dispatchPendingMessages();
    ASSERT_TRUE(panel.preview->isVisible());
    ASSERT_EQ(panel.preview->itemName, "Three hundred");

    pressLib(*panel.buttons[LibClass::applyButton]);
    EXPECT_TRUE(pumpUntil([&] { return instrumentGot(OwnSysEx::PROGRAM_SELECT, 0, 300); }));
    EXPECT_TRUE(panel.preview->isVisible());
    EXPECT_EQ(panel.preview->itemName, "Three hundred");
    EXPECT_EQ(panel.preview->numbers[0], "0300");

    pressLib(*panel.buttons[LibClass::saveButton]);
    EXPECT_TRUE(pumpUntil([&] { return saved.existsAsFile(); }));
    EXPECT_TRUE(panel.preview->isVisible());
    EXPECT_EQ(panel.preview->itemName, "Three hundred");
    FileMan::SetDialogAnswererForTests({});
    main->show_Lib(false);
}

// The instrument's channel holds an organ program where this side holds a
// layered one: the editor takes the organ's Common, which moves the blocks
// after the layers, and the table, read where they now lie, finds bytes of
// a layer there. It shows no entry rather than those bytes, and takes no
// edit into them.
TEST_F(ListsThreads, TheParameterTableShowsNothingOfABlockOfAnotherLayout)
{
    // A layered program and an organ one whose Common, taken into the
    // layered program, puts plainly out-of-range bytes where the table lies.
    int layered = 0, organ = 0;
    {
        const juce::ScopedLock sl(state.stateLock);
        const auto& store = state.qn8.programBank->store;
        std::vector<int> organs, others;
        for (int n : store.PopulateBanks(SelectorPanel::listAll, 0))
        {
            const auto image = store.GetItem(n);
            if (image.getSize() <= ProgramBlocks::zb5Pos) continue;
            const bool isOrgan = static_cast<const juce::uint8*>(image.getData())[ProgramBlocks::zb5Pos] ==
                                 ProgramBlocks::organMark;
            (isOrgan ? organs : others).push_back(n);
        }
        const auto noTable = [&](int l, int o)
        {
            ObjProgramEditClass mixed;
            mixed.SetProgram(store.GetItem(l));
            const auto common = store.GetItem(o);
            mixed.importCOMMON(
                juce::MemoryBlock(static_cast<const char*>(common.getData()) + ProgramBlocks::commonPos,
                                  ProgramBlocks::commonSize),
                false);
            for (int k = 0; k < mixed.get_Item_Count_VP(); ++k)
                if (mixed.get_vp_subsystem(k) > 12 ||
                    (mixed.get_vp_midi_cc(k) > 127 && mixed.get_vp_midi_cc(k) != 255))
                    return true;
            return false;
        };
        for (int o : organs)
        {
            for (int l : others)
                if (noTable(l, o))
                {
                    layered = l;
                    organ = o;
                    break;
                }
            if (layered != 0) break;
        }
    }
    ASSERT_GT(layered, 0);
    typeProgram(layered);
    ASSERT_TRUE(pumpUntil([&] { return instrumentGot(OwnSysEx::PROGRAM_SELECT, channel, layered); }));
    // The line is paced: a request sent now reaches the instrument after all
    // that the choice sent.
    state.SEND_velm_SYSEX(FIFO_Class::ASK_SETUP_ZONE(0, 0));
    ASSERT_TRUE(pumpUntil(
        [&] {
            return received({0xF0, 0x07, 0x42, 0x01, 0x00, 0x0B, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0xF7});
        }));
    // Changed on the instrument while this side did not listen.
    const auto organImage = stored(organ);
    sim().withMemory([&](SimMemory& m) { m.programEdit[channel] = organImage; });

    press(*browser().functionButtons[iPrgSelClass::editIndex]);
    ASSERT_TRUE(pumpUntil([&] { return up(main->programEditor.get()); }));
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            const juce::ScopedLock sl(state.stateLock);
            return MainComp::HoldsOrgan(*state.qn8.editBuffers[channel]);
        }));
    const auto held = [&]
    {
        const juce::ScopedLock sl(state.stateLock);
        return state.qn8.editBuffers[channel]->image.GetData();
    };
    // The common block told the editor how many layers to ask for; their
    // answers have come in once the instrument answered a poll sent after
    // those requests.
    cqstest::drainMessages();
    state.getPOLL();
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            const juce::ScopedLock sl(state.stateLock);
            return state.deviceAnswered;
        }));
    const auto before = held();
    for (auto* b : main->programEditor->buttons)
        if (b->id == ProgramEditShell::idInfo) press(*b);
    ASSERT_TRUE(pumpUntil([&] { return up(main->vptPanel.get()); }));

    auto& grid = *main->vptPanel->grid;
    for (int row = 0; row < grid.rowCount; ++row)
        for (int column = 0; column < grid.columnCount; ++column)
            EXPECT_EQ(grid.getCaption(row, column), "")
                << row << " " << column << " " << grid.getCaption(row, column);
    // A press on the first row's controller chooses no cell to edit, and an
    // entry edited there changes no byte of the buffer.
    grid.mouseDown(mouseAt(grid, grid.columnX[4] + 20, 10));
    EXPECT_TRUE(grid.events.isEmpty());
    grid.mouseUp(mouseAt(grid, grid.columnX[4] + 20, 10));
    state.EditParameter(0, 1, 2, static_cast<juce::uint8>(channel), 0, 9, 0, 2, 30);
    EXPECT_EQ(held(), before);
}

// The channel came to play another program than the one chosen in the list,
// played on the instrument or applied with an arrangement from the library:
// the step key goes on from the program the channel plays.
namespace
{
struct ElsewhereChoice
{
    const char* name;
    // Makes the channel play the program; returns it.
    std::function<int(ListsThreads&)> steps;
};

void PrintTo(const ElsewhereChoice& choice, std::ostream* out)
{
    *out << choice.name;
}

struct StepFromElsewhereThreads : ListsThreads, testing::WithParamInterface<ElsewhereChoice>
{
};

const ElsewhereChoice elsewhereChoices[] = {
    {"AProgramChangePlayedOnTheInstrument",
     [](ListsThreads&)
     {
         ListsThreads::sim().sendUnrequested(porttest::blockOf({0xC0 + ListsThreads::channel, 76}));
         return 76;
     }},
    {"AnArrangementAppliedFromTheLibrary",
     [](ListsThreads& t)
     {
         constexpr int program = 300;
         const int row = ParamRows::ChannelRow(ListsThreads::channel, ParamRows::program);
         const int playing = t.state.Get_CUR_PROGRAM(ListsThreads::channel);
         t.processor.PARAM_CHANGE(row, program, false, false, false, false);
         t.main->libraryWindow = std::make_unique<LIB_win>(&t.processor);
         auto& panel = *t.main->libraryWindow->panel;
         panel.setSize(1024, 768);
         panel.addChangeListener(t.main.get());
         const auto pressLib = [](LibBut& b)
         {
             b.mouseDown(mouseAt(b, 5, 5));
             b.mouseUp(mouseAt(b, 5, 5));
             b.dispatchPendingMessages();
         };
         pressLib(*panel.buttons[LibClass::addCurrentButton]);
         pressLib(panel.inputBox->okButton);
         t.processor.PARAM_CHANGE(row, playing, false, false, false, false);
         auto& list = *panel.fileList;
         list.mouseDown(mouseAt(list, 100, 10));
         list.dispatchPendingMessages();
         pressLib(*panel.buttons[LibClass::applyButton]);
         t.main->show_Lib(false);
         return program;
     }},
};
} // namespace

TEST_P(StepFromElsewhereThreads, TheStepKeyGoesOnFromTheProgramTheChannelPlays)
{
    auto& grid = *browser().grid;
    const auto rowAt = [&](int r) { return juce::Point<int>(60, r * grid.rowHeight + 10); };
    grid.mouseDown(mouseAt(grid, rowAt(4).x, rowAt(4).y));
    grid.mouseUp(mouseAt(grid, rowAt(4).x, rowAt(4).y));
    const int clicked = grid.ItemAt(grid.topIndex + 4);
    ASSERT_TRUE(pumpUntil([&] { return browser().lcd->number == clicked; }));

    const int playing = GetParam().steps(*this);
    ASSERT_NE(playing, clicked);
    ASSERT_TRUE(pumpUntil([&] { return browser().lcd->number == playing; }));
    cqstest::settle();
    const int next = grid.ItemAt(grid.rowItems.indexOf(playing) + 1);

    press(key(SelectorPanel::keyNext));
    EXPECT_TRUE(pumpUntil([&] { return browser().lcd->number == next; })) << browser().lcd->number;
    EXPECT_TRUE(pumpUntil([&] { return instrumentGot(OwnSysEx::PROGRAM_SELECT, channel, next); }));
    EXPECT_EQ(grid.selectedItem, next);
}

INSTANTIATE_TEST_SUITE_P(Ways, StepFromElsewhereThreads, testing::ValuesIn(elsewhereChoices),
                         [](const testing::TestParamInfo<ElsewhereChoice>& info)
                         { return std::string(info.param.name); });

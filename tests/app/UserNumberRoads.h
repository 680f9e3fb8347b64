/*
 * Starts the application with its simulated instrument, brings 1025 on show, then chooses another
 * program or setup the way a RoadCase says. A test calls Start, then fromFirst, then take, since
 * the step road moves on from whatever is on show. take does not check the outcome itself;
 * instrumentPlays and readIn compare the application with the simulator's memory afterwards. The
 * helpers use ASSERT macros, which leave only the helper they stand in, so a caller that must stop
 * as well has to check for a fatal failure.
 */
#pragma once

#include "app/LibraryApplySteps.h"
#include "app/MainComp.h"
#include "app/RestartFixture.h"
#include "base/ObjType.h"
#include "base/ParamRows.h"
#include "controls/i_Control.h"
#include "link/AutoParamTable.h"
#include "model/ObjMultiClass.h"
#include "model/PlugBank.h"
#include "selectors/FavoriteCont.h"
#include "selectors/StpSelClass.h"
#include "selectors/iPrgSelClass.h"
#include "setupedit/SetupEdit.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

// The roads by which a musician chooses a user's program or setup, on a run
// of the application started on a folder of the test's own: the browsers'
// rows, keypad, step key and favourites, a library item applied, a host's
// program and the ZONE page's Program Assign field. Channel 1 plays; the
// steps go on from 1025.
namespace cqstest
{
enum class ChoiceRoad
{
    row,
    keypad,
    step,
    favourite,
    library,
    hostProgram,
    assignField
};

struct RoadCase
{
    const char* name;
    bool setup;
    ChoiceRoad road;
};

// GoogleTest finds this by argument-dependent lookup, so a failing parameterised case is reported
// by its name instead of as raw bytes.
inline void PrintTo(const RoadCase& c, std::ostream* out)
{
    *out << c.name;
}

// Every road to a program, then every road to a setup; the Program Assign
// field's where a test checks it.
inline std::vector<RoadCase> ChoiceRoads(bool assignField)
{
    std::vector<RoadCase> roads = {
        {"ProgramRow", false, ChoiceRoad::row},
        {"ProgramKeypad", false, ChoiceRoad::keypad},
        {"ProgramStep", false, ChoiceRoad::step},
        {"ProgramFavourite", false, ChoiceRoad::favourite},
        {"ProgramLibraryItem", false, ChoiceRoad::library},
        {"ProgramHostProgram", false, ChoiceRoad::hostProgram},
        {"SetupRow", true, ChoiceRoad::row},
        {"SetupKeypad", true, ChoiceRoad::keypad},
        {"SetupStep", true, ChoiceRoad::step},
        {"SetupFavourite", true, ChoiceRoad::favourite},
        {"SetupLibraryItem", true, ChoiceRoad::library},
    };
    // Index 6 is the first place after the six program roads (0 to 5), so the new case lands just
    // before SetupRow and programs stay ahead of setups. Adding or removing a program road above
    // means changing this offset.
    if (assignField) roads.insert(roads.begin() + 6, {"ProgramAssignField", false, ChoiceRoad::assignField});
    return roads;
}

struct UserNumberRoads : SimulatorRestartThreads
{
    static constexpr int first = 1025;
    // Counted from zero: index 0 is the musician's channel 1.
    static constexpr int channel = 0;
    // Long enough for the start's read of channel 1: the splash goes at the
    // musician's click.
    static constexpr int readUnderSplashMs = 120000;

    // The application started on the folder, its start's read done.
    void Start()
    {
        run = std::make_unique<AppRun>(readUnderSplashMs);
        // No reading under way is not enough, as that also holds before the instrument has
        // answered; the wait therefore asks for the answer and for a finished refill of the
        // setup's edit buffer too.
        ASSERT_TRUE(pumpUntil(
            [&]
            {
                auto& state = run->state();
                return !state.ReadingChannels() &&
                       state.road.Read([&]
                                       { return state.deviceAnswered && !state.qn8.multiEdit->Refilling(); });
            }))
            << "the start's read";
        musician = std::make_unique<RestartedMusician>(*run);
        ASSERT_TRUE(musician->started);
    }

    void TearDown() override
    {
        // The musician was built on the run and goes before it; the base class tears down last,
        // once the application is gone.
        musician.reset();
        run.reset();
        SimulatorRestartThreads::TearDown();
    }

    MainComp& main() { return *run->main; }
    SelectorPanel& browser(bool setup)
    {
        // The casts give both arms of the conditional one type, so a reference to the shared base
        // can be returned.
        return setup ? static_cast<SelectorPanel&>(*main().setupSelector)
                     : static_cast<SelectorPanel&>(*main().programSelector);
    }

    int instrumentPlays(bool setup)
    {
        return run->sim().withMemory([&](SimMemory& m)
                                     { return setup ? m.currentSetup : m.channelProgram[channel]; });
    }

    juce::MemoryBlock instrumentsBuffer(bool setup)
    {
        return run->sim().withMemory([&](SimMemory& m)
                                     { return setup ? m.setupEdit : m.programEdit[channel]; });
    }

    juce::MemoryBlock appsBuffer(bool setup)
    {
        auto& state = run->state();
        return state.road.Read(
            [&] {
                return setup ? state.qn8.multiEdit->image.GetData()
                             : state.qn8.editBuffers[channel]->image.GetData();
            });
    }

    // True once no read of the kind is under way and both edit buffers hold the same bytes.
    // Waiting on the flag alone could succeed before a read has begun.
    bool readIn(bool setup)
    {
        auto& state = run->state();
        const bool reading = setup ? state.SetupBeingRead() : state.ChannelBeingRead(channel);
        return !reading && appsBuffer(setup) == instrumentsBuffer(setup);
    }

    // The browser of the kind on show, 1025 chosen and read: where the
    // steps go on from.
    void fromFirst(bool setup)
    {
        if (setup)
            musician->chooseSetup(first);
        else
        {
            musician->bar(BarCode::program);
            ASSERT_TRUE(pumpUntil([&] { return ScreensFixture::up(main().programSelector.get()); }));
            TypeOnKeypad(musician->user, browser(false), first);
            // The instrument has to play 1025 before the buffers are compared; until then they
            // could still agree on the previous program.
            ASSERT_TRUE(pumpUntil([&] { return instrumentPlays(false) == first; }));
        }
        ASSERT_TRUE(pumpUntil([&] { return readIn(setup); })) << "1025 read";
    }

    // The state block of an arrangement: channel 1 plays the number, or in
    // Multi mode the setup is the number and channel 1 plays 1025.
    juce::MemoryBlock arrangement(bool setup, int number)
    {
        // The lock is held from the first changed row to the last restored one, so no other holder
        // of it sees the borrowed values.
        auto& state = run->state();
        const juce::ScopedLock sl(state.stateLock);
        auto& table = state.autoParam;
        const int rows[] = {ParamRows::setup, ParamRows::playingMode,
                            AutoParamTable::ChannelRow(channel, ParamRows::program)};
        // For setup 1026 the rows become 1026, 2 and 1025; for program 1026 they become 1026, 1
        // and 1026.
        const int values[] = {number, setup ? 2 : 1, setup ? first : number};
        int before[3];
        for (size_t i = 0; i < 3; ++i)
        {
            before[i] = table.Value(rows[i]);
            table.SetValue(rows[i], values[i]);
        }
        juce::MemoryBlock block;
        run->processor->getCurrentProgramStateInformation(block);
        // The live table gets its old values back, so building the block does not itself choose
        // anything.
        for (size_t i = 0; i < 3; ++i) table.SetValue(rows[i], before[i]);
        return block;
    }

    // The number chosen by the road, from 1025 on show.
    void take(const RoadCase& c, int number)
    {
        auto& panel = browser(c.setup);
        switch (c.road)
        {
        case ChoiceRoad::row:
        {
            musician->user.click(
                *panel.bankButtons[c.setup ? StpSelClass::userIndex : iPrgSelClass::userIndex]);
            auto& grid = *panel.grid;
            // An item at index 12 with topIndex 10 is on row 2, clicked at 2 * rowHeight + 10. A
            // number not in the list gives indexOf -1, hence a negative row that the assertion
            // stops.
            const int row = grid.rowItems.indexOf(number) - grid.topIndex;
            ASSERT_GE(row, 0);
            musician->user.click(
                main().getLocalPoint(&grid, juce::Point<int>(60, row * grid.rowHeight + 10)));
            break;
        }
        case ChoiceRoad::keypad:
            TypeOnKeypad(musician->user, panel, number);
            break;
        case ChoiceRoad::step:
            // The number is not used here: one step from 1025 decides the result, so the caller
            // has to expect the entry that follows.
            musician->user.click(buttonWithId(panel.keypadButtons, SelectorPanel::keyNext));
            break;
        case ChoiceRoad::favourite:
            panel.ShowFavorites();
            panel.SetFavorites(0, c.setup ? FavoriteCont::multiMode : FavoriteCont::programMode, number);
            // A hidden component cannot be hit by a click, so the favourites must be visible
            // before the first button is pressed.
            ASSERT_TRUE(pumpUntil([&] { return panel.favorites->isVisible(); }));
            musician->user.click(*panel.favorites->buttons[0]);
            musician->user.click(panel.favorites->closeButton);
            ASSERT_TRUE(pumpUntil([&] { return !panel.favorites->isVisible(); }));
            break;
        case ChoiceRoad::library:
            ApplyLibraryItem(main(), *run->processor, arrangement(c.setup, number), "Bandmate's set");
            break;
        case ChoiceRoad::hostProgram:
        {
            juce::MemoryBlock block;
            const auto saved = arrangement(c.setup, number);
            PlugBank::ReadSettingsBlock(saved.getData(), saved.getSize(), block);
            // The settings go into bank slot 3 before the host selects index 3; the two indexes
            // must stay equal, or another program's settings would be chosen.
            run->state().road.Change([&] { run->state().plugBank.Set_Program_MB(3, block); });
            run->processor->setCurrentProgram(3);
            break;
        }
        case ChoiceRoad::assignField:
        {
            ASSERT_TRUE(musician->openSetupEditor());
            musician->user.click(main().setupEditor->zonePage->control(Setp_Zone::programAssign));
            ASSERT_TRUE(pumpUntil([&] { return main().valueEntry != nullptr && main().valueEntry->shown; }));
            auto& overlay = *main().valueEntry;
            // Each character becomes its digit's value, which is also the key's id: 1026 presses
            // 1, 0, 2 and 6, and Enter then confirms the entry.
            for (const auto digit : juce::String(number))
                musician->user.click(buttonWithId(overlay.keypad, static_cast<int>(digit - '0')));
            musician->user.click(buttonWithId(overlay.keypad, i_Control::keyEnter));
            break;
        }
        }
    }

    // Declared before the musician, so that even without TearDown the members are destroyed in the
    // right order, the musician first.
    std::unique_ptr<AppRun> run;
    std::unique_ptr<RestartedMusician> musician;
};
} // namespace cqstest

#include "app/MusicianFixture.h"
#include "base/ObjType.h"
#include "progedit/ProgramEdit.h"
#include "setupedit/SetupEdit.h"
#include "widgets/TextProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// A favourite assigned as a musician assigns it, on the instrument (the
// simulator holding the factory banks): an empty favourite pressed and held
// until the value entry opens, a number given there. The favourite takes the
// number, and nothing else changes: the channel plays what it played, with
// the edits not yet written, and Multi mode keeps its setup and the zone edit.
namespace
{
constexpr int slot = 3;

struct FavouriteAssignThreads : cqstest::MusicianOnSimulator
{
    template <typename Fn> static auto instrument(Fn&& fn) { return sim().withMemory(std::forward<Fn>(fn)); }

    ZivBut& overlayKey(const juce::String& caption)
    {
        for (auto* b : main->valueEntry->keypad)
            if (b->caption == caption) return *b;
        throw std::runtime_error("no such overlay key");
    }

    // Pressed and held until the value entry opens on the favourite's assign knob.
    void hold(FavBut& favourite)
    {
        const auto at = user->centreOf(favourite);
        user->press(at);
        ASSERT_TRUE(pumpUntil([&] { return main->valueEntry != nullptr && main->valueEntry->shown; }));
        user->release(at);
        cqstest::drainMessages();
    }

    // What the instrument holds that an assignment must leave alone.
    struct Instrument
    {
        std::array<int, SimMemory::numChannels> programs;
        std::array<juce::MemoryBlock, SimMemory::numChannels> edits;
        int setup;
        juce::MemoryBlock setupEdit;
        size_t edited, commanded;

        bool operator==(const Instrument&) const = default;
    };
    static Instrument instrumentNow()
    {
        Instrument now = instrument(
            [](SimMemory& m)
            { return Instrument{m.channelProgram, m.programEdit, m.currentSetup, m.setupEdit, 0, 0}; });
        now.edited = sim().getQarEdits().size();
        now.commanded = sim().getShortCommands().size();
        return now;
    }

    // The channel's program and edit buffer, and the setup edit buffer, as
    // this side holds them.
    struct Local
    {
        int program, setup;
        juce::MemoryBlock edit, setupEdit;
        bool operator==(const Local&) const = default;
    };
    Local localNow()
    {
        const juce::ScopedLock sl(state.stateLock);
        juce::MemoryBlock setupEdit;
        for (auto& part : cqstest::SetupParts(*state.qn8.multiEdit))
            setupEdit.append(part.getData(), part.getSize());
        return {state.Get_CUR_PROGRAM(channel), state.Get_CUR_SETUP(),
                state.qn8.editBuffers[channel]->image.imageBytes, setupEdit};
    }
};

// How the number is given, and what the favourite then holds (0: the
// favourite stays empty). The row clicked is the list's fourth.
struct Assignment
{
    const char* name;
    std::function<void(FavouriteAssignThreads&)> give;
    std::function<int(FavouriteAssignThreads&)> expected;
};

const Assignment assignments[] = {
    {"7 on the keypad, ENTER, then Escape",
     [](FavouriteAssignThreads& t)
     {
         t.user->click(t.overlayKey("7"));
         t.user->click(t.overlayKey("ENTER"));
         t.main->valueEntry->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
     },
     [](FavouriteAssignThreads&) { return 7; }},
    {"a row clicked in the list, then Escape",
     [](FavouriteAssignThreads& t)
     {
         auto& list = *t.main->valueEntry->list;
         t.user->click(t.main->getLocalPoint(&list, juce::Point<int>(60, 3 * list.rowHeight + 10)));
         t.main->valueEntry->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
     },
     [](FavouriteAssignThreads& t) { return t.main->valueEntry->list->values[3]; }},
    {"9 on the keypad, then Escape",
     [](FavouriteAssignThreads& t)
     {
         t.user->click(t.overlayKey("9"));
         t.main->valueEntry->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
     },
     [](FavouriteAssignThreads&) { return 0; }},
};
} // namespace

// Program mode, the channel playing program 258 with an edit of its Common
// not written: each way of assigning a program favourite stores the
// favourite alone.
TEST_F(FavouriteAssignThreads, AProgramFavouriteAssignedLeavesTheChannelAndItsEditsAlone)
{
    openProgramBrowser();
    typeNumber(258);
    ASSERT_TRUE(
        pumpUntil([&] { return instrument([](SimMemory& m) { return m.channelProgram[channel]; }) == 258; }));
    openProgramEditor();
    settleAll();
    auto& gain = *main->programEditor->commonPanel->controls[ProgComm_CommonCont::outGain];
    const int gainBefore = gain.value;
    user->wheel(user->centreOf(gain), 1.0f);
    settleAll();
    ASSERT_NE(gain.value, gainBefore);
    click(*main->programEditor->buttons[0]);
    ASSERT_TRUE(pumpUntil([&] { return up(main->programSelector.get()); }));
    click(*main->programSelector->functionButtons[iPrgSelClass::favoritesIndex]);
    ASSERT_TRUE(pumpUntil([&] { return main->programSelector->favorites->isVisible(); }));
    settleAll();

    auto& favourites = *main->programSelector->favorites;
    for (const auto& a : assignments)
    {
        SCOPED_TRACE(a.name);
        favourites.SetOneFavorite(slot, FavoriteCont::programMode, 0);
        const auto instrumentBefore = instrumentNow();
        const auto localBefore = localNow();

        hold(*favourites.buttons[slot]);
        const int expected = a.expected(*this);
        a.give(*this);
        settleAll();

        EXPECT_FALSE(main->valueEntry->shown);
        EXPECT_EQ(favourites.buttons[slot]->number, expected);
        EXPECT_TRUE(instrumentNow() == instrumentBefore) << "the instrument was told something";
        EXPECT_TRUE(localNow() == localBefore) << "the channel's program or edit changed here";
        EXPECT_EQ(main->programSelector->lcd->number, 258);
    }
}

// Multi mode, setup 4 chosen and a zone's transposition changed, not
// written: a setup favourite assigned leaves the setup and the zone edit.
TEST_F(FavouriteAssignThreads, ASetupFavouriteAssignedLeavesTheSetupAndItsEditsAlone)
{
    chooseSetupOnKeypad(4);
    click(*main->setupSelector->functionButtons[StpSelClass::editIndex]);
    ASSERT_TRUE(pumpUntil([&] { return up(main->setupEditor.get()); }));
    settleAll();
    auto& transpose = main->setupEditor->zonePage->control(Setp_Zone::transpose);
    const int before = transpose.value;
    user->wheel(user->centreOf(transpose), 1.0f);
    settleAll();
    ASSERT_NE(transpose.value, before);
    click(main->setupEditor->closeButton());
    ASSERT_TRUE(pumpUntil([&] { return up(main->setupSelector.get()); }));
    click(*main->setupSelector->functionButtons[StpSelClass::favoritesIndex]);
    ASSERT_TRUE(pumpUntil([&] { return main->setupSelector->favorites->isVisible(); }));
    settleAll();

    auto& favourites = *main->setupSelector->favorites;
    favourites.SetOneFavorite(slot, FavoriteCont::multiMode, 0);
    const auto instrumentBefore = instrumentNow();
    const auto localBefore = localNow();
    hold(*favourites.buttons[slot]);
    for (const char* key : {"5", "ENTER"}) user->click(overlayKey(key));
    main->valueEntry->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
    settleAll();

    EXPECT_EQ(favourites.buttons[slot]->number, 5);
    EXPECT_EQ(favourites.buttons[slot]->kind, FavoriteCont::multiMode);
    EXPECT_TRUE(instrumentNow() == instrumentBefore) << "the instrument was told something";
    EXPECT_TRUE(localNow() == localBefore) << "the setup or its edit changed here";
    EXPECT_EQ(instrument([](SimMemory& m) { return m.currentSetup; }), 4);
}

// The favourites panel open over the program browser: an empty favourite
// held and 2049 given is refused in the range the instrument takes; a favourite
// of a user's number the instrument holds nothing under, pressed, says so on
// the panel, whole, where the musician looks, and the channel keeps its
// program.
TEST_F(FavouriteAssignThreads, WhatTheFavouritesRefuseShowsOnTheOpenPanel)
{
    openProgramBrowser();
    typeNumber(258);
    ASSERT_TRUE(
        pumpUntil([&] { return instrument([](SimMemory& m) { return m.channelProgram[channel]; }) == 258; }));
    click(*main->programSelector->functionButtons[iPrgSelClass::favoritesIndex]);
    ASSERT_TRUE(pumpUntil([&] { return main->programSelector->favorites->isVisible(); }));
    settleAll();
    auto& favourites = *main->programSelector->favorites;

    favourites.SetOneFavorite(slot, FavoriteCont::programMode, 0);
    hold(*favourites.buttons[slot]);
    for (const char* key : {"2", "0", "4", "9", "ENTER"}) user->click(overlayKey(key));
    settleAll();
    EXPECT_EQ(main->valueEntry->valueLabel->getText(), juce::String("2049 is out of range 1 to 2048"));
    main->valueEntry->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
    settleAll();
    EXPECT_EQ(favourites.buttons[slot]->number, 0);

    ASSERT_EQ(instrument([](SimMemory& m) { return m.objects.count({ObjType::program, 1040}); }), 0u);
    favourites.SetOneFavorite(slot, FavoriteCont::programMode, 1040);
    settleAll();
    click(*favourites.buttons[slot]);
    const juce::String said = "No program 1040 on the instrument";
    ASSERT_TRUE(pumpUntil([&] { return favourites.notice == said; })) << favourites.notice;
    settleAll();
    ASSERT_TRUE(favourites.isVisible());
    const TextProbe probe(favourites);
    EXPECT_TRUE(probe.ShowsWhole(said));
    EXPECT_TRUE(probe.Cut().empty());
    EXPECT_EQ(state.Get_CUR_PROGRAM(channel), 258);
    EXPECT_EQ(instrument([](SimMemory& m) { return m.channelProgram[channel]; }), 258);
}

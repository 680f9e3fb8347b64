#include "ByteHelpers.h"
#include "Waits.h"
#include "app/WindowedScreensFixture.h"
#include "base/AppFiles.h"
#include "base/ParamRows.h"
#include "library/LibObj.h"
#include "library/LibraryFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// The library window over the main window, on the simulator's ports: its
// buttons and keys answer at the first press, closing it leaves the main
// window ready for the next click, and a second click queued right behind
// one that opens a file chooser (the user's fast double action) is handled
// after the chooser opened, on a library that may be closed meanwhile.
namespace
{
using B = LibClass::Button;

struct LibraryWindowThreads : cqstest::WindowedScreens
{
    LibClass& open()
    {
        click(*main->appBar->menuButton);
        return *cqstest::awaited([&] { return main->libraryWindow.get(); }).panel;
    }

    static bool asking(const LibClass& panel)
    {
        return panel.inputBox != nullptr && panel.inputBox->isVisible();
    }
};

// The user, a moment later, cancels whatever file chooser is open, with its
// own Cancel button, once: a chooser that stays open lost the click.
struct ChooserCanceller : juce::Timer
{
    ChooserCanceller() { startTimer(300); }
    ~ChooserCanceller() override { stopTimer(); }

    void timerCallback() override
    {
        ++ticks;
        auto* box = LibraryWindowThreads::fileDialog();
        if (box == nullptr || box == cancelled.getComponent()) return;
        if (auto* cancel = find(*box))
        {
            cancelled = box;
            LibraryWindowThreads::give(*cancel);
        }
    }

    static juce::Button* find(juce::Component& c)
    {
        for (auto* child : c.getChildren())
        {
            if (auto* b = dynamic_cast<juce::TextButton*>(child);
                b != nullptr && b->getButtonText() == "Cancel")
                return b;
            if (auto* b = find(*child)) return b;
        }
        return nullptr;
    }

    juce::Component::SafePointer<juce::Component> cancelled;
    int ticks = 0;
};
} // namespace

// ADD CURRENT, OK, the item, APPLY, and once the instrument has taken the
// arrangement, DONE: the first DONE closes the library.
TEST_F(LibraryWindowThreads, DoneAfterApplyClosesTheLibraryAtTheFirstPress)
{
    auto& panel = open();
    click(*panel.buttons[B::addCurrentButton]);
    ASSERT_TRUE(asking(panel));
    click(panel.inputBox->okButton);
    ASSERT_EQ(panel.fileList->items.size(), 1);
    click(*panel.fileList, {100, 10});
    ASSERT_TRUE(panel.ItemSelected());
    click(*panel.buttons[B::applyButton]);
    settle();

    click(*panel.buttons[B::doneButton]);
    settle();
    EXPECT_EQ(main->libraryWindow, nullptr);
}

// A click that opens a file chooser (LOAD, SAVE, YES to the question that
// saves first) or closes or reopens the library, and right behind it a click
// that closes or reopens the library or opens a chooser: the second click
// takes effect once the first has, the user then cancels any chooser still
// open, and the window is left whole, no dialog holding it, and takes the
// next click.
TEST_F(LibraryWindowThreads, AClickQueuedBehindAChooserLeavesTheLibraryWhole)
{
    using Pick = std::function<juce::Component&(MainComp&, LibClass&)>;
    const auto button = [](B b) -> Pick
    {
        return [b](MainComp&, LibClass& p) -> juce::Component& { return *p.buttons[b]; };
    };
    const Pick yes = [](MainComp&, LibClass& p) -> juce::Component& { return p.inputBox->okButton; };
    const Pick libraryButton = [](MainComp& m, LibClass&) -> juce::Component&
    { return *m.appBar->menuButton; };
    const struct
    {
        const char* name;
        // Clicked first, each handled: an item added, a question asked.
        std::vector<B> before;
        Pick first, second;
        bool openAfter;
    } cases[] = {
        {"LOAD, then the library button", {}, button(B::loadButton), libraryButton, true},
        {"LOAD, then CANCEL", {}, button(B::loadButton), button(B::cancelButton), false},
        {"LOAD, then LOAD again", {}, button(B::loadButton), button(B::loadButton), true},
        {"CANCEL, then LOAD", {}, button(B::cancelButton), button(B::loadButton), false},
        {"SAVE, then the library button", {B::addCurrentButton}, button(B::saveButton), libraryButton, true},
        {"SAVE, then DONE", {B::addCurrentButton}, button(B::saveButton), button(B::doneButton), false},
        {"the library button, then SAVE", {B::addCurrentButton}, libraryButton, button(B::saveButton), true},
        {"YES to save before clearing, then the library button",
         {B::addCurrentButton, B::clearAllButton},
         yes,
         libraryButton,
         true},
        {"YES to save before loading, then the library button",
         {B::addCurrentButton, B::loadButton},
         yes,
         libraryButton,
         true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto& panel = open();
        for (const auto b : c.before)
        {
            click(*panel.buttons[b]);
            if (b == B::addCurrentButton) click(panel.inputBox->okButton);
        }
        ChooserCanceller canceller;
        auto& first = c.first(*main, panel);
        auto& second = c.second(*main, panel);
        give(first);
        give(second);
        EXPECT_TRUE(pumpUntil(
            [&] { return canceller.ticks >= 3 && juce::Component::getNumCurrentlyModalComponents() == 0; }));
        settle();
        EXPECT_EQ(main->libraryWindow != nullptr, c.openAfter);
        if (c.openAfter)
        {
            EXPECT_TRUE(main->libraryWindow->isShowing());
        }

        // The main window takes the next click: the library button opens a library.
        click(*main->appBar->menuButton);
        ASSERT_TRUE(
            pumpUntil([&] { return main->libraryWindow != nullptr && main->libraryWindow->isShowing(); }));
        main->show_Lib(false);
        settle();
    }
}

// Return and Escape typed while a file chooser is open in the library are
// the chooser's (its buttons' shortcuts), never the library's DONE and
// CANCEL behind it: the library stays open and writes nothing until the
// chooser has answered.
TEST_F(LibraryWindowThreads, TheKeysTypedIntoAChooserAreNotTheLibrarys)
{
    auto& panel = open();
    click(*panel.buttons[B::addCurrentButton]);
    click(panel.inputBox->okButton);
    click(*panel.buttons[B::saveButton]);
    auto* chooser = fileDialog();
    ASSERT_NE(chooser, nullptr);
    for (const auto key : {juce::KeyPress::returnKey, juce::KeyPress::escapeKey})
    {
        type(*chooser, juce::KeyPress(key));
        settle();
        ASSERT_NE(main->libraryWindow, nullptr) << key;
        EXPECT_TRUE(main->libraryWindow->isShowing()) << key;
        EXPECT_FALSE(AppFiles::ObjectLib().exists()) << key << " pressed DONE";
    }

    ASSERT_NE(ChooserCanceller::find(*chooser), nullptr);
    click(*ChooserCanceller::find(*chooser));
    ASSERT_TRUE(pumpUntil([] { return juce::Component::getNumCurrentlyModalComponents() == 0; }));
    settle();
    ASSERT_NE(main->libraryWindow, nullptr);
    EXPECT_TRUE(main->libraryWindow->isShowing());
    EXPECT_TRUE(panel.fileList->modified) << "nothing saved";
}

namespace
{
// The library file as a disk left it: one item, "Gig set", playing
// `firstProgram` + c on channel c + 1, cut short `entryBytes` bytes into the
// channels' entries.
void WriteLibraryCutInEntries(size_t entryBytes, int firstProgram)
{
    juce::MemoryBlock arrangement(PlugBank::arrangementSize, true);
    for (int c = 0; c < 16; ++c)
    {
        arrangement[24 + 2 * c] = static_cast<char>((firstProgram + c) / 256);
        arrangement[25 + 2 * c] = static_cast<char>((firstProgram + c) % 256);
    }
    arrangement[58] = 1;
    juce::MemoryBlock payload;
    PlugBank::AppendSettingsBlock(payload, arrangement);
    juce::OwnedArray<LibObj> items;
    items.add(new LibObj())->set_Item(payload, "Gig set", 0, 0, 0);
    auto bytes = LibraryFile::CollectData(items);
    // The count, the item's length, its head and the block's own head.
    constexpr size_t programsAt = 10 + 10 + LibObj::headSize + PlugBank::settingsHeadSize + 24;
    bytes.setSize(programsAt + entryBytes);
    ASSERT_TRUE(AppFiles::ObjectLib().replaceWithData(bytes.getData(), bytes.getSize()));
}

// Cut short after channel `kept`'s entry.
void WriteLibraryCutAfterChannel(int kept, int firstProgram)
{
    WriteLibraryCutInEntries(2 * static_cast<size_t>(kept), firstProgram);
}
} // namespace

// An arrangement whose last three channels a damaged library file lost: the
// preview shows them empty, APPLY sends the thirteen it names and leaves the
// three alone (the instrument and the screens keep what they play), and the
// status line names them.
TEST_F(LibraryWindowThreads, ApplyLeavesTheChannelsAnItemLostAlone)
{
    constexpr int kept = 13, applied = 100, playing = 700;
    for (int c = kept; c < 16; ++c)
        processor.PARAM_CHANGE(ParamRows::ChannelRow(c, ParamRows::program), playing + c, true, false, false,
                               true);
    const auto instrumentPlays = [](int c)
    { return sim().withMemory([c](SimMemory& m) { return m.channelProgram[static_cast<size_t>(c)]; }); };
    everythingSentArrived();
    ASSERT_EQ(instrumentPlays(15), playing + 15);
    WriteLibraryCutAfterChannel(kept, applied);

    auto& panel = open();
    ASSERT_EQ(panel.fileList->items.size(), 1);
    click(*panel.fileList, {100, 10});
    ASSERT_TRUE(panel.preview->isVisible());
    const auto& bank = *state.qn8.programBank;
    for (int c = 0; c < 16; ++c)
    {
        const bool named = c < kept;
        EXPECT_EQ(panel.preview->numbers[c], named ? juce::String(applied + c).paddedLeft('0', 4) : "") << c;
        EXPECT_EQ(panel.preview->names[c], named ? bank.GETNAME(applied + c, 0) : "") << c;
    }

    click(*panel.buttons[B::applyButton]);
    everythingSentArrived();
    settle();
    for (int c = 0; c < 16; ++c)
    {
        const int expected = c < kept ? applied + c : playing + c;
        EXPECT_EQ(instrumentPlays(c), expected) << "the instrument's channel " << c + 1;
        EXPECT_EQ(state.Get_CUR_PROGRAM(c), expected) << "the screens' channel " << c + 1;
        EXPECT_FALSE(
            sim().withMemory([c](SimMemory& m) { return m.programEdit[static_cast<size_t>(c)].isEmpty(); }))
            << "channel " << c + 1 << " has a program";
    }
    const juce::String told =
        "The arrangement applied names no program for channels 14, 15 and 16: they keep what they play";
    ASSERT_TRUE(pumpUntil([&] { return main->appFoot->notices.contains(told); }));
    const auto placed = main->appFoot->PlaceNotices();
    ASSERT_FALSE(placed.empty());
    EXPECT_EQ(main->appFoot->notices[placed.front().index], told) << "on the status line";
}

// An item a damaged library file cut at each byte of one channel's entry
// (channel 14, program 313: a high byte of its own) or of the first: an
// entry the cut fell inside is lost whole like those it took, so the
// instrument keeps playing what it played on those channels, its edit
// buffers untouched, and the status line names them all; an item left with
// no entry sends nothing and says so.
TEST_F(LibraryWindowThreads, ApplyOfAnItemCutInsideAnEntrySendsNothingOfIt)
{
    constexpr int applied = 300, playing = 700;
    const juce::String lostFrom14 =
        "The arrangement applied names no program for channels 14, 15 and 16: they keep what they play";
    const juce::String nothing =
        "The arrangement applied names no program for any channel: every channel keeps what it plays";
    const struct
    {
        size_t entryBytes;
        int firstLost; // numbered from 1
        juce::String told;
    } cases[] = {
        // First, while the instrument has been sent no playing mode.
        {0, 1, nothing},
        {1, 1, nothing},
        {26, 14, lostFrom14},
        {27, 14, lostFrom14},
        {28, 15, "The arrangement applied names no program for channels 15 and 16: they keep what they play"},
    };
    const auto instrumentPlays = [](int c)
    { return sim().withMemory([c](SimMemory& m) { return m.channelProgram[static_cast<size_t>(c)]; }); };
    const auto editBuffer = [](int c)
    { return sim().withMemory([c](SimMemory& m) { return m.programEdit[static_cast<size_t>(c)]; }); };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "cut " << c.entryBytes << " bytes into the entries");
        for (int ch = 0; ch < 16; ++ch)
            processor.PARAM_CHANGE(ParamRows::ChannelRow(ch, ParamRows::program), playing + ch, true, false,
                                   false, true);
        everythingSentArrived();
        std::vector<juce::MemoryBlock> buffersBefore;
        for (int ch = 0; ch < 16; ++ch) buffersBefore.push_back(editBuffer(ch));
        const int modeBefore = sim().withMemory([](SimMemory& m) { return m.playingMode; });
        WriteLibraryCutInEntries(c.entryBytes, applied);

        auto& panel = open();
        ASSERT_EQ(panel.fileList->items.size(), 1);
        click(*panel.fileList, {100, 10});
        click(*panel.buttons[B::applyButton]);
        everythingSentArrived();
        settle();
        for (int ch = 0; ch < 16; ++ch)
        {
            const bool lost = ch + 1 >= c.firstLost;
            const int expected = lost ? playing + ch : applied + ch;
            EXPECT_EQ(instrumentPlays(ch), expected) << "the instrument's channel " << ch + 1;
            EXPECT_EQ(state.Get_CUR_PROGRAM(ch), expected) << "the screens' channel " << ch + 1;
            if (lost)
            {
                EXPECT_EQ(editBuffer(ch), buffersBefore[static_cast<size_t>(ch)])
                    << "the instrument's edit buffer of channel " << ch + 1;
            }
        }
        if (c.firstLost == 1)
        {
            EXPECT_EQ(sim().withMemory([](SimMemory& m) { return m.playingMode; }), modeBefore)
                << "no playing mode sent";
        }
        ASSERT_TRUE(pumpUntil([&] { return main->appFoot->notices.contains(c.told); }));
        const auto placed = main->appFoot->PlaceNotices();
        ASSERT_FALSE(placed.empty());
        EXPECT_EQ(main->appFoot->notices[placed.front().index], c.told) << "on the status line";

        click(*panel.buttons[B::cancelButton]);
        ASSERT_TRUE(pumpUntil([&] { return main->libraryWindow == nullptr; }));
    }
}

// ADD CURRENT, a name, Return, then the window's quit button: the library
// holds an arrangement kept in no file, and the quit asks "Save changes?"
// first, as LOAD does. YES writes it to the library file and quits, NO quits
// without it, Escape stays with the arrangement in the list.
namespace
{
enum class QuitAnswer
{
    yes,
    no,
    escape
};

struct LibraryQuitThreads : LibraryWindowThreads, testing::WithParamInterface<QuitAnswer>
{
    static juce::StringArray NamesInTheLibraryFile()
    {
        juce::StringArray names;
        if (const auto items = LibraryFile::Parse(cqstest::readAll(AppFiles::ObjectLib())))
            for (const auto& bytes : *items) names.add(LibObj(bytes).NAME());
        return names;
    }
};

std::string AnswerName(const testing::TestParamInfo<QuitAnswer>& info)
{
    return info.param == QuitAnswer::yes ? "Yes" : info.param == QuitAnswer::no ? "No" : "Escape";
}
} // namespace

TEST_P(LibraryQuitThreads, TheQuitAsksBeforeItDropsAnAddedArrangement)
{
    int ended = 0;
    main->endProgram = [&] { ++ended; };
    auto& panel = open();
    click(*panel.buttons[B::addCurrentButton]);
    ASSERT_TRUE(asking(panel));
    panel.inputBox->textField.setText("Gig set");
    type(panel, juce::KeyPress(juce::KeyPress::returnKey));
    ASSERT_EQ(panel.fileList->items.size(), 1);
    ASSERT_FALSE(asking(panel));

    click(*main->appBar->winButtons, {8, 11});
    ASSERT_TRUE(asking(panel)) << "the quit asks first";
    EXPECT_EQ(panel.inputBox->prompt.getText(), "Save changes?");
    EXPECT_EQ(ended, 0);

    switch (GetParam())
    {
    case QuitAnswer::yes:
        click(panel.inputBox->okButton);
        break;
    case QuitAnswer::no:
        click(panel.inputBox->noButton);
        break;
    case QuitAnswer::escape:
        type(panel, juce::KeyPress(juce::KeyPress::escapeKey));
        break;
    }
    settle();
    if (GetParam() == QuitAnswer::escape)
    {
        EXPECT_EQ(ended, 0) << "Escape stays";
        EXPECT_FALSE(asking(panel));
        ASSERT_NE(main->libraryWindow, nullptr);
        EXPECT_EQ(panel.fileList->items.size(), 1);
        EXPECT_FALSE(AppFiles::ObjectLib().existsAsFile());
        return;
    }
    EXPECT_TRUE(pumpUntil([&] { return ended == 1; }));
    EXPECT_EQ(NamesInTheLibraryFile(),
              GetParam() == QuitAnswer::yes ? juce::StringArray("Gig set") : juce::StringArray());
}

INSTANTIATE_TEST_SUITE_P(Answers, LibraryQuitThreads,
                         testing::Values(QuitAnswer::yes, QuitAnswer::no, QuitAnswer::escape), AnswerName);

// ADD CURRENT, "Encore", Return, then a road out of the library: the menu
// button (which opens the library anew) or Escape. Each asks "Save changes?"
// as the quit does, and the question takes its buttons, Return and Escape:
// YES and Return write "Encore" to the library file and take the road, NO
// takes it without, CANCEL and Escape stay with "Encore" in the list.
TEST_F(LibraryQuitThreads, EveryRoadOutOfTheLibraryAsksBeforeItDropsAnAddedArrangement)
{
    enum class Road
    {
        menuButton,
        escape
    };
    enum class Answer
    {
        yes,
        no,
        cancel,
        returnKey,
        escape
    };
    const struct
    {
        const char* what;
        Road road;
        Answer answer;
    } cases[] = {
        {"the menu button, YES", Road::menuButton, Answer::yes},
        {"the menu button, NO", Road::menuButton, Answer::no},
        {"the menu button, CANCEL", Road::menuButton, Answer::cancel},
        {"the menu button, Return", Road::menuButton, Answer::returnKey},
        {"the menu button, Escape", Road::menuButton, Answer::escape},
        {"Escape, YES", Road::escape, Answer::yes},
        {"Escape, NO", Road::escape, Answer::no},
        {"Escape, CANCEL", Road::escape, Answer::cancel},
        {"Escape, Return", Road::escape, Answer::returnKey},
        {"Escape, Escape", Road::escape, Answer::escape},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        AppFiles::ObjectLib().deleteFile();
        auto& panel = open();
        click(*panel.buttons[B::addCurrentButton]);
        ASSERT_TRUE(asking(panel));
        panel.inputBox->textField.setText("Encore");
        type(panel, juce::KeyPress(juce::KeyPress::returnKey));
        ASSERT_EQ(panel.fileList->items.size(), 1);

        if (c.road == Road::menuButton)
            click(*main->appBar->menuButton);
        else
            type(panel, juce::KeyPress(juce::KeyPress::escapeKey));
        ASSERT_NE(main->libraryWindow, nullptr);
        ASSERT_EQ(main->libraryWindow->panel, &panel) << "the library stays while it asks";
        ASSERT_TRUE(asking(panel));
        EXPECT_EQ(panel.inputBox->prompt.getText(), "Save changes?");
        EXPECT_TRUE(panel.inputBox->noButton.isVisible());

        switch (c.answer)
        {
        case Answer::yes:
            click(panel.inputBox->okButton);
            break;
        case Answer::no:
            click(panel.inputBox->noButton);
            break;
        case Answer::cancel:
            click(panel.inputBox->cancelButton);
            break;
        case Answer::returnKey:
            type(panel, juce::KeyPress(juce::KeyPress::returnKey));
            break;
        case Answer::escape:
            type(panel, juce::KeyPress(juce::KeyPress::escapeKey));
            break;
        }
        settle();

        const bool stays = c.answer == Answer::cancel || c.answer == Answer::escape;
        const bool saved = c.answer == Answer::yes || c.answer == Answer::returnKey;
        EXPECT_EQ(NamesInTheLibraryFile(), saved ? juce::StringArray("Encore") : juce::StringArray());
        if (stays)
        {
            ASSERT_NE(main->libraryWindow, nullptr);
            EXPECT_EQ(main->libraryWindow->panel, &panel);
            EXPECT_FALSE(asking(panel));
            EXPECT_EQ(panel.fileList->items.size(), 1);
        }
        else if (c.road == Road::menuButton)
        {
            ASSERT_NE(main->libraryWindow, nullptr) << "opened anew";
            EXPECT_TRUE(main->libraryWindow->isShowing());
            EXPECT_EQ(main->libraryWindow->panel->fileList->items.size(), saved ? 1 : 0);
        }
        else
        {
            EXPECT_EQ(main->libraryWindow, nullptr);
        }
        main->show_Lib(false);
        settle();
    }
}

#include "Waits.h"
#include "WindowPicture.h"
#include "app/WindowedScreensFixture.h"
#include "base/BarCode.h"
#include "base/MenuRunner.h"

#include <gtest/gtest.h>

#include <functional>

// Every dialog in the application's window, on the simulator's ports, answers
// Return and Escape typed on the keyboard as its own buttons do, the keys
// entering through the window as the windowing system hands them over; and
// the window's quit button takes its click whatever is open.
namespace
{
using B = LibClass::Button;

const juce::KeyPress returnKey(juce::KeyPress::returnKey);
const juce::KeyPress escapeKey(juce::KeyPress::escapeKey);

struct DialogKeysThreads : cqstest::WindowedScreens
{
    ProgramEdit& openEditor()
    {
        main->DISPLAY_ProgEdit(true, channel);
        auto& editor = cqstest::awaited(
            [&] { return up(main->programEditor.get()) ? main->programEditor.get() : nullptr; });
        settle();
        return editor;
    }

    WriteSnd& openWrite()
    {
        auto& editor = openEditor();
        for (auto* b : editor.buttons)
            if (b->id == ProgramEditShell::idWrite) click(*b);
        return cqstest::awaited([&] { return main->writeDialog.get(); });
    }

    static ZivBut& button(WriteSnd& w, const juce::String& caption)
    {
        for (auto* b : w.buttons)
            if (b->caption == caption) return *b;
        throw std::runtime_error("no such button");
    }

    // The names of the store requests the instrument received.
    static juce::StringArray storedNames()
    {
        juce::StringArray names;
        for (const auto& m : porttest::bytesOf(sim().getReceivedMessages()))
            if (m.size() == 31 && m[11] == 0x11)
            {
                juce::String name;
                for (size_t i = 12; i < 28; ++i)
                    name << juce::String::charToString(static_cast<juce::juce_wchar>(m[i]));
                names.add(name.trimEnd());
            }
        return names;
    }

    LibClass& openLibrary()
    {
        click(*main->appBar->menuButton);
        return *cqstest::awaited([&] { return main->libraryWindow.get(); }).panel;
    }

    static bool asking(const LibClass& panel)
    {
        return panel.inputBox != nullptr && panel.inputBox->isVisible();
    }

    // A click on the quit zone of the window's buttons: whether the buttons
    // took it. The test hears them in place of the screen manager, which
    // would end the process.
    bool quitReached()
    {
        auto& buttons = *main->appBar->winButtons;
        ChangeRecorder heard;
        buttons.removeChangeListener(main.get());
        buttons.addChangeListener(&heard);
        buttons.code = 0;
        click(buttons, {8, 11});
        buttons.removeChangeListener(&heard);
        buttons.addChangeListener(main.get());
        return !heard.sources.empty() && buttons.code == BarCode::quit;
    }

    // Whether the screen shows the window's buttons over what `open` opens
    // and gives: every pixel they paint opaque with nothing over them is on
    // the screen, once the display shows what was opened and has drawn all it
    // was given.
    bool buttonsSeenOver(const std::function<juce::Component&()>& open)
    {
        auto& buttons = *main->appBar->winButtons;
        const auto drawn = snapshot(buttons);
        const auto before = WindowPicture::Screen();
        const auto middle = open().getScreenBounds().withSizeKeepingCentre(200, 100);
        const auto at = buttons.getScreenPosition();
        const auto buttonsShown = [&](const WindowPicture& screen)
        {
            int unlike = 0;
            for (int y = 0; y < drawn.getHeight(); ++y)
                for (int x = 0; x < drawn.getWidth(); ++x)
                    if (const auto c = drawn.getPixelAt(x, y); c.getAlpha() == 255)
                    {
                        const auto shown = juce::Colour(0xff000000 | screen.At(at.x + x, at.y + y));
                        if (std::abs(shown.getRed() - c.getRed()) +
                                std::abs(shown.getGreen() - c.getGreen()) +
                                std::abs(shown.getBlue() - c.getBlue()) >
                            12)
                            ++unlike;
                    }
            return unlike <= 2;
        };
        // What the display shows once it has settled with the panel open:
        // a picture the same as the one before, taken after the screens
        // handled everything.
        WindowPicture last;
        return pumpUntil(
            [&]
            {
                settle();
                auto now = WindowPicture::Screen();
                const bool same = now.Differing(last, 0, 0, now.width, now.height) == 0;
                last = std::move(now);
                return same &&
                       last.Differing(before, middle.getX(), middle.getY(), middle.getWidth(),
                                      middle.getHeight()) > 1000 &&
                       buttonsShown(last);
            });
    }

    // The value-entry overlay, opened by a double click on the control.
    i_Control& openOverlayOn(VlmCont& control)
    {
        doubleClick(control, {5, 5});
        return cqstest::awaited(
            [&] {
                return main->valueEntry != nullptr && main->valueEntry->shown ? main->valueEntry.get()
                                                                              : nullptr;
            });
    }

    ZivBut& key(int id)
    {
        for (auto* b : main->valueEntry->keypad)
            if (b->id == id) return *b;
        throw std::runtime_error("no such key");
    }

    // A favourites panel spot where no button lies.
    static juce::Point<int> freeSpot(FavoriteCont& panel)
    {
        for (int y = 2; y < panel.getHeight(); y += 4)
            for (int x = 2; x < panel.getWidth(); x += 4)
                if (panel.getComponentAt(x, y) == &panel) return {x, y};
        ADD_FAILURE() << "no free spot on the favourites panel";
        return {};
    }
};
} // namespace

// The write dialog's rename box: Return takes the typed name, Escape leaves
// the name as it was, WRITE while the box is open stores under the typed
// name; without the box Escape cancels the dialog and Return writes.
TEST_F(DialogKeysThreads, TheWriteDialogAndItsRenameBoxAnswerReturnAndEscape)
{
    auto& w = openWrite();
    const auto shownName = w.lcd.objName;

    click(button(w, "RENAME"));
    ASSERT_TRUE(w.renaming);
    w.renameBox->nameEditor.setText("Typed");
    type(*main, escapeKey);
    EXPECT_FALSE(w.renaming);
    EXPECT_EQ(w.lcd.objName, shownName);

    click(button(w, "RENAME"));
    w.renameBox->nameEditor.setText("Taken");
    type(*main, returnKey);
    EXPECT_FALSE(w.renaming);
    EXPECT_EQ(w.lcd.objName, "Taken");
    EXPECT_NE(main->writeDialog, nullptr);

    click(button(w, "RENAME"));
    w.renameBox->nameEditor.setText("Stored Name");
    click(button(w, "WRITE"));
    EXPECT_TRUE(pumpUntil([&] { return storedNames().contains("Stored Name"); }));
    EXPECT_TRUE(pumpUntil([&] { return main->writeDialog == nullptr; }));

    openWrite();
    const int storesBefore = storedNames().size();
    type(*main, escapeKey);
    EXPECT_TRUE(pumpUntil([&] { return main->writeDialog == nullptr; }));
    EXPECT_EQ(storedNames().size(), storesBefore);

    auto& third = openWrite();
    const auto name = third.lcd.objName.trimEnd();
    type(*main, returnKey);
    EXPECT_TRUE(pumpUntil([&] { return storedNames().size() == storesBefore + 1; }));
    EXPECT_EQ(storedNames()[storesBefore], name.substring(0, 16));
    EXPECT_TRUE(pumpUntil([&] { return main->writeDialog == nullptr; }));
}

// A program whose name is blank is not written: WRITE says so on the
// dialog's status line. An emptied name box, or one of blanks, keeps the name
// as it was, and a name given with RENAME is stored.
TEST_F(DialogKeysThreads, TheWriteDialogNeverStoresAnEmptyName)
{
    // Program 1025, stored with a blank name, played on the channel.
    {
        const juce::ScopedLock sl(state.stateLock);
        auto& store = state.qn8.programBank->store;
        juce::MemoryBlock blank(20);
        blank.fillWith(' ');
        ASSERT_TRUE(store.SetItemWithName(1025, store.GetItemNoName(420), blank));
        const auto item = store.GetItem(1025);
        sim().withMemory([&](SimMemory& m) { m.objects[{InstrumentSimulator::programType, 1025}] = item; });
    }
    click(*browser().bankButtons[iPrgSelClass::userIndex]);
    click(*browser().grid, {60, 10});
    ASSERT_TRUE(pumpUntil([&] { return state.Get_CUR_PROGRAM(channel) == 1025; }));

    auto& w = openWrite();
    ASSERT_TRUE(w.lcd.objName.trim().isEmpty());
    const int storesBefore = storedNames().size();
    click(button(w, "WRITE"));
    settle();
    EXPECT_TRUE(w.statusLabel.isVisible());
    EXPECT_EQ(w.statusLabel.getText(), "The name is empty: RENAME to give one");
    EXPECT_EQ(storedNames().size(), storesBefore) << "nothing stored";
    EXPECT_EQ(main->writeDialog.get(), &w);

    click(button(w, "RENAME"));
    w.renameBox->nameEditor.setText("Given");
    click(w.renameBox->okButton);
    for (const char* typed : {"", "   "})
    {
        click(button(w, "RENAME"));
        w.renameBox->nameEditor.setText(typed);
        click(w.renameBox->okButton);
        EXPECT_FALSE(w.renaming);
        EXPECT_EQ(w.lcd.objName, "Given") << "'" << typed << "'";
    }
    click(button(w, "WRITE"));
    EXPECT_TRUE(pumpUntil([&] { return storedNames().contains("Given"); }));
    EXPECT_EQ(storedNames().size(), storesBefore + 1);
}

// The library's name box and its questions answer Return as OK and Escape
// as Cancel; the panel itself answers Escape as CANCEL and Return as DONE.
TEST_F(DialogKeysThreads, TheLibraryAndItsQuestionsAnswerReturnAndEscape)
{
    auto& panel = openLibrary();
    click(*panel.buttons[B::addCurrentButton]);
    ASSERT_TRUE(asking(panel));
    type(panel, escapeKey);
    EXPECT_FALSE(asking(panel));
    EXPECT_EQ(panel.fileList->items.size(), 0);

    click(*panel.buttons[B::addCurrentButton]);
    panel.inputBox->textField.setText("Evening Set");
    type(panel, returnKey);
    EXPECT_FALSE(asking(panel));
    ASSERT_EQ(panel.fileList->items.size(), 1);
    EXPECT_EQ(panel.fileList->items[0]->NAME(), "Evening Set");

    click(*panel.fileList, {100, 10});
    click(*panel.buttons[B::deleteButton]);
    ASSERT_TRUE(asking(panel));
    type(panel, escapeKey);
    EXPECT_EQ(panel.fileList->items.size(), 1);
    click(*panel.buttons[B::deleteButton]);
    type(panel, returnKey);
    EXPECT_EQ(panel.fileList->items.size(), 0);

    type(panel, escapeKey);
    EXPECT_TRUE(pumpUntil([&] { return main->libraryWindow == nullptr; }));
    EXPECT_FALSE(AppFiles::ObjectLib().existsAsFile());

    auto& second = openLibrary();
    click(*second.buttons[B::addCurrentButton]);
    type(second, returnKey);
    ASSERT_EQ(second.fileList->items.size(), 1);
    type(second, returnKey);
    EXPECT_TRUE(pumpUntil([&] { return main->libraryWindow == nullptr; }));
    EXPECT_TRUE(AppFiles::ObjectLib().existsAsFile());
}

// The receive range dialog, modal over its chooser: Escape cancels it as
// CANCEL does, Return starts as START does.
TEST_F(DialogKeysThreads, TheReceiveRangeDialogAnswersReturnAndEscape)
{
    main->Config_MIDI(MIDI_Setup::codeReceive, 0);
    ASSERT_NE(main->transferDialog, nullptr);
    auto& chooser = *main->transferDialog;
    click(*chooser.buttons[2]);
    ASSERT_TRUE(pumpUntil([&] { return chooser.progBar != nullptr; }));
    type(*main, escapeKey);
    EXPECT_TRUE(pumpUntil([&] { return chooser.progBar == nullptr; }));

    click(*chooser.buttons[2]);
    ASSERT_TRUE(pumpUntil([&] { return chooser.progBar != nullptr; }));
    chooser.progBar->fromField.setText("1025");
    chooser.progBar->toField.setText("1026");
    type(*main, returnKey);
    EXPECT_TRUE(pumpUntil([&] { return !chooser.progBar->startButton.isVisible(); }));
    EXPECT_TRUE(pumpUntil([&] { return chooser.progBar == nullptr; }));

    type(*main, escapeKey);
    EXPECT_TRUE(pumpUntil([&] { return main->transferDialog == nullptr; }));
}

// The MIDI setup panel closes on Return and on Escape as OK does.
TEST_F(DialogKeysThreads, TheMidiSetupPanelClosesOnReturnAndEscape)
{
    for (const auto& key : {returnKey, escapeKey})
    {
        main->SHOW_PANEL(PanelId::midiSetup, true, 0, 0, 0);
        ASSERT_TRUE(main->midiSetupShown);
        type(*main, key);
        EXPECT_TRUE(pumpUntil([&] { return !main->midiSetupShown; }));
    }
}

// The layer and zone import dialogs close on Escape as CLOSE does; the zone
// import dialog, whose only button is CLOSE, closes on Return too.
TEST_F(DialogKeysThreads, TheImportDialogsCloseOnEscapeTheZoneImportOnReturnToo)
{
    openEditor();
    main->show_COPYPRGLAYER(true, channel, 0, 0);
    ASSERT_TRUE(pumpUntil([&] { return up(main->layerImport.get()); }));
    type(*main, escapeKey);
    EXPECT_TRUE(pumpUntil([&] { return !up(main->layerImport.get()); }));

    main->Change_MODE(2, false);
    main->show_SETUP_EDIT(true, 0, 1);
    for (const auto& key : {escapeKey, returnKey})
    {
        main->show_COPYSETUPZONE(true, 0, 0);
        ASSERT_TRUE(pumpUntil([&] { return up(main->zoneImport.get()); }));
        type(*main, key);
        EXPECT_TRUE(pumpUntil([&] { return !up(main->zoneImport.get()); })) << key.getTextDescription();
    }
}

// Every window with a CLOSE, opened by the user's click, closes on Escape
// pressed at once as CLOSE does: the FX chain browser, the layer import, the
// arpeggiator editor and the Virtual Parameter Table.
TEST_F(DialogKeysThreads, EveryWindowWithCloseClosesOnEscape)
{
    using T = DialogKeysThreads;
    const struct
    {
        const char* what;
        std::function<void(T&)> open;
        std::function<bool(T&)> closed;
    } windows[] = {
        {"the FX chain browser",
         [](T& t)
         {
             t.click(*t.openEditor().fxPanel->controls[ProgComm_FXCont::insertChain]);
             ASSERT_TRUE(pumpUntil([&] { return up(t.main->fxChainSelector.get()); }));
         },
         [](T& t) { return !t.main->fxChainSelectorShown && !up(t.main->fxChainSelector.get()); }},
        {"the layer import",
         [](T& t)
         {
             auto& editor = t.openEditor();
             MenuRunner::SetAnswererForTests([](const juce::PopupMenu&) { return 1; });
             t.click(buttonWithId(editor.buttons, ProgramEditShell::idImportLayer));
             MenuRunner::SetAnswererForTests({});
             ASSERT_TRUE(pumpUntil([&] { return up(t.main->layerImport.get()); }));
         },
         [](T& t) { return !up(t.main->layerImport.get()); }},
        {"the arpeggiator editor",
         [](T& t)
         {
             auto& editor = t.openEditor();
             t.click(buttonWithId(editor.buttons, ProgramEditShell::idArp));
             ASSERT_TRUE(
                 pumpUntil([&] { return editor.arpEditor != nullptr && editor.arpEditor->isShowing(); }));
         },
         [](T& t)
         {
             const auto* arp = t.main->programEditor->arpEditor.get();
             return arp == nullptr || !arp->isShowing();
         }},
        {"the Virtual Parameter Table",
         [](T& t)
         {
             t.click(buttonWithId(t.main->appBar->buttons, BarCode::program));
             ASSERT_TRUE(pumpUntil([&] { return up(t.main->programSelector.get()); }));
             t.click(*t.main->programSelector->functionButtons[iPrgSelClass::infoIndex]);
             ASSERT_TRUE(pumpUntil([&] { return up(t.main->vptPanel.get()); }));
         },
         [](T& t) { return !up(t.main->vptPanel.get()); }},
    };
    for (const auto& w : windows)
    {
        SCOPED_TRACE(w.what);
        w.open(*this);
        ASSERT_FALSE(HasFatalFailure());
        type(*main, escapeKey);
        EXPECT_TRUE(pumpUntil([&] { return w.closed(*this); }));
    }
}

// The browser's favourites panel, whose only button is CLOSE, closes on
// Escape and Return after a click inside it, and after its value-entry
// overlay was closed with Escape.
TEST_F(DialogKeysThreads, TheFavouritesPanelClosesOnEscapeAndReturn)
{
    const auto openFavourites = [&]() -> FavoriteCont&
    {
        click(*browser().functionButtons[iPrgSelClass::favoritesIndex]);
        return cqstest::awaited(
            [&]
            {
                auto* favourites = browser().favorites.get();
                return favourites != nullptr && favourites->isVisible() ? favourites : nullptr;
            });
    };
    for (const auto& key : {escapeKey, returnKey})
    {
        auto& favourites = openFavourites();
        click(favourites, freeSpot(favourites));
        type(*main, key);
        EXPECT_TRUE(pumpUntil([&] { return !favourites.isVisible(); })) << key.getTextDescription();
    }

    auto& favourites = openFavourites();
    VlmCont* knob = favourites.assignKnob.get();
    main->i_show_Control(true, knob);
    type(*main, escapeKey);
    ASSERT_FALSE(main->valueEntry->shown);
    EXPECT_TRUE(favourites.isVisible());
    type(*main, escapeKey);
    EXPECT_TRUE(pumpUntil([&] { return !favourites.isVisible(); }));
}

// Return on the value-entry overlay acts as ENTER whatever was clicked
// before it: a keypad key, or the list/slider switch.
TEST_F(DialogKeysThreads, TheValueEntryOverlayTakesReturnAsEnterAfterAClickedKey)
{
    auto& level = *openEditor().layerList->rows[0]->controls[ButtonLayerClass::level];
    ASSERT_NE(level.value, 3);
    auto& overlay = openOverlayOn(level);
    const auto& values = overlay.list->values;
    ASSERT_TRUE(values.contains(3) && values.contains(12) && values.contains(7));
    // One past the highest value: digit keys for a number no value holds.
    const auto beyond = juce::String(values.getLast() + 1);
    std::vector<int> beyondKeys;
    for (auto digit : beyond) beyondKeys.push_back(static_cast<int>(digit - '0'));
    struct Case
    {
        bool slider;
        std::vector<int> keys;
        int expected;
    };
    const Case cases[] = {{false, {3}, 3}, {false, {1, 2}, 12}, {true, {7}, 7}, {false, beyondKeys, 7}};
    for (const auto& c : cases)
    {
        if (c.slider) click(*overlay.modeButton);
        for (int id : c.keys) click(key(id));
        type(*main, returnKey);
        EXPECT_TRUE(pumpUntil([&] { return level.value == c.expected; }))
            << c.expected << ": the level reads " << level.value << ", the entry \""
            << overlay.entryLabel->getText() << "\", the overlay says \"" << overlay.valueLabel->getText()
            << "\"";
        EXPECT_EQ(overlay.entryLabel->getText(), "");
        EXPECT_TRUE(overlay.shown);
    }
    EXPECT_TRUE(overlay.valueLabel->getText().startsWith(beyond + " is out of range"))
        << overlay.valueLabel->getText();
}

// Each opening of the value-entry overlay starts with an empty entry: digits
// typed before Escape are gone, on the same control and on another.
TEST_F(DialogKeysThreads, TheValueEntryOverlayOpensWithAnEmptyEntry)
{
    auto& rows = openEditor().layerList->rows;
    auto& level = *rows[0]->controls[ButtonLayerClass::level];
    auto& other = *rows[1]->controls[ButtonLayerClass::level];
    for (auto* control : {&level, &other})
    {
        const int before = level.value;
        auto& overlay = openOverlayOn(level);
        for (int digit : {1, 2, 3}) click(key(digit));
        ASSERT_EQ(overlay.entryLabel->getText(), "123");
        type(*main, escapeKey);
        ASSERT_FALSE(overlay.shown);
        EXPECT_EQ(level.value, before);

        openOverlayOn(*control);
        EXPECT_EQ(overlay.entryLabel->getText(), "");
        const int typed = control->value == 5 ? 6 : 5;
        click(key(typed));
        click(key(i_Control::keyEnter));
        EXPECT_TRUE(pumpUntil([&] { return control->value == typed; }));
        type(*main, escapeKey);
    }
}

// The About panel, the arpeggiator's preset picker and the value-entry
// overlay close on Escape; the picker leaves the preset as it was, and the
// overlay takes Return as ENTER.
TEST_F(DialogKeysThreads, TheAboutPanelThePresetPickerAndTheValueEntryOverlayCloseOnEscape)
{
    main->show_ABOUT(true, 0);
    ASSERT_TRUE(main->aboutShown);
    type(*main, escapeKey);
    EXPECT_TRUE(pumpUntil([&] { return !main->aboutShown; }));

    auto& editor = openEditor();
    for (auto* b : editor.buttons)
        if (b->id == ProgramEditShell::idArp) click(*b);
    ASSERT_TRUE(pumpUntil([&] { return editor.arpEditor != nullptr && editor.arpEditor->isVisible(); }));
    auto& arp = *editor.arpEditor;
    settle();
    const int preset = arp.arpCont->presetField.value;
    click(arp.arpCont->presetField);
    ASSERT_TRUE(pumpUntil([&] { return arp.chooser != nullptr; }));
    type(*main, escapeKey);
    EXPECT_TRUE(pumpUntil([&] { return arp.chooser == nullptr; }));
    EXPECT_EQ(arp.arpCont->presetField.value, preset);
}

// The host program-slot dialog, modal over the window: Escape leaves the
// slot as it was, Return stores the arrangement under the typed name.
TEST_F(DialogKeysThreads, TheHostSlotDialogAnswersReturnAndEscape)
{
    constexpr int slot = 3;
    const auto slotName = [&]
    {
        const juce::ScopedLock sl(state.stateLock);
        return state.plugBank.Get_Program_Name(slot).trimEnd();
    };
    const auto pending = [&]
    {
        const juce::ScopedLock sl(state.stateLock);
        return state.hostUpdatePending;
    };
    const auto before = slotName();
    main->show_UPDATEHOST(true, slot);
    ASSERT_NE(main->hostDialog, nullptr);
    main->hostDialog->nameEditor.setText("Changed");
    type(*main, escapeKey);
    EXPECT_FALSE(pending());
    EXPECT_EQ(slotName(), before);

    main->show_UPDATEHOST(true, slot);
    main->hostDialog->nameEditor.setText("Night Set");
    type(*main, returnKey);
    EXPECT_FALSE(pending());
    EXPECT_EQ(slotName(), "Night Set");
}

// Whatever is open, a click on the quit button reaches it; and the library
// window leaves the window's buttons in view.
TEST_F(DialogKeysThreads, TheQuitButtonTakesItsClickWhateverIsOpen)
{
    EXPECT_TRUE(quitReached());

    main->Config_MIDI(MIDI_Setup::codeReceive, 0);
    click(*main->transferDialog->buttons[2]);
    ASSERT_TRUE(pumpUntil([&] { return main->transferDialog->progBar != nullptr; }));
    EXPECT_TRUE(quitReached()) << "receive range dialog";
    main->show_RECEIVE_TRANSMIT(false, 0);
    settle();

    auto& w = openWrite();
    EXPECT_TRUE(quitReached()) << "write dialog";
    click(button(w, "RENAME"));
    ASSERT_TRUE(w.renaming);
    EXPECT_TRUE(quitReached()) << "rename box";
    type(*main, escapeKey);
    type(*main, escapeKey);
    ASSERT_TRUE(pumpUntil([&] { return main->writeDialog == nullptr; }));

    main->show_ABOUT(true, 0);
    EXPECT_TRUE(quitReached()) << "About panel";
    main->show_ABOUT(false, 0);

    main->show_UPDATEHOST(true, 3);
    EXPECT_TRUE(quitReached()) << "host program-slot dialog";
    main->showUPHOST_Act(-1);

    auto& editor = openEditor();
    auto& level = *editor.layerList->rows[0]->controls[ButtonLayerClass::level];
    VlmCont* asking = &level;
    main->i_show_Control(true, asking);
    EXPECT_TRUE(quitReached()) << "value-entry overlay";
    type(*main, escapeKey);
    EXPECT_FALSE(main->valueEntry->isVisible());

    for (auto* b : editor.buttons)
        if (b->id == ProgramEditShell::idArp) click(*b);
    ASSERT_TRUE(pumpUntil([&] { return editor.arpEditor != nullptr && editor.arpEditor->isVisible(); }));
    settle();
    click(editor.arpEditor->arpCont->presetField);
    ASSERT_TRUE(pumpUntil([&] { return editor.arpEditor->chooser != nullptr; }));
    EXPECT_TRUE(quitReached()) << "arpeggiator preset picker";
    type(*main, escapeKey);

    // The import dialogs lie from the window's top.
    main->show_COPYPRGLAYER(true, channel, 0, 0);
    ASSERT_TRUE(pumpUntil([&] { return up(main->layerImport.get()); }));
    EXPECT_TRUE(quitReached()) << "layer import dialog";
    type(*main, escapeKey);
    ASSERT_TRUE(pumpUntil([&] { return !up(main->layerImport.get()); }));
    main->Change_MODE(2, false);
    main->show_SETUP_EDIT(true, 0, 1);
    main->show_COPYSETUPZONE(true, 0, 0);
    ASSERT_TRUE(pumpUntil([&] { return up(main->zoneImport.get()); }));
    EXPECT_TRUE(quitReached()) << "zone import dialog";
    type(*main, escapeKey);
    ASSERT_TRUE(pumpUntil([&] { return !up(main->zoneImport.get()); }));
    main->Change_MODE(1, false);

    // The MIDI setup panel spreads over the whole window.
    for (auto* b : main->appBar->buttons)
        if (b->id == BarCode::midi) click(*b);
    ASSERT_TRUE(pumpUntil([&] { return main->midiSetup != nullptr && main->midiSetup->isShowing(); }));
    EXPECT_TRUE(quitReached()) << "MIDI setup panel";
    main->show_MIDI(false);
    settle();

    auto& panel = openLibrary();
    const auto buttons = main->appBar->winButtons->getScreenBounds();
    EXPECT_FALSE(main->libraryWindow->getScreenBounds().intersects(buttons));
    EXPECT_TRUE(quitReached()) << "library window open";
    // JUCE's own file chooser, modal over every window.
    click(*panel.buttons[B::loadButton]);
    auto* chooser = fileDialog();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(quitReached()) << "library's file chooser";
    chooser->exitModalState(0);
    ASSERT_TRUE(pumpUntil([] { return juce::Component::getNumCurrentlyModalComponents() == 0; }));
    click(*panel.buttons[B::doneButton]);
    ASSERT_TRUE(pumpUntil([&] { return main->libraryWindow == nullptr; }));
    EXPECT_TRUE(quitReached()) << "library window closed";
}

// Whatever lies over the window's buttons, they show in front of it: the
// quit button takes its click there, and what takes a click is seen.
TEST_F(DialogKeysThreads, TheWindowsButtonsShowOverWhateverIsOpen)
{
    if (WindowPicture::Screen().width == 0) GTEST_SKIP() << "no picture of the display";
    using T = DialogKeysThreads;
    const struct
    {
        const char* what;
        std::function<juce::Component&(T&)> open;
        std::function<void(T&)> close;
    } overlays[] = {
        {"the About panel",
         [](T& t) -> juce::Component&
         {
             for (auto* b : t.main->appBar->buttons)
                 if (b->id == BarCode::about) t.click(*b);
             return cqstest::awaited([&] { return t.main->aboutShown ? t.main->aboutPanel.get() : nullptr; });
         },
         [](T& t) { t.main->show_ABOUT(false, 0); }},
        {"the layer import dialog",
         [](T& t) -> juce::Component&
         {
             t.openEditor();
             t.main->show_COPYPRGLAYER(true, channel, 0, 0);
             return cqstest::awaited(
                 [&] { return up(t.main->layerImport.get()) ? t.main->layerImport.get() : nullptr; });
         },
         [](T& t) { type(*t.main, escapeKey); }},
        {"the zone import dialog",
         [](T& t) -> juce::Component&
         {
             t.main->Change_MODE(2, false);
             t.main->show_SETUP_EDIT(true, 0, 1);
             t.main->show_COPYSETUPZONE(true, 0, 0);
             return cqstest::awaited(
                 [&] { return up(t.main->zoneImport.get()) ? t.main->zoneImport.get() : nullptr; });
         },
         [](T& t)
         {
             type(*t.main, escapeKey);
             t.main->Change_MODE(1, false);
         }},
        {"the MIDI setup panel",
         [](T& t) -> juce::Component&
         {
             for (auto* b : t.main->appBar->buttons)
                 if (b->id == BarCode::midi) t.click(*b);
             return cqstest::awaited(
                 [&]
                 {
                     auto* setup = t.main->midiSetup.get();
                     return setup != nullptr && setup->isShowing() ? setup : nullptr;
                 });
         },
         [](T& t) { t.main->show_MIDI(false); }},
    };
    for (const auto& o : overlays)
    {
        const bool seen = buttonsSeenOver([&]() -> juce::Component& { return o.open(*this); });
        EXPECT_TRUE(seen) << "over " << o.what;
        o.close(*this);
        settle();
    }
}

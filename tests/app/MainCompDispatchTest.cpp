/*
 * Checks how MainComp routes broadcasts from its panels and what its handlers then do to the
 * screens and the shared state. A sender is first opened and given a code or a queued word. The
 * test then either calls changeListenerCallback directly or lets JUCE deliver a posted message,
 * and afterwards reads the result from main and state. Two tests compare MainComp::SenderTable
 * with fixed lists by index, so rows added to or moved in that table must be changed here too. The
 * remaining tests probe the bar codes, the keyboard drawer's pixel limits, the mixer's words and
 * the delayed deletion of the library window.
 */
#include "app/ScreensFixture.h"
#include "base/BarCode.h"
#include "base/EventCodes.h"
#include "base/MenuRunner.h"
#include "base/PanelId.h"
#include "link/DeviceQueue.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

// The screen manager's dispatch: which sender a broadcast came from, and what
// each handler does with the code or the words it reads.
namespace
{
using APT = AutoParamTable;
using Broadcaster = juce::ChangeBroadcaster;
using cqstest::settle;
using cqstest::W;

// Adds helpers to the screens fixture. The case tables below hold plain lambdas that take a
// Dispatch&, so each test passes *this and a lambda reaches main and state without capturing the
// test.
struct Dispatch : cqstest::ScreensFixture
{
    // Reads one row of the parameter table while holding stateLock, which the lock object releases
    // after the return value has been formed.
    int value(int row)
    {
        const juce::ScopedLock sl(state.stateLock);
        return state.autoParam.Value(row);
    }

    // A panel's word, posted as the panel posts it.
    template <typename Panel> static void post(Panel& panel, EventWord word)
    {
        // The word is queued before the message goes out, so that the listener finds it.
        // sendChangeMessage is asynchronous in JUCE, so the caller has to run settle() before it
        // checks any effect. The template fits panels whose queue is called events, not those that
        // call it eventQueue.
        panel.events.add(word);
        panel.sendChangeMessage();
    }

    // A control of the kind that asks for the value-entry overlay.
    std::unique_ptr<VlmCont> control(int id, int channel, int v)
    {
        auto c = std::make_unique<VlmCont>(state);
        c->InitParams(id, "Test", 0, 2048, 2100);
        c->setDomainQAR(1, 0, channel, 0, 0, 0, 0);
        c->value = v;
        return c;
    }
};
} // namespace

// Pins both the names and their sequence, since the cases of the next test are matched to the
// table by position.
TEST_F(Dispatch, TheTableTestsTheSendersInItsOrder)
{
    const char* order[] = {"keyboard panel",
                           "modulation wheel",
                           "pitch wheel",
                           "top bar",
                           "footer",
                           "window buttons",
                           "program selector",
                           "channel panel",
                           "mixer",
                           "controllers panel",
                           "MIDI setup panel",
                           "device notifier",
                           "About panel",
                           "host program-slot dialog",
                           "port-scan dialog",
                           "algorithm selector",
                           "key-map selector",
                           "FX chain selector",
                           "FX chain editor",
                           "intonation selector",
                           "shift-pattern selector",
                           "velocity-pattern selector",
                           "setup selector",
                           "song selector",
                           "receive/transmit chooser",
                           "setup editor",
                           "layered program editor",
                           "organ program editor",
                           "zone import dialog",
                           "layer import dialog",
                           "write dialog",
                           "Virtual Parameter Table panel",
                           "library panel"};
    const auto table = MainComp::SenderTable();
    // A fatal check, because the loop below indexes order by the table's size and would run past
    // its end if the table were longer.
    ASSERT_EQ(table.size(), std::size(order));
    // Compares the characters, not the pointers, and prints the index of the row that differs.
    for (size_t i = 0; i < table.size(); ++i) EXPECT_STREQ(table[i].name, order[i]) << i;
}

// Each row: the sender opened and made to hold what it reports, and what its
// handler then did.
TEST_F(Dispatch, EveryRowHandsItsSendersReportToItsHandler)
{
    // Declared before the cases because two lambdas capture it by reference, and main is given its
    // bare address, so it must outlive the whole loop.
    juce::DocumentWindow window("test", juce::Colours::black, 0);
    struct Case
    {
        const char* row;
        // Puts the sender on screen, loads its report and returns it as the broadcaster to pass to
        // the callback. The pointer is not owned by the case.
        std::function<Broadcaster*(Dispatch&)> arrange;
        // Runs after the callback and looks things up again through main, since the sender itself
        // may be gone by then.
        std::function<void(Dispatch&)> check;
    };
    // Kept in the same order as the sender table; the loop compares each name with the table's
    // entry at the same index.
    const Case cases[] = {
        {"keyboard panel",
         [](Dispatch& t)
         {
             t.main->show_PIANO(true);
             // A top edge of 500 lies beyond the limit of 450 from which a release closes the
             // panel, so this release has to hide it and clear pianoRaised.
             t.main->keyboard->setTopLeftPosition(16, 500);
             t.main->keyboard->messageCode = BarCode::drawerRelease;
             return t.main->keyboard.get();
         },
         [](Dispatch& t)
         {
             EXPECT_FALSE(t.state.pianoRaised);
             EXPECT_FALSE(t.main->keyboard->isVisible());
         }},
        {"modulation wheel",
         [](Dispatch& t)
         {
             t.main->DISPLAY_Kontrols(true);
             t.main->show_PIANO(true);
             // midiChannel counts from 1 while the miniatures count from 0, so channel 3 is read
             // back from miniatures[2].
             t.state.midiChannel = 3;
             t.main->keyboard->modWheel->value = 90.0f;
             return t.main->keyboard->modWheel.get();
         },
         [](Dispatch& t)
         { EXPECT_EQ(t.main->controllers->miniatures[2]->values[KontrolClass::modIndex], 90); }},
        {"pitch wheel",
         [](Dispatch& t)
         {
             t.main->DISPLAY_Kontrols(true);
             // The wheel belongs to the keyboard panel and is heard only while that panel is
             // shown; the controllers panel is opened too because the result is read from its
             // miniatures.
             t.main->show_PIANO(true);
             t.state.midiChannel = 3;
             t.main->keyboard->pitchWheel->value = 100.0f;
             return t.main->keyboard->pitchWheel.get();
         },
         [](Dispatch& t)
         { EXPECT_EQ(t.main->controllers->miniatures[2]->values[KontrolClass::pitchIndex], 100); }},
        {"top bar",
         [](Dispatch& t)
         {
             t.main->appBar->barCode = BarCode::mixer;
             return t.main->appBar.get();
         },
         [](Dispatch& t) { EXPECT_TRUE(up(t.main->mixer.get())); }},
        {"footer",
         [](Dispatch& t)
         {
             t.main->appFoot->code = BarCode::drawerPress;
             return t.main->appFoot.get();
         },
         [](Dispatch& t)
         {
             // A press on the footer shows the keyboard with its top level with the footer's top,
             // the starting position of a drag.
             EXPECT_TRUE(t.main->keyboard->isVisible());
             EXPECT_EQ(t.main->keyboard->getY(), t.main->appFoot->getY());
         }},
        {"window buttons",
         [&window](Dispatch& t)
         {
             t.main->window = &window;
             window.setTopLeftPosition(100, 0);
             // The window follows the distance dragged, not the pointer's place: it starts at 100
             // and moves by 40 - 10 = 30, which gives the expected 130.
             t.main->appBar->downX = 10;
             t.main->appBar->dragX = 40;
             t.main->appBar->winButtons->code = BarCode::moveWindow;
             return t.main->appBar->winButtons.get();
         },
         [&window](Dispatch&) { EXPECT_EQ(window.getX(), 130); }},
        {"program selector",
         [](Dispatch& t)
         {
             t.main->DISPLAY_ProgSel(true);
             // The fourth argument of W is the channel index and the fifth the item, so this word
             // asks for the table panel of channel index 6.
             t.main->programSelector->eventQueue.add(W(EventCodes::info, 0, 0, 6, 0));
             return t.main->programSelector.get();
         },
         [](Dispatch& t)
         {
             EXPECT_TRUE(t.main->vptPanelShown);
             EXPECT_EQ(t.main->vptPanel->channel, 6);
         }},
        // The channel panel passes on its program list's choices and drops
        // its other words.
        {"channel panel",
         [](Dispatch& t)
         {
             t.main->DISPLAY_ProgSel(true);
             t.main->show_PRGSEL_EXT(true, 6, 1);
             // Three words wait behind a single broadcast, so the handler has to empty the queue
             // in one call. The first two must leave no trace: no table panel opens and the
             // selector stays up.
             t.main->channelPanel->eventQueue.add(W(EventCodes::info, 0, SelType::programs, 6, 0));
             t.main->channelPanel->eventQueue.add(W(EventCodes::close, 0, SelType::programs, 6, 0));
             // The last word chooses item 40 for channel index 6, which must arrive both in the
             // state and in the panel's own pendingProgram.
             t.main->channelPanel->eventQueue.add(W(EventCodes::selected, 0, SelType::programs, 6, 40));
             return t.main->channelPanel.get();
         },
         [](Dispatch& t)
         {
             EXPECT_FALSE(t.main->vptPanelShown);
             EXPECT_TRUE(up(t.main->programSelector.get()));
             EXPECT_EQ(t.state.Get_CUR_PROGRAM(6), 40);
             EXPECT_EQ(t.main->channelPanel->pendingProgram, 40);
             EXPECT_TRUE(t.main->channelPanel->eventQueue.isEmpty());
         }},
        {"mixer",
         [](Dispatch& t)
         {
             t.main->DISPLAY_Mixer(true);
             t.main->mixer->events.add(W(EventCodes::slotClicked, 0, SelType::programs, 4, 0));
             return t.main->mixer.get();
         },
         [](Dispatch& t)
         {
             // The word carries the index 4 and the state holds the number counted from 1, hence
             // 5.
             EXPECT_EQ(t.state.midiChannel, 5);
             EXPECT_TRUE(up(t.main->programSelector.get()));
             EXPECT_EQ(t.main->programSelector->channel, 4);
             EXPECT_TRUE(t.main->mixer->events.isEmpty());
         }},
        // The panel reports nothing upward: its broadcast changes nothing.
        {"controllers panel",
         [](Dispatch& t)
         {
             t.main->DISPLAY_Kontrols(true);
             return t.main->controllers.get();
         },
         [](Dispatch& t)
         {
             EXPECT_TRUE(up(t.main->controllers.get()));
             EXPECT_EQ(t.state.currentPanel, PanelId::controllers);
         }},
        {"MIDI setup panel",
         [](Dispatch& t)
         {
             t.main->show_MIDI(true);
             // The code must be in place before the callback, which reads it from the panel and
             // then drops the panel.
             t.main->midiSetup->code = MIDI_Setup::codeOK;
             return t.main->midiSetup.get();
         },
         [](Dispatch& t)
         {
             EXPECT_EQ(t.main->midiSetup, nullptr);
             EXPECT_FALSE(t.main->midiSetupShown);
         }},
        {"device notifier",
         [](Dispatch& t)
         {
             {
                 // The inner block ends the lock before the status update below, so the name is
                 // written under stateLock and the lock is not held across that call.
                 const juce::ScopedLock sl(t.state.stateLock);
                 t.state.deviceName = "SOME SYNTH";
             }
             t.state.Internal_UpdInt(DeviceCodes::online);
             // This sender belongs to the state, not to a panel of main. The footer's text joins
             // the device name with the status.
             return t.state.handler.get();
         },
         [](Dispatch& t) { EXPECT_EQ(t.main->appFoot->statusText, "SOME SYNTH: ON-LINE"); }},
        {"About panel",
         [](Dispatch& t)
         {
             // No code is set on the panel: its broadcast alone is enough to close it.
             t.main->show_ABOUT(true, 0);
             return t.main->aboutPanel.get();
         },
         [](Dispatch& t)
         {
             EXPECT_EQ(t.main->aboutPanel, nullptr);
             EXPECT_EQ(t.main->screenMode, 0);
         }},
        {"host program-slot dialog",
         [](Dispatch& t)
         {
             t.main->show_UPDATEHOST(true, 5);
             // The sender is the button inside the dialog, not the dialog itself. It is a member
             // of the dialog, so it goes away together with it.
             return &t.main->hostDialog->cancelButton;
         },
         [](Dispatch& t)
         {
             EXPECT_EQ(t.main->hostDialog, nullptr);
             EXPECT_FALSE(t.state.hostUpdatePending);
         }},
        {"port-scan dialog",
         [](Dispatch& t)
         {
             t.main->show_SCAN(true);
             return t.main->scanDialog.get();
         },
         [](Dispatch& t)
         {
             EXPECT_EQ(t.main->scanDialog, nullptr);
             EXPECT_FALSE(t.state.scanActive);
         }},
        {"algorithm selector",
         [](Dispatch& t)
         {
             t.main->SHOW_PANEL(0, true, SelType::algorithms, 0, 1);
             // This selector's close word is taken from the queue but the selector stays on
             // screen, unlike the FX chain selector's further down, which removes its panel.
             t.main->algSelector->eventQueue.add(W(EventCodes::close, 0, 0, 0, 0));
             return t.main->algSelector.get();
         },
         [](Dispatch& t)
         {
             EXPECT_TRUE(t.main->algSelector->eventQueue.isEmpty());
             EXPECT_TRUE(up(t.main->algSelector.get()));
         }},
        {"key-map selector",
         [](Dispatch& t)
         {
             t.main->SHOW_PANEL(0, true, SelType::keyMaps, 0, 1);
             t.main->keyMapSelector->eventQueue.add(W(EventCodes::close, 0, 0, 0, 0));
             return t.main->keyMapSelector.get();
         },
         [](Dispatch& t)
         {
             EXPECT_TRUE(t.main->keyMapSelector->eventQueue.isEmpty());
             EXPECT_TRUE(up(t.main->keyMapSelector.get()));
         }},
        {"FX chain selector",
         [](Dispatch& t)
         {
             t.main->SHOW_PANEL(0, true, SelType::aux1Chain, 2, 5);
             // The word repeats the group, channel and item with which the selector was opened,
             // and handling it leaves main without that selector.
             t.main->fxChainSelector->eventQueue.add(
                 W(EventCodes::close, SelType::aux1Chain, SelType::aux1Chain, 2, 5));
             return t.main->fxChainSelector.get();
         },
         [](Dispatch& t) { EXPECT_EQ(t.main->fxChainSelector, nullptr); }},
        {"FX chain editor",
         [](Dispatch& t)
         {
             t.main->show_FXEDIT(true, 0, 1, 2);
             // Both the pointer and the shown flag are checked afterwards, because the flag
             // decides whether a sender is listened to.
             t.main->fxChainEditor->eventQueue.add(W(EventCodes::close, 0, 0, 1, 2));
             return t.main->fxChainEditor.get();
         },
         [](Dispatch& t)
         {
             EXPECT_EQ(t.main->fxChainEditor, nullptr);
             EXPECT_FALSE(t.main->fxChainEditorShown);
         }},
        {"intonation selector",
         [](Dispatch& t)
         {
             t.main->SHOW_PANEL(0, true, SelType::intonations, 0, 1);
             t.main->intonationSelector->eventQueue.add(W(EventCodes::close, 0, 0, 0, 0));
             return t.main->intonationSelector.get();
         },
         [](Dispatch& t) { EXPECT_TRUE(t.main->intonationSelector->eventQueue.isEmpty()); }},
        {"shift-pattern selector",
         [](Dispatch& t)
         {
             t.main->SHOW_PANEL(0, true, SelType::shiftPatterns, 0, 1);
             t.main->shiftSelector->eventQueue.add(W(EventCodes::close, 0, 0, 0, 0));
             return t.main->shiftSelector.get();
         },
         [](Dispatch& t) { EXPECT_TRUE(t.main->shiftSelector->eventQueue.isEmpty()); }},
        {"velocity-pattern selector",
         [](Dispatch& t)
         {
             t.main->SHOW_PANEL(0, true, SelType::velocityPatterns, 0, 1);
             t.main->velocitySelector->eventQueue.add(W(EventCodes::close, 0, 0, 0, 0));
             return t.main->velocitySelector.get();
         },
         [](Dispatch& t) { EXPECT_TRUE(t.main->velocitySelector->eventQueue.isEmpty()); }},
        {"setup selector",
         [](Dispatch& t)
         {
             t.main->DISPLAY_MultiSel(true);
             // Choosing setup 3 has to reach two places, the setup row of the parameter table and
             // the number on the selector's display.
             t.main->setupSelector->eventQueue.add(
                 W(EventCodes::selected, SelType::setups, SelType::setups, 0, 3));
             return t.main->setupSelector.get();
         },
         [](Dispatch& t)
         {
             EXPECT_EQ(t.value(ParamRows::setup), 3);
             EXPECT_EQ(t.main->setupSelector->lcd->number, 3);
         }},
        {"song selector",
         [](Dispatch& t)
         {
             t.main->SHOW_PANEL(0, true, SelType::songs, 0, 1);
             t.main->songSelector->eventQueue.add(W(EventCodes::close, 0, 0, 0, 0));
             return t.main->songSelector.get();
         },
         [](Dispatch& t) { EXPECT_TRUE(t.main->songSelector->eventQueue.isEmpty()); }},
        {"receive/transmit chooser",
         [](Dispatch& t)
         {
             t.main->show_RECEIVE_TRANSMIT(true, ProgBar::receive);
             t.main->transferDialog->eventCode = RecTrn::closeCode;
             return t.main->transferDialog.get();
         },
         [](Dispatch& t)
         {
             EXPECT_EQ(t.main->transferDialog, nullptr);
             EXPECT_FALSE(t.main->transferDialogShown);
         }},
        {"setup editor",
         [](Dispatch& t)
         {
             // Mode 2 is the one in which BarCode::multi shows the setup selector, and that
             // selector is expected back once the editor closes.
             t.main->Change_MODE(2, true);
             // The editor is named by its PanelId in the first argument, whereas the selectors
             // above pass 0 there and are picked by their group.
             t.main->SHOW_PANEL(PanelId::setupEditor, true, 0, 0, 1);
             t.main->setupEditor->events.add(W(EventCodes::close, 0, 0, 0, 0));
             return t.main->setupEditor.get();
         },
         [](Dispatch& t)
         {
             EXPECT_FALSE(t.main->setupEditorShown);
             EXPECT_TRUE(up(t.main->setupSelector.get()));
         }},
        {"layered program editor",
         [](Dispatch& t)
         {
             t.main->DISPLAY_ProgEdit(true, 2);
             t.main->programEditor->events.add(W(EventCodes::info, 0, 0, 2, 0));
             return t.main->programEditor.get();
         },
         [](Dispatch& t)
         {
             EXPECT_TRUE(t.main->vptPanelShown);
             EXPECT_EQ(t.main->vptPanel->channel, 2);
         }},
        {"organ program editor",
         [](Dispatch& t)
         {
             // The edit buffer is filled before the editor opens, and for this channel
             // DISPLAY_ProgEdit then brings up the organ editor. Channels 2 and 7, for which these
             // cases set no buffer, get the layered one.
             t.setEditBuffer(6, 600, 'x');
             t.main->DISPLAY_ProgEdit(true, 6);
             t.main->organEditor->events.add(W(EventCodes::close, 0, 0, 6, 0));
             return t.main->organEditor.get();
         },
         [](Dispatch& t)
         {
             EXPECT_FALSE(t.main->organEditorShown);
             EXPECT_TRUE(up(t.main->programSelector.get()));
         }},
        {"zone import dialog",
         [](Dispatch& t)
         {
             // The editor is opened first because the import dialog has to hand the screen back to
             // it. The dialog needs no code; its broadcast alone closes it.
             t.main->SHOW_PANEL(PanelId::setupEditor, true, 0, 0, 1);
             t.main->show_COPYSETUPZONE(true, 3, 0);
             return t.main->zoneImport.get();
         },
         [](Dispatch& t)
         {
             EXPECT_EQ(t.main->zoneImport, nullptr);
             EXPECT_TRUE(up(t.main->setupEditor.get()));
         }},
        {"layer import dialog",
         [](Dispatch& t)
         {
             t.main->DISPLAY_ProgEdit(true, 7);
             t.main->show_COPYPRGLAYER(true, 7, 2, 0);
             return t.main->layerImport.get();
         },
         [](Dispatch& t)
         {
             EXPECT_EQ(t.main->layerImport, nullptr);
             EXPECT_TRUE(up(t.main->programEditor.get()));
         }},
        {"write dialog",
         [](Dispatch& t)
         {
             t.main->DISPLAY_ProgSel(true);
             t.main->show_WRITE(true, WriteSnd::programMode, 0, 5, WriteSnd::storeAction);
             // Reports that slot 5 was written. The dialog must then go, and the program selector
             // opened beforehand must show the bank of the written program.
             t.main->writeDialog->events.add(W(EventCodes::written, 0, WriteSnd::programMode, 0, 5));
             return t.main->writeDialog.get();
         },
         [](Dispatch& t)
         {
             EXPECT_EQ(t.main->writeDialog, nullptr);
             // The USER bank listed, as after the program written was chosen in it.
             const auto& selector = *t.main->programSelector;
             EXPECT_TRUE(selector.bankButtons[iPrgSelClass::userIndex]->value);
             EXPECT_EQ(selector.sortMode, SelectorPanel::listBank);
             EXPECT_EQ(selector.sortValue, 1);
         }},
        {"Virtual Parameter Table panel",
         [](Dispatch& t)
         {
             t.main->show_VinfoP(true, 3);
             // This panel is hidden when it closes; the check therefore looks at the flag and at
             // visibility, not for a null pointer.
             t.main->vptPanel->events.add(W(EventCodes::close, 0, 0, 3, 0));
             return t.main->vptPanel.get();
         },
         [](Dispatch& t)
         {
             EXPECT_FALSE(t.main->vptPanelShown);
             EXPECT_FALSE(up(t.main->vptPanel.get()));
         }},
        {"library panel",
         [](Dispatch& t)
         {
             t.main->libraryWindow = std::make_unique<LIB_win>(&t.processor);
             t.main->libraryWindow->panel->commandCode = LibClass::closeCode;
             return t.main->libraryWindow->panel;
         },
         [](Dispatch& t) { EXPECT_EQ(t.main->libraryWindow, nullptr); }},
    };
    // Guards the lookup by index in the loop, where a table shorter than the cases would be read
    // past its end.
    ASSERT_EQ(std::size(cases), MainComp::SenderTable().size());
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const auto& c = cases[i];
        SCOPED_TRACE(c.row);
        EXPECT_STREQ(MainComp::SenderTable()[i].name, c.row);
        // Each row starts from freshly built screens, so panels opened by an earlier row cannot
        // satisfy or spoil its check. This has to come before arrange, which takes its pointers
        // from main.
        Build(true);
        auto* sender = c.arrange(*this);
        // Called directly, so the result does not depend on message delivery. Several handlers
        // destroy their sender, so the pointer must not be used after this line.
        main->changeListenerCallback(sender);
        c.check(*this);
        // Takes back the address of the local window, so main does not keep it beyond the row or
        // the test.
        main->window = nullptr;
        // Runs the work that the handlers posted, such as delayed deletions, before the next row
        // rebuilds the screens.
        settle();
    }
}

// A sender whose shown flag is clear is not tested: its broadcast is ignored.
TEST_F(Dispatch, SendersWhoseFlagIsClearAreNotHeard)
{
    // The keyboard panel is closed: neither it nor its wheels are heard.
    main->DISPLAY_Kontrols(true);
    // If the wheel were heard, its 50 would show up in a miniature; the values expected below are
    // 0 for modulation and 64 for pitch.
    main->keyboard->modWheel->value = 50.0f;
    main->changeListenerCallback(main->keyboard->modWheel.get());
    main->changeListenerCallback(main->keyboard->pitchWheel.get());
    main->keyboard->messageCode = BarCode::drawerRelease;
    // A release that is handled moves the panel to KeyboardOpenY(), whether it closes or stays
    // open, so a top still at 100 shows that nothing ran.
    main->keyboard->setTopLeftPosition(16, 100);
    main->changeListenerCallback(main->keyboard.get());
    EXPECT_EQ(main->controllers->miniatures[0]->values[KontrolClass::modIndex], 0);
    EXPECT_EQ(main->controllers->miniatures[0]->values[KontrolClass::pitchIndex], 64);
    EXPECT_EQ(main->keyboard->getY(), 100);

    // A hidden mixer's word leaves the keyboard's channel alone.
    state.midiChannel = 1;
    // Handled, this word would set channel 10, the index 9 plus one. It must also remain queued,
    // because an ignored sender's queue is not emptied.
    main->mixer->events.add(W(EventCodes::slotClicked, 0, SelType::programs, 9, 0));
    main->changeListenerCallback(main->mixer.get());
    EXPECT_EQ(state.midiChannel, 1);
    EXPECT_EQ(main->mixer->events.size(), 1);

    // A chooser that has not asked to close stays.
    main->show_RECEIVE_TRANSMIT(true, ProgBar::receive);
    main->changeListenerCallback(main->transferDialog.get());
    EXPECT_NE(main->transferDialog, nullptr);
    // An unknown broadcaster changes nothing.
    juce::ChangeBroadcaster stranger;
    main->changeListenerCallback(&stranger);
    EXPECT_TRUE(main->transferDialogShown);
    settle();
}

TEST_F(Dispatch, BarCodesOpenTheirPanelsMenusAndDialogs)
{
    int menus = 0;
    // Answers each menu in place of showing it, so the test does not wait for a user. Returning 0
    // is JUCE's result for a menu dismissed without a choice.
    MenuRunner::SetAnswererForTests(
        [&menus](const juce::PopupMenu&)
        {
            ++menus;
            return 0;
        });
    struct Case
    {
        int code;
        std::function<void(Dispatch&)> check;
    };
    const Case cases[] = {
        {BarCode::fileMenu, [&menus](Dispatch&) { EXPECT_EQ(menus, 1); }},
        {BarCode::arrangementMenu, [&menus](Dispatch&) { EXPECT_EQ(menus, 1); }},
        {BarCode::midi, [](Dispatch& t) { EXPECT_TRUE(t.main->midiSetupShown); }},
        {BarCode::program,
         [](Dispatch& t)
         {
             EXPECT_EQ(t.main->screenMode, 1);
             EXPECT_TRUE(up(t.main->programSelector.get()));
         }},
        {BarCode::multi,
         [](Dispatch& t)
         {
             EXPECT_EQ(t.main->screenMode, 2);
             EXPECT_TRUE(up(t.main->setupSelector.get()));
         }},
        {BarCode::hostSlot,
         [](Dispatch& t)
         {
             // A failed ASSERT leaves only this lambda, so the loop still reaches the code that
             // closes the dialog.
             ASSERT_NE(t.main->hostDialog, nullptr);
             EXPECT_EQ(t.main->hostDialog->slot, 9);
             EXPECT_TRUE(t.state.hostUpdatePending);
         }},
        {BarCode::mixer, [](Dispatch& t) { EXPECT_TRUE(up(t.main->mixer.get())); }},
        {BarCode::controls, [](Dispatch& t) { EXPECT_TRUE(up(t.main->controllers.get())); }},
        {BarCode::about, [](Dispatch& t) { EXPECT_TRUE(t.main->aboutShown); }},
        {BarCode::keys, [](Dispatch& t) { EXPECT_TRUE(t.state.pianoRaised); }},
        // Hides all and opens the Insert FX chain selector of channel 1.
        {BarCode::writeDialog,
         [](Dispatch& t)
         {
             ASSERT_NE(t.main->fxChainSelector, nullptr);
             EXPECT_TRUE(up(t.main->fxChainSelector.get()));
             EXPECT_EQ(t.main->fxChainSelector->slot, SelType::insertChain);
             EXPECT_EQ(t.main->fxChainSelector->channel, 0);
         }},
        {999, [](Dispatch& t) { EXPECT_EQ(t.panelsOnScreen(), 0); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        Build(true);
        // Reset after the build and just before the action, so the count of 1 covers the menus of
        // this case alone.
        menus = 0;
        // The dialog takes its slot from here, which is why the hostSlot case expects 9.
        state.hostProgram = 9;
        main->Action_AppBar(c.code);
        c.check(*this);
        // The hostSlot case leaves its dialog open with hostUpdatePending set, so the dialog is
        // answered here before the next case is built.
        if (main->hostDialog != nullptr) main->showUPHOST_Act(-1);
        settle();
    }
    // The answerer holds a reference to the local menus counter and has to be removed before the
    // test returns.
    MenuRunner::SetAnswererForTests({});
}

TEST_F(Dispatch, TheFooterPullsTheKeyboardUpLikeADrawer)
{
    const int footerY = main->appFoot->getY();
    main->Action_Footer(BarCode::drawerPress);
    EXPECT_TRUE(main->keyboard->isVisible());
    EXPECT_EQ(main->keyboard->getBounds(), juce::Rectangle<int>(16, footerY, 992, 460));
    // During the press and the drag the panel is visible but does not yet count as raised; the
    // release decides that.
    EXPECT_FALSE(state.pianoRaised);

    main->appFoot->dragY = -100;
    main->Action_Footer(BarCode::drawerDrag);
    // The panel's top runs 20 pixels above the dragged distance: -100 - 20 = -120 from the
    // footer's top.
    EXPECT_EQ(main->keyboard->getY(), footerY - 120);

    struct Case
    {
        int dragY;
        bool open;
    };
    // Released 171 pixels above the footer's top edge or higher it stays.
    for (const auto c : {Case{-171, true}, Case{-170, false}, Case{-400, true}, Case{5, false}})
    {
        SCOPED_TRACE(c.dragY);
        // Needed because the footer is ignored while the keyboard is open. Without it, the case of
        // -170 would follow the open one of -171 and its release would do nothing.
        state.pianoRaised = false;
        main->appFoot->dragY = c.dragY;
        main->Action_Footer(BarCode::drawerRelease);
        EXPECT_EQ(state.pianoRaised, c.open);
        EXPECT_EQ(main->keyboard->isVisible(), c.open);
        // The resting place is the same for both outcomes: a closed panel is hidden at the
        // position it has when open.
        EXPECT_EQ(main->keyboard->getBounds(), juce::Rectangle<int>(16, main->KeyboardOpenY(), 992, 460));
    }

    // While the keyboard is open the footer is ignored.
    main->show_PIANO(true);
    // If the press were handled, the panel would jump to the footer's top as it did at the start
    // of this test.
    main->Action_Footer(BarCode::drawerPress);
    EXPECT_EQ(main->keyboard->getY(), main->KeyboardOpenY());
}

TEST_F(Dispatch, TheKeyboardDroppedLowCloses)
{
    // 449 and 450 sit on either side of the limit: a top edge of 450 or more closes the panel. At
    // 200 it stays open and goes back to its open position.
    for (const auto& [y, open] : {std::pair{449, true}, std::pair{450, false}, std::pair{200, true}})
    {
        SCOPED_TRACE(y);
        // Shown again for each case, since the one at 450 closes the panel and a closed keyboard
        // is not heard. The position is set afterwards, because a shown panel sits at its open
        // position.
        main->show_PIANO(true);
        main->keyboard->setTopLeftPosition(16, y);
        main->keyboard->messageCode = BarCode::drawerRelease;
        main->changeListenerCallback(main->keyboard.get());
        EXPECT_EQ(state.pianoRaised, open);
        EXPECT_EQ(main->keyboard->isVisible(), open);
        EXPECT_EQ(main->keyboard->getBounds(), juce::Rectangle<int>(16, main->KeyboardOpenY(), 992, 460));
    }
    // Its press brings it to the footer, its drag follows the footer's.
    main->show_PIANO(true);
    main->Action_PianoWin(BarCode::drawerPress);
    EXPECT_EQ(main->keyboard->getY(), main->appFoot->getY());
    EXPECT_TRUE(main->keyboard->isAlwaysOnTop());
    // The keyboard's own drag also reads the distance from the footer, with the same 20 pixels
    // added: -50 - 20 = -70.
    main->appFoot->dragY = -50;
    main->Action_PianoWin(BarCode::drawerDrag);
    EXPECT_EQ(main->keyboard->getY(), main->appFoot->getY() - 70);
}

TEST_F(Dispatch, MixerWordsSetTheChannelAndOpenTheProgramSelectorOfASlot)
{
    // Set once, ahead of the loop: the table has to keep this value through Build(true), since the
    // first case looks for 321 after its rebuild.
    state.autoParam.SetValue(APT::ChannelRow(4, ParamRows::program), 321);
    struct Case
    {
        EventWord word;
        std::function<void(Dispatch&)> check;
    };
    const Case cases[] = {
        // A program slot of channel 5: the program selector of channel index 4
        // at its current program.
        {W(EventCodes::slotClicked, 0, SelType::programs, 4, 0),
         [](Dispatch& t)
         {
             ASSERT_TRUE(up(t.main->programSelector.get()));
             EXPECT_EQ(t.main->programSelector->channel, 4);
             // The word's item is 0, so the 321 can only have come from the channel's current
             // program in the state.
             EXPECT_EQ(t.main->programSelector->grid->selectedItem, 321);
             EXPECT_EQ(t.main->programSelector->grid->listType, SelType::programs);
             EXPECT_EQ(t.main->programSelector->grid->listChannel, 4);
             EXPECT_EQ(t.main->programSelector->sortMode, SelectorPanel::listAll);
         }},
        // An FX-chain slot has applied its chain itself: nothing opens.
        {W(EventCodes::slotClicked, 0, SelType::aux1Chain, 4, 0),
         [](Dispatch& t)
         {
             EXPECT_EQ(t.main->fxChainSelector, nullptr);
             EXPECT_TRUE(up(t.main->mixer.get()));
         }},
        // Any other word of a strip only sets the channel.
        {W(7, 10, 15, 4, 64), [](Dispatch& t) { EXPECT_TRUE(up(t.main->mixer.get())); }},
        // Another group opens by it, at item 1.
        {W(EventCodes::slotClicked, 0, SelType::setups, 4, 0),
         [](Dispatch& t)
         {
             ASSERT_TRUE(up(t.main->setupSelector.get()));
             EXPECT_EQ(t.main->setupSelector->grid->selectedItem, 1);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(EventGroup(c.word));
        Build(true);
        // The mixer must be on screen, because words from a hidden one are ignored.
        main->DISPLAY_Mixer(true);
        // Starts at a channel other than the expected one, so the 5 checked below proves that the
        // word of this case set it.
        state.midiChannel = 1;
        // This goes through the real listener path, not a direct callback. The message is
        // delivered during settle(), so the checks come after it.
        post(*main->mixer, c.word);
        settle();
        EXPECT_EQ(state.midiChannel, 5);
        c.check(*this);
    }
}

TEST_F(Dispatch, TheLibraryPanelsCloseDeletesItsWindowAfterItsBroadcast)
{
    main->libraryWindow = std::make_unique<LIB_win>(&processor);
    // The test builds the window itself and therefore also registers main, so that the broadcasts
    // below reach its callback.
    main->libraryWindow->panel->addChangeListener(main.get());
    // Turns null when the component is destroyed, which lets the test tell a window that main has
    // let go of from one that is really deleted.
    juce::Component::SafePointer<juce::Component> window(main->libraryWindow.get());

    // Other codes keep it.
    main->libraryWindow->panel->commandCode = 1;
    main->libraryWindow->panel->sendChangeMessage();
    // The posted message has to be delivered before the code changes below, or its handler would
    // already read closeCode.
    settle();
    ASSERT_NE(main->libraryWindow, nullptr);

    main->libraryWindow->panel->commandCode = LibClass::closeCode;
    // The callback runs inside this call, with the panel still in the middle of its broadcast.
    // Destroying the window there would destroy the broadcaster under its own feet, so main gives
    // up its pointer at once and the deletion waits for the message loop.
    main->libraryWindow->panel->sendSynchronousChangeMessage();
    EXPECT_EQ(main->libraryWindow, nullptr);
    // Still alive although main no longer holds it; only the settle() that follows carries out the
    // deletion.
    EXPECT_NE(window.getComponent(), nullptr);
    settle();
    EXPECT_EQ(window.getComponent(), nullptr);
}

/*
 * Builds the main component's pop-up menus, opens the choosers that save and load an arrangement,
 * and runs the dialog that renames and updates a host program slot. Menus go through MenuRunner
 * and choosers through FileMan, so a choice is acted on in the callback and not where the menu was
 * opened. The plug-in state is read and changed inside functions handed to state.road. The slot
 * dialog works in two calls: show_UPDATEHOST opens it and showUPHOST_Act stores the result and
 * takes it down.
 */
#include "app/MainComp.h"

#include "base/MenuRunner.h"
#include "base/PanelId.h"

namespace
{
// The file menu's items.
constexpr int loadArrangementItem = 1;
constexpr int saveArrangementItem = 2;
constexpr int aboutItem = 3;
// The arrangement pop-up's items.
constexpr int saveCurrentItem = 11;
constexpr int loadItem = 21;
// The dialog ids of a single arrangement.
constexpr int loadArrangementDialog = 8;
constexpr int saveArrangementDialog = 108;

// The head of a chosen arrangement file, as much as an arrangement block
// holds: a file of any size is read no further, and a short one only as far
// as it goes.
juce::MemoryBlock ReadArrangementHead(const juce::File& file)
{
    juce::MemoryBlock head;
    juce::FileInputStream in(file);
    if (!in.openedOk()) return head;
    // The cap is taken in 64 bits before the length is narrowed, so the length of a huge file
    // never reaches the casts to size_t and int.
    const auto size =
        static_cast<size_t>(juce::jmin<juce::int64>(in.getTotalLength(), PlugBank::settingsBlockSize));
    head.setSize(size);
    const int read = in.read(head.getData(), static_cast<int>(size));
    // A read may deliver fewer bytes than asked for, or a negative number on failure. The block
    // shrinks to what really arrived, so no unset bytes follow it; a failed read gives an empty
    // block, as an unopened file does.
    head.setSize(static_cast<size_t>(juce::jmax(0, read)));
    return head;
}
} // namespace

void MainComp::showFileMenu()
{
    const auto slotName = state.road.Read([&] { return state.plugBank.Get_Program_Name(state.hostProgram); });
    juce::PopupMenu menu;
    menu.addItem(loadArrangementItem, "Load Arrangement");
    menu.addItem(saveArrangementItem, "Save " + slotName);
    menu.addSeparator();
    menu.addItem(aboutItem, "About");
    MenuRunner::Show(
        std::move(menu), ParDes::setLAF(), *this,
        [this](int item)
        {
            // Loading and saving from here are not offered yet: only About acts.
            if (item == aboutItem) SHOW_PANEL(PanelId::about, !aboutShown, 0, 0, 0);
        },
        appBar->buttons[AppBar::programIndex]);
}

void MainComp::showHelpMenu()
{
    SHOW_PANEL(PanelId::about, !aboutShown, 0, 0, 0);
}

void MainComp::PopAppBarMenu()
{
    juce::PopupMenu menu;
    menu.addItem(saveCurrentItem, "Save Current Arragement");
    menu.addItem(loadItem, "Load Arragement");
    MenuRunner::Show(std::move(menu), ParDes::setLAF(), *this,
                     [this](int item)
                     {
                         if (item == saveCurrentItem) SaveArrangementAs();
                         if (item == loadItem) LoadArrangementFrom();
                     });
}

void MainComp::SaveArrangementAs()
{
    fileMan.ShowMeOpen(FileMan::saveDialog, saveArrangementDialog, "Untitled", *this,
                       [this](std::optional<juce::File> file)
                       {
                           if (!file) return;
                           juce::MemoryBlock block;
                           // The state is taken once a file is chosen, so changes made before the
                           // chooser reports back are saved too.
                           processor->getCurrentProgramStateInformation(block);
                           MidiCntrState::SaveFiles(block, *file);
                       });
}

void MainComp::LoadArrangementFrom()
{
    fileMan.ShowMeOpen(FileMan::openDialog, loadArrangementDialog, "", *this,
                       [this](std::optional<juce::File> file)
                       {
                           if (!file || !file->existsAsFile()) return;
                           const auto head = ReadArrangementHead(*file);
                           processor->setCurrentProgramStateInformation(head.getData(),
                                                                        static_cast<int>(head.getSize()));
                       });
}

// JUCE keeps item id 0 for "nothing chosen", so ids are the value plus one and the callback takes
// the one off again: velocity 10 has id 11, and 127 has id 128.
void MainComp::PianoVelMenu(std::function<void(int)> picked)
{
    juce::PopupMenu menu;
    for (int velocity = 10; velocity <= 110; velocity += 10)
        menu.addItem(velocity + 1, juce::String(velocity));
    menu.addItem(128, "127");
    MenuRunner::Show(std::move(menu), ParDes::setLAF(), *this,
                     [picked = std::move(picked)](int id) { picked(id - 1); });
}

void MainComp::KeyListMenu(std::function<void(int)> picked)
{
    juce::PopupMenu menu;
    // Key 0 gets id 1 and key 127 gets id 128, shifted for the same reason as the velocities.
    for (int key = 0; key < 128; ++key) menu.addItem(key + 1, ParDes::KeyListCol(key));
    MenuRunner::Show(std::move(menu), ParDes::setLAF(), *this,
                     [picked = std::move(picked)](int id) { picked(id - 1); });
}

// ---- host program-slot dialog -------------------------------------------------

void MainComp::show_UPDATEHOST(bool show, int slot)
{
    // With show false only the pending flag is cleared; the dialog itself is closed by
    // showUPHOST_Act.
    state.road.Change([&] { state.hostUpdatePending = show; });
    if (!show) return;
    Retire(hostDialog);
    hostDialog =
        std::make_unique<UpdHostCont>(slot, state.plugBank.Get_Program_Name(slot), getWidth(), getHeight());
    addAndMakeVisible(*hostDialog);
    hostDialog->setAlwaysOnTop(false);
    hostDialog->setAlwaysOnTop(true);
    hostDialog->okButton.addChangeListener(this);
    hostDialog->cancelButton.addChangeListener(this);
    // False leaves the keyboard focus alone here, as the name field takes it next. JUCE gives
    // focus only to a component that is showing, hence the test.
    hostDialog->enterModalState(false);
    if (hostDialog->nameEditor.isShowing()) hostDialog->nameEditor.grabKeyboardFocus();
}

void MainComp::showUPHOST_Act(int slot)
{
    if (hostDialog == nullptr) return;
    state.road.Change(
        [&]
        {
            // A negative slot stores nothing and only closes the dialog. Otherwise the current
            // parameter values are packed under the typed name, and the pending flag falls in the
            // same Change.
            if (slot >= 0)
            {
                juce::MemoryBlock block;
                state.plugBank.Pack_Patch(block, state.autoParam.Values(), hostDialog->nameEditor.getText(),
                                          slot);
                state.plugBank.Set_Program_MB(slot, block);
            }
            state.hostUpdatePending = false;
        });
    hostDialog->okButton.removeChangeListener(this);
    hostDialog->cancelButton.removeChangeListener(this);
    hostDialog->exitModalState(0);
    Retire(hostDialog);
}

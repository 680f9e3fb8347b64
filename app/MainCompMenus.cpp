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
    const auto size =
        static_cast<size_t>(juce::jmin<juce::int64>(in.getTotalLength(), PlugBank::settingsBlockSize));
    head.setSize(size);
    const int read = in.read(head.getData(), static_cast<int>(size));
    head.setSize(static_cast<size_t>(juce::jmax(0, read)));
    return head;
}
} // namespace

void MainComp::showFileMenu()
{
    juce::String slotName;
    {
        const juce::ScopedLock sl(state.stateLock);
        slotName = state.plugBank.Get_Program_Name(state.hostProgram);
    }
    juce::PopupMenu menu;
    menu.addItem(loadArrangementItem, "Load Arrangement");
    menu.addItem(saveArrangementItem, "Save " + slotName);
    menu.addSeparator();
    menu.addItem(aboutItem, "About");
    const auto look = ParDes::setLAF();
    switch (MenuRunner::Show(menu, look.get(), appBar->buttons[AppBar::programIndex]))
    {
    // Loading and saving from here are not offered yet: only About acts.
    case aboutItem:
        SHOW_PANEL(PanelId::about, !aboutShown, 0, 0, 0);
        break;
    default:
        break;
    }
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
    const auto look = ParDes::setLAF();
    switch (MenuRunner::Show(menu, look.get()))
    {
    case saveCurrentItem:
        if (fileMan.ShowMeOpen(FileMan::saveDialog, saveArrangementDialog, "Untitled"))
        {
            juce::MemoryBlock block;
            processor->getCurrentProgramStateInformation(block);
            MidiCntrState::SaveFiles(block, fileMan.chosenFile);
        }
        break;
    case loadItem:
        if (fileMan.ShowMeOpen(FileMan::openDialog, loadArrangementDialog, "") &&
            fileMan.chosenFile.existsAsFile())
        {
            const auto head = ReadArrangementHead(fileMan.chosenFile);
            processor->setCurrentProgramStateInformation(head.getData(), static_cast<int>(head.getSize()));
        }
        break;
    default:
        break;
    }
}

int MainComp::PianoVelMenu()
{
    juce::PopupMenu menu;
    for (int velocity = 10; velocity <= 110; velocity += 10)
        menu.addItem(velocity + 1, juce::String(velocity));
    menu.addItem(128, "127");
    const auto look = ParDes::setLAF();
    return MenuRunner::Show(menu, look.get()) - 1;
}

int MainComp::KeyListMenu()
{
    juce::PopupMenu menu;
    for (int key = 0; key < 128; ++key) menu.addItem(key + 1, ParDes::KeyListCol(key));
    const auto look = ParDes::setLAF();
    return MenuRunner::Show(menu, look.get()) - 1;
}

// ---- host program-slot dialog -------------------------------------------------

void MainComp::show_UPDATEHOST(bool show, int slot)
{
    {
        const juce::ScopedLock sl(state.stateLock);
        state.hostUpdatePending = show;
    }
    if (!show) return;
    Retire(hostDialog);
    hostDialog =
        std::make_unique<UpdHostCont>(slot, state.plugBank.Get_Program_Name(slot), getWidth(), getHeight());
    addAndMakeVisible(*hostDialog);
    hostDialog->setAlwaysOnTop(false);
    hostDialog->setAlwaysOnTop(true);
    hostDialog->okButton.addChangeListener(this);
    hostDialog->cancelButton.addChangeListener(this);
    hostDialog->enterModalState(false);
    if (hostDialog->nameEditor.isShowing()) hostDialog->nameEditor.grabKeyboardFocus();
}

void MainComp::showUPHOST_Act(int slot)
{
    if (hostDialog == nullptr) return;
    {
        const juce::ScopedLock sl(state.stateLock);
        if (slot >= 0)
        {
            juce::MemoryBlock block;
            state.plugBank.Pack_Patch(block, state.autoParam.Values(), hostDialog->nameEditor.getText(),
                                      slot);
            state.plugBank.Set_Program_MB(slot, block);
        }
        state.hostUpdatePending = false;
    }
    hostDialog->okButton.removeChangeListener(this);
    hostDialog->cancelButton.removeChangeListener(this);
    hostDialog->exitModalState(0);
    Retire(hostDialog);
}

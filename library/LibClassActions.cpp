/*
 * Carries out the buttons' actions, splitting those that need an answer in two. A Function_ method
 * opens the shared box with a question code and returns at once; the answer comes back to Answer,
 * which reads the code from pendingCode and runs the matching Action_ method. The user may take
 * any time in between, so renaming and deleting look up the selection again instead of keeping an
 * item pointer. File dialogs work likewise, through callbacks that finish the job.
 */
#include "LibClass.h"

namespace
{
// The questions, by the button that asks them; a failed DONE tells with the
// code of DONE.
constexpr int renameQuestion = LibClass::ButtonId(LibClass::renameButton);
constexpr int deleteQuestion = LibClass::ButtonId(LibClass::deleteButton);
// Codes are button ids, here 1205, so they stay clear of the leaving codes 1113 to 1115 that
// Answer handles in the same switch.
constexpr int clearQuestion = LibClass::ButtonId(LibClass::clearAllButton);
constexpr int addQuestion = LibClass::ButtonId(LibClass::addCurrentButton);
constexpr int loadQuestion = LibClass::ButtonId(LibClass::loadButton);
// No case in Answer matches this code, so either button only closes the notice.
constexpr int notSavedNotice = LibClass::ButtonId(LibClass::doneButton);
} // namespace

void LibClass::Function_Rename()
{
    if (const auto* item = SelectedObj())
    {
        const auto name = item->NAME();
        getTextInput("Rename " + name + ":", name, "CANCEL", "OK", renameQuestion);
    }
}

void LibClass::Function_Delete()
{
    if (const auto* item = SelectedObj())
        getMessBox("Delete " + item->NAME() + " ?", "CANCEL", "OK", false, deleteQuestion);
    Keep_Status();
}

void LibClass::Function_New()
{
    // With no items there is nothing to save, so no question is asked.
    if (fileList->items.isEmpty())
        fileList->Populate();
    else
        getMessBox("Save changes?", "CANCEL", "YES", true, clearQuestion);
    Keep_Status();
}

void LibClass::Function_Apply()
{
    if (const auto* item = SelectedObj())
    {
        const auto payload = item->get_DATA();
        processor->setCurrentProgramStateInformation(payload.getData(), static_cast<int>(payload.getSize()));
    }
    Keep_Status();
}

void LibClass::Function_AddCurrent()
{
    getTextInput("Name:", "Untitled", "CANCEL", "OK", addQuestion);
}

void LibClass::Function_LoadAs()
{
    // The list a load replaces is kept only if a file other than the library
    // file holds it as it is: DONE would write the loaded one over it.
    if (fileList->rows == 0 || (!fileList->modified && fileList->inOtherFile))
        LoadChosenFile();
    else
        getMessBox("Save changes?", "CANCEL", "YES", true, loadQuestion);
    Keep_Status();
}

void LibClass::LoadChosenFile()
{
    fileList->LoadFileAs(false, *this, [this](bool) { Keep_Status(); });
}

bool LibClass::HoldsUnsaved() const
{
    return !fileList->items.isEmpty() && fileList->modified;
}

bool LibClass::AskBeforeLeaving(int code)
{
    if (!HoldsUnsaved()) return false;
    // A dialog is open over the panel, so no question is put: for closeCode or reopenCode the true
    // result keeps the library, while quitCode gets false and the caller goes on.
    if (isCurrentlyBlockedByAnotherModalComponent()) return code != quitCode;
    // The question's code is the road it leaves by.
    getMessBox("Save changes?", "CANCEL", "YES", true, code);
    return true;
}

void LibClass::Action_Ok()
{
    // A list that could not be written stays on screen with its changes.
    if (!fileList->Save_sFile(libraryFile))
    {
        TellNotSaved();
        return;
    }
    commandCode = closeCode;
    sendChangeMessage();
    Keep_Status();
}

void LibClass::Action_AddCurrent(const juce::String& name)
{
    juce::MemoryBlock block;
    processor->getCurrentProgramStateInformation(block);
    fileList->addItem(name.isEmpty() ? juce::String("Untitled") : name, block);
    Keep_Status();
}

void LibClass::Action_Rename()
{
    // HideBox has already run, but it only hides and moves the box, so the typed text is still
    // there. Empty text leaves the name as it was.
    const auto text = inputBox != nullptr ? inputBox->textField.getText() : juce::String();
    auto* item = SelectedObj();
    if (item != nullptr && text.isNotEmpty())
    {
        item->Rename(text);
        fileList->repaint();
        fileList->modified = true;
    }
    Keep_Status();
}

void LibClass::Action_Delete()
{
    if (ItemSelected()) fileList->removeItem();
    Keep_Status();
}

void LibClass::Action_New(bool saveFirst)
{
    if (saveFirst)
    {
        // The clearing is postponed to the callback, which calls this method again with false.
        fileList->SaveFileAs(*this,
                             [this](bool saved)
                             {
                                 Keep_Status();
                                 TellNotSaved();
                                 // Unsaved items are never dropped: a cancelled or failed save keeps them.
                                 if (saved) Action_New(false);
                             });
        return;
    }
    fileList->modified = true;
    fileList->items.clear();
    fileList->Populate();
    Keep_Status();
}

TextInputCont& LibClass::ShowBox()
{
    if (inputBox == nullptr)
    {
        inputBox = std::make_unique<TextInputCont>();
        addChildComponent(*inputBox);
        // Done once, at creation; the box is reused, and its listeners with it.
        for (auto* b : {&inputBox->okButton, &inputBox->noButton, &inputBox->cancelButton})
            b->addChangeListener(this);
    }
    // Needed at each showing, since HideBox shrinks the box and moves it off the panel.
    inputBox->setBounds(getLocalBounds());
    inputBox->setVisible(true);
    inputBox->toFront(false);
    return *inputBox;
}

void LibClass::HideBox()
{
    if (inputBox == nullptr) return;
    inputBox->setVisible(false);
    inputBox->setBounds(-100, -100, 50, 50);
    // Gives Return and Escape back to keyPressed; JUCE expects a component to be on show when it
    // takes the focus.
    if (isShowing()) grabKeyboardFocus();
}

void LibClass::getTextInput(const juce::String& prompt, const juce::String& text,
                            const juce::String& cancelCaption, const juce::String& okCaption, int code)
{
    auto& box = ShowBox();
    // Messages and text questions share one box, so each request sets the field's visibility anew.
    box.textField.setVisible(true);
    box.showTextInp(prompt, text, cancelCaption, okCaption, true, false, code);
}

void LibClass::TellNotSaved()
{
    if (fileList->saveError.isNotEmpty())
        getMessBox(fileList->saveError, "CANCEL", "OK", false, notSavedNotice);
}

void LibClass::getMessBox(const juce::String& message, const juce::String& cancelCaption,
                          const juce::String& okCaption, bool offerNo, int code)
{
    auto& box = ShowBox();
    box.textField.setVisible(false);
    box.showTextInp(message, {}, cancelCaption, okCaption, true, offerNo, code);
}

void LibClass::Answer(juce::ChangeBroadcaster* source)
{
    const bool yes = source == &inputBox->okButton;
    const bool no = source == &inputBox->noButton;
    const int code = inputBox->pendingCode;
    if (code == addQuestion && yes) Action_AddCurrent(inputBox->textField.getText());
    // Hidden before the switch runs, because an action there may open the box again: a failed save
    // on leaving calls TellNotSaved, and hiding afterwards would remove that notice.
    HideBox();
    // CANCEL ends here, so nothing changes and commandCode keeps its value.
    if (!yes && !no) return;

    switch (code)
    {
    case renameQuestion:
        if (yes) Action_Rename();
        break;
    case deleteQuestion:
        if (yes) Action_Delete();
        break;
    case clearQuestion:
        // YES saves first and clears on success; NO clears at once.
        Action_New(yes);
        break;
    case loadQuestion:
        if (no)
            LoadChosenFile();
        else
            fileList->SaveFileAs(*this,
                                 [this](bool saved)
                                 {
                                     // Unsaved items are never dropped: a cancelled or failed save keeps
                                     // them.
                                     if (saved)
                                         LoadChosenFile();
                                     else
                                         TellNotSaved();
                                     Keep_Status();
                                 });
        Keep_Status();
        break;
    case closeCode:
    case reopenCode:
    case quitCode:
        // A list that could not be written stays, and the library with it.
        if (yes && !fileList->Save_sFile(libraryFile))
        {
            TellNotSaved();
            break;
        }
        // The question's code doubles as the command, so NO to a quit question broadcasts with
        // 1114.
        commandCode = code;
        sendChangeMessage();
        break;
    default:
        break;
    }
}

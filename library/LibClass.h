#pragma once

#include "LibBut.h"
#include "LibPreview.h"
#include "TextInputCont.h"
#include "ZivFile.h"
#include "app/PlugQSAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The arrangement library: the list of the library file's items, a preview
// of the selected one and the buttons that add the current arrangement,
// rename, delete, apply, clear, load and save. Names and confirmations are
// asked in a box laid over the whole panel, files in a file dialog inside
// it; each answers through a callback, which never runs once the panel is
// gone. DONE writes the list to the
// library file and CANCEL leaves it; both ask the listener to close the
// window by broadcasting with commandCode closeCode.
class LibClass : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    // The buttons, in their order in `buttons`; each one's id is 1201 + its
    // index. SAVE-, LOAD- and EXCHANGE are never shown.
    enum Button
    {
        doneButton,
        cancelButton,
        renameButton,
        deleteButton,
        clearAllButton,
        applyButton,
        addCurrentButton,
        saveHiddenButton,
        saveButton,
        loadHiddenButton,
        loadButton,
        exchangeButton,
        buttonCount
    };
    static constexpr int firstButtonId = 1201;
    static constexpr int ButtonId(Button b) { return firstButtonId + b; }

    static constexpr int closeCode = 1113;
    static constexpr int quitCode = 1114;
    // The library window replaced by a new one on the library file.
    static constexpr int reopenCode = 1115;

    LibClass(PlugQSAudioProcessor* processor, const juce::File& libraryFile);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    // Return and Escape answer the question on show, else as DONE and CANCEL
    // (Escape after the save question while the list holds items kept in no
    // file); while a file dialog is open they are its own.
    bool keyPressed(const juce::KeyPress& key) override;

    // Shows the buttons that apply to the list as it is and hides the preview.
    void Keep_Status();
    // Shows the selected item's name and the program of each channel.
    void Function_Preview();

    void Function_Rename();
    void Function_Delete();
    void Function_New();
    void Function_Apply();
    void Function_AddCurrent();
    // LOAD: the load dialog, after the save question when the list holds
    // items no other file keeps.
    void Function_LoadAs();
    // A road out of the library (code closeCode, reopenCode or quitCode):
    // while the list holds items kept in no file, asks "Save changes?" and
    // gives true. YES writes the list to the library file as DONE does, and
    // that or NO broadcasts with commandCode code; CANCEL and Escape stay, as
    // does a save that failed, which tells why. While a file dialog is open
    // in the panel nothing is asked: the library stays under it, but for the
    // quit, which goes on.
    bool AskBeforeLeaving(int code);
    // Whether the list holds items kept in no file: added, renamed or
    // deleted since the last DONE, SAVE or LOAD.
    bool HoldsUnsaved() const;
    void Action_Ok();
    void Action_AddCurrent(const juce::String& name);
    void Action_Rename();
    void Action_Delete();
    // Clears the list; with saveFirst only once the list was saved through
    // the save dialog.
    void Action_New(bool saveFirst);

    void getTextInput(const juce::String& prompt, const juce::String& text, const juce::String& cancelCaption,
                      const juce::String& okCaption, int code);
    // The box that tells why the list's last save wrote nothing, if it did.
    void TellNotSaved();
    void getMessBox(const juce::String& message, const juce::String& cancelCaption,
                    const juce::String& okCaption, bool offerNo, int code);

    bool ItemSelected() const;

    PlugQSAudioProcessor* const processor;
    std::unique_ptr<ZivFile> fileList;
    int commandCode = 0;
    std::unique_ptr<LibPreview> preview;
    const juce::File libraryFile;
    std::unique_ptr<TextInputCont> inputBox;
    juce::OwnedArray<LibBut> buttons;

private:
    void Press(int index);
    // The load dialog; the list shows the chosen file's items once it answers.
    void LoadChosenFile();
    void Answer(juce::ChangeBroadcaster* source);
    // Puts the question box over the panel, made on first use.
    TextInputCont& ShowBox();
    void HideBox();
    LibObj* SelectedObj() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LibClass)
};

#pragma once

#include "app/ReplaceQuestion.h"
#include "base/AppFiles.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>

// The open and save dialogs of the application. The paths of the
// application folder and the whole-file writer are AppFiles'; a FileMan
// object remembers its last dialog (title, patterns and the chosen file) and
// keeps the dialog it has open.
class FileMan : public AppFiles
{
public:
    static constexpr int openDialog = 98;
    static constexpr int saveDialog = 99;
    // The dialog ids of the arrangement library's files.
    static constexpr int loadLibraryDialog = 9;
    static constexpr int saveLibraryDialog = 109;

    FileMan();
    ~FileMan();

    // What one file dialog shows. The real dialog is JUCE's file chooser;
    // tests install an answerer that sees the request and returns the file
    // the user would choose, or nothing for a cancelled dialog, which reaches
    // the caller as the real dialog's answer does. An empty answerer restores
    // the real dialog.
    struct DialogRequest
    {
        int mode = 0;
        juce::String title;
        juce::File start;
        juce::String patterns;
    };
    using DialogAnswerer = std::function<std::optional<juce::File>(const DialogRequest&)>;
    static void SetDialogAnswererForTests(DialogAnswerer answerer);

    // Sets the title and patterns of a dialog id; an unknown id only clears
    // the patterns. The text is not used.
    void Set_FileDial(int id, const juce::String& unused);

    // Opens an open (98) or save (99) dialog over `over` and returns at once;
    // false, and no dialog, for another mode. The dialog starts where the
    // user last chose a file, else in the home folder, and lies in a modal
    // cover of `over`'s size that lets the clicks reach the dialog and the
    // window's buttons only (so `over` must not go while this object keeps a
    // dialog open). Once it closes, chosenFile holds the file chosen (a save
    // adds the dialog's extension to a name whose extension is shorter than
    // two letters) and `chosen` gets it, or nothing when the dialog was
    // cancelled; not once this object or `over` is gone, nor for a dialog a
    // later one replaced.
    using Chosen = std::function<void(std::optional<juce::File>)>;
    bool ShowMeOpen(int mode, int id, const juce::String& defaultName, juce::Component& over, Chosen chosen);

    // A save dialog, then the bytes or the text written whole into the chosen
    // file; `saved` hears whether they were.
    void Save_File_Data_As(const juce::MemoryBlock& bytes, int id, const juce::String& defaultName,
                           juce::Component& over, std::function<void(bool)> saved);
    void Save_File_Text_As(const juce::String& text, int id, const juce::String& defaultName,
                           juce::Component& over, std::function<void(bool)> saved);

    juce::File chosenFile;
    juce::String dialogTitle;
    juce::StringArray filters;
    // The question before a save replaces a file, while it is on show.
    std::unique_ptr<ReplaceQuestion> replaceQuestion;

private:
    // Asks whether the save replaces the file that exists; `chosen` gets it
    // once the user answers so on purpose, nothing when they keep it.
    void AskReplace(const juce::File& file, juce::Component& over, const Chosen& chosen);
    // Keeps the answer of a dialog in `mode`: the chosen file, with a save's
    // extension added, and its folder for the next dialog.
    std::optional<juce::File> Take(std::optional<juce::File> file, int mode);

    std::unique_ptr<juce::Component> cover;
    std::unique_ptr<juce::FileChooser> chooser;
    int dialogs = 0;

    JUCE_DECLARE_WEAK_REFERENCEABLE(FileMan)
    JUCE_DECLARE_NON_COPYABLE(FileMan)
};

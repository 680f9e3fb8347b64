#pragma once

#include "base/AppFiles.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>

// The open and save dialogs of the application. The paths of the
// application folder and the whole-file writer are AppFiles'; a FileMan
// object only remembers its last dialog (title, patterns and the chosen
// file).
class FileMan : public AppFiles
{
public:
    static constexpr int openDialog = 98;
    static constexpr int saveDialog = 99;
    // The dialog ids of the arrangement library's files.
    static constexpr int loadLibraryDialog = 9;
    static constexpr int saveLibraryDialog = 109;

    // What one file dialog shows. The real dialog is the platform's file
    // chooser; tests install an answerer that sees the request and returns the
    // file the user would choose, or nothing for a cancelled dialog. An empty
    // answerer restores the real dialog.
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

    // Runs a modal open (98) or save (99) dialog starting in the user's
    // documents folder. True when a file was chosen; it is then in chosenFile.
    // A save adds the dialog's extension to a name whose extension is shorter
    // than two letters.
    bool ShowMeOpen(int mode, int id, const juce::String& defaultName);

    bool Save_File_Data_As(const juce::MemoryBlock& bytes, int id, const juce::String& defaultName);
    bool Save_File_Text_As(const juce::String& text, int id, const juce::String& defaultName);

    juce::File chosenFile;
    juce::String dialogTitle;
    juce::StringArray filters;
};

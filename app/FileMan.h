#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>

// The one owner of the paths of the application folder, of the open and save
// dialogs and of whole-file writes. The path builders are static and touch no
// disk, so any part may call them without keeping a FileMan; a FileMan object
// only remembers its last dialog (title, patterns and the chosen file).
//
// The application folder is "Cadra QS" inside the user's application-data
// folder ("Library" in the home folder on macOS, ~/.config on Linux). It is not
// created in advance: the first write creates it.
class FileMan
{
public:
    static constexpr int openDialog = 98;
    static constexpr int saveDialog = 99;

    // Test hook: makes `root` stand for the user's application-data folder, so
    // the application folder becomes root/"Cadra QS". An empty File restores
    // the real location.
    static void SetUserDataRootForTests(const juce::File& root);

    // The application folder relative to the user's application-data folder,
    // ending in a separator.
    static juce::String AppFolder();
    static juce::File AppDirectory();

    static juce::File DataFileProgram();
    static juce::File DataFileSetup();
    static juce::File DataFileFXChain();
    static juce::File DataFileSong();
    static juce::File DataFileKeyMap();
    static juce::File DataFilePatInt();
    static juce::File DataFilePatShift();
    static juce::File DataFilePatVel();
    static juce::File DataFileAlg();
    static juce::File DataFileArpPreset();
    static juce::File SettingsFile();
    static juce::File DataFile();
    static juce::File ArrangeDrumpad();
    static juce::File FavoiritiesFile();
    static juce::File Arrangement();
    static juce::File ObjectLib();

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

    // Every file the system writes goes through these. The bytes go to a
    // sibling that then replaces the file, so a failed write leaves the old
    // file as it was; missing folders are created. False when nothing was
    // replaced.
    static bool SaveFileI(const juce::File& file, const void* data, size_t size);
    static bool SaveFileI(const juce::File& file, const juce::MemoryBlock& bytes)
    {
        return SaveFileI(file, bytes.getData(), bytes.getSize());
    }
    // The text as UTF-8 without a byte-order mark.
    static bool SaveFileS(const juce::File& file, const juce::String& text);

    juce::File chosenFile;
    juce::String dialogTitle;
    juce::StringArray filters;
};

#include "app/FileMan.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
FileMan::DialogAnswerer& dialogAnswerer()
{
    static FileMan::DialogAnswerer answerer;
    return answerer;
}

std::optional<juce::File> runChooser(const FileMan::DialogRequest& request)
{
    juce::FileChooser chooser(request.title, request.start, request.patterns, true);
    const bool chosen = request.mode == FileMan::saveDialog ? chooser.browseForFileToSave(true)
                                                            : chooser.browseForFileToOpen();
    if (!chosen) return std::nullopt;
    return chooser.getResult();
}

struct DialogEntry
{
    int id;
    const char* title;
    const char* pattern;
};

// Only the arrangement dialogs: the system opens no other.
constexpr DialogEntry dialogTable[] = {
    {8, "Load Arrangement", "*.cadraqsarr"},
    {9, "Load Arrangements", "*.cadraqsarrlib"},
    {108, "Save Arrangement", "*.cadraqsarr"},
    {109, "Save Arrangements", "*.cadraqsarrlib"},
};
} // namespace

void FileMan::SetDialogAnswererForTests(DialogAnswerer answerer)
{
    dialogAnswerer() = std::move(answerer);
}

void FileMan::Set_FileDial(int id, const juce::String&)
{
    filters.clear();
    for (const auto& entry : dialogTable)
    {
        if (entry.id == id)
        {
            dialogTitle = entry.title;
            filters.add(entry.pattern);
        }
    }
}

bool FileMan::ShowMeOpen(int mode, int id, const juce::String& defaultName)
{
    if (mode != openDialog && mode != saveDialog) return false;

    Set_FileDial(id, {});
    const auto documents = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);

    DialogRequest request;
    request.mode = mode;
    request.title = dialogTitle;
    if (mode == saveDialog)
    {
        request.start = documents.getChildFile(defaultName);
        request.patterns = filters.joinIntoString(";");
    }
    else
    {
        request.start = documents;
        for (const auto& pattern : filters) request.patterns += pattern + ";";
    }

    const auto& answerer = dialogAnswerer();
    const auto result = answerer ? answerer(request) : runChooser(request);
    if (!result) return false;

    chosenFile = *result;
    // A name typed without a real extension gets the dialog's own.
    if (mode == saveDialog && chosenFile.getFileExtension().length() <= 2 && !filters.isEmpty())
        chosenFile = juce::File(chosenFile.getFullPathName() + filters[0].substring(1));
    return true;
}

bool FileMan::Save_File_Data_As(const juce::MemoryBlock& bytes, int id, const juce::String& defaultName)
{
    return ShowMeOpen(saveDialog, id, defaultName) && SaveFileI(chosenFile, bytes);
}

bool FileMan::Save_File_Text_As(const juce::String& text, int id, const juce::String& defaultName)
{
    return ShowMeOpen(saveDialog, id, defaultName) && SaveFileS(chosenFile, text);
}

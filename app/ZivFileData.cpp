/*
 * Moves library items between the list in memory and files. Loading parses the bytes into items
 * and rebuilds the rows; saving collects the items into one block and writes it whole. Changing
 * the list sets `modified`, and a load or save that succeeds clears it.
 */
#include "app/FileMan.h"
#include "app/LibraryFile.h"
#include "app/ZivFile.h"
#include "base/Notices.h"

void ZivFile::addItem(const juce::String& name, const juce::MemoryBlock& payload)
{
    auto* item = items.add(new LibObj());
    item->set_Item(payload, name, 0, 0, 0);
    modified = true;
    // Rows hold indexes into items: the fifth item added gets index 4.
    rowItems.add(items.size() - 1);
    rows = rowItems.size();
    repaint();
}

juce::MemoryBlock ZivFile::CollectData() const
{
    return LibraryFile::CollectData(items);
}

bool ZivFile::DistributeData(const juce::MemoryBlock& data, bool append)
{
    // Parsed before anything is cleared, so data that does not parse leaves the list as it was.
    auto parsed = LibraryFile::Parse(data);
    if (!parsed) return false;
    if (!append) items.clear();
    for (const auto& bytes : *parsed) items.add(new LibObj(bytes));
    modified = true;
    Populate();
    return true;
}

bool ZivFile::Load_File(const juce::File& file, bool append)
{
    juce::MemoryBlock data;
    if (!file.exists() || !AppFiles::ReadWhole(file, data)) return false;
    // What the list cannot hold is kept beside the file before a save can
    // replace it.
    if (!LibraryFile::ReadsWhole(data)) AppFiles::KeepAside(file);
    if (!DistributeData(data, append)) return false;
    // Must follow DistributeData, which sets the flag.
    modified = false;
    return true;
}

bool ZivFile::Save_sFile(const juce::File& file)
{
    saveError.clear();
    if (items.isEmpty() && !modified) return true;
    const auto image = CollectData();
    if (const auto written = AppFiles::WriteWhole(file, image.getData(), image.getSize()); written.failed())
    {
        // WriteWhole refuses a held file, so the message gives the hold as the reason.
        saveError = AppFiles::IsHeld(file) ? Notices::LeftAsItIs(file, "could not be read")
                                           : Notices::NotWritten(file, written.getErrorMessage());
        return false;
    }
    modified = false;
    return true;
}

bool ZivFile::LoadFileAs(bool append)
{
    FileMan dialog;
    return dialog.ShowMeOpen(FileMan::openDialog, FileMan::loadLibraryDialog, {}) &&
           Load_File(dialog.chosenFile, append);
}

bool ZivFile::SaveFileAs()
{
    // Save_sFile is not reached when the dialog returns false, so an earlier error is cleared
    // here.
    saveError.clear();
    FileMan dialog;
    return dialog.ShowMeOpen(FileMan::saveDialog, FileMan::saveLibraryDialog, "Untitled") &&
           Save_sFile(dialog.chosenFile);
}

#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

// The library file on disk, which the library windows of every instance
// share, and other programs may write too (a sync tool, another computer on
// a shared folder): it is read (a file the list cannot take whole is first
// kept aside) and written whole with what another writer saved meanwhile
// taken in, as the bank files are (AppFiles::SaveMerged). A file that does
// not read whole may be one another program is still writing in place: it
// is read again until it reads whole, and called damaged only once it has
// stayed the same, cut, for half a second. A
// list whose save failed is kept for the run: it is saved again with the
// next good save of the application folder and at the quit (UnsavedFiles),
// and the next library window shows it.
class LibraryStore
{
public:
    using Items = std::vector<juce::MemoryBlock>;

    // The file's bytes; false when it is missing or cannot be read.
    static bool Read(const juce::File& file, juce::MemoryBlock& data);
    // Writes `mine` into the file whole, after taking in what the file gained
    // or lost since this instance read or wrote it as `read`
    // (LibraryFile::Merge); a file changed between this reading and writing
    // is taken in again. The items written, or nothing, and `why` then tells
    // which file could not be written and why.
    static std::optional<Items> Write(const juce::File& file, const Items& read, const Items& mine,
                                      juce::String& why);

    // A list whose save failed: its items and the file as it read it.
    struct Unsaved
    {
        Items read;
        Items mine;
    };
    static void Keep(const juce::File& file, Unsaved list);
    static std::optional<Unsaved> Kept(const juce::File& file);
    // The list was saved: nothing is kept of it.
    static void Saved(const juce::File& file);
};

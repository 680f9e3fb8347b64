/*
 * Carries short texts from one session's end to the next start through a small text file, one text
 * to a line. Keep tries the candidate places in order and stops at the first that takes the write,
 * while TakeKept gathers from every place and deletes what it read. ArrangementsFiles offers
 * unused names beside the same candidates, and the last three functions word the messages.
 */
#include "app/SessionEndNote.h"

#include "base/AppFiles.h"
#include "base/Notices.h"

#include <juce_events/juce_events.h>

namespace
{
const char* const noteName = "session-end";
const char* const arrangementsName = "Unsaved arrangements";
const char* const arrangementsExtension = ".cadraqsarrlib";
// A note is a few lines: a file of another size is not one the system
// wrote, and is told no further than this.
constexpr int linesTold = 16;
constexpr int lineLength = 600;
constexpr int bytesRead = 16 * 1024;

juce::StringArray LinesOf(const juce::File& note)
{
    juce::MemoryBlock bytes;
    // A note that is missing or won't open leaves the block empty, which gives no lines; a longer
    // one is cut at 16384 bytes.
    if (juce::FileInputStream in(note); in.openedOk()) in.readIntoMemoryBlock(bytes, bytesRead);
    // Ended, so that no byte of a cut or foreign file is read past its end.
    bytes.append("", 1);
    auto lines =
        juce::StringArray::fromLines(juce::CharPointer_UTF8(static_cast<const char*>(bytes.getData())));
    lines.removeEmptyStrings();
    return lines;
}
} // namespace

// The note in the application folder, or in a private folder, which
// serves every application folder of the user.
juce::File SessionEndNote::NoteIn(const juce::File& folder)
{
    const auto appFolder = AppFiles::AppDirectory();
    if (folder == appFolder) return folder.getChildFile(noteName + juce::String(".txt"));
    // Outside the application folder the name carries that folder's identity, so notes of
    // different application folders can share one place without mixing.
    return folder.getChildFile(noteName + ("-" + AppFiles::FolderIdentity(appFolder)) + ".txt");
}

juce::Array<juce::File> SessionEndNote::Notes(bool make)
{
    juce::Array<juce::File> notes{NoteIn(AppFiles::AppDirectory())};
    if (const auto kept = AppFiles::KeptFolder(make); kept != juce::File()) notes.add(NoteIn(kept));
    if (make)
    {
        if (const auto privateFolder = AppFiles::PrivateFolder(); privateFolder != juce::File())
            notes.add(NoteIn(privateFolder));
    }
    else
    {
        for (const auto& folder : AppFiles::PrivateFolders()) notes.add(NoteIn(folder));
    }
    return notes;
}

void SessionEndNote::Keep(const juce::StringArray& texts)
{
    if (texts.isEmpty()) return;
    for (const auto& note : Notes(true))
    {
        // The lines already in this note go back in ahead of the new ones, since the text written
        // is the note's whole content.
        auto all = LinesOf(note);
        all.addArray(texts);
        const auto text = all.joinIntoString("\n") + "\n";
        if (AppFiles::WriteWhole(note, text.toRawUTF8(), text.getNumBytesAsUTF8()).wasOk()) return;
    }
}

juce::StringArray SessionEndNote::TakeKept()
{
    juce::StringArray texts;
    for (const auto& note : Notes(false))
    {
        if (!note.existsAsFile()) continue;
        const auto lines = LinesOf(note);
        // Of 20 lines the first 16 are taken, each cut to 600 characters; the rest go with the
        // file.
        for (int i = 0; i < juce::jmin(lines.size(), linesTold); ++i)
            texts.add(lines[i].substring(0, lineLength));
        note.deleteFile();
    }
    return texts;
}

juce::Array<juce::File> SessionEndNote::ArrangementsFiles()
{
    juce::Array<juce::File> files;
    for (const auto& note : Notes(true))
    {
        auto file = note.getSiblingFile(arrangementsName + juce::String(arrangementsExtension));
        // With the plain name and "(2)" both taken, this ends at "(3)". The file itself is not
        // created here, so the name is free only as of this look.
        for (int n = 2; file.exists(); ++n)
            file = note.getSiblingFile(arrangementsName + (" (" + juce::String(n) + ")") +
                                       arrangementsExtension);
        files.add(file);
    }
    return files;
}

juce::String SessionEndNote::NotSaved(const juce::String& moment, const juce::StringArray& fileNames)
{
    const bool one = fileNames.size() == 1;
    // One name gives "At quit a was still not saved: what changed in it is lost"; two give "a, b
    // were" and "them".
    return moment + " " + fileNames.joinIntoString(", ") + (one ? " was" : " were") +
           " still not saved: what changed in " + (one ? "it" : "them") + " is lost";
}

juce::String SessionEndNote::ArrangementsKeptIn(const juce::File& file)
{
    // Worded without a line break, as LinesOf would return a broken text as two.
    return "The arrangements the library held in no file at the last session's end are kept in " +
           file.getFullPathName() + ": LOAD them in the library";
}

juce::String SessionEndNote::ArrangementsLost()
{
    return "The arrangements the library held in no file at the last session's end could not be saved";
}

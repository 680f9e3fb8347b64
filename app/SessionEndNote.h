#pragma once

#include <juce_core/juce_core.h>

// What the quit at a session's end (EndSignals) leaves the user to know:
// the files it still could not save, and where the library's arrangements
// kept in no file went. Nobody reads the status line then, so the texts are
// kept in a file for the next start of the editor, which tells them on the
// footer and removes the file (KeptNoticesTeller). The note, and the arrangements, go into the
// application folder, else (one that takes no write) into the user's kept
// folder, which a restart of the computer keeps, else into the user's
// private folder under /tmp; the next start looks in each.
class SessionEndNote
{
public:
    // Writes the texts for the next start, after those a start has not told
    // yet; nothing for none.
    static void Keep(const juce::StringArray& texts);
    // What the last session's ends kept, removed from the notes: the next
    // start tells it (KeptNoticesTeller).
    static juce::StringArray TakeKept();
    // How long each of those texts stands before the next is told.
    static constexpr int readMs = 8000;
    // Where the library's arrangements kept in no file may go, in order: a
    // new file in each folder the note may lie in, "Unsaved arrangements",
    // else "Unsaved arrangements (2)" and on.
    static juce::Array<juce::File> ArrangementsFiles();

    // That the files named were still not saved at the moment named ("At
    // quit"): the quit's notice, and the session's end's.
    static juce::String NotSaved(const juce::String& moment, const juce::StringArray& fileNames);
    static constexpr const char* sessionEnd = "At the last session's end";
    // The texts kept at a session's end of the library's arrangements.
    static juce::String ArrangementsKeptIn(const juce::File& file);
    static juce::String ArrangementsLost();

private:
    static juce::File NoteIn(const juce::File& folder);
    // Where the note may lie, in order; with `make`, a private folder is
    // made where none is, else only those there are.
    static juce::Array<juce::File> Notes(bool make);
};

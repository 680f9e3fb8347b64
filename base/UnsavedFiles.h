#pragma once

#include <juce_events/juce_events.h>

#include <functional>

// The saves that failed, kept in memory until they can be made. The owner of
// a file whose save failed leaves here how to make it again (its own save,
// which takes in what another instance wrote meanwhile); a good save drops
// it. Every good save into the application folder is a sign that the cause
// may be gone: the kept saves are then made again on the message thread, and
// the quit makes them once more and tells which still fail.
class UnsavedFiles
{
public:
    using Save = std::function<void()>;

    // Records the outcome of owner's save of file: kept with how to make it
    // again when it failed (unless the file is held for good), dropped when
    // it was made. Any thread.
    static void Track(const juce::File& file, const void* owner, bool saved, Save save);
    // The owner goes: its saves are no longer made. Waits for one running.
    static void Forget(const void* owner);
    // Makes every kept save again, on the message thread; gives the files
    // still unsaved.
    static juce::Array<juce::File> SaveAgain();
    static juce::Array<juce::File> Files();
    // A save into the application folder worked: the kept ones are made
    // again soon on the message thread. Any thread.
    static void SavedWell();
    // A test's fresh application folder: nothing is kept.
    static void Clear();
};

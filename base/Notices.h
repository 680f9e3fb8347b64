#pragma once

#include <juce_events/juce_events.h>

// The one road by which the layers below the screens tell the user what they
// could not do: a file kept aside, a file left as it is, a save that failed.
// Any thread may tell; the screens take the texts on the message thread and
// show them on the footer's status line. A text is told once in a run,
// however often the same failure comes back.
//
// A notice about a file that a good save makes untrue (it could not be
// written, it is left as it is) is told with the file as its subject, and the
// save withdraws it: it goes from the status line and may be told again.
class Notices
{
public:
    // Queues the text unless this run told it already, then wakes the
    // listener. `subject` is the full path of the file the notice is about
    // (or another name of what it reports), or empty when nothing withdraws
    // it.
    static void Tell(const juce::String& text, const juce::String& subject = {});
    // The notices about `subject` are no longer true: they are taken back
    // from what waits and from the listener's line, and may be told again.
    static void Withdraw(const juce::String& subject);
    // The texts told and not yet taken, oldest first.
    static juce::StringArray Take();
    // The subject a text standing on the board was told with; empty for one
    // told without.
    static juce::String SubjectOf(const juce::String& text);
    // The texts withdrawn since the last call that the listener may show.
    static juce::StringArray TakeWithdrawn();
    // The one listener, woken after each new or withdrawn text from the
    // telling thread (and at once when texts wait). It unlistens before it is
    // deleted.
    static void Listen(juce::AsyncUpdater& listener);
    static void Unlisten(juce::AsyncUpdater& listener);
    // A new run of the application: what the last run told may be told
    // again. Texts not yet taken stay.
    static void NewRun();
    // Forgets everything told, taken or not: a test's fresh application
    // folder.
    static void Clear();

    // The texts of the file layer, each naming the file.
    static juce::String KeptAside(const juce::File& file, const juce::File& kept);
    static juce::String LeftAsItIs(const juce::File& file, const juce::String& why);
    static juce::String NotWritten(const juce::File& file, const juce::String& why);
};

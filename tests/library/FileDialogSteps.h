#pragma once

#include "Waits.h"
#include "app/FileMan.h"
#include "library/LibBut.h"
#include "widgets/WidgetTestSupport.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace cqstest
{
// While it lives, every file dialog the library opens answers at once with
// `answer`: the file chosen, or nothing for a cancelled dialog.
struct AnsweredFileDialogs
{
    AnsweredFileDialogs()
    {
        FileMan::SetDialogAnswererForTests([this](const FileMan::DialogRequest&) { return answer; });
    }
    ~AnsweredFileDialogs() { FileMan::SetDialogAnswererForTests({}); }
    AnsweredFileDialogs(const AnsweredFileDialogs&) = delete;
    AnsweredFileDialogs& operator=(const AnsweredFileDialogs&) = delete;

    std::optional<juce::File> answer;
};

// A press of a library button, and what it leads to: a file dialog answers
// once the press has been handled.
inline void PressLibraryButton(LibBut& b)
{
    b.mouseDown(mouseAt(b, 5, 5));
    b.mouseUp(mouseAt(b, 5, 5));
    b.dispatchPendingMessages();
    settle();
}
} // namespace cqstest

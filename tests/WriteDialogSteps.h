#pragma once

#include "Waits.h"
#include "base/DeliberatePress.h"
#include "dialogs/WriteSnd.h"

#include <gtest/gtest.h>

// The user's steps in the write dialog, and what it shows.
namespace cqstest
{
// The dialog found the number it offers: the instrument was asked.
inline bool Offered(const WriteSnd& dialog)
{
    return !dialog.Asking();
}

// A number picked in the list, as a click on its row picks it.
inline void PickNumber(WriteSnd& dialog, int id)
{
    dialog.grid->SelectItem(id, true);
    ASSERT_TRUE(pumpUntil([&] { return dialog.lcd.number == id; }));
}

// The question stands: what a second WRITE replaces.
inline bool Questioned(const WriteSnd& dialog)
{
    return dialog.statusLabel.isVisible() &&
           dialog.statusLabel.getText().endsWith("WRITE again to replace it");
}

// The user reads the question before answering it: a press made at once is
// of the run of presses that asked, and answers nothing.
inline void ReadQuestion()
{
    pumpFor(static_cast<int>(DeliberatePress::readingMs));
}
} // namespace cqstest

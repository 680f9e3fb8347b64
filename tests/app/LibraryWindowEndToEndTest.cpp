#include "app/WindowedScreensFixture.h"

#include <gtest/gtest.h>

// The library window over the main window, on the simulator's ports: its
// buttons and keys answer at the first press, and closing it leaves the main
// window ready for the next click.
namespace
{
using B = LibClass::Button;

struct LibraryWindowThreads : cqstest::WindowedScreens
{
    LibClass& open()
    {
        click(*main->appBar->menuButton);
        EXPECT_TRUE(cqstest::pumpUntil([&] { return main->libraryWindow != nullptr; }));
        return *main->libraryWindow->panel;
    }

    static bool asking(const LibClass& panel)
    {
        return panel.inputBox != nullptr && panel.inputBox->isVisible();
    }
};
} // namespace

// ADD CURRENT, OK, the item, APPLY, and once the instrument has taken the
// arrangement, DONE: the first DONE closes the library.
TEST_F(LibraryWindowThreads, DoneAfterApplyClosesTheLibraryAtTheFirstPress)
{
    auto& panel = open();
    click(*panel.buttons[B::addCurrentButton]);
    ASSERT_TRUE(asking(panel));
    click(panel.inputBox->okButton);
    ASSERT_EQ(panel.fileList->items.size(), 1);
    click(*panel.fileList, {100, 10});
    ASSERT_TRUE(panel.ItemSelected());
    click(*panel.buttons[B::applyButton]);
    settle();

    click(*panel.buttons[B::doneButton]);
    settle();
    EXPECT_EQ(main->libraryWindow, nullptr);
}

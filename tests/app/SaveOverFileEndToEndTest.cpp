#include "ByteHelpers.h"
#include "UserHand.h"
#include "Waits.h"
#include "WriteDialogSteps.h"
#include "app/ReplaceQuestion.h"
#include "app/WindowedScreensFixture.h"
#include "base/AppFiles.h"
#include "library/LibClass.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

// The library's SAVE through the file chooser in the library window, over a
// file that exists: whatever name the chooser ends with (the "Untitled" it
// offers, a name typed without its extension or with it), the save asks
// before it replaces the file, and the second press of a Return typed twice
// or of a double click on the chooser's Save never answers: only REPLACE
// pressed once the question could be read does.
namespace
{
using LibButton = LibClass::Button;

struct SaveOverFileThreads : cqstest::WindowedScreens
{
    LibClass& openLibrary()
    {
        click(*main->appBar->menuButton);
        EXPECT_TRUE(cqstest::pumpUntil([&] { return main->libraryWindow != nullptr; }));
        return *main->libraryWindow->panel;
    }

    template <typename T> static T* findChild(juce::Component& c, const std::function<bool(T&)>& wanted)
    {
        for (auto* child : c.getChildren())
        {
            if (auto* t = dynamic_cast<T*>(child); t != nullptr && wanted(*t)) return t;
            if (auto* t = findChild<T>(*child, wanted)) return t;
        }
        return nullptr;
    }

    static ReplaceQuestion* question(LibClass& panel)
    {
        return findChild<ReplaceQuestion>(panel, [](ReplaceQuestion&) { return true; });
    }

    // SAVE, and the chooser in `folder` with the name given (null: as offered).
    static juce::FileChooserDialogBox& saveInto(LibClass& panel, const juce::File& folder, const char* name)
    {
        click(*panel.buttons[LibButton::saveButton]);
        EXPECT_TRUE(cqstest::pumpUntil([] { return fileDialog() != nullptr; }));
        auto& box = *fileDialog();
        auto* browser = findChild<juce::FileBrowserComponent>(box, [](auto&) { return true; });
        EXPECT_NE(browser, nullptr);
        browser->setRoot(folder);
        if (name != nullptr) browser->setFileName(name);
        settle();
        // The user clicks into the name box, where Return is the chooser's Save.
        const auto shown = browser->getSelectedFile(0).getFileName();
        auto* nameBox =
            findChild<juce::TextEditor>(*browser, [&](juce::TextEditor& t) { return t.getText() == shown; });
        EXPECT_NE(nameBox, nullptr);
        if (nameBox != nullptr) click(*nameBox);
        return box;
    }

    static juce::Button& saveButton(juce::FileChooserDialogBox& box)
    {
        auto* b =
            findChild<juce::TextButton>(box, [](juce::TextButton& t) { return t.getButtonText() == "Save"; });
        if (b == nullptr) throw std::runtime_error("no Save button");
        return *b;
    }
};
} // namespace

TEST_F(SaveOverFileThreads, ASecondPressNeverAnswersTheQuestionBeforeAFileIsReplaced)
{
    const juce::File folder = AppFiles::AppDirectory();
    const struct
    {
        const char* what;
        const char* typed;
        const char* file;
    } cases[] = {
        {"Untitled as offered", nullptr, "Untitled.cadraqsarrlib"},
        {"typed without its extension", "Gig", "Gig.cadraqsarrlib"},
        {"typed with its extension", "Gig.cadraqsarrlib", "Gig.cadraqsarrlib"},
    };
    const auto kept = cqstest::patternBytes(3000);
    auto& panel = openLibrary();
    click(*panel.buttons[LibButton::addCurrentButton]);
    click(panel.inputBox->okButton);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto target = folder.getChildFile(c.file);
        ASSERT_TRUE(target.replaceWithData(kept.getData(), kept.getSize()));

        // Return typed twice: the chooser's Save, then the question's.
        auto& box = saveInto(panel, folder, c.typed);
        type(box, juce::KeyPress(juce::KeyPress::returnKey));
        ASSERT_TRUE(cqstest::pumpUntil([&] { return question(panel) != nullptr; }));
        cqstest::pumpFor(150);
        type(panel, juce::KeyPress(juce::KeyPress::returnKey));
        settle();
        ASSERT_NE(question(panel), nullptr) << "answered by the second Return";
        EXPECT_EQ(cqstest::readAll(target), kept);
        EXPECT_TRUE(question(panel)->prompt.getText().startsWith(juce::String(c.file) + " exists"));
        type(panel, juce::KeyPress(juce::KeyPress::escapeKey));
        ASSERT_TRUE(cqstest::pumpUntil([&] { return question(panel) == nullptr; }));
        settle();
        EXPECT_EQ(cqstest::readAll(target), kept);
        EXPECT_TRUE(panel.fileList->modified) << "nothing saved";

        // A double click on the chooser's Save: the second click finds the
        // question, wherever it lands.
        auto& again = saveInto(panel, folder, c.typed);
        auto& save = saveButton(again);
        const auto at = juce::Desktop::getInstance().getDisplays().logicalToPhysical(
            save.localPointToGlobal(save.getLocalBounds().getCentre()));
        cqstest::UserHand::Click(at.x, at.y);
        ASSERT_TRUE(cqstest::pumpUntil([&] { return question(panel) != nullptr; }));
        cqstest::pumpFor(150);
        cqstest::UserHand::Click(at.x, at.y);
        settle();
        ASSERT_NE(question(panel), nullptr) << "answered by the double click's second press";
        EXPECT_EQ(cqstest::readAll(target), kept);

        // Read, then answered on purpose.
        cqstest::ReadQuestion();
        click(question(panel)->replaceButton);
        ASSERT_TRUE(cqstest::pumpUntil([&] { return !panel.fileList->modified; }));
        EXPECT_NE(cqstest::readAll(target), kept);
        EXPECT_EQ(question(panel), nullptr);
        // The next case has something to save again.
        click(*panel.buttons[LibButton::addCurrentButton]);
        click(panel.inputBox->okButton);
    }
}

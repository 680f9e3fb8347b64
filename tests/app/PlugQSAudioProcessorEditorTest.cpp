#include "app/PlugQSAudioProcessorEditor.h"

#include "TempAppFolder.h"
#include "base/AppFiles.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

// The tests act as the host: they ask the processor for its editor, resize it
// and change programs as a plug-in wrapper would.
namespace
{
class PlugQSAudioProcessorEditorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The identity reply and the splash belong to the screen manager's
        // own tests; here the screens come up quietly.
        processor.cntrState.splashShown = true;
        processor.cntrState.deviceAnswered = true;
        open();
    }

    void TearDown() override { close(); }

    void open()
    {
        ASSERT_TRUE(processor.hasEditor());
        editor = dynamic_cast<PlugQSAudioProcessorEditor*>(processor.createEditorIfNeeded());
        ASSERT_NE(editor, nullptr);
    }

    void close()
    {
        if (editor == nullptr) return;
        processor.editorBeingDeleted(editor);
        delete editor;
        editor = nullptr;
    }

    // A drag of the corner by (dx, dy) pixels.
    void dragCorner(int dx, int dy)
    {
        juce::Component& corner = *editor->corner;
        corner.mouseDown(mouseAt(corner, 8, 8));
        const auto now = juce::Time::getCurrentTime();
        const juce::Point<float> from(8.0f, 8.0f),
            to(8.0f + static_cast<float>(dx), 8.0f + static_cast<float>(dy));
        corner.mouseDrag(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), to,
                                          juce::ModifierKeys(), juce::MouseInputSource::defaultPressure, 0.0f,
                                          0.0f, 0.0f, 0.0f, &corner, &corner, now, from, now, 1, false));
    }

    juce::Rectangle<int> size() const { return editor->getLocalBounds(); }

    // The screen manager is laid out no smaller than the stand-alone window
    // and shows over the whole editor, as far as its shape lets it: it
    // reaches two opposite edges and is centred between the other two.
    void expectScreensFit() const
    {
        const auto& content = *editor->content;
        EXPECT_GE(content.getWidth(), 1024);
        EXPECT_GE(content.getHeight(), 768);
        const auto shown = editor->getLocalArea(&content, content.getLocalBounds().toFloat());
        const auto whole = size().toFloat();
        const auto near = [](float a, float b) { return std::abs(a - b) < 1.0f; };
        EXPECT_TRUE(near(shown.getCentreX(), whole.getCentreX()) &&
                    near(shown.getCentreY(), whole.getCentreY()))
            << shown.toString();
        EXPECT_TRUE((near(shown.getX(), 0.0f) && near(shown.getRight(), whole.getRight())) ||
                    (near(shown.getY(), 0.0f) && near(shown.getBottom(), whole.getBottom())))
            << shown.toString();
        EXPECT_TRUE(whole.expanded(0.5f).contains(shown)) << shown.toString();
    }
    std::vector<int> tableValues()
    {
        const auto v = processor.cntrState.autoParam.Values();
        return {v.begin(), v.end()};
    }

    cqstest::TempAppFolder folder{"cqs_editor"};
    PlugQSAudioProcessor processor;
    PlugQSAudioProcessorEditor* editor = nullptr;
};
} // namespace

TEST_F(PlugQSAudioProcessorEditorTest, OpensAtItsFirstSizeWithTheScreenManagerOverTheWholeEditor)
{
    EXPECT_EQ(processor.getActiveEditor(), editor);
    EXPECT_EQ(size(), juce::Rectangle<int>(0, 0, 1028, 720));
    ASSERT_NE(editor->content, nullptr);
    EXPECT_EQ(editor->content->getParentComponent(), editor);
    EXPECT_TRUE(editor->content->isVisible());
    expectScreensFit();
    EXPECT_EQ(editor->content->processor, &processor);
    EXPECT_EQ(editor->corner->getBounds(), juce::Rectangle<int>(1012, 704, 16, 16));
    EXPECT_TRUE(editor->corner->isVisible());

    // Hosts ask the editor's own constrainer, which carries the limits.
    EXPECT_TRUE(editor->isResizable());
    EXPECT_EQ(editor->getConstrainer(), &editor->constrainer);
    const auto& c = editor->constrainer;
    EXPECT_EQ(
        std::tuple(c.getMinimumWidth(), c.getMinimumHeight(), c.getMaximumWidth(), c.getMaximumHeight()),
        std::tuple(452, 150, 1233, 1070));

    // Where the screen manager leaves the editor uncovered, it is black.
    juce::Image picture(juce::Image::ARGB, 8, 8, true);
    juce::Graphics g(picture);
    editor->paint(g);
    EXPECT_EQ(picture.getPixelAt(4, 4), juce::Colours::black);
}

// The host's resizes and the corner's drags are held to 452 by 150 up to 1233
// by 1070; the screen manager and the corner follow, and the processor keeps
// the size for the next opening.
TEST_F(PlugQSAudioProcessorEditorTest, ResizesOnlyWithinItsLimitsAndReopensAtTheLastSize)
{
    const std::tuple<int, int, int, int> hostSizes[] = {
        {100, 100, 452, 150},   {2000, 2000, 1233, 1070}, {800, 600, 800, 600},
        {452, 1070, 452, 1070}, {451, 149, 452, 150},
    };
    for (auto [w, h, expectedW, expectedH] : hostSizes)
    {
        editor->setBoundsConstrained({0, 0, w, h});
        EXPECT_EQ(size(), juce::Rectangle<int>(0, 0, expectedW, expectedH)) << w << "x" << h;
        expectScreensFit();
        EXPECT_EQ(editor->corner->getBounds(), juce::Rectangle<int>(expectedW - 16, expectedH - 16, 16, 16));
        EXPECT_EQ(std::pair(processor.lastUIWidth, processor.lastUIHeight), std::pair(expectedW, expectedH));
    }

    editor->setSize(1028, 720);
    dragCorner(5000, 5000);
    EXPECT_EQ(size(), juce::Rectangle<int>(0, 0, 1233, 1070));
    dragCorner(-5000, -5000);
    EXPECT_EQ(size(), juce::Rectangle<int>(0, 0, 452, 150));
    dragCorner(300, 200);
    EXPECT_EQ(size(), juce::Rectangle<int>(0, 0, 752, 350));

    close();
    EXPECT_EQ(processor.getActiveEditor(), nullptr);
    open();
    EXPECT_EQ(size(), juce::Rectangle<int>(0, 0, 752, 350));
    expectScreensFit();
}

// Code 180: a program the host selects while the program-slot dialog is open
// shows in the dialog, once per code and each time with the host's current
// program; nothing else is applied.
TEST_F(PlugQSAudioProcessorEditorTest, HostProgramChangesShowInTheOpenSlotDialog)
{
    auto& state = processor.cntrState;
    processor.changeProgramName(7, "Seventh");
    processor.changeProgramName(9, "Ninth");
    auto& main = *editor->content;
    main.show_UPDATEHOST(true, 2);
    ASSERT_NE(main.hostDialog, nullptr);
    EXPECT_EQ(main.hostDialog->slot, 2);
    const auto values = tableValues();

    processor.setCurrentProgram(7);
    ASSERT_TRUE(pumpUntil([&] { return main.hostDialog->slot == 7; }));
    EXPECT_EQ(main.hostDialog->nameEditor.getText(), state.plugBank.Get_Program_Name(7));
    EXPECT_TRUE(processor.getProgramName(7).startsWith("Seventh"));
    EXPECT_TRUE(state.editorCodes.isEmpty());

    // Two changes before the editor wakes: both codes show the program the
    // host holds by then.
    processor.setCurrentProgram(5);
    processor.setCurrentProgram(9);
    EXPECT_EQ(state.editorCodes.size(), 2);
    editor->updateParametersFromFilter();
    EXPECT_EQ(main.hostDialog->slot, 9);
    EXPECT_TRUE(main.hostDialog->nameEditor.getText().startsWith("Ninth"));
    EXPECT_TRUE(state.editorCodes.isEmpty());
    EXPECT_EQ(tableValues(), values);

    // With the dialog closed, a late code and codes of other kinds are
    // dropped.
    main.showUPHOST_Act(-1);
    ASSERT_TRUE(pumpUntil([&] { return main.hostDialog == nullptr; }));
    {
        const juce::ScopedLock cl(processor.getCallbackLock());
        state.editorCodes.add(PlugQSAudioProcessor::hostProgramCode);
        state.editorCodes.add(7);
    }
    editor->updateParametersFromFilter();
    EXPECT_TRUE(state.editorCodes.isEmpty());
    EXPECT_EQ(main.hostDialog, nullptr);
}

// A host may drop the editor and end without deleting the instance (jalv
// crashes so when its close reaches the window the editor is embedded in):
// the editor's close writes the arrangement file when the screens changed
// what it keeps, and leaves it unwritten when they changed nothing.
TEST_F(PlugQSAudioProcessorEditorTest, ItsCloseWritesTheArrangementTheScreensChanged)
{
    const auto file = AppFiles::Arrangement();
    close();
    EXPECT_FALSE(file.exists()) << "written though nothing changed";

    open();
    // Channel 1 turned to 0006, as the program browser turns it.
    editor->content->Select_PRG(0, 6, false);
    close();
    juce::MemoryBlock written, current;
    ASSERT_TRUE(file.loadFileAsData(written)) << "not written at the editor's close";
    processor.getCurrentProgramStateInformation(current);
    EXPECT_TRUE(written == current);
    // Channel 1's program, a word high byte first after the tag, the version
    // and the arrangement's name.
    ASSERT_GE(written.getSize(), 55u);
    const auto* bytes = static_cast<const juce::uint8*>(written.getData());
    EXPECT_EQ(std::pair(bytes[53], bytes[54]), std::pair(juce::uint8{0}, juce::uint8{6}));
}

// A host may make an editor only to ask about it and drop it at once, before
// its splash closes; the editor the user then opens shows the program browser
// in its first picture, between the top bar and the footer, in the playing
// mode's colours rather than the empty black of a screen manager showing
// nothing.
TEST_F(PlugQSAudioProcessorEditorTest, AnEditorAfterOneTheHostDroppedOpensOnTheProgramBrowser)
{
    close();
    processor.cntrState.splashShown = false;
    open();
    ASSERT_NE(editor->content->aboutPanel, nullptr);
    close();
    open();

    auto& main = *editor->content;
    EXPECT_EQ(main.aboutPanel, nullptr);
    ASSERT_NE(main.programSelector, nullptr);
    EXPECT_TRUE(main.programSelectorShown);
    EXPECT_TRUE(main.programSelector->isVisible());
    const auto picture = main.createComponentSnapshot(main.getLocalBounds());
    std::set<juce::uint32> colours;
    for (int y = 80; y < 600; y += 3)
        for (int x = 40; x < 980; x += 3) colours.insert(picture.getPixelAt(x, y).getARGB());
    EXPECT_GE(colours.size(), 20u);
}

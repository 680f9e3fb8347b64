/*
 * Runs the plug-in's editor at one window size per test instance, connected to the simulator's
 * ports. The fixture brings up the program browser; a table then gives for each screen a way in
 * and a way back, and the test walks that table in order within one editor. On each screen it
 * gathers the controls, compares where each one lies with what its parents leave in view, and asks
 * the editor which component a click at its centre would meet. The ways in start from the program
 * browser, so a fatal failure in opening or closing a screen ends the walk.
 */
#include "TempAppFolder.h"
#include "TestSimulator.h"
#include "app/PlugQSAudioProcessorEditor.h"
#include "app/UserPointer.h"
#include "base/BarCode.h"
#include "controls/VlmCont.h"
#include "controls/ZivCont.h"
#include "dialogs/MIDI_Setup.h"
#include "keyboard/kontrols.h"
#include "link/MidiPortSystem.h"
#include "mixer/ChMixerComp.h"
#include "model/ProgramBlocks.h"
#include "progedit/ButtonLayerClass.h"
#include "progedit/LayerSumCont.h"
#include "progedit/ProgramEdit.h"
#include "progedit/ProgramZB5Edit.h"
#include "selectors/FavBut.h"
#include "selectors/FavoriteCont.h"
#include "selectors/StpSelClass.h"
#include "selectors/iPrgSelClass.h"
#include "setupedit/SetupEdit.h"
#include "sim/InstrumentSimulator.h"
#include "widgets/LscrollClass.h"
#include "widgets/WidgetTestSupport.h"
#include "widgets/ZivBut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <typeinfo>
#include <vector>

// The editor in a host's window, at the size the host opens it, at the
// smallest and the largest it allows and at shapes far from the screens' own:
// each screen, opened as the user opens it with the pointer on the editor,
// shows its buttons and rows whole above the footer, and a click at the
// centre of each reaches it.
namespace
{
using cqstest::sim;

struct HostSize
{
    int width, height;
};

// GoogleTest finds this by the argument's type and prints a failing size as, for example, 452x150
// instead of raw bytes.
void PrintTo(const HostSize& s, std::ostream* os)
{
    *os << s.width << "x" << s.height;
}

struct HostWindowScreensThreads : testing::TestWithParam<HostSize>
{
    // Counted from 0, while state.midiChannel counts from 1 and is set to 3 for it.
    static constexpr int channel = 2;
    static constexpr int favourite = 3;

    cqstest::TempAppFolder folder{"host_screens"};
    PlugQSAudioProcessor processor;
    // Bound to a member of the processor, which therefore has to be declared first.
    MidiCntrState& state = processor.cntrState;
    std::unique_ptr<PlugQSAudioProcessorEditor> editor;
    MainComp* main = nullptr;
    std::unique_ptr<cqstest::UserPointer> user;

    void SetUp() override
    {
        sim().reset();
        sim().seedFactoryBanks();
        state.splashShown = true;
        state.deviceAnswered = true;
        state.midiChannel = channel + 1;
        // indexOf gives -1 for a port that is not listed, so the sum becomes 0, the value TearDown
        // passes for no port; the two asserts below then stop the test.
        state.Activate_MIDI_OUT(MidiPortSystem::getOutputDevices().indexOf(SimulatorPort::portName) + 1);
        state.Activate_MIDI_IN(MidiPortSystem::getInputDevices().indexOf(SimulatorPort::portName) + 1);
        ASSERT_TRUE(state.MidiOutOpen());
        ASSERT_TRUE(state.midiInOpen);
        editor.reset(dynamic_cast<PlugQSAudioProcessorEditor*>(processor.createEditor()));
        ASSERT_NE(editor, nullptr);
        // Sized before the pointer is made and anything is clicked, so every screen is laid out
        // and opened at the size under test.
        editor->setSize(GetParam().width, GetParam().height);
        main = editor->content.get();
        user = std::make_unique<cqstest::UserPointer>(*editor);
        bar(BarCode::program);
        ASSERT_TRUE(pumpUntil([&] { return up(main->programSelector.get()); }));
    }

    void TearDown() override
    {
        // The pointer refers to the editor and goes first. The processor has to hear of the
        // editor's end before the editor is destroyed, and the editor goes before the processor it
        // was made from. The null check matters because GoogleTest runs TearDown even after a
        // failed assert in SetUp.
        user.reset();
        if (editor != nullptr) processor.editorBeingDeleted(editor.get());
        editor.reset();
        state.Activate_MIDI_IN(0);
        state.Activate_MIDI_OUT(0);
        sim().reset();
    }

    // These overloads give false for a null pointer, so a wait can begin before the screen has
    // been created. Where the class keeps a shown flag of its own, that flag and the component's
    // visibility must both be set.
    static bool up(const SelectorPanel* p) { return p != nullptr && p->shown && p->isVisible(); }
    static bool up(const ProgramEditShell* p) { return p != nullptr && p->isShown && p->isVisible(); }
    static bool up(const SetupEdit* p) { return p != nullptr && p->isVisible(); }
    static bool up(const ChMixerComp* p) { return p != nullptr && p->shown && p->isVisible(); }
    static bool up(const kontrols* p) { return p != nullptr && p->shown && p->isVisible(); }

    void backToTheBrowser()
    {
        bar(BarCode::program);
        ASSERT_TRUE(pumpUntil([&] { return up(main->programSelector.get()); }));
    }

    void click(juce::Component& c) { user->click(c); }
    // The code is looked up among the bar's button ids, not used as an index.
    void bar(int code) { click(buttonWithId(main->appBar->buttons, code)); }
    iPrgSelClass& browser() { return *main->programSelector; }

    // The first factory program that is an organ, or a layered one of at
    // least `layers` layers.
    int firstProgram(bool organ, int layers) const
    {
        // Programs are numbered from 1, which leaves 0 free to mean that none fits; editProgram
        // refuses that 0. The size is tested first because the layer count is read straight from
        // the image at layerCountPos. For an organ the layer count is not looked at.
        const auto& bank = *state.qn8.programBank;
        for (int n = 1; n <= 1024; ++n)
        {
            const auto image = bank.store.GetItem(n);
            if (image.getSize() <= ProgramBlocks::layerCountPos || bank.ZB5on(n, 0) != organ) continue;
            if (organ || static_cast<int>(static_cast<const char*>(
                             image.getData())[ProgramBlocks::layerCountPos]) >= layers)
                return n;
        }
        return 0;
    }

    // The program typed on the browser's keypad, then EDIT.
    void editProgram(int number)
    {
        // Each digit is the id of its key: 159 clicks 1, 5, 9 and then Enter. EDIT waits until the
        // channel's current program is the typed number, so that the editor is not opened on the
        // program held before.
        ASSERT_GT(number, 0);
        for (const auto digit : juce::String(number))
            click(buttonWithId(browser().keypadButtons, static_cast<int>(digit - '0')));
        click(buttonWithId(browser().keypadButtons, SelectorPanel::keyEnter));
        ASSERT_TRUE(pumpUntil([&] { return state.Get_CUR_PROGRAM(channel) == number; }));
        click(*browser().functionButtons[iPrgSelClass::editIndex]);
    }

    void openFavourites()
    {
        click(*browser().functionButtons[iPrgSelClass::favoritesIndex]);
        // The panel may not exist until it is first opened, hence the null check; closing only
        // hides it, so closeFavourites uses the pointer directly.
        ASSERT_TRUE(
            pumpUntil([&] { return browser().favorites != nullptr && browser().favorites->isVisible(); }));
    }

    void closeFavourites()
    {
        click(browser().favorites->closeButton);
        ASSERT_TRUE(pumpUntil([&] { return !browser().favorites->isVisible(); }));
    }
};

// A screen, opened from the program browser as the user opens it, and the
// way back to the browser.
struct HostScreen
{
    // The way in returns the component whose controls are to be examined, or null on failure. The
    // way back has to undo every step of the way in, including any panel opened underneath.
    const char* name;
    std::function<juce::Component*(HostWindowScreensThreads&)> open;
    std::function<void(HostWindowScreensThreads&)> close;
};

// GoogleTest's ASSERT macros return without a value, so they cannot stand in the openers, which
// return a pointer. Those use EXPECT, and the test checks the result; the closers return nothing
// and may use ASSERT.
const HostScreen hostScreens[] = {
    {"the program browser", [](HostWindowScreensThreads& t) -> juce::Component* { return &t.browser(); },
     [](HostWindowScreensThreads&) {}},
    {"the favourites",
     [](HostWindowScreensThreads& t) -> juce::Component*
     {
         t.openFavourites();
         return t.browser().favorites.get();
     },
     [](HostWindowScreensThreads& t) { t.closeFavourites(); }},
    {"the Program Assign entry of an empty favourite",
     [](HostWindowScreensThreads& t) -> juce::Component*
     {
         t.openFavourites();
         auto& favourites = *t.browser().favorites;
         // Emptied first, so that the result does not depend on what the favourite held before.
         favourites.SetOneFavorite(t.favourite, FavoriteCont::programMode, 0);
         // Pressed and held until the entry opens.
         const auto at = t.user->centreOf(*favourites.buttons[t.favourite]);
         // A plain click would let go at once. Here the button stays down while pumpUntil turns
         // the message loop, which gives the hold time to be noticed.
         t.user->press(at);
         EXPECT_TRUE(pumpUntil([&] { return t.main->valueEntry != nullptr && t.main->valueEntry->shown; }));
         t.user->release(at);
         cqstest::drainMessages();
         return t.main->valueEntry.get();
     },
     [](HostWindowScreensThreads& t)
     {
         // Escape goes straight to the entry, without the pointer. The favourites panel beneath is
         // closed afterwards, as the way in opened both.
         t.main->valueEntry->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
         cqstest::drainMessages();
         t.closeFavourites();
     }},
    {"the program editor of a program of seven layers",
     [](HostWindowScreensThreads& t) -> juce::Component*
     {
         // Asking for at least as many layers as the list has visible rows puts a layer in each of
         // those rows, so all of them are examined.
         t.editProgram(t.firstProgram(false, LayerSumCont::visibleRows));
         EXPECT_TRUE(pumpUntil([&] { return t.up(t.main->programEditor.get()); }));
         return t.main->programEditor.get();
     },
     [](HostWindowScreensThreads& t)
     {
         t.click(*t.main->programEditor->buttons[0]);
         ASSERT_TRUE(pumpUntil([&] { return t.up(t.main->programSelector.get()); }));
     }},
    {"the organ editor",
     [](HostWindowScreensThreads& t) -> juce::Component*
     {
         // The 0 has no effect, since the layer count is not considered for organs.
         t.editProgram(t.firstProgram(true, 0));
         EXPECT_TRUE(pumpUntil([&] { return t.up(t.main->organEditor.get()); }));
         return t.main->organEditor.get();
     },
     [](HostWindowScreensThreads& t)
     {
         t.click(*t.main->organEditor->buttons[0]);
         ASSERT_TRUE(pumpUntil([&] { return t.up(t.main->programSelector.get()); }));
     }},
    {"the setup browser",
     [](HostWindowScreensThreads& t) -> juce::Component*
     {
         t.bar(BarCode::multi);
         EXPECT_TRUE(pumpUntil([&] { return t.up(t.main->setupSelector.get()); }));
         return t.main->setupSelector.get();
     },
     [](HostWindowScreensThreads& t)
     {
         t.bar(BarCode::program);
         ASSERT_TRUE(pumpUntil([&] { return t.up(t.main->programSelector.get()); }));
     }},
    {"the setup editor",
     [](HostWindowScreensThreads& t) -> juce::Component*
     {
         t.bar(BarCode::multi);
         EXPECT_TRUE(pumpUntil([&] { return t.up(t.main->setupSelector.get()); }));
         t.click(*t.main->setupSelector->functionButtons[StpSelClass::editIndex]);
         EXPECT_TRUE(pumpUntil([&] { return t.up(t.main->setupEditor.get()); }));
         return t.main->setupEditor.get();
     },
     [](HostWindowScreensThreads& t)
     {
         // Two steps back: closing the editor returns to the setup browser, and only the bar's
         // program button leads on to the program browser.
         t.click(t.main->setupEditor->closeButton());
         ASSERT_TRUE(pumpUntil([&] { return t.up(t.main->setupSelector.get()); }));
         t.bar(BarCode::program);
         ASSERT_TRUE(pumpUntil([&] { return t.up(t.main->programSelector.get()); }));
     }},
    {"the mixer",
     [](HostWindowScreensThreads& t) -> juce::Component*
     {
         t.bar(BarCode::mixer);
         EXPECT_TRUE(pumpUntil([&] { return t.up(t.main->mixer.get()); }));
         return t.main->mixer.get();
     },
     [](HostWindowScreensThreads& t) { t.backToTheBrowser(); }},
    {"the controllers panel",
     [](HostWindowScreensThreads& t) -> juce::Component*
     {
         t.bar(BarCode::controls);
         EXPECT_TRUE(pumpUntil([&] { return t.up(t.main->controllers.get()); }));
         return t.main->controllers.get();
     },
     [](HostWindowScreensThreads& t) { t.backToTheBrowser(); }},
    {"the MIDI setup panel",
     [](HostWindowScreensThreads& t) -> juce::Component*
     {
         t.bar(BarCode::midi);
         EXPECT_TRUE(
             pumpUntil([&] { return t.main->midiSetup != nullptr && t.main->midiSetup->isVisible(); }));
         return t.main->midiSetup.get();
     },
     [](HostWindowScreensThreads& t)
     {
         t.click(*t.main->midiSetup->okButton);
         // The panel may be either deleted or merely hidden. This is the last row of the table, so
         // waiting for the program browser is not needed here.
         ASSERT_TRUE(
             pumpUntil([&] { return t.main->midiSetup == nullptr || !t.main->midiSetup->isVisible(); }));
     }},
};

// What the user presses on a screen: its buttons, favourites, knobs and
// fields, the layer rows and the strip that scrolls them. Those lying wholly
// outside the component that holds them are scrolled or parked out of view
// on purpose.
void pressableOn(juce::Component& c, std::vector<juce::Component*>& out)
{
    for (auto* child : c.getChildren())
    {
        // One that overlaps its holder only in part is kept, so that a control cut off by the
        // layout is reported instead of skipped. A hidden component is passed over with everything
        // inside it.
        if (!child->isVisible() || !c.getLocalBounds().intersects(child->getBounds())) continue;
        // The search stops at a control it recognises: its inner parts are not listed separately.
        // Any other component is taken for a container and searched in turn.
        if (dynamic_cast<ZivBut*>(child) != nullptr || dynamic_cast<juce::Button*>(child) != nullptr ||
            dynamic_cast<FavBut*>(child) != nullptr || dynamic_cast<VlmCont*>(child) != nullptr ||
            dynamic_cast<ZivCont*>(child) != nullptr || dynamic_cast<ButtonLayerClass*>(child) != nullptr ||
            dynamic_cast<LscrollClass*>(child) != nullptr)
            out.push_back(child);
        else
            pressableOn(*child, out);
    }
}

// Where a component lies in the editor, and how much of that each component
// around it leaves in view.
juce::Rectangle<float> areaInEditor(juce::Component& editor, juce::Component& c)
{
    // The conversion takes in every offset and scale between the two components; floats keep the
    // fractions that scaling produces.
    return editor.getLocalArea(&c, c.getLocalBounds().toFloat());
}

juce::Rectangle<float> shownInEditor(juce::Component& editor, juce::Component& c)
{
    // Starts from the editor's own bounds, then cuts by each parent below the editor. In an editor
    // 720 high, a control from 700 to 740 keeps 700 to 720, and one wholly outside ends up empty.
    auto shown = areaInEditor(editor, c).getIntersection(editor.getLocalBounds().toFloat());
    for (auto* p = c.getParentComponent(); p != nullptr && p != &editor; p = p->getParentComponent())
        shown = shown.getIntersection(areaInEditor(editor, *p));
    return shown;
}

// Rounding of the scaled coordinates aside.
bool sameAreaInEditor(juce::Rectangle<float> a, juce::Rectangle<float> b)
{
    // All four edges are compared, so a shift is noticed as well as a change of size.
    return std::abs(a.getX() - b.getX()) < 0.5f && std::abs(a.getY() - b.getY()) < 0.5f &&
           std::abs(a.getRight() - b.getRight()) < 0.5f && std::abs(a.getBottom() - b.getBottom()) < 0.5f;
}

juce::String describeControl(juce::Component& c)
{
    // Gives the object's actual class, in the compiler's own spelling, since the reference is to a
    // polymorphic type.
    juce::String text = typeid(c).name();
    if (auto* b = dynamic_cast<ZivBut*>(&c)) text << " \"" << b->caption << "\"";
    if (auto* v = dynamic_cast<VlmCont*>(&c)) text << " \"" << v->caption << "\"";
    return text;
}
} // namespace

TEST_P(HostWindowScreensThreads, EveryScreenShowsWholeAndEveryButtonIsInReach)
{
    // Shows that the editor took the requested width and did not limit it to another.
    ASSERT_EQ(editor->getWidth(), GetParam().width);
    for (const auto& screen : hostScreens)
    {
        SCOPED_TRACE(screen.name);
        auto* shown = screen.open(*this);
        ASSERT_NE(shown, nullptr);
        // A failed assert inside a helper such as editProgram leaves only that helper, so the test
        // has to ask for it here before measuring a screen that may not be open.
        ASSERT_FALSE(HasFatalFailure());
        // Messages still waiting may move or show components, so they are delivered before
        // anything is measured.
        cqstest::drainMessages();
        // The window shows the screens between the wood strips at its sides
        // and above the footer.
        const auto view = juce::Rectangle<float>::leftTopRightBottom(
            areaInEditor(*editor, *main->leftSide).getRight(), 0.0f,
            areaInEditor(*editor, *main->rightSide).getX(), areaInEditor(*editor, *main->appFoot).getY());
        std::vector<juce::Component*> pressable;
        pressableOn(*shown, pressable);
        // With no controls found, the loop below would pass without having checked anything.
        ASSERT_FALSE(pressable.empty());
        for (auto* c : pressable)
        {
            SCOPED_TRACE(describeControl(*c).toStdString());
            const auto whole = areaInEditor(*editor, *c);
            // EXPECT rather than ASSERT, so one run lists every control that fails on this screen.
            EXPECT_TRUE(sameAreaInEditor(shownInEditor(*editor, *c), whole))
                << whole.toString() << " is cut to " << shownInEditor(*editor, *c).toString();
            // This catches what the previous check cannot: a control no parent cuts, yet lying
            // over the wood strips or the footer. The half pixel allows for rounding.
            EXPECT_TRUE(view.expanded(0.5f).contains(whole))
                << whole.toString() << " lies beyond the sides or the footer, " << view.toString();
            // The topmost component at that point is returned, so anything lying over the control
            // shows up here. A part inside the control counts as a hit; null, for no component,
            // does not.
            auto* hit = editor->getComponentAt(whole.getCentre().roundToInt());
            EXPECT_TRUE(hit == c || c->isParentOf(hit))
                << "a click at its centre reaches " << (hit != nullptr ? describeControl(*hit) : "nothing");
        }
        screen.close(*this);
        // If the way back failed, the next screen would be opened from the wrong place and its
        // failures would mislead.
        ASSERT_FALSE(HasFatalFailure());
    }
}

// The host's first size, the smallest and the largest the editor takes, the
// stand-alone window's, and shapes far wider and far taller than the screens.
INSTANTIATE_TEST_SUITE_P(Sizes, HostWindowScreensThreads,
                         testing::Values(HostSize{1028, 720}, HostSize{452, 150}, HostSize{1024, 768},
                                         HostSize{1233, 1070}, HostSize{1233, 150}, HostSize{452, 1070},
                                         HostSize{800, 600}));

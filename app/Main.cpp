// X's own headers come first: the first frame is sent to the display at once.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "app/AboutPanel.h"
#include "app/DisplayQueueWatch.h"
#include "app/EndSignals.h"
#include "app/MainComp.h"
#include "app/PlugQSAudioProcessor.h"
#include "app/SingleInstance.h"
#include "app/WindowBorder.h"
#include "base/AppFiles.h"
#include "link/MidiPortSystem.h"
#include "sim/SharedSimulator.h"
#include "widgets/KitLookAndFeel.h"

#include <future>
#include <iostream>
#include <memory>

namespace
{
using ProcessorBeingBuilt = std::future<std::unique_ptr<PlugQSAudioProcessor>>;

// The one main window: frameless, the screen manager as its content. The
// screens go before the state they show.
class HelloWorldWindow : public juce::DocumentWindow
{
public:
    // The splash is the first frame, painted before anything else is built:
    // the window shows it alone until the screens are made behind it
    // (ShowScreens), which then take it over.
    explicit HelloWorldWindow(juce::Image splashPicture)
        : juce::DocumentWindow("Velmoran Cadra QS", juce::Colour(0xff191919), 0, true)
    {
        splash = std::make_unique<AboutPanel>(MainComp::splashMs, std::move(splashPicture));
        auto* stage = new juce::Component();
        stage->setSize(1024, 768);
        stage->addAndMakeVisible(*splash);
        splash->setBounds(stage->getLocalBounds());
        setContentOwned(stage, true);
        setUsingNativeTitleBar(false);
        setTitleBarHeight(0);
        setResizable(true, false);
        Component::addAndMakeVisible(border);
        // The window passes the keyboard focus on to the screen manager, which
        // hands Return and Escape to the dialog in front.
        setWantsKeyboardFocus(false);
        setVisible(true);
        setBounds(100, 0, 1024, 768);
        // The first frame is painted now, not at the next repaint tick, and
        // sent now: the screens are built next, before the message loop
        // would send it.
        if (auto* peer = getPeer()) peer->performAnyPendingRepaintsNow();
        if (auto* display = juce::XWindowSystem::getInstance()->getDisplay())
            juce::X11Symbols::getInstance()->xFlush(display);
    }

    // The processor has built the central state and opened the MIDI ports
    // before any screen exists. The screen manager takes the splash, with
    // the time it has left, and lies under it.
    void ShowScreens(std::unique_ptr<PlugQSAudioProcessor> built)
    {
        processor = std::move(built);
        auto* main = new MainComp(processor.get(), std::move(splash));
        main->window = this;
        setContentOwned(main, false);
    }

    // The screens go first; then the processor writes the arrangement file
    // and the central state its settings and bank files.
    ~HelloWorldWindow() override
    {
        clearContentComponent();
        processor.reset();
    }

    void resized() override
    {
        juce::DocumentWindow::resized();
        border.Fit();
    }

    // There are no title-bar buttons; the program quits through its own
    // window buttons.
    void closeButtonPressed() override {}

    // The quit has begun: the screens tell what could not be saved before
    // the program ends.
    bool Ending() const
    {
        const auto* main = dynamic_cast<const MainComp*>(getContentComponent());
        return main != nullptr && main->quitting;
    }

    // The session ends: the screens save what the quit keeps; before they
    // are built, the processor writes its files as the program ends.
    void EndSession()
    {
        if (auto* main = dynamic_cast<MainComp*>(getContentComponent()))
            main->EndSession();
        else
            juce::JUCEApplicationBase::quit();
    }

    std::unique_ptr<PlugQSAudioProcessor> processor;

private:
    // Takes the drags of the window's border, which the window's own border
    // would run ahead of the pointer.
    WindowBorder border{*this};
    std::unique_ptr<AboutPanel> splash;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(HelloWorldWindow)
};

class JUCEHelloWorldApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Velmoran Cadra QS"; }
    const juce::String getApplicationVersion() override { return "1.0"; }
    static constexpr const char* notStartedTitle = "Velmoran Cadra QS did not start";
    // The framework's own check is not used: it locks per machine, not per
    // application folder, and cannot reach the running instance on every
    // platform. The application's start makes the check itself
    // (SingleInstance).
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise(const juce::String&) override
    {
        // One running application per application folder: a later start
        // brings the first one's window forward and ends before it reads
        // anything. A start while the first one is ending takes its place.
        instance = std::make_unique<SingleInstance>(AppFiles::AppDirectory(), AppFiles::InstanceLock(),
                                                    [this](SingleInstance::Request request)
                                                    { return Answer(request); });
        if (const auto handed = instance->IsFirst() ? SingleInstance::Handed::tookOver : instance->HandOver();
            handed != SingleInstance::Handed::tookOver)
        {
            if (handed == SingleInstance::Handed::notStarted)
                NotStarted(instance->WhyNot());
            else
                quit();
            return;
        }
        // A logout, a shutdown or a closed terminal ends it as its quit does.
        endSignals = std::make_unique<EndSignals>(
            [this]
            {
                if (mainWindow != nullptr)
                    mainWindow->EndSession();
                else
                    quit();
            });
        // The splash is the first frame, and nothing else comes before it.
        // Its picture is made, and the look with the faces its texts need, on
        // other cores while the display is opened: that waits mostly for the
        // display server and the desktop's settings.
        auto splashPicture = std::async(std::launch::async, [] { return AboutPanel::LoadSplashImage(); });
        auto lookMade = std::async(std::launch::async,
                                   []
                                   {
                                       auto made = std::make_unique<KitLookAndFeel>();
                                       for (const auto& [font, text] : AboutPanel::Texts())
                                           made->PrepareGlyphs(font, text);
                                       return made;
                                   });
        juce::Desktop::getInstance();
        look = lookMade.get();
        juce::LookAndFeel::setDefaultLookAndFeel(look.get());
        mainWindow = std::make_unique<HelloWorldWindow>(splashPicture.get());
        // The message loop runs from here: what the display has sent is
        // handled within a frame of the window, whatever read it from the
        // connection.
        displayQueue = std::make_unique<DisplayQueueWatch>(*mainWindow);
        buildBehindTheSplash();
    }

    void shutdown() override
    {
        displayQueue.reset();
        mainWindow.reset();
        processor = {};
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
        look.reset();
        MidiPortSystem::removeVirtualDevice(simulator.get());
        simulator.reset();
        endSignals.reset();
        instance.reset();
    }

    void anotherInstanceStarted(const juce::String&) override
    {
        if (mainWindow == nullptr) return;
        mainWindow->setMinimised(false);
        mainWindow->toFront(true);
    }

private:
    // A start that neither brought the running one forward nor took its
    // place says why, on the standard error and in a window of its own, and
    // ends once the window is closed; it ends at once where there is no
    // screen to show it on.
    void NotStarted(const juce::String& why)
    {
        std::cerr << notStartedTitle << ": " << why << std::endl;
        setApplicationReturnValue(1);
        juce::Desktop::getInstance();
        if (juce::XWindowSystem::getInstance()->getDisplay() == nullptr)
        {
            quit();
            return;
        }
        juce::AlertWindow::showAsync(juce::MessageBoxOptions()
                                         .withIconType(juce::MessageBoxIconType::WarningIcon)
                                         .withTitle(notStartedTitle)
                                         .withMessage(why)
                                         .withButton("OK"),
                                     [](int) { quit(); });
    }

    // A later start's request: an application that is ending (its quit
    // asked for, or telling what it could not save) neither comes forward
    // nor says it keeps running, and the later start takes its place once it
    // has ended.
    bool Answer(SingleInstance::Request request)
    {
        if (mainWindow == nullptr || juce::MessageManager::getInstance()->hasStopMessageBeenSent() ||
            mainWindow->Ending())
            return false;
        if (request == SingleInstance::Request::comeForward) anotherInstanceStarted({});
        return true;
    }

    // The simulator's port pair is among the ports before the central state
    // opens any, so a machine without the instrument still finds one: the
    // user's one simulator, with what the user stored in it, which this
    // process runs or reaches where another runs it (SharedSimulator), so
    // that its editors show something. Its filling, on its own thread, and
    // the processor, with the central state's whole start-up and the opening
    // of the ports, are made beside each other; what the central state sends
    // meanwhile waits for the simulator, in order.
    void buildBehindTheSplash()
    {
        simulator =
            std::make_shared<SharedSimulator>(AppFiles::SimulatorMemory(), AppFiles::SimulatorSocket());
        MidiPortSystem::addVirtualDevice(simulator);
        processor = std::async(std::launch::async, [] { return std::make_unique<PlugQSAudioProcessor>(); });
        juce::MessageManager::callAsync(
            [this]
            {
                if (mainWindow != nullptr && processor.valid()) mainWindow->ShowScreens(processor.get());
            });
    }

    std::unique_ptr<SingleInstance> instance;
    std::unique_ptr<EndSignals> endSignals;
    std::shared_ptr<SharedSimulator> simulator;
    std::unique_ptr<KitLookAndFeel> look;
    std::unique_ptr<HelloWorldWindow> mainWindow;
    std::unique_ptr<DisplayQueueWatch> displayQueue;
    ProcessorBeingBuilt processor;
};
} // namespace

START_JUCE_APPLICATION(JUCEHelloWorldApplication)

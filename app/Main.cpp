#include "app/AboutPanel.h"
#include "app/MainComp.h"
#include "app/PlugQSAudioProcessor.h"
#include "base/AppFiles.h"
#include "link/MidiPortSystem.h"
#include "sim/SimulatorPort.h"
#include "widgets/KitLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <future>
#include <memory>

namespace
{
using ProcessorBeingBuilt = std::future<std::unique_ptr<PlugQSAudioProcessor>>;

// The one main window: frameless, the screen manager as its content. The
// screens go before the state they show.
class HelloWorldWindow : public juce::DocumentWindow
{
public:
    // The processor is built on another core while the window itself is
    // made; the window takes it when it is ready.
    explicit HelloWorldWindow(ProcessorBeingBuilt processorBeingBuilt)
        : juce::DocumentWindow("Velmoran Cadra QS", juce::Colour(0xff191919), 0, true)
    {
        // The processor has built the central state and opened the MIDI
        // ports before any screen exists.
        processor = processorBeingBuilt.get();
        auto* main = new MainComp(processor.get());
        setContentOwned(main, true);
        main->window = this;
        setUsingNativeTitleBar(false);
        setTitleBarHeight(0);
        setResizable(true, false);
        // The window passes the keyboard focus on to the screen manager, which
        // hands Return and Escape to the dialog in front.
        setWantsKeyboardFocus(false);
        setVisible(true);
        setBounds(100, 0, 1024, 768);
        // The first frame is painted now, not at the next repaint tick.
        if (auto* peer = getPeer()) peer->performAnyPendingRepaintsNow();
    }

    // The screens go first; then the processor writes the arrangement file
    // and the central state its settings and bank files.
    ~HelloWorldWindow() override
    {
        clearContentComponent();
        processor.reset();
    }

    // There are no title-bar buttons; the program quits through its own
    // window buttons.
    void closeButtonPressed() override {}

    std::unique_ptr<PlugQSAudioProcessor> processor;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(HelloWorldWindow)
};

class JUCEHelloWorldApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Velmoran Cadra QS"; }
    const juce::String getApplicationVersion() override { return "1.0"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    // The simulator's port pair is among the ports before the central state
    // opens any, so a machine without the instrument still finds one, filled
    // as a new instrument is, with what the user stored in it on earlier runs,
    // so that its editors show something.
    void initialise(const juce::String&) override
    {
        // The splash is the first frame. Its picture is decoded on another
        // core while the window and the central state are built, and the
        // splash then finds it in the image cache.
        splashPicture = std::async(std::launch::async, [] { AboutPanel::LoadSplashImage(); });
        // The simulator's filling and the processor, with the central state's
        // whole start-up and the opening of the ports, need nothing of the
        // look or the window, so they are made beside them. The screens, the
        // first to ask the simulator anything, wait for both.
        simulator = std::make_shared<SimulatorPort>();
        MidiPortSystem::addVirtualDevice(simulator);
        auto filled = std::async(std::launch::async, [port = simulator]
                                 { port->simulator.keepMemoryIn(AppFiles::SimulatorMemory()); });
        auto processor = std::async(std::launch::async,
                                    [filled = std::move(filled)]() mutable
                                    {
                                        auto built = std::make_unique<PlugQSAudioProcessor>();
                                        filled.wait();
                                        return built;
                                    });
        look = std::make_unique<KitLookAndFeel>();
        juce::LookAndFeel::setDefaultLookAndFeel(look.get());
        mainWindow = std::make_unique<HelloWorldWindow>(std::move(processor));
    }

    void shutdown() override
    {
        splashPicture = {};
        mainWindow.reset();
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
        look.reset();
        MidiPortSystem::removeVirtualDevice(simulator.get());
        simulator.reset();
    }

    void anotherInstanceStarted(const juce::String&) override {}

private:
    std::shared_ptr<SimulatorPort> simulator;
    std::unique_ptr<KitLookAndFeel> look;
    std::unique_ptr<HelloWorldWindow> mainWindow;
    std::future<void> splashPicture;
};
} // namespace

START_JUCE_APPLICATION(JUCEHelloWorldApplication)

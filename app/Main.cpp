#include "app/MainComp.h"
#include "app/PlugQSAudioProcessor.h"
#include "link/MidiPortSystem.h"
#include "sim/SimulatorPort.h"
#include "widgets/KitLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace
{
// The one main window: frameless, the screen manager as its content. The
// screens go before the state they show.
class HelloWorldWindow : public juce::DocumentWindow
{
public:
    HelloWorldWindow() : juce::DocumentWindow("Velmoran Cadra QS", juce::Colour(0xff191919), 0, true)
    {
        // The processor builds the central state and opens the MIDI ports
        // before any screen exists.
        processor = std::make_unique<PlugQSAudioProcessor>();
        auto* main = new MainComp(processor.get());
        setContentOwned(main, true);
        main->window = this;
        setUsingNativeTitleBar(false);
        setTitleBarHeight(0);
        setResizable(true, false);
        setVisible(true);
        setBounds(100, 0, 1024, 768);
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
    // as a new instrument is so that its editors show something.
    void initialise(const juce::String&) override
    {
        simulator = std::make_shared<SimulatorPort>();
        simulator->simulator.seedFactoryBanks();
        MidiPortSystem::addVirtualDevice(simulator);
        look = std::make_unique<KitLookAndFeel>();
        juce::LookAndFeel::setDefaultLookAndFeel(look.get());
        mainWindow = std::make_unique<HelloWorldWindow>();
    }

    void shutdown() override
    {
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
};
} // namespace

START_JUCE_APPLICATION(JUCEHelloWorldApplication)

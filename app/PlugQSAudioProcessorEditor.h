#pragma once

#include "app/DisplayQueueWatch.h"
#include "app/MainComp.h"
#include "app/PlugQSAudioProcessor.h"
#include "app/PluginLook.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The editor a plug-in host gets from the processor: the screen manager the
// stand-alone window shows, over the whole editor, a corner that resizes it
// within its limits, and the host program-slot dialog kept in step with the
// host's program changes. The processor remembers the last size, so a
// reopened editor comes back as it was closed.
//
// The screens are laid out for the stand-alone window's 1024 by 768 and do
// not fit in less: an editor narrower or lower than that lays the screen
// manager out at least that large, in the editor's shape, and shows it scaled
// down to fit and centred, so every screen shows whole and every button
// stays in reach. From 1024 by 768 up the screen manager takes the editor's
// own size, as in the stand-alone window.
class PlugQSAudioProcessorEditor : public juce::AudioProcessorEditor, public juce::ChangeListener
{
public:
    static constexpr int minWidth = 452;
    static constexpr int minHeight = 150;
    static constexpr int maxWidth = 1233;
    static constexpr int maxHeight = 1070;
    static constexpr int cornerSize = 16;
    static constexpr int tooltipDelayMs = 700;
    static constexpr int screensWidth = 1024;
    static constexpr int screensHeight = 768;

    explicit PlugQSAudioProcessorEditor(PlugQSAudioProcessor& processor);
    ~PlugQSAudioProcessorEditor() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    // The processor's broadcast runs updateParametersFromFilter; the screen
    // manager's is ignored.
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // Takes the codes the processor left for the editor: each code 180 shows
    // the host's current program in the program-slot dialog while it is
    // open; any other code, and 180 with no dialog open, is dropped.
    void updateParametersFromFilter();

    // The size the screen manager is laid out at for an editor of w by h, and
    // the scale that shows it in the editor.
    struct ScreensFit
    {
        int width, height;
        float scale;
    };
    static ScreensFit FitScreens(int w, int h);

    PlugQSAudioProcessor& processor;
    // Made before every component of the editor, gone after them.
    juce::SharedResourcePointer<PluginLook> look;
    // The host runs the message loop: what the display has sent is handled
    // within a frame of the editor, as in the stand-alone window.
    DisplayQueueWatch displayQueue{*this};
    juce::ComponentBoundsConstrainer constrainer;
    juce::TooltipWindow tooltips{nullptr, tooltipDelayMs};
    std::unique_ptr<MainComp> content;
    std::unique_ptr<juce::ResizableCornerComponent> corner;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PlugQSAudioProcessorEditor)
};

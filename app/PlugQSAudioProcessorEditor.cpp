#include "app/PlugQSAudioProcessorEditor.h"

#include <algorithm>
#include <cmath>

PlugQSAudioProcessorEditor::PlugQSAudioProcessorEditor(PlugQSAudioProcessor& p)
    : juce::AudioProcessorEditor(p), processor(p)
{
    // Only the first editor of an instance shows the splash, whose close
    // opens the start screen; a later one (a host may make an editor only to
    // ask about it and drop it at once) opens on that screen itself.
    const bool splashToShow = !p.cntrState.splashShown;
    content = std::make_unique<MainComp>(&p);
    if (!splashToShow)
        content->Change_MODE(p.cntrState.road.Read([&] { return p.cntrState.qn8.playingMode; }), false);
    addAndMakeVisible(*content);
    content->setBounds(0, 0, 10, 10);
    content->addChangeListener(this);

    corner = std::make_unique<juce::ResizableCornerComponent>(this, &constrainer);
    addAndMakeVisible(*corner);

    constrainer.setSizeLimits(minWidth, minHeight, maxWidth, maxHeight);
    // Hosts ask the editor's constrainer before they resize it.
    setConstrainer(&constrainer);
    setSize(p.lastUIWidth, p.lastUIHeight);
    p.addChangeListener(this);
}

PlugQSAudioProcessorEditor::~PlugQSAudioProcessorEditor()
{
    processor.removeChangeListener(this);
    content->removeChangeListener(this);
    content.reset();
    corner.reset();
    processor.EditorClosed();
}

void PlugQSAudioProcessorEditor::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
}

void PlugQSAudioProcessorEditor::resized()
{
    const int w = getWidth(), h = getHeight();
    if (content != nullptr)
    {
        const auto fit = FitScreens(w, h);
        content->setBounds(0, 0, fit.width, fit.height);
        content->setTransform(juce::AffineTransform::scale(fit.scale).translated(
            (static_cast<float>(w) - static_cast<float>(fit.width) * fit.scale) / 2.0f,
            (static_cast<float>(h) - static_cast<float>(fit.height) * fit.scale) / 2.0f));
    }
    if (corner != nullptr) corner->setBounds(w - cornerSize, h - cornerSize, cornerSize, cornerSize);
    processor.lastUIWidth = w;
    processor.lastUIHeight = h;
}

PlugQSAudioProcessorEditor::ScreensFit PlugQSAudioProcessorEditor::FitScreens(int w, int h)
{
    const double scale =
        std::min({1.0, static_cast<double>(w) / screensWidth, static_cast<double>(h) / screensHeight});
    // A far wider or taller editor than the screens' own shape does not
    // stretch them past the largest editor: the rest is left black.
    const auto side = [scale](int length, int most)
    { return std::min(static_cast<int>(std::lround(length / scale)), most); };
    return {side(w, maxWidth), side(h, maxHeight), static_cast<float>(scale)};
}

void PlugQSAudioProcessorEditor::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == &processor) updateParametersFromFilter();
}

void PlugQSAudioProcessorEditor::updateParametersFromFilter()
{
    juce::Array<juce::uint8> codes;
    {
        const juce::ScopedLock cl(processor.getCallbackLock());
        codes.swapWith(processor.cntrState.editorCodes);
    }
    auto& state = processor.cntrState;
    for (const auto code : codes)
    {
        if (code != PlugQSAudioProcessor::hostProgramCode) continue;
        bool pending = false;
        int slot = 0;
        juce::String name;
        {
            const juce::ScopedLock sl(state.stateLock);
            pending = state.hostUpdatePending;
            slot = state.hostProgram;
            name = state.plugBank.Get_Program_Name(slot);
        }
        if (pending && content->hostDialog != nullptr) content->hostDialog->SetPatchIndex(slot, name);
    }
}

#pragma once

#include "TempAppFolder.h"
#include "TestSimulator.h"
#include "Waits.h"
#include "app/MainComp.h"
#include "base/EventWord.h"

#include <gtest/gtest.h>

#include <memory>

namespace cqstest
{
// A word as a selector or an editor queues it, short for the tests' tables.
inline EventWord W(int code, int id, int group, int sub, int value)
{
    return MakeEventWord(code, id, group, sub, value);
}

// A screen manager the size of the window's content; the start splash was
// shown already unless a test asks for it.
struct ScreensFixture : testing::Test
{
    cqstest::TempAppFolder folder{"screens"};
    // The instrument holds its factory memory, as one always does, before
    // the processor's start reads what its edit buffers hold. It is powered
    // on anew first: what an earlier test chose on it (its master block names
    // each channel's program) would reach this processor's start read.
    bool instrumentSeeded = (simulator().reset(), simulator().seedFactoryBanks(), true);
    PlugQSAudioProcessor processor;
    MidiCntrState& state = processor.cntrState;
    std::unique_ptr<MainComp> main;

    void SetUp() override { Build(true); }

    // A splash already on show is handed to the screen manager, as the
    // stand-alone start does.
    void Build(bool splashShown, bool scanning = false, std::unique_ptr<AboutPanel> splash = nullptr)
    {
        main.reset();
        state.currentPanel = state.previousPanel = 0;
        state.pianoRaised = false;
        state.qn8.playingMode = 1;
        state.splashShown = splashShown;
        state.deviceAnswered = true;
        state.scanActive = scanning;
        main = std::make_unique<MainComp>(&processor, std::move(splash));
        main->setSize(1024, 768);
    }

    // Where the full-size panels lie: below the top bar, above the footer.
    juce::Rectangle<int> mainArea() const { return {16, 64, 1024 - 32, 768 - 64 - 24}; }
    // The same less the mixer strip over the program selector.
    juce::Rectangle<int> selectorArea() const { return {16, 126, 1024 - 32, 768 - 126 - 24}; }

    static bool up(const PrgSelClass* p) { return p != nullptr && p->shown && p->isVisible(); }
    static bool up(const ChMixerComp* p) { return p != nullptr && p->shown && p->isVisible(); }
    static bool up(const ProgramEditShell* p) { return p != nullptr && p->isShown && p->isVisible(); }
    static bool up(const VinfoPclass* p) { return p != nullptr && p->shown && p->isVisible(); }
    static bool up(const SelectorPanel* p) { return p != nullptr && p->shown && p->isVisible(); }
    static bool up(const SetupEdit* p) { return p != nullptr && p->isVisible(); }
    static bool up(const kontrols* p) { return p != nullptr && p->shown && p->isVisible(); }
    static bool up(const Prg_Copy* p) { return p != nullptr && p->shown && p->isVisible(); }
    static bool up(const Stp_Copy* p) { return p != nullptr && p->shown && p->isVisible(); }
    static bool up(const FxEditClass* p) { return p != nullptr && p->shown && p->isVisible(); }
    // Any selector, the channel panel or the FX chain edit shell, by its own class.
    static bool up(const juce::Component* p)
    {
        if (const auto* selector = dynamic_cast<const SelectorPanel*>(p)) return up(selector);
        if (const auto* shell = dynamic_cast<const FxEditClass*>(p)) return up(shell);
        return up(dynamic_cast<const PrgSelClass*>(p));
    }

    // Every full-size panel that is on screen.
    int panelsOnScreen() const
    {
        const SelectorPanel* selectors[] = {main->programSelector.get(),    main->fxChainSelector.get(),
                                            main->algSelector.get(),        main->keyMapSelector.get(),
                                            main->intonationSelector.get(), main->shiftSelector.get(),
                                            main->velocitySelector.get(),   main->songSelector.get()};
        int n = (up(main->mixer.get()) ? 1 : 0) + (up(main->programEditor.get()) ? 1 : 0) +
                (up(main->organEditor.get()) ? 1 : 0) + (up(main->vptPanel.get()) ? 1 : 0) +
                (up(main->setupSelector.get()) ? 1 : 0) + (up(main->setupEditor.get()) ? 1 : 0) +
                (up(main->controllers.get()) ? 1 : 0) + (up(main->layerImport.get()) ? 1 : 0) +
                (up(main->zoneImport.get()) ? 1 : 0) + (up(main->fxChainEditor.get()) ? 1 : 0) +
                (up(main->channelPanel.get()) ? 1 : 0);
        for (auto* p : selectors) n += up(p) ? 1 : 0;
        return n;
    }

    void setEditBuffer(int channel, int size, int byte157)
    {
        juce::MemoryBlock image(static_cast<size_t>(size), true);
        if (size > 157) static_cast<char*>(image.getData())[157] = static_cast<char>(byte157);
        state.qn8.editBuffers[channel]->SetProgram(image);
    }
};
} // namespace cqstest

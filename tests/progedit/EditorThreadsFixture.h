#pragma once

#include "ProgEditFixtures.h"
#include "link/SimulatorStateFixture.h"
#include "model/ProgramBlocks.h"
#include "progedit/ProgramEdit.h"

namespace progedit
{
using simstate::sim;

constexpr int channel = 4;

// The editor on a central state whose ports are the simulator's; the
// simulator plays the instrument the editor talks to.
class EditorThreads : public simstate::SimStateTest
{
protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        state->Activate_MIDI_IN(MidiPortSystem::getInputDevices().indexOf(SimulatorPort::portName) + 1);
        ASSERT_TRUE(state->midiInOpen);
        editor = std::make_unique<ProgramEdit>(*state);
    }
    void TearDown() override
    {
        editor.reset();
        SimStateTest::TearDown();
    }

    // Both the system's edit buffer and the instrument's hold the image.
    void bothHold(int ch, const juce::MemoryBlock& system, const juce::MemoryBlock& instrument)
    {
        load(*state, ch, system);
        sim().withMemory([&](SimMemory& m) { m.programEdit[static_cast<size_t>(ch)] = instrument; });
    }

    juce::MemoryBlock instrumentImage(int ch = channel)
    {
        return sim().withMemory([ch](SimMemory& m) { return m.programEdit[static_cast<size_t>(ch)]; });
    }

    // The instrument's Common and layers have all arrived in the edit buffer.
    bool systemHoldsInstrumentsProgram(int ch = channel)
    {
        const auto instrument = instrumentImage(ch);
        const BoundedBytes theirs(instrument);
        const juce::ScopedLock sl(state->stateLock);
        const auto& buffer = *state->qn8.editBuffers[ch];
        const BoundedBytes ours(buffer.image.imageBytes);
        if (ours.copy(ProgramBlocks::commonPos, ProgramBlocks::commonSize) !=
            theirs.copy(ProgramBlocks::commonPos, ProgramBlocks::commonSize))
            return false;
        const int layers = juce::jlimit(0, 32, theirs.s8(ProgramBlocks::layerCountPos));
        for (int k = 0; k < layers; ++k)
        {
            juce::MemoryBlock layer;
            buffer.layers[k]->GetLayer(layer);
            if (layer != theirs.copy(ProgramBlocks::layerPos(k), ProgramBlocks::layerSize)) return false;
        }
        return true;
    }

    // Shows the editor and waits for the instrument's answers to its requests
    // (the Common, then each layer the Common names, in order) to be imported
    // and drawn.
    void showAndSettle(int ch = channel)
    {
        const auto sent = prepareForAnswers(ch);
        editor->RestoreMe(ch, mainArea);
        awaitAnswers(ch, sent);
    }

    // Marks the edit buffer as having imported nothing; the instrument's
    // messages sent so far.
    size_t prepareForAnswers(int ch)
    {
        const juce::ScopedLock sl(state->stateLock);
        state->qn8.editBuffers[ch]->ImportCode = -1;
        return sim().getSentCount();
    }

    void awaitAnswers(int ch, size_t sentBefore)
    {
        const int layers =
            juce::jlimit(0, 32, BoundedBytes(instrumentImage(ch)).s8(ProgramBlocks::layerCountPos));
        const int last = layers > 0 ? layers - 1 : ObjProgramEditClass::importedCommon;
        const auto imported = [&]
        {
            const juce::ScopedLock sl(state->stateLock);
            return state->qn8.editBuffers[ch]->ImportCode == last;
        };
        ASSERT_TRUE(pumpUntil([&] { return sim().getSentCount() >= sentBefore + 1 + layers && imported(); }));
        state->qn8.editBuffers[ch]->dispatchPendingMessages();
        ASSERT_TRUE(systemHoldsInstrumentsProgram(ch));
    }

    // The dump requests the instrument received since the last look, as bytes.
    std::vector<porttest::Bytes> requests()
    {
        std::vector<porttest::Bytes> list;
        for (const auto& m : received())
            if (m.size() == 13 && m[5] == 2) list.push_back(m);
        return list;
    }

    int instrumentByte(int at, int bit)
    {
        const auto image = instrumentImage();
        const BoundedBytes b(image);
        if (bit == -2) return b.s16(at);
        if (bit == -1) return b.s8(at);
        return (b.u8(at) >> bit) & 1;
    }

    std::unique_ptr<ProgramEdit> editor;
};
} // namespace progedit

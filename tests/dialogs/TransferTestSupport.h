#pragma once

#include "TestSimulator.h"
#include "Waits.h"
#include "link/AppFolderFixture.h"
#include "link/MidiCntrState.h"
#include "link/MidiPortSystem.h"
#include "link/PortTestSupport.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramEditClass.h"
#include "sim/InstrumentSimulator.h"

#include <vector>

namespace transfertest
{
using porttest::Bytes;
using porttest::simulatorOutPort;

using cqstest::pumpFor;
using cqstest::pumpUntil;
using cqstest::settle;
using cqstest::sim;

// A stored object as the simulator keeps it: the 20 name bytes, then the
// object bytes. Name bytes below 0x14 read as blanks in the protocol, so they
// are blanks here too.
inline juce::MemoryBlock simImage(const juce::MemoryBlock& bankItem)
{
    juce::MemoryBlock m(bankItem);
    for (size_t i = 0; i < 20 && i < m.getSize(); ++i)
        if (static_cast<juce::uint8>(m[i]) < 0x14) m[i] = ' ';
    return m;
}

inline juce::MemoryBlock namedImage(const char* name, int objectBytes, int seed)
{
    juce::MemoryBlock m(20 + static_cast<size_t>(objectBytes));
    m.fillWith(' ');
    memcpy(m.getData(), name, strlen(name));
    for (int i = 0; i < objectBytes; ++i)
        m[20 + static_cast<size_t>(i)] = static_cast<char>((seed + i * 13) & 0xFF);
    return m;
}

inline int simulatorInIndex()
{
    return MidiPortSystem::getInputDevices().indexOf(SimulatorPort::portName);
}

// A central state wired to the simulator's port pair, with the program,
// setup, FX chain and key map banks loaded from the factory data.
class TransferTest : public apptest::AppFolderTest
{
protected:
    void SetUp() override
    {
        AppFolderTest::SetUp();
        sim().reset();
        state = std::make_unique<MidiCntrState>();
        for (int type : {138, 155, 156, 133}) state->qn8.Preload_Factory_Objects(type);
        state->midiOut = std::make_unique<MIDI_OUT_Control>();
        state->midiOut->Activate_Port(simulatorOutPort());
        ASSERT_TRUE(state->midiOut->open);
        // The state's own input routing hands the replies to the client.
        state->Activate_MIDI_IN(simulatorInIndex() + 1);
        ASSERT_TRUE(state->midiInOpen);
    }

    void TearDown() override
    {
        state.reset();
        sim().reset();
    }

    DataMBHolderClass& bank(int type) { return *state->qn8.StoreOfType(type); }

    // The instrument's program edit buffer of the channel, or its setup edit
    // buffer (channel -1), holds the image, and so does the state's, as once
    // the run has read it.
    static void EditBuffer(int channel, const juce::MemoryBlock& image, std::vector<MidiCntrState*> states)
    {
        sim().withMemory([&](SimMemory& m) { (channel < 0 ? m.setupEdit : m.programEdit[channel]) = image; });
        for (auto* s : states)
        {
            const juce::ScopedLock sl(s->stateLock);
            if (channel < 0)
                s->qn8.multiEdit->Set_Data(image);
            else
                s->qn8.editBuffers[channel]->SetProgram(image);
        }
    }
    void EditBuffer(int channel, const juce::MemoryBlock& image)
    {
        EditBuffer(channel, image, {state.get()});
    }

    // The simulator's stored object, or an empty block.
    juce::MemoryBlock simObject(int type, int id)
    {
        return sim().withMemory(
            [&](SimMemory& m)
            {
                auto it = m.objects.find({type, id});
                return it != m.objects.end() ? it->second : juce::MemoryBlock();
            });
    }

    void putSimObject(int type, int id, const juce::MemoryBlock& image)
    {
        sim().withMemory([&](SimMemory& m) { m.objects[{type, id}] = image; });
    }

    // The first count items of a local bank, as simulator images.
    std::vector<juce::MemoryBlock> sampleObjects(int type, int count)
    {
        std::vector<juce::MemoryBlock> v;
        auto& b = bank(type);
        for (int n = 1; n <= 8192 && static_cast<int>(v.size()) < count; ++n)
            if (b.ItemExists(n)) v.push_back(simImage(b.GetItem(n)));
        return v;
    }

    std::unique_ptr<MidiCntrState> state;
};
} // namespace transfertest

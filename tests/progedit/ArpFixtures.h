#pragma once

#include "link/StateTestSupport.h"
#include "model/subObjZone.h"
#include "progedit/Edit_Arp.h"
#include "tests/ByteHelpers.h"
#include "tests/model/SetupFixtures.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace arptest
{
using cqstest::Bytes;

constexpr int programSource = 1;
constexpr int zoneSource = 13;
// The area a parent gives the editor: the main area below the top bar.
constexpr int areaWidth = 992, areaHeight = 704;

// The settings of one arpeggiator image, by field.
struct Arp
{
    int keyLow = 36, keyHigh = 96, state = 1, latch = 2, playOrder = 3, velocityPattern = 4, beats = 16;
    int duration = 80, tempo = 12050, velocityMode = 5, fixedVelocity = 100, shiftAmount = -12;
    int shiftLimit = 24, limitOption = 2, shiftMode = 0, durationMode = 0, durationPattern = 7, mode = 0;
    int shiftPattern = 9;
    // The step count byte; the lanes hold the values given, 0 past them.
    int steps = 0;
    std::vector<int> notes, velocities, durations, beatValues;
};

// The arpeggiator image, byte by byte: the fields at their offsets, the four
// lanes each behind a header ending in the step count, 76 + 4n bytes.
inline juce::MemoryBlock arpImage(const Arp& a)
{
    const int n = a.steps;
    std::vector<int> s(static_cast<size_t>(76 + 4 * n), 0);
    auto put = [&s](int at, int v) { s[static_cast<size_t>(at)] = v & 0xFF; };
    put(1, 2), put(2, 1), put(3, 9);
    put(4, a.keyLow), put(5, a.keyHigh), put(6, a.state), put(7, a.latch), put(8, a.playOrder);
    put(11, a.velocityPattern), put(13, a.beats), put(15, a.duration);
    put(16, a.tempo >> 8), put(17, a.tempo);
    put(18, a.velocityMode), put(19, a.fixedVelocity), put(21, a.shiftAmount), put(22, a.shiftLimit);
    put(23, a.limitOption), put(26, a.shiftMode), put(37, a.durationMode), put(39, a.durationPattern);
    put(41, a.mode), put(45, a.shiftPattern);
    const int lanes[] = {52, 58 + n, 64 + 2 * n, 74 + 3 * n};
    const std::vector<int>* values[] = {&a.notes, &a.velocities, &a.durations, &a.beatValues};
    for (int k = 0; k < 4; ++k)
    {
        put(lanes[k] - 1, n);
        for (size_t j = 0; j < values[k]->size() && static_cast<int>(j) < n; ++j)
            put(lanes[k] + static_cast<int>(j), (*values[k])[j]);
    }
    return cqstest::blockOf(Bytes(s.begin(), s.end()));
}

// The block a parent hands the reader: four leading bytes, then the image.
inline juce::MemoryBlock arpBlock(const juce::MemoryBlock& image)
{
    juce::MemoryBlock b(4, true);
    b.append(image.getData(), image.getSize());
    return b;
}

inline juce::MemoryBlock arpBlock(const Arp& a)
{
    return arpBlock(arpImage(a));
}

// A step sequencer of n steps whose lanes count up from distinct starts.
inline Arp stepSequencer(int n)
{
    Arp a;
    a.mode = 1;
    a.steps = n;
    for (int j = 0; j < n; ++j)
    {
        a.notes.push_back((j % 2 == 0 ? 1 : -1) * (j % 13));
        a.velocities.push_back(-40 + 7 * (j % 12));
        a.durations.push_back(10 + 11 * (j % 9));
        a.beatValues.push_back(1 << (j % 5));
    }
    return a;
}

// A program image (two layers) whose arpeggiator image is the given one.
inline juce::MemoryBlock programWithArp(const juce::MemoryBlock& image)
{
    ProgramFixtures::Program p;
    p.arp = image.isEmpty() ? std::string()
                            : std::string(static_cast<const char*>(image.getData()), image.getSize());
    return ProgramFixtures::program(p);
}

// A zone whose arpeggiator section holds the image: laid over a built zone
// whose lane counts match, so the zone walks the same.
inline juce::MemoryBlock zoneWithArp(const Arp& a, int program = 185)
{
    fixtures::ZoneSpec spec;
    spec.stepSequencer = a.mode == 1;
    spec.laneLengths = {a.steps, a.steps, a.steps, a.steps};
    spec.program = program;
    auto built = fixtures::buildZone(spec, true);
    const auto image = arpImage(a);
    // Past byte 45 a classic section holds the zone's pattern heads, not lanes.
    const int length = a.mode == 1 ? static_cast<int>(image.getSize()) : 46;
    built.bytes.copyFrom(image.getData(), built.at.arpBase, static_cast<size_t>(length));
    return built.bytes;
}

// A new-layout setup of the given zones.
inline juce::MemoryBlock setupOf(const std::vector<juce::MemoryBlock>& zones)
{
    return fixtures::buildSetup(true, zones);
}

// Stands in for the editors that open the arpeggiator editor: it writes
// arpContext, builds the editor over its area, relays the panel's requests
// into `relayed`, notes CLOSE, and hands each imported arpeggiator block of
// what the context names to the panel, as the program and setup editors do.
class ArpParent : public juce::Component, public juce::ChangeListener
{
public:
    ArpParent(MidiCntrState& s, int source, int index) : state(s), zone(source == zoneSource), index(index)
    {
        setSize(areaWidth, areaHeight);
        // Listening first, as the editors do all along: the editor asks as
        // it is built, and a buffer with no listener broadcasts to nobody.
        buffer().addChangeListener(this);
        state.arpSource = static_cast<juce::uint8>(source);
        state.arpIndex = static_cast<juce::uint8>(index);
        editor = std::make_unique<Edit_Arp>(state);
        addChildComponent(*editor);
        editor->arpCont->addChangeListener(this);
        editor->arpCont->closeButton.addChangeListener(this);
        editor->SetPosition(1.0f, 0, 0, areaWidth, areaHeight);
        editor->setVisible(true);
    }

    ~ArpParent() override
    {
        buffer().removeChangeListener(this);
        editor->arpCont->closeButton.removeChangeListener(this);
        editor->arpCont->removeChangeListener(this);
    }

    juce::ChangeBroadcaster& buffer() const
    {
        if (zone) return *state.qn8.multiEdit;
        return *state.qn8.editBuffers[index];
    }

    void changeListenerCallback(juce::ChangeBroadcaster* source) override
    {
        auto& panel = *editor->arpCont;
        if (source == &panel.closeButton)
        {
            ++closes;
            return;
        }
        if (source == &panel)
        {
            for (const auto word : panel.events) relayed.push_back(word);
            panel.events.clearQuick();
            return;
        }
        juce::MemoryBlock block;
        {
            const juce::ScopedLock sl(state.stateLock);
            if (zone)
            {
                if (state.qn8.multiEdit->ImportCode != index) return;
                block = state.qn8.multiEdit->Zone(index).Get_ARP();
            }
            else
            {
                if (state.qn8.editBuffers[index]->ImportCode != ObjProgramEditClass::importedArp) return;
                block = state.qn8.editBuffers[index]->arpBlock;
            }
        }
        ++arranged;
        panel.Arrange_Arp(block);
    }

    Arp_Cont& panel() const { return *editor->arpCont; }
    VlmCont& control(int id) const { return panel().control(id); }

    MidiCntrState& state;
    const bool zone;
    const int index;
    std::unique_ptr<Edit_Arp> editor;
    std::vector<EventWord> relayed;
    int closes = 0;
    int arranged = 0;
};

// The ids of the panel's controls that are visible, ascending.
inline std::vector<int> visibleControls(const Arp_Cont& panel)
{
    std::vector<int> ids;
    for (int id = 1; id < Arp_Cont::slots; ++id)
        if (panel.control(id).isVisible()) ids.push_back(id);
    return ids;
}

inline void click(juce::Component& c, int x = 5, int y = 5)
{
    c.mouseDown(mouseAt(c, x, y));
    c.mouseUp(mouseAt(c, x, y));
}

inline void wheel(juce::Component& c, float notch)
{
    c.mouseWheelMove(mouseAt(c, 5, 5), wheelStep(notch));
}
} // namespace arptest

/*
 * Checks how MidiPortSystem numbers and opens MIDI ports. The computer's real ports come first in
 * its lists and the program's own devices follow, the simulator among them, so an index read from
 * a list can be handed straight to the open calls. A ScopedDevice adds a test device for as long
 * as it lives, so names are looked up only after the devices are in place. The thread tests send
 * through an echo device and read what a Collector gathered from the input.
 */
#include <gtest/gtest.h>

#include "PortTestSupport.h"
#include "TestSimulator.h"
#include "link/MidiPortSystem.h"

using namespace porttest;

namespace
{
juce::StringArray namesOf(const juce::Array<juce::MidiDeviceInfo>& devices)
{
    juce::StringArray names;
    for (auto& d : devices) names.add(d.name);
    return names;
}

juce::MidiBuffer oneEvent(const juce::MidiMessage& m)
{
    juce::MidiBuffer b;
    b.addEvent(m, 0);
    return b;
}
} // namespace

TEST(MidiPortSystem, ListsTheRealPortsFollowedByTheSimulatorPair)
{
    // The expected lists start from JUCE's own, since the real ports differ from one computer to
    // the next.
    const auto realIn = namesOf(juce::MidiInput::getAvailableDevices());
    const auto realOut = namesOf(juce::MidiOutput::getAvailableDevices());
    auto in = realIn;
    in.add(SimulatorPort::portName);
    auto out = realOut;
    out.add(SimulatorPort::portName);
    EXPECT_EQ(MidiPortSystem::getInputDevices(), in);
    EXPECT_EQ(MidiPortSystem::getOutputDevices(), out);
    EXPECT_EQ(namesOf(MidiPortSystem::getAvailableOutputDevices()), out);
}

TEST(MidiPortSystem, AddedDevicesTakeTheirPlaceAmongTheProgramsOwn)
{
    const int realOut = juce::MidiOutput::getAvailableDevices().size();
    const int realIn = juce::MidiInput::getAvailableDevices().size();
    {
        ScopedDevice echo(std::make_shared<EchoMidiDevice>("Echo"));
        // Position 0 puts this device ahead of the simulator, while Echo, given no position, goes
        // behind it. It shows up as an output only, so the two devices add two outputs but one
        // input.
        ScopedDevice silent(std::make_shared<SilentMidiDevice>("Silent", false, true), 0);
        const auto out = MidiPortSystem::getOutputDevices();
        const auto in = MidiPortSystem::getInputDevices();
        ASSERT_EQ(out.size(), realOut + 3);
        EXPECT_EQ(out[realOut], "Silent");
        EXPECT_EQ(out[realOut + 1], SimulatorPort::portName);
        EXPECT_EQ(out[realOut + 2], "Echo");
        ASSERT_EQ(in.size(), realIn + 2);
        EXPECT_EQ(in[realIn], SimulatorPort::portName);
        EXPECT_EQ(in[realIn + 1], "Echo");

        // realOut is the first index past the real ports, so it must reach the first of the
        // program's own devices.
        auto port = MidiPortSystem::openOutputDevice(realOut);
        ASSERT_NE(port, nullptr);
        EXPECT_EQ(port->getName(), "Silent");
    }
    // Both devices left with their scope, so only the simulator's port still follows the real
    // ones.
    EXPECT_EQ(MidiPortSystem::getOutputDevices().size(), realOut + 1);
}

TEST(MidiPortSystem, IndicesOutsideTheListsOpenNothing)
{
    Collector c;
    // A list's size is the first index past its end; -1 is also what indexOf gives for a missing
    // name.
    const int outs = MidiPortSystem::getOutputDevices().size();
    const int ins = MidiPortSystem::getInputDevices().size();
    EXPECT_EQ(MidiPortSystem::openOutputDevice(-1), nullptr);
    EXPECT_EQ(MidiPortSystem::openOutputDevice(outs), nullptr);
    EXPECT_EQ(MidiPortSystem::openInputDevice(-1, &c), nullptr);
    EXPECT_EQ(MidiPortSystem::openInputDevice(ins, &c), nullptr);
    EXPECT_EQ(MidiPortSystem::openOutputDevice("no such port"), nullptr);

    auto byIndex = MidiPortSystem::openOutputDevice(outs - 1);
    ASSERT_NE(byIndex, nullptr);
    auto byId = MidiPortSystem::openOutputDevice(byIndex->getIdentifier());
    ASSERT_NE(byId, nullptr);
    EXPECT_EQ(byId->getName(), SimulatorPort::portName);
}

TEST(MidiPortSystemThreads, EchoArrivesOnTheInputsOwnThread)
{
    ScopedDevice echo(std::make_shared<EchoMidiDevice>("Echo"));
    // Declared before the input that is given its address, so it is destroyed after that input.
    Collector c;
    auto in = MidiPortSystem::openInputDevice(MidiPortSystem::getInputDevices().indexOf("Echo"), &c);
    auto out = MidiPortSystem::openOutputDevice(MidiPortSystem::getOutputDevices().indexOf("Echo"));
    ASSERT_NE(in, nullptr);
    ASSERT_NE(out, nullptr);
    in->start();
    // JUCE's sendBlockOfMessages leaves its events to this thread, so it has to run before the
    // second message is sent.
    out->startBackgroundThread();

    out->sendBlockOfMessagesNow(oneEvent(juce::MidiMessage::controllerEvent(1, 7, 1)));
    // The start time is now and the event stands at sample 0, so it is due at once.
    out->sendBlockOfMessages(oneEvent(juce::MidiMessage::controllerEvent(1, 7, 2)),
                             juce::Time::getMillisecondCounterHiRes(), 1000.0);
    ASSERT_TRUE(c.waitFor(2));
    const auto got = c.get();
    EXPECT_EQ(got[0].bytes, (Bytes{0xB0, 0x07, 0x01}));
    EXPECT_EQ(got[1].bytes, (Bytes{0xB0, 0x07, 0x02}));
    for (auto& r : got)
    {
        EXPECT_NE(r.thread, std::this_thread::get_id());
        EXPECT_EQ(r.source, in.get());
    }
    EXPECT_EQ(got[0].thread, got[1].thread);
}

TEST(MidiPortSystemThreads, InputsDeliverOnlyWhileStarted)
{
    ScopedDevice echo(std::make_shared<EchoMidiDevice>("Echo"));
    const int index = MidiPortSystem::getInputDevices().indexOf("Echo");
    Collector a, b;
    auto inA = MidiPortSystem::openInputDevice(index, &a);
    auto inB = MidiPortSystem::openInputDevice(index, &b);
    auto out = MidiPortSystem::openOutputDevice(MidiPortSystem::getOutputDevices().indexOf("Echo"));

    out->startBackgroundThread();
    inB->start();
    out->sendBlockOfMessagesNow(oneEvent(juce::MidiMessage::controllerEvent(1, 7, 1)));
    // The first message must be in before the input is stopped, or the check of b below would
    // depend on timing.
    ASSERT_TRUE(b.waitFor(1));

    inB->stop();
    inA->start();
    out->sendBlockOfMessagesNow(oneEvent(juce::MidiMessage::controllerEvent(1, 7, 2)));
    ASSERT_TRUE(a.waitFor(1));
    // Input a was open but not started when value 1 went out, and starting it later does not bring
    // that message in.
    EXPECT_EQ(a.getBytes(), (std::vector<Bytes>{{0xB0, 0x07, 0x02}}));
    EXPECT_EQ(b.getBytes(), (std::vector<Bytes>{{0xB0, 0x07, 0x01}}));
}

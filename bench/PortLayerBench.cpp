/*
 * Times a MIDI message's way out through an output port and back in through the input of the same
 * virtual device, one message in flight at a time. Each benchmark registers its device, hands
 * roundTrips the message to send and removes the device afterwards. roundTrips sends once per
 * iteration, then blocks on a Counter until the input's callback has raised the total to the
 * number sent so far.
 */
#include <benchmark/benchmark.h>

#include "link/MIDI_OUT_Control.h"
#include "link/MidiPortSystem.h"
#include "sim/SimulatorPort.h"

#include <condition_variable>
#include <functional>
#include <mutex>

namespace
{
// Counts what an input delivers and lets the sender wait for it.
class Counter : public MidiInPortCallback
{
public:
    void handleIncomingMidiMessage(MidiInPort*, const juce::MidiMessage&) override
    {
        {
            std::lock_guard<std::mutex> l(lock);
            ++count;
        }
        // Notified after the inner scope has released the mutex, so the woken waiter does not run
        // straight into it.
        changed.notify_all();
    }

    // n is a running total, so an answer that came before the wait began still counts. False means
    // ten seconds passed without it.
    bool waitFor(long n)
    {
        std::unique_lock<std::mutex> l(lock);
        return changed.wait_for(l, std::chrono::seconds(10), [&] { return count >= n; });
    }

private:
    std::mutex lock;
    std::condition_variable changed;
    long count = 0;
};

// One request out through the output port, its answer back through the input's callback.
void roundTrips(benchmark::State& state, const juce::String& port,
                const std::function<void(MIDI_OUT_Control&)>& send)
{
    Counter answers;
    auto input = MidiPortSystem::openInputDevice(MidiPortSystem::getInputDevices().indexOf(port), &answers);
    input->start();
    MIDI_OUT_Control out;
    // The output takes the list index plus one, the input above the index itself.
    out.Activate_Port(MidiPortSystem::getOutputDevices().indexOf(port) + 1);

    long n = 0;
    for (auto _ : state)
    {
        send(out);
        if (!answers.waitFor(++n))
        {
            state.SkipWithError("no answer");
            break;
        }
    }
}

void BM_IdentityRoundTripThroughSimulator(benchmark::State& state)
{
    auto simulator = std::make_shared<SimulatorPort>();
    MidiPortSystem::addVirtualDevice(simulator);
    const juce::uint8 request[] = {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};
    roundTrips(state, SimulatorPort::portName,
               [&](MIDI_OUT_Control& out) { out.Send_SYSEX(juce::MemoryBlock(request, sizeof(request))); });
    MidiPortSystem::removeVirtualDevice(simulator.get());
}
// Waiting for the answer uses hardly any CPU time, so the wall clock is measured.
BENCHMARK(BM_IdentityRoundTripThroughSimulator)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_ControllerRoundTripThroughEcho(benchmark::State& state)
{
    auto echo = std::make_shared<EchoMidiDevice>("Bench Echo");
    MidiPortSystem::addVirtualDevice(echo);
    roundTrips(state, "Bench Echo", [](MIDI_OUT_Control& out) { out.Send_CC(1, 7, 100); });
    MidiPortSystem::removeVirtualDevice(echo.get());
}
BENCHMARK(BM_ControllerRoundTripThroughEcho)->UseRealTime()->Unit(benchmark::kMicrosecond);
} // namespace

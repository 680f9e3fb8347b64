#include <benchmark/benchmark.h>

#include "link/MidiLine.h"
#include "link/MidiOutPort.h"

#include <condition_variable>
#include <mutex>

// The pacer's own cost for a message, against the time the message takes on
// a DIN line: the goal is under 1% of it.
namespace
{
constexpr int editBytes = 21;

juce::MidiBuffer edit(int param, int value)
{
    juce::MidiBuffer b;
    const int v = value + 8192;
    const int data[] = {1, 0, 1, 0, param, v / 128, v % 128};
    const int controllers[] = {110, 111, 112, 113, 114, 118, 119};
    for (int i = 0; i < 7; ++i) b.addEvent(juce::MidiMessage::controllerEvent(3, controllers[i], data[i]), 0);
    return b;
}

// The DIN wire time of what one iteration handles, beside the time it took.
void reportWire(benchmark::State& state, int bytesPerItem)
{
    state.SetItemsProcessed(state.iterations());
    state.counters["wire_ns"] = MidiLine::wireMs(bytesPerItem) * 1.0e6;
}

// An edit handed to the line and taken off it, with `waiting` edits of other
// addresses ahead of it that a newer value must look past.
void BM_LineEdit(benchmark::State& state)
{
    const int waiting = static_cast<int>(state.range(0));
    MidiLine line;
    std::vector<juce::MidiBuffer> ahead, edits;
    for (int p = 0; p < waiting; ++p) ahead.push_back(edit(p, p));
    for (int v = 0; v < 64; ++v) edits.push_back(edit(waiting, v));
    for (auto& b : ahead) line.add(b);
    size_t n = 0;
    for (auto _ : state)
    {
        line.add(edits[n++ % edits.size()]);
        for (int i = 0; i < 7 * (waiting + 1); ++i) benchmark::DoNotOptimize(line.take());
        for (auto& b : ahead) line.add(b);
    }
    state.SetItemsProcessed(state.iterations());
    // Each iteration also moves the edits ahead: the cost per edit is that of the whole pass.
    state.counters["edits_per_pass"] = waiting + 1;
    state.counters["wire_ns_per_pass"] = MidiLine::wireMs(editBytes * (waiting + 1)) * 1.0e6;
}
BENCHMARK(BM_LineEdit)->Arg(0)->Arg(16);

// A newer value replacing the one still waiting, with `waiting` other edits between.
void BM_LineEditReplaced(benchmark::State& state)
{
    const int waiting = static_cast<int>(state.range(0));
    MidiLine line;
    line.add(edit(127, 0));
    for (int p = 0; p < waiting; ++p) line.add(edit(p, p));
    std::vector<juce::MidiBuffer> edits;
    for (int v = 0; v < 64; ++v) edits.push_back(edit(127, v));
    size_t n = 0;
    for (auto _ : state) line.add(edits[n++ % edits.size()]);
    reportWire(state, editBytes);
}
BENCHMARK(BM_LineEditReplaced)->Arg(0)->Arg(16);

// The shortest message a pacer sees often: a three-byte controller.
void BM_LineController(benchmark::State& state)
{
    MidiLine line;
    juce::MidiBuffer b;
    b.addEvent(juce::MidiMessage::controllerEvent(1, 7, 64), 0);
    for (auto _ : state)
    {
        line.add(b);
        benchmark::DoNotOptimize(line.take());
    }
    reportWire(state, 3);
}
BENCHMARK(BM_LineController);

// A device that counts what it takes.
class CountingDevice : public MidiOutPort::Device
{
public:
    void sendMessageNow(const juce::MidiMessage&) override
    {
        {
            std::lock_guard<std::mutex> l(lock);
            ++count;
        }
        changed.notify_all();
    }

    void waitFor(long n)
    {
        std::unique_lock<std::mutex> l(lock);
        changed.wait(l, [&] { return count >= n; });
    }

    std::mutex lock;
    std::condition_variable changed;
    long count = 0;
};

// Edits through a whole port, its thread included, with the line's pace
// taken away so that only the port's own work is timed.
void BM_PortEdit(benchmark::State& state)
{
    const double rate = MidiLine::bytesPerSecond();
    const double wireNs = MidiLine::wireMs(editBytes) * 1.0e6;
    MidiLine::setBytesPerSecond(0.0);
    auto device = std::make_unique<CountingDevice>();
    auto* counter = device.get();
    MidiOutPort port({"Counting", "counting"}, std::move(device));
    port.startBackgroundThread();
    long sent = 0;
    int v = 0;
    for (auto _ : state)
    {
        port.sendBlockOfMessagesNow(edit(20, v++ & 127));
        sent += 7;
        counter->waitFor(sent);
    }
    port.stopBackgroundThread();
    MidiLine::setBytesPerSecond(rate);
    state.SetItemsProcessed(state.iterations());
    state.counters["wire_ns"] = wireNs;
}
BENCHMARK(BM_PortEdit)->UseRealTime();
} // namespace

// A process of the system on an application folder, as the stand-alone and
// a plug-in are one: the central state on the shared simulator's ports,
// driven line by line from its input, for the tests that start several.
//
//   cqs_simulator_peer <user data root>
//
//   channel              -> "channel <name>" of channel 1's program, read
//                           from the instrument
//   choose <id>          -> program <id> chosen for channel 1 as the mixer
//                           chooses it; "chosen" once the instrument took it
//   write <id> <name>    -> channel 1's program written as <id>; "written"
//                           once the instrument took it
//   receive <from> <to>  -> the programs read from the instrument:
//                           "received <stored> <empty> <name of from>"
//   runs                 -> "runs 1" when this process runs the simulator
//   socket               -> the path of the simulator's socket
//   quit                 -> ends; so does the end of the input
#include "app/PlugQSAudioProcessor.h"
#include "base/AppFiles.h"
#include "base/ObjType.h"
#include "base/OwnSysEx.h"
#include "base/ParamRows.h"
#include "link/AutoParamTable.h"
#include "link/MidiPortSystem.h"
#include "link/ObjectReader.h"
#include "model/ObjProgramEditClass.h"
#include "sim/SharedSimulator.h"

#include <juce_events/juce_events.h>

#include <deque>
#include <functional>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

namespace juce
{
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
constexpr int waitMs = 120000;

bool pumpUntil(const std::function<bool()>& condition)
{
    const double end = juce::Time::getMillisecondCounterHiRes() + waitMs;
    while (!condition())
    {
        if (juce::Time::getMillisecondCounterHiRes() > end) return false;
        if (!juce::dispatchNextMessageOnSystemQueue(true)) juce::Thread::sleep(1);
    }
    return true;
}

// The input's lines, read on a thread of their own so that the message loop
// runs meanwhile.
class Lines
{
public:
    Lines()
    {
        reader = std::thread(
            [this]
            {
                std::string line;
                while (std::getline(std::cin, line)) add(line);
                add("quit");
            });
        reader.detach();
    }
    bool take(std::string& line)
    {
        std::lock_guard<std::mutex> l(lock);
        if (lines.empty()) return false;
        line = lines.front();
        lines.pop_front();
        return true;
    }

private:
    void add(const std::string& line)
    {
        std::lock_guard<std::mutex> l(lock);
        lines.push_back(line);
    }
    std::mutex lock;
    std::deque<std::string> lines;
    std::thread reader;
};

bool answered(MidiCntrState& state)
{
    const juce::ScopedLock sl(state.stateLock);
    return state.deviceAnswered;
}

// Everything sent before has reached the instrument and been taken: the line
// keeps the order, and the instrument answers after what came before.
bool instrumentCaughtUp(MidiCntrState& state)
{
    state.getPOLL();
    return pumpUntil([&] { return answered(state); });
}

juce::String say(PlugQSAudioProcessor& processor, SharedSimulator& port, const juce::String& line)
{
    auto& state = processor.cntrState;
    const auto words = juce::StringArray::fromTokens(line, " ", "");
    const auto& command = words[0];
    if (command == "runs") return "runs " + juce::String(port.runsSimulator() ? 1 : 0);
    if (command == "socket") return AppFiles::SimulatorSocket().getFullPathName();
    if (command == "channel")
    {
        if (!pumpUntil([&] { return answered(state) && !state.ReadingChannels(); })) return "no answer";
        return state.road.Read([&] { return "channel " + state.qn8.editBuffers[0]->GETNAME().trim(); });
    }
    if (command == "choose")
    {
        processor.PARAM_CHANGE(AutoParamTable::ChannelRow(0, ParamRows::program), words[1].getIntValue(),
                               true, false, false, false);
        return instrumentCaughtUp(state) ? "chosen" : "no answer";
    }
    if (command == "write")
    {
        state.Write_Obj(OwnSysEx::BUFR_PROGRAM, words[1].getIntValue(), 0, 0, 0,
                        words.joinIntoString(" ", 2));
        return instrumentCaughtUp(state) ? "written" : "no answer";
    }
    if (command == "receive")
    {
        const int from = words[1].getIntValue(), to = words[2].getIntValue();
        bool ended = false;
        {
            const juce::ScopedLock sl(state.stateLock);
            state.receiveToFifo = true;
        }
        ObjectReader reader(state);
        reader.onRangeEnd = [&] { ended = true; };
        reader.Reset(0);
        reader.IOI_REQUEST_ROM_BANK(ObjType::program, from, to);
        const bool done = pumpUntil([&] { return state.road.Read([&] { return ended; }); });
        {
            const juce::ScopedLock sl(state.stateLock);
            state.receiveToFifo = false;
        }
        if (!done) return "no answer";
        const auto item = state.road.Read([&] { return state.qn8.programBank->store.GetItem(from); });
        const auto name =
            item.getSize() >= 20 ? juce::String(static_cast<const char*>(item.getData()), 20) : "";
        return "received " + juce::String(reader.storedCount) + " " + juce::String(reader.emptyCount) + " " +
               name.trim();
    }
    return "unknown " + command;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return 2;
    juce::ScopedJuceInitialiser_GUI juce;
    AppFiles::SetUserDataRootForTests(juce::File(juce::String(argv[1])));
    auto port = std::make_shared<SharedSimulator>(AppFiles::SimulatorMemory(), AppFiles::SimulatorSocket());
    MidiPortSystem::addVirtualDevice(port, 0);
    {
        auto processor = std::make_unique<PlugQSAudioProcessor>();
        auto& state = processor->cntrState;
        state.Activate_MIDI_OUT(MidiPortSystem::getOutputDevices().indexOf(SharedSimulator::portName) + 1);
        state.Activate_MIDI_IN(MidiPortSystem::getInputDevices().indexOf(SharedSimulator::portName) + 1);
        // As the start's port scan asks.
        state.getPOLL();
        // Its reader may outlive the loop, until the input ends.
        static auto& lines = *new Lines;
        for (std::string line;;)
        {
            if (!lines.take(line))
            {
                if (!juce::dispatchNextMessageOnSystemQueue(true)) juce::Thread::sleep(1);
                continue;
            }
            if (line == "quit") break;
            std::cout << say(*processor, *port, juce::String(line)) << std::endl;
        }
    }
    MidiPortSystem::removeVirtualDevice(port.get());
    port.reset();
    std::cout << "ended" << std::endl;
    return 0;
}

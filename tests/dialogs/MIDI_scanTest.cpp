#include "dialogs/MIDI_scan.h"
#include "TestSimulator.h"
#include "Waits.h"
#include "link/SettingsIni.h"
#include "link/SimulatorStateFixture.h"

#include <array>

using cqstest::pumpUntil;
using simstate::sim;

namespace
{
// How long a whole scan may take: under a sanitizer on a loaded machine
// every pair whose confirmation goes unanswered costs its full wait.
constexpr int scanLimitMs = 180000;

using porttest::identityReply;
using porttest::identityRequest;

int inputNumber(const juce::String& name)
{
    return MidiPortSystem::getInputDevices().indexOf(name) + 1;
}

int outputNumber(const juce::String& name)
{
    return MidiPortSystem::getOutputDevices().indexOf(name) + 1;
}

struct CloseRequests : juce::ChangeListener
{
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++count; }
    int count = 0;
};

// A whole central state with a port scan over the simulator's pair and
// devices the test puts ahead of it in the port lists: one that never
// answers and one that sends every request straight back.
class MIDI_scanThreads : public apptest::AppFolderTest
{
protected:
    void SetUp() override
    {
        AppFolderTest::SetUp();
        sim().reset();
        MidiPortSystem::addVirtualDevice(silent, 0);
        MidiPortSystem::addVirtualDevice(echo, 1);
        state = std::make_unique<MidiCntrState>();
    }

    void TearDown() override
    {
        if (scan != nullptr) scan->removeChangeListener(&closes);
        scan.reset();
        state.reset();
        MidiPortSystem::removeVirtualDevice(silent.get());
        MidiPortSystem::removeVirtualDevice(echo.get());
        sim().reset();
    }

    // The ports the settings name are opened as at start-up. The instrument
    // answers well within a tick; a loaded test machine may not, so tests that
    // need the reply credited to the pair it answers give each pair longer.
    void startFrom(int in, int out, int tickMs = patientTickMs)
    {
        {
            const juce::ScopedLock sl(state->stateLock);
            state->SettingsStrings.set(SettingsIni::midiInPort, juce::String(in));
            state->SettingsStrings.set(SettingsIni::midiOutPort, juce::String(out));
        }
        state->ReadWriteIni(1);
        state->ActivatePorts();
        {
            const juce::ScopedLock sl(state->stateLock);
            state->scanActive = true;
        }
        scan = std::make_unique<MIDI_scan>(*state);
        scan->addChangeListener(&closes);
        scan->startScan();
        scan->EngageTimer(tickMs);
    }

    juce::StringArray savedPair() const
    {
        const auto saved = SettingsIni::Load(AppFiles::SettingsFile());
        return {saved[SettingsIni::midiInPort], saved[SettingsIni::midiOutPort]};
    }

    static juce::StringArray pair(int in, int out) { return {juce::String(in), juce::String(out)}; }

    static constexpr int patientTickMs = 1000;

    std::shared_ptr<SilentMidiDevice> silent = std::make_shared<SilentMidiDevice>("Scan Silent", true, true);
    std::shared_ptr<EchoMidiDevice> echo = std::make_shared<EchoMidiDevice>("Scan Echo");
    std::unique_ptr<MidiCntrState> state;
    std::unique_ptr<MIDI_scan> scan;
    CloseRequests closes;
};

TEST_F(MIDI_scanThreads, SettlesOnTheSimulatorPairAndWritesItIntoTheSettingsFile)
{
    const int simIn = inputNumber(SimulatorPort::portName);
    const int simOut = outputNumber(SimulatorPort::portName);
    ASSERT_GT(simIn, inputNumber("Scan Echo"));
    ASSERT_GT(simOut, outputNumber("Scan Echo"));
    startFrom(inputNumber("Scan Silent"), outputNumber("Scan Silent"));
    EXPECT_EQ(savedPair(), pair(inputNumber("Scan Silent"), outputNumber("Scan Silent")));

    ASSERT_TRUE(pumpUntil([&] { return closes.count > 0; }, scanLimitMs));
    EXPECT_EQ(closes.count, 1);
    EXPECT_FALSE(scan->finished);
    EXPECT_TRUE(scan->getBounds().isEmpty());
    EXPECT_FALSE(scan->isTimerRunning());
    ASSERT_TRUE(pumpUntil([&] { return savedPair() == pair(simIn, simOut); }));
    {
        const juce::ScopedLock sl(state->stateLock);
        EXPECT_TRUE(state->deviceAnswered);
        EXPECT_EQ(state->SettingsStrings[SettingsIni::midiInPort], juce::String(simIn));
        EXPECT_EQ(state->SettingsStrings[SettingsIni::midiOutPort], juce::String(simOut));
    }
    EXPECT_TRUE(state->midiInOpen);
    EXPECT_EQ(state->midiOut->getPortName(), SimulatorPort::portName);

    // The first try went to the pair of the settings, then the silent and the
    // echoing outputs were each asked before the simulator's.
    const auto toSilent = porttest::bytesOf(silent->getReceived());
    ASSERT_GE(toSilent.size(), 2u);
    for (const auto& m : toSilent) EXPECT_EQ(m, identityRequest);
    EXPECT_FALSE(sim().getReceivedMessages().empty());
}

TEST_F(MIDI_scanThreads, InstrumentOnTheSettingsPairAnswersTheFirstTry)
{
    const int simIn = inputNumber(SimulatorPort::portName);
    const int simOut = outputNumber(SimulatorPort::portName);
    startFrom(simIn, simOut);
    ASSERT_TRUE(pumpUntil([&] { return closes.count > 0; }));
    EXPECT_TRUE(silent->getReceived().empty());
    EXPECT_EQ(porttest::bytesOf(sim().getReceivedMessages()).front(), identityRequest);
    EXPECT_TRUE(scan->getBounds().isEmpty());
    ASSERT_TRUE(pumpUntil([&] { return savedPair() == pair(simIn, simOut); }));
}

TEST_F(MIDI_scanThreads, NothingAnsweringShowsTheNoticeAndKeepsTheSettings)
{
    sim().setSilent(true);
    const int in = inputNumber("Scan Silent"), out = outputNumber("Scan Echo");
    startFrom(in, out, MIDI_scan::tickMs);
    ASSERT_TRUE(pumpUntil([&] { return scan->finished; }, scanLimitMs));
    EXPECT_EQ(closes.count, 0);
    EXPECT_FALSE(scan->isTimerRunning());
    EXPECT_EQ(scan->getBounds(), juce::Rectangle<int>(214, 79, 600, 100));
    // Every pair was tried: the last input and output stay open.
    EXPECT_EQ(state->midiOut->getPortName(), MidiPortSystem::getOutputDevices()[scan->outputCount - 1]);
    EXPECT_TRUE(state->midiInOpen);
    EXPECT_EQ(scan->inputIndex, scan->inputCount);
    {
        const juce::ScopedLock sl(state->stateLock);
        EXPECT_FALSE(state->deviceAnswered);
        EXPECT_EQ(state->SettingsStrings[SettingsIni::midiInPort], juce::String(in));
        EXPECT_EQ(state->SettingsStrings[SettingsIni::midiOutPort], juce::String(out));
    }
    EXPECT_EQ(savedPair(), pair(in, out));

    // The notice paints its text; a click asks the owner to close it.
    juce::Image image(juce::Image::ARGB, 600, 100, true);
    juce::Graphics g(image);
    scan->paint(g);
    EXPECT_NE(image.getPixelAt(300, 2).getAlpha(), 0);
    scan->mouseDown(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {5.0f, 5.0f},
                                     juce::ModifierKeys(), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, scan.get(),
                                     scan.get(), juce::Time::getCurrentTime(), {5.0f, 5.0f},
                                     juce::Time::getCurrentTime(), 1, false));
    EXPECT_TRUE(pumpUntil([&] { return closes.count == 1; }));
    EXPECT_EQ(savedPair(), pair(in, out));
}

// A reply no pair answers again when asked alone (a device that spoke
// unasked) fixes no pair: the scan goes on and, nothing else answering, ends
// with the notice and the settings as they were.
TEST_F(MIDI_scanThreads, AReplyNoPairConfirmsIsNotStoredAndTheScanGoesOn)
{
    sim().setSilent(true);
    const int in = inputNumber("Scan Silent"), out = outputNumber("Scan Silent");
    startFrom(in, out);
    ASSERT_TRUE(pumpUntil(
        [&] { return state->midiIn != nullptr && state->midiIn->getName() == SimulatorPort::portName; },
        scanLimitMs));
    sim().sendUnrequested(porttest::blockOf(identityReply));
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            const juce::ScopedLock sl(state->stateLock);
            return state->deviceName.isNotEmpty();
        }));
    ASSERT_TRUE(pumpUntil([&] { return scan->finished; }, scanLimitMs));
    EXPECT_EQ(closes.count, 0);
    {
        const juce::ScopedLock sl(state->stateLock);
        EXPECT_EQ(state->SettingsStrings[SettingsIni::midiInPort], juce::String(in));
        EXPECT_EQ(state->SettingsStrings[SettingsIni::midiOutPort], juce::String(out));
    }
    EXPECT_EQ(savedPair(), pair(in, out));
}

struct ReplyCase
{
    const char* name;
    int delayMs;
    bool mayBeMissed;
};

void PrintTo(const ReplyCase& c, std::ostream* os)
{
    *os << c.name;
}

// Outputs without inputs follow the simulator's in the list, so that a reply
// later than a tick still reaches the simulator's open input while another
// output is asked; six of them leave a loaded machine's simulator thread
// half a second to send it.
class MIDI_scanReplyThreads : public MIDI_scanThreads, public testing::WithParamInterface<ReplyCase>
{
protected:
    void SetUp() override
    {
        MIDI_scanThreads::SetUp();
        for (const auto& device : after) MidiPortSystem::addVirtualDevice(device);
    }

    void TearDown() override
    {
        MIDI_scanThreads::TearDown();
        for (const auto& device : after) MidiPortSystem::removeVirtualDevice(device.get());
    }

    std::array<std::shared_ptr<SilentMidiDevice>, 6> after{
        std::make_shared<SilentMidiDevice>("Scan After 1", false, true),
        std::make_shared<SilentMidiDevice>("Scan After 2", false, true),
        std::make_shared<SilentMidiDevice>("Scan After 3", false, true),
        std::make_shared<SilentMidiDevice>("Scan After 4", false, true),
        std::make_shared<SilentMidiDevice>("Scan After 5", false, true),
        std::make_shared<SilentMidiDevice>("Scan After 6", false, true)};
};

TEST_P(MIDI_scanReplyThreads, StoresOnlyThePairTheSimulatorAnswersOn)
{
    sim().setReplyDelayMs(GetParam().delayMs);
    const int simIn = inputNumber(SimulatorPort::portName);
    const int simOut = outputNumber(SimulatorPort::portName);
    ASSERT_EQ(outputNumber("Scan After 6"), simOut + 6);
    const int startIn = inputNumber("Scan Silent"), startOut = outputNumber("Scan Silent");
    startFrom(startIn, startOut, MIDI_scan::tickMs);

    // The settings never name a pair but the one they started with and the
    // simulator's.
    juce::String named;
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            const juce::ScopedLock sl(state->stateLock);
            const auto now = pair(state->SettingsStrings[SettingsIni::midiInPort].getIntValue(),
                                  state->SettingsStrings[SettingsIni::midiOutPort].getIntValue());
            if (now != pair(startIn, startOut) && now != pair(simIn, simOut)) named = now.joinIntoString(" ");
            return closes.count > 0 || scan->finished;
        },
        scanLimitMs));
    EXPECT_EQ(named, "");
    if (scan->finished && GetParam().mayBeMissed)
    {
        // The reply came after the scan had left the simulator's input: the
        // notice, and the settings as they were.
        EXPECT_EQ(closes.count, 0);
        EXPECT_EQ(savedPair(), pair(startIn, startOut));
        return;
    }
    EXPECT_EQ(closes.count, 1);
    EXPECT_FALSE(scan->finished);
    EXPECT_FALSE(scan->isTimerRunning());
    {
        const juce::ScopedLock sl(state->stateLock);
        EXPECT_EQ(state->SettingsStrings[SettingsIni::midiInPort], juce::String(simIn));
        EXPECT_EQ(state->SettingsStrings[SettingsIni::midiOutPort], juce::String(simOut));
    }
    EXPECT_EQ(state->midiOut->getPortName(), SimulatorPort::portName);
    EXPECT_TRUE(pumpUntil([&] { return savedPair() == pair(simIn, simOut); }));
}

// A reply later than a tick may come after the scan has left the input it
// answers on, on a loaded machine: missed then, but never stored for another
// pair.
const ReplyCase replyCases[] = {{"TheReplyComesLate", 5 * MIDI_scan::tickMs / 2, true},
                                {"TheReplyComesInTime", 0, false}};

INSTANTIATE_TEST_SUITE_P(Replies, MIDI_scanReplyThreads, testing::ValuesIn(replyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Ticks until the notice, by the sizes of the device lists: without inputs
// the first tick ends the scan; without outputs each input takes one empty
// tick and no pair is tried.
TEST(MIDI_scan, TicksUntilTheNoticeFollowTheDeviceCounts)
{
    cqstest::TempAppFolder folder{"cqs_scan"};
    MidiCntrState state;
    struct Case
    {
        int inputs, outputs, ticks;
    };
    for (const Case c : {Case{0, 0, 1}, Case{0, 3, 1}, Case{2, 0, 3}})
    {
        MIDI_scan scan(state);
        scan.noticeX = 214;
        scan.noticeY = 79;
        scan.noticeW = 600;
        scan.noticeH = 100;
        scan.inputCount = c.inputs;
        scan.outputCount = c.outputs;
        int ticks = 0;
        while (!scan.finished && ticks < 100)
        {
            scan.timerCallback();
            ++ticks;
        }
        EXPECT_EQ(ticks, c.ticks) << c.inputs << " x " << c.outputs;
        EXPECT_EQ(scan.getBounds(), juce::Rectangle<int>(214, 79, 600, 100));
        EXPECT_FALSE(state.midiInOpen);
    }
}
} // namespace

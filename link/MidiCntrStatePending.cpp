#include "link/MidiCntrState.h"

#include "base/OwnSysEx.h"
#include "model/ParameterEdits.h"
#include "protocol/FIFO_Class.h"

namespace
{
// The domain of the master's FX parameters.
constexpr int masterFxDomain = 15;
// The fields of a program and a setup choice, F0 first.
constexpr int choiceChannelIndex = OwnSysEx::typeIndex + 1;
constexpr size_t programChoiceSize = 10, setupChoiceSize = 9;
constexpr int multiMode = 2;

double answerClockMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}
} // namespace

void MidiCntrState::Overtake(int type, int bank, int sub)
{
    for (const auto& key : pendingAnswers.Overtake(type, bank, sub)) partsToAskAgain.push_back(key);
    // The zones a refill of the setup holds answered before the change too.
    if (type == OwnSysEx::BUFR_SETUP) setupChangedWhileRead = true;
    if (type == OwnSysEx::BUFR_SETUP)
        for (const int zone : qn8.multiEdit->RestartRefill())
            partsToAskAgain.push_back({OwnSysEx::BUFR_SETUP, 0, DumpSub::setupZone, zone});
}

void MidiCntrState::OvertakeProgram(int channel, bool chosen)
{
    Overtake(OwnSysEx::BUFR_PROGRAM, channel);
    Overtake(OwnSysEx::BUFR_FXCHAIN, channel);
    if (chosen)
        EndChannelRead(channel);
    else
        RereadChannel(channel, ProgramParts::anyPart);
}

void MidiCntrState::OvertakeVolp()
{
    // A VolP block asked for before a choice names the channels' programs
    // from before it: taken in after the choice, it would take a channel back
    // to a program the instrument no longer plays. Asked again, it names the
    // one chosen.
    Overtake(OwnSysEx::BUFR_MASTER, PendingAnswers::anyBank, DumpSub::masterVolp);
}

void MidiCntrState::NoteController(int channel)
{
    const juce::ScopedLock sl(stateLock);
    Overtake(OwnSysEx::BUFR_PROGRAM, channel, DumpSub::programVpt);
    RereadChannel(channel, DumpSub::programVpt);
}

void MidiCntrState::NoteSent(const juce::MemoryBlock& message)
{
    const juce::ScopedLock sl(stateLock);
    const auto* b = static_cast<const juce::uint8*>(message.getData());
    const size_t size = message.getSize();
    const auto read = PendingAnswers::Read(b, size);
    if (read.kind == PendingAnswers::Message::request)
        pendingAnswers.Asked(read.key, answerClockMs());
    else if (read.kind == PendingAnswers::Message::dump && read.key.type == OwnSysEx::BUFR_PROGRAM)
        OvertakeProgram(read.key.bank, false);
    else if (read.kind == PendingAnswers::Message::dump)
        Overtake(read.key.type, read.key.bank);
    else if (size == programChoiceSize && b[OwnSysEx::typeIndex] == OwnSysEx::PROGRAM_SELECT)
    {
        // The instrument takes the stored program afresh.
        OvertakeProgram(b[choiceChannelIndex], true);
        OvertakeVolp();
    }
    else if (size == setupChoiceSize && b[OwnSysEx::typeIndex] == OwnSysEx::SETUP_SELECT)
    {
        Overtake(OwnSysEx::BUFR_SETUP, PendingAnswers::anyBank);
        // In Multi mode the setup brings the channels' programs along.
        if (qn8.playingMode == multiMode)
        {
            OvertakeProgram(PendingAnswers::anyBank, false);
            OvertakeVolp();
        }
    }
}

void MidiCntrState::NoteEdit(int channel, int domain)
{
    const juce::ScopedLock sl(stateLock);
    if (domain == ParameterEdits::programDomain || domain == ParameterEdits::layerDomain)
        OvertakeProgram(channel, false);
    else if (domain == ParameterEdits::baseDomain || domain == ParameterEdits::zoneDomain ||
             domain == ParameterEdits::fxDomain)
        Overtake(OwnSysEx::BUFR_SETUP, PendingAnswers::anyBank);
    else if (domain == masterFxDomain)
        Overtake(OwnSysEx::BUFR_MASTER, PendingAnswers::anyBank);
}

void MidiCntrState::AskAgain()
{
    const juce::ScopedLock sl(stateLock);
    std::vector<PendingAnswers::Key> keys;
    keys.swap(partsToAskAgain);
    for (const auto& k : keys) SEND_velm_SYSEX(FIFO_Class::DUMP_REQUEST(0, k.type, k.bank, k.sub, k.index));
    if (!nextChannelDue) return;
    nextChannelDue = false;
    ReadNextChannel();
}

bool MidiCntrState::TakeAnswer(const juce::Array<juce::uint8>& message)
{
    const juce::ScopedLock sl(stateLock);
    const auto read = PendingAnswers::Read(message.begin(), static_cast<size_t>(message.size()));
    // Only a dump's last part lands.
    if (read.kind != PendingAnswers::Message::dump || read.mode != OwnSysEx::lastPart) return true;
    return pendingAnswers.Answered(read.key, answerClockMs()) != PendingAnswers::Answer::overtaken;
}

bool MidiCntrState::AwaitedDump(const juce::Array<juce::uint8>& message)
{
    const juce::ScopedLock sl(stateLock);
    const auto read = PendingAnswers::Read(message.begin(), static_cast<size_t>(message.size()));
    return read.kind == PendingAnswers::Message::dump && pendingAnswers.Awaits(read.key, answerClockMs());
}

#include "app/PlugQSAudioProcessor.h"

#include "app/PlugQSAudioProcessorEditor.h"
#include "base/AppFiles.h"
#include "base/Notices.h"
#include "base/ParamRows.h"
#include "base/UnsavedFiles.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr int clockBufferBytes = 2048;
constexpr int allNotes = MidiCntrState::notes;
constexpr juce::uint8 firstChannelStatus = 0x80;
constexpr juce::uint8 firstSystemStatus = 0xF0;
constexpr int longestChannelMessage = 3;
constexpr int bankSelectMsb = 0;
constexpr int modWheel = 1;
constexpr int bankSelectLsb = 32;
// No host write, no answer, no lane: no value compares equal to it.
const float noWrite = std::numeric_limits<float>::quiet_NaN();

int sampleRateIndexOf(int rate)
{
    switch (rate)
    {
    case 48000:
        return 1;
    case 88200:
        return 2;
    case 96000:
        return 3;
    case 176400:
        return 4;
    case 192000:
        return 5;
    default:
        return 0;
    }
}

// The subject of the notice of what an apply left alone, which the next
// apply withdraws.
constexpr const char* appliedSubject = "the arrangement applied";
constexpr const char* nothingToApply =
    "The arrangement applied names no program for any channel: every channel keeps what it plays";

// The channels (numbered from 1) an apply left alone, in words.
juce::String LeftAloneNotice(const juce::StringArray& channels)
{
    const int n = channels.size();
    const auto named =
        n == 1 ? "channel " + channels[0]
               : "channels " + channels.joinIntoString(", ", 0, n - 1) + " and " + channels[n - 1];
    return "The arrangement applied names no program for " + named + ": " +
           (n == 1 ? "it keeps" : "they keep") + " what " + (n == 1 ? "it plays" : "they play");
}

// The rows an arrangement keeps: each channel's program, the setup and the
// rows after it.
bool keptByArrangement(int row)
{
    return row >= ParamRows::setup ||
           (row >= 0 && row < ParamRows::setup && row % ParamRows::perChannel == ParamRows::program);
}

// The file's bytes are one arrangement block and nothing else.
bool wholeArrangement(const juce::MemoryBlock& bytes, juce::MemoryBlock& arrangement)
{
    return bytes.getSize() == PlugBank::settingsBlockSize &&
           PlugBank::ReadSettingsBlock(bytes.getData(), bytes.getSize(), arrangement);
}
} // namespace

PlugQSAudioProcessor::PlugQSAudioProcessor()
{
    clockBuffer.ensureSize(clockBufferBytes);
    outgoing.ensureSize(clockBufferBytes);
    lastPosInfo.resetToDefault();
    setLatencySamples(0);
    // The arrangement file is written at quit: a damaged or unreadable one is
    // found now, while the screens can still tell it. A whole one names the
    // playing mode and the setup this application chose last, which the
    // instrument still holds; without one the screens open in Program mode.
    {
        const auto file = AppFiles::Arrangement();
        juce::MemoryBlock old, arrangement;
        int mode = 1;
        if (AppFiles::ReadWhole(file, old))
        {
            KeepAsideUnlessArrangement(file, old);
            if (wholeArrangement(old, arrangement))
            {
                cntrState.TakeSetupChosenLast(PlugBank::SetupOf(arrangement));
                mode = PlugBank::ModeOf(arrangement);
            }
        }
        cntrState.TakeModeChosenLast(mode);
    }
    {
        const juce::ScopedLock sl(cntrState.stateLock);
        for (int row = 0; row < AutoParamTable::numRows; ++row)
            remember(row, normalised(row, cntrState.autoParam.Value(row)));
        for (int row = AutoParamTable::ccRowsStart; row < ParamRows::setup; ++row)
            namesTold.add(cntrState.autoParam.Name(row));
    }
    for (auto& write : hostWrites) write = noWrite;
    answered.fill(noWrite);
    laneHeld.fill(noWrite);
    cntrState.ActivatePorts();
}

PlugQSAudioProcessor::~PlugQSAudioProcessor()
{
    {
        // A host may drop the instance from a thread of its own while the
        // plug-in's message thread runs the scan or tells the host.
        const juce::MessageManagerLock messageThreadHeld;
        scan.reset();
        scanStarter.cancelPendingUpdate();
        toldRowsTaker.cancelPendingUpdate();
        gestures.Stop();
    }
    // The application's quit writes it always; a plug-in instance only when
    // this side chose what it keeps.
    if (arrangementChanged || wrapperType == wrapperType_Undefined) saveProgramStateInformation();
    // The last chance for what could not be saved: a library list, say.
    UnsavedFiles::SaveAgain();
    UnsavedFiles::Forget(this);
}

void PlugQSAudioProcessor::FindInstrument()
{
    scanStarter.triggerAsyncUpdate();
}

void PlugQSAudioProcessor::findInstrumentInHost()
{
    if (wrapperType != wrapperType_Undefined) FindInstrument();
}

void PlugQSAudioProcessor::ScanStarter::handleAsyncUpdate()
{
    auto& state = processor.cntrState;
    const bool wanted = state.road.Read([&] { return !state.deviceAnswered && !state.scanActive; });
    if (!wanted) return;
    // While set, an identity reply stores the answering pair in the settings.
    state.road.Change([&] { state.scanActive = true; });
    processor.scan = std::make_unique<MIDI_scan>(state);
    processor.scan->addChangeListener(&processor);
    processor.scan->startScan();
}

void PlugQSAudioProcessor::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (scan == nullptr || source != scan.get()) return;
    scan->stopTimer();
    cntrState.road.Change([&] { cntrState.scanActive = false; });
}

void PlugQSAudioProcessor::prepareToPlay(double rate, int samplesPerBlock)
{
    SetSampleRate(static_cast<int>(rate));
    bool clockOn = false;
    {
        const juce::ScopedLock sl(cntrState.stateLock);
        cntrState.blockSize = samplesPerBlock;
        clockOn = cntrState.midiClockOn;
    }
    setLatencySamples(0);
    {
        const juce::ScopedLock ml(midiLock);
        clock.sendClock = clockOn;
    }
    // The next block hands its rate and size over again, whatever the last
    // one had.
    handedRate = 0;
    handedBlockSize = 0;
    cntrState.Prepare_To_Play();
}

void PlugQSAudioProcessor::releaseResources()
{
    bool clockOn = false;
    {
        const juce::ScopedLock sl(cntrState.stateLock);
        clockOn = cntrState.midiClockOn;
    }
    {
        const juce::ScopedLock ml(midiLock);
        clock.sendClock = clockOn;
    }
    cntrState.Release_Resources();
}

void PlugQSAudioProcessor::processBlock(juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi)
{
    const int count = audio.getNumSamples();
    if (!played.exchange(true)) findInstrumentInHost();
    handOverBlock(static_cast<int>(getSampleRate()), count);
    NewProcessNextMidiBuffer(midi, 0, count);

    for (int ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
        if (ch < audio.getNumChannels()) audio.clear(ch, 0, count);

    juce::AudioPlayHead::CurrentPositionInfo position;
    if (auto* head = getPlayHead())
    {
        // The clock works on the framework's older position record, which
        // this query fills from the host's position.
        JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")
        if (!head->getCurrentPosition(position)) position.resetToDefault();
        JUCE_END_IGNORE_WARNINGS_GCC_LIKE
    }
    {
        const juce::ScopedLock ml(midiLock);
        lastPosInfo = position;
    }
    TellHost(count, position.isPlaying);
}

const juce::String PlugQSAudioProcessor::getInputChannelName(int channelIndex) const
{
    return juce::String(channelIndex + 1);
}

const juce::String PlugQSAudioProcessor::getOutputChannelName(int channelIndex) const
{
    return juce::String(channelIndex + 1);
}

juce::AudioProcessorEditor* PlugQSAudioProcessor::createEditor()
{
    return new PlugQSAudioProcessorEditor(*this);
}

bool PlugQSAudioProcessor::hasEditor() const
{
    return true;
}

int PlugQSAudioProcessor::getNumParameters()
{
    numParameters = cntrState.autoParam.size();
    return numParameters;
}

const juce::String PlugQSAudioProcessor::getParameterName(int row)
{
    if (!isReportedRow(row)) return {};
    const juce::ScopedLock sl(cntrState.stateLock);
    return cntrState.GetCapDes(row);
}

juce::String PlugQSAudioProcessor::getParameterID(int row)
{
    return "row" + juce::String(row);
}

float PlugQSAudioProcessor::HostValue(int value, int minimum, int maximum)
{
    const double range = static_cast<double>(maximum) - minimum;
    if (range <= 0.0) return 0.0f;
    return static_cast<float>(juce::jlimit(0.0, 1.0, (static_cast<double>(value) - minimum) / range));
}

float PlugQSAudioProcessor::normalised(int row, int value) const
{
    const juce::ScopedLock sl(cntrState.stateLock);
    return HostValue(value, cntrState.autoParam.Min(row), cntrState.autoParam.Max(row));
}

float PlugQSAudioProcessor::getParameter(int row)
{
    if (!isReportedRow(row)) return 0.0f;
    // Hosts ask on the audio thread too, which must not wait for the lock.
    const juce::ScopedTryLock tl(cntrState.stateLock);
    if (!tl.isLocked()) return hostValues[static_cast<size_t>(row)].load();
    const float value = normalised(row, cntrState.autoParam.Value(row));
    remember(row, value);
    return value;
}

void PlugQSAudioProcessor::setParameter(int row, float value)
{
    if (isReportedRow(row)) hostWrites[static_cast<size_t>(row)] = value;
}

void PlugQSAudioProcessor::remember(int row, float hostValue)
{
    if (AutoParamTable::IsRow(row)) hostValues[static_cast<size_t>(row)] = hostValue;
}

const juce::String PlugQSAudioProcessor::getParameterText(int row)
{
    if (!isReportedRow(row)) return {};
    const juce::ScopedLock sl(cntrState.stateLock);
    return cntrState.GetParDesCnt(row, cntrState.autoParam.Value(row));
}

int PlugQSAudioProcessor::getCurrentProgram()
{
    const juce::ScopedLock sl(cntrState.stateLock);
    if (hostProgramChosen) return cntrState.hostProgram;
    for (int n = 0; n < numPrograms; ++n)
        if (!cntrState.plugBank.HoldsArrangement(n)) return n;
    return cntrState.hostProgram;
}

void PlugQSAudioProcessor::setCurrentProgram(int n)
{
    if (n < 0 || n >= numPrograms) return;

    bool dialogOpen = false, stored = false;
    {
        const juce::ScopedLock sl(cntrState.stateLock);
        if (cntrState.hostProgram != n) arrangementChanged = true;
        cntrState.hostProgram = n;
        hostProgramChosen = true;
        dialogOpen = cntrState.hostUpdatePending;
        stored = cntrState.plugBank.HoldsArrangement(n);
    }
    if (dialogOpen)
    {
        {
            const juce::ScopedLock cl(getCallbackLock());
            cntrState.editorCodes.add(hostProgramCode);
        }
        sendChangeMessage();
        return;
    }
    // Every channel of an empty slot plays program 1: a slip in the host's
    // list would throw away every channel's program and edits.
    if (!stored) return;

    const juce::ScopedLock sl(cntrState.stateLock);
    juce::MemoryBlock arrangement;
    cntrState.plugBank.Get_Program_MB(n, arrangement);
    ApplyArrangement(arrangement);
}

const juce::String PlugQSAudioProcessor::getProgramName(int n)
{
    const juce::ScopedLock sl(cntrState.stateLock);
    return cntrState.plugBank.Get_Program_Name(n).trimEnd();
}

void PlugQSAudioProcessor::changeProgramName(int n, const juce::String& name)
{
    const juce::ScopedLock sl(cntrState.stateLock);
    if (cntrState.hostUpdatePending || n < 0 || n >= numPrograms) return;
    cntrState.plugBank.Set_Program_Name(n, name);
    cntrState.hostProgram = n;
    hostProgramChosen = true;
    arrangementChanged = true;
}

void PlugQSAudioProcessor::getStateInformation(juce::MemoryBlock& dest)
{
    const juce::ScopedLock sl(cntrState.stateLock);
    cntrState.plugBank.AppendPlugBankBlock(dest);
}

void PlugQSAudioProcessor::getCurrentProgramStateInformation(juce::MemoryBlock& dest)
{
    const juce::ScopedLock sl(cntrState.stateLock);
    cntrState.plugBank.PackSettingsBlock(dest, cntrState.autoParam.Values(), cntrState.hostProgram);
}

void PlugQSAudioProcessor::setStateInformation(const void* data, int size)
{
    findInstrumentInHost();
    if (data == nullptr || size <= 0) return;
    const juce::ScopedLock sl(cntrState.stateLock);
    cntrState.plugBank.SetPlugBankBlock(data, static_cast<size_t>(size));
}

void PlugQSAudioProcessor::setCurrentProgramStateInformation(const void* data, int size)
{
    findInstrumentInHost();
    juce::MemoryBlock arrangement;
    if (data != nullptr && size > 0)
        PlugBank::ReadSettingsBlock(data, static_cast<size_t>(size), arrangement);
    ApplyArrangement(arrangement);
}

void PlugQSAudioProcessor::ApplyArrangement(const juce::MemoryBlock& arrangement)
{
    const juce::ScopedLock sl(cntrState.stateLock);
    if (!PlugBank::NamesAnyProgram(arrangement))
    {
        Notices::Withdraw(appliedSubject);
        Notices::Tell(nothingToApply, appliedSubject);
        return;
    }
    const auto playing = PlayingRows();
    arrangementChanged = true;
    cntrState.plugBank.UnPack_Patch(arrangement, cntrState.autoParam.Values());
    APPLY_PATCH(playing);
}

// The row takes the road of every instrument value; the host is told once it
// holds the new value. The host may call back into the processor while it is
// told, so the central lock is not held for it (unless the caller holds it).
void PlugQSAudioProcessor::PARAM_CHANGE(int row, int value, bool send, bool, bool notifyHost, bool queueGui)
{
    if (isReportedRow(row) && juce::MessageManager::existsAndIsCurrentThread()) gestures.Touch(row);
    if (keptByArrangement(row)) arrangementChanged = true;
    cntrState.road.ChangeRow(row, value, send, queueGui);
    if (notifyHost) AUTO_PAR_CHANGE(row, value);
}

void PlugQSAudioProcessor::Vlm_Change_Mode(int mode)
{
    const juce::ScopedLock sl(cntrState.stateLock);
    cntrState.qn8.playingMode = mode;
    PARAM_CHANGE(ParamRows::playingMode, mode == 2 ? 2 : 1, true, false, false, true);
}

PlugQSAudioProcessor::Playing PlugQSAudioProcessor::PlayingRows()
{
    const juce::ScopedLock sl(cntrState.stateLock);
    Playing rows;
    for (int c = 0; c < MidiCntrState::channels; ++c)
        rows.programs[static_cast<size_t>(c)] =
            cntrState.autoParam.Value(ParamRows::ChannelRow(c, ParamRows::program));
    rows.setup = cntrState.autoParam.Value(ParamRows::setup);
    return rows;
}

void PlugQSAudioProcessor::APPLY_PATCH(const Playing& playing)
{
    const juce::ScopedLock sl(cntrState.stateLock);
    auto& table = cntrState.autoParam;
    if (table.Value(ParamRows::playingMode) == 0) table.SetValue(ParamRows::playingMode, 1);
    const int mode = table.Value(ParamRows::playingMode);
    if (mode == 1 || mode == 2)
    {
        cntrState.qn8.playingMode = mode;
        PARAM_CHANGE(ParamRows::playingMode, mode, true, false, false, true);
        if (mode == 2) cntrState.APPLY_CHANGE(ParamRows::setup, table.Value(ParamRows::setup), true);
    }
    // The setup is sent in Multi mode only: otherwise the instrument keeps
    // the one it holds, which MULTI then shows and the quit keeps.
    if (mode != 2) table.SetValue(ParamRows::setup, playing.setup);
    // An entry a damaged file lost names no program: sent, it would leave the
    // channel with none, while the screens went on showing the one before.
    juce::StringArray leftAlone;
    for (int c = 0; c < MidiCntrState::channels; ++c)
    {
        const int row = ParamRows::ChannelRow(c, ParamRows::program);
        if (PlugBank::NamesProgram(table.Value(row)))
        {
            cntrState.APPLY_CHANGE(row, table.Value(row), true);
            continue;
        }
        table.SetValue(row, playing.programs[static_cast<size_t>(c)]);
        leftAlone.add(juce::String(c + 1));
    }
    cntrState.Internal_UpdInt(DeviceCodes::midiController);
    // What the last apply left alone is told until the next one.
    Notices::Withdraw(appliedSubject);
    if (!leftAlone.isEmpty()) Notices::Tell(LeftAloneNotice(leftAlone), appliedSubject);
}

void PlugQSAudioProcessor::AUTO_PAR_CHANGE(int row, int value, bool)
{
    const float hostValue = normalised(row, value);
    remember(row, hostValue);
    notifyHost(row, hostValue);
}

// A VST3 host hears a change only from the message thread (JUCE's wrapper
// turns it into the edit controller's edit there); from another thread the
// row waits for it. The listeners are told without setParameter, which takes
// the host's writes.
bool PlugQSAudioProcessor::notifyHost(int row, float hostValue)
{
    if (wrapperType == wrapperType_VST3 &&
        (!juce::MessageManager::existsAndIsCurrentThread() || HoldForTheStop()))
    {
        if (!toldRows.push({row, hostValue})) return false;
        toldRowsTaker.triggerAsyncUpdate();
        return true;
    }
    if (wrapperType == wrapperType_VST3 && AutoParamTable::IsRow(row))
        toldOnMessageThread[static_cast<size_t>(row)] = hostValue;
    sendParamChangeMessageToListeners(row, hostValue);
    return true;
}

void PlugQSAudioProcessor::HostGesture(int row, bool begin)
{
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")
    if (begin)
        beginParameterChangeGesture(row);
    else
        endParameterChangeGesture(row);
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
}

bool PlugQSAudioProcessor::HoldForTheStop() const
{
    return rolling.load() && juce::Thread::getCurrentThread() != nullptr;
}

void PlugQSAudioProcessor::TellHandedRows()
{
    if (HoldForTheStop()) return;
    ToldRow told;
    bool channelRows = false;
    while (toldRows.pop(told))
    {
        notifyHost(told.row, told.value);
        channelRows = channelRows || told.row < ParamRows::setup;
    }
    // A channel's new program or chain brings its controllers' values along
    // with their names.
    if (channelRows) TellNames();
}

void PlugQSAudioProcessor::TellNames()
{
    bool changed = false;
    {
        const juce::ScopedLock sl(cntrState.stateLock);
        for (int i = 0; i < namesTold.size(); ++i)
        {
            const auto name = cntrState.autoParam.Name(AutoParamTable::ccRowsStart + i);
            if (name == namesTold[i]) continue;
            namesTold.set(i, name);
            changed = true;
        }
    }
    if (changed) updateHostDisplay(ChangeDetails().withParameterInfoChanged(true));
}

bool PlugQSAudioProcessor::HostHoldsRow(int row)
{
    if (!AutoParamTable::IsRow(row)) return true;
    const float now = normalised(row, cntrState.road.RowValue(row));
    const auto r = static_cast<size_t>(row);
    return (wrapperType == wrapperType_VST3 ? toldOnMessageThread[r] : hostValues[r].load()) == now;
}

void PlugQSAudioProcessor::TellHost(int samples, bool playing)
{
    const int rows = numParameters.load();
    const double rate = getSampleRate();
    if (rows <= 0 || rate <= 0.0) return;
    if (playing != hostPlaying)
    {
        hostPlaying = playing;
        rolling.store(playing);
        // What waited for the stop is told now.
        if (!playing && wrapperType == wrapperType_VST3) toldRowsTaker.triggerAsyncUpdate();
        answered.fill(noWrite);
        laneHeld.fill(noWrite);
        answeredStopped.fill(false);
        retellsDue = 0;
    }
    tellAllowance = std::min(static_cast<double>(rowsPerBlock),
                             tellAllowance + std::max(0, samples) * rowsPerSecond / rate);
    quietSamples += std::max(0, samples);
    if (tellAllowance < 1.0) return;
    {
        const juce::ScopedTryLock tl(cntrState.stateLock);
        if (!tl.isLocked()) return;
        const auto& table = cntrState.autoParam;
        for (int row = 0; row < rows; ++row)
            current[static_cast<size_t>(row)] = HostValue(table.Value(row), table.Min(row), table.Max(row));
    }
    takeHostWrites(rows);
    int toldNow = 0;
    const int from = tellFrom;
    for (int i = 0; i < rows && toldNow + 1 <= tellAllowance; ++i)
    {
        const int row = (from + i) % rows;
        const auto r = static_cast<size_t>(row);
        if (current[r] == told[r] || current[r] == laneHeld[r]) continue;
        if (!notifyHost(row, current[r])) break;
        answered[r] = writtenByHost[r] ? told[r] : noWrite;
        if (writtenByHost[r] && !hostPlaying && !answeredStopped[r])
        {
            answeredStopped[r] = true;
            ++retellsDue;
        }
        writtenByHost[r] = false;
        told[r] = current[r];
        remember(row, current[r]);
        ++toldNow;
        tellFrom = (row + 1) % rows;
    }
    // A stopped host may keep what it wrote over the answer: Ardour's lane
    // puts its value back at the stop position after each answer, and once
    // the lane is turned off its control holds the lane's value now and then.
    // When the host has written nothing for a while, the rows answered are
    // told once more.
    if (retellsDue > 0 && !hostPlaying && quietSamples >= quietBeforeRetelling * rate)
        for (int row = 0; row < rows && toldNow + 1 <= tellAllowance; ++row)
        {
            const auto r = static_cast<size_t>(row);
            if (!answeredStopped[r] || current[r] != told[r]) continue;
            if (!notifyHost(row, current[r])) break;
            answeredStopped[r] = false;
            --retellsDue;
            ++toldNow;
        }
    tellAllowance -= toldNow;
}

void PlugQSAudioProcessor::takeHostWrites(int rows)
{
    for (int row = 0; row < rows; ++row)
    {
        const auto r = static_cast<size_t>(row);
        if (std::isnan(hostWrites[r].load(std::memory_order_relaxed))) continue;
        const float write = hostWrites[r].exchange(noWrite);
        quietSamples = 0.0;
        // The value answered, written again while the transport runs: the
        // host plays it from a lane. A stopped host's lane only puts its
        // value at the stop position back (Ardour's after each answer, until
        // the lane is turned off), which is answered.
        if (hostPlaying && write == answered[r]) laneHeld[r] = current[r];
        told[r] = write;
        writtenByHost[r] = write != current[r];
    }
}

void PlugQSAudioProcessor::SetSampleRate(int rate)
{
    const juce::ScopedLock sl(cntrState.stateLock);
    cntrState.sampleRate = rate;
    cntrState.sampleRateIndex = sampleRateIndexOf(rate);
}

void PlugQSAudioProcessor::handOverBlock(int sampleRate, int blockSize)
{
    if (sampleRate == handedRate && blockSize == handedBlockSize) return;
    HostEvent event;
    event.isBlock = true;
    event.sampleRate = sampleRate;
    event.blockSize = blockSize;
    // A full queue takes it with a later block.
    if (!handOver.push(event)) return;
    handedRate = sampleRate;
    handedBlockSize = blockSize;
    handOverTaker.triggerAsyncUpdate();
}

void PlugQSAudioProcessor::NewProcessNextMidiBuffer(juce::MidiBuffer& hostBuffer, int start, int count)
{
    const juce::ScopedLock ml(midiLock);
    // Only channel messages reach the state; nothing takes the others.
    bool handed = false;
    for (const auto meta : hostBuffer)
    {
        if (meta.numBytes < 1 || meta.numBytes > longestChannelMessage || meta.data[0] < firstChannelStatus ||
            meta.data[0] >= firstSystemStatus)
            continue;
        HostEvent event;
        event.size = static_cast<juce::uint8>(meta.numBytes);
        std::copy(meta.data, meta.data + meta.numBytes, event.bytes.begin());
        handed = handOver.push(event) || handed;
    }
    hostBuffer.clear();
    if (handed) handOverTaker.triggerAsyncUpdate();

    // What waits for the host is squeezed into this block, keeping its order.
    {
        const juce::SpinLock::ScopedLockType ol(cntrState.midiToHostLock);
        outgoing.swapWith(cntrState.midiToHost);
    }
    if (!outgoing.isEmpty() && count > 0)
    {
        const double first = outgoing.getFirstEventTime();
        const double scale = count / (outgoing.getLastEventTime() - first + 1.0);
        for (const auto event : outgoing)
        {
            const double at = std::nearbyint((event.samplePosition - first) * scale);
            hostBuffer.addEvent(event.getMessage(),
                                start + static_cast<int>(juce::jlimit(0.0, count - 1.0, at)));
        }
    }
    outgoing.clear();
}

void PlugQSAudioProcessor::TakeHostHandOver()
{
    HostEvent event;
    while (handOver.pop(event))
    {
        if (event.isBlock)
        {
            const juce::ScopedLock sl(cntrState.stateLock);
            if (cntrState.sampleRate != event.sampleRate) SetSampleRate(event.sampleRate);
            cntrState.blockSize = event.blockSize;
        }
        else
        {
            processNextMidiEvent_fromHost(juce::MidiMessage(event.bytes.data(), event.size));
        }
    }
}

void PlugQSAudioProcessor::processNextMidiEvent_fromHost(const juce::MidiMessage& message)
{
    const int ch = message.getChannel();
    if (ch < 1) return;
    const int c = ch - 1;

    // Data bytes are taken as 7 bits so a malformed message cannot spill into
    // the neighbouring fields of a state code.
    if (message.isAllNotesOff())
    {
        for (int n = 0; n < allNotes; ++n) cntrState.Internal_NoteOff(ch, n);
    }
    else if (message.isController())
    {
        const int cc = message.getControllerNumber();
        const int v = message.getControllerValue() & 0x7F;
        if (cc == bankSelectMsb)
        {
            const juce::ScopedLock sl(cntrState.stateLock);
            cntrState.hostInBankHigh.set(c, 0);
            return;
        }
        {
            const juce::ScopedLock sl(cntrState.stateLock);
            // The mod wheel and the bank have no row, as from the instrument.
            if (cc == bankSelectLsb)
                cntrState.hostInBank.set(c, static_cast<juce::uint8>(v));
            else if (cc != modWheel && c < MidiCntrState::channels)
                cntrState.PARAM_A_CHANGE(AutoParamTable::CcRow(c, cc), v, false, false, false, true);
        }
        cntrState.Internal_ControlChange(ch, cc, v);
    }
    else if (message.isProgramChange())
    {
        const int p = message.getProgramChangeNumber();
        {
            const juce::ScopedLock sl(cntrState.stateLock);
            cntrState.hostInProgram.set(c, static_cast<juce::uint8>(p));
        }
        cntrState.Internal_ProgramChange(ch, p);
    }
    else if (message.isNoteOn())
    {
        cntrState.Internal_NoteOn(ch, message.getNoteNumber(), message.getVelocity() & 0x7F);
    }
    else if (message.isNoteOff())
    {
        cntrState.Internal_NoteOff(ch, message.getNoteNumber());
    }
    else if (message.isPitchWheel())
    {
        cntrState.Internal_Pitch(ch, message.getPitchWheelValue() & 0x3FFF);
    }
}

void PlugQSAudioProcessor::Send_Clock(int samples)
{
    bool clockOn = false;
    double rate = 0.0;
    {
        const juce::ScopedLock sl(cntrState.stateLock);
        clockOn = cntrState.midiClockOn;
        rate = cntrState.sampleRate;
    }
    if (!clockOn || !cntrState.MidiOutOpen()) return;

    // midiLock is held only while the block is made, never across the send,
    // which waits for the central lock: the audio thread takes midiLock.
    juce::MidiBuffer block;
    {
        const juce::ScopedLock ml(midiLock);
        clock.generateMidiclock(lastPosInfo, &clockBuffer, samples, rate);
        if (clockBuffer.isEmpty()) return;
        clock.sendClock = clockOn;
        block = clockBuffer;
        clockBuffer.clear();
    }
    cntrState.SEND_CLOCK(block, samples, static_cast<int>(rate));
}

void PlugQSAudioProcessor::saveProgramStateInformation()
{
    juce::MemoryBlock block;
    getCurrentProgramStateInformation(block);
    const auto file = AppFiles::Arrangement();
    juce::MemoryBlock old;
    if (AppFiles::ReadWhole(file, old)) KeepAsideUnlessArrangement(file, old);
    UnsavedFiles::Track(file, this, MidiCntrState::SaveFiles(block, file),
                        [this] { saveProgramStateInformation(); });
}

void PlugQSAudioProcessor::EditorClosed()
{
    if (arrangementChanged) saveProgramStateInformation();
}

// The file holds one arrangement block and nothing else: other bytes are
// kept aside before they are replaced.
void PlugQSAudioProcessor::KeepAsideUnlessArrangement(const juce::File& file, const juce::MemoryBlock& bytes)
{
    juce::MemoryBlock arrangement;
    if (!bytes.isEmpty() && !wholeArrangement(bytes, arrangement)) AppFiles::KeepAside(file);
}

void PlugQSAudioProcessor::loadProgramStateInformation()
{
    juce::MemoryBlock block;
    if (AppFiles::ReadWhole(AppFiles::Arrangement(), block) && block.getSize() > 0)
        setCurrentProgramStateInformation(block.getData(), static_cast<int>(block.getSize()));
}

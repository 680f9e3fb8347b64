#pragma once

#include "app/HostGestures.h"
#include "base/HandOverQueue.h"
#include "dialogs/MIDI_scan.h"
#include "link/MidiCntrState.h"
#include "link/ParamChanger.h"
#include "link/RV_MidiClock.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

// The system's root object and its face as an audio plug-in. It holds the
// central state, offers the rows of the host-automation table as host
// parameters (the host reads and records them; its writes are ignored and
// answered with the row's own value) and the 64 arrangement slots as host
// programs, and carries PARAM_CHANGE, the one entry through which the
// screens change a table row. It makes no sound:
// host MIDI reaches the screens as the instrument's own MIDI does and goes no
// further. Whatever changes a row (a screen, the instrument, a read), the
// host is told from processBlock, a few rows a block; a VST3 host takes a
// change from the message thread, where the rows told are handed on. A row a
// screen changes is told inside a gesture (HostGestures), so the host can
// record it.
//
// The audio thread never waits for a thread that holds a lock across long
// work: the MIDI input and the message thread hold the central stateLock for
// whole callbacks, SysEx sends and the bank-file writes of shut-down. So
// processBlock only hands over: the host's MIDI, with the block's sample rate
// and size, goes into a queue that neither side waits on, and the message
// thread feeds it to the central state in the order it came. It takes only
// locks that are held for a few instructions: midiLock (the host MIDI
// exchange, the play-head position and the clock), the outgoing MIDI's own
// lock and the framework's callback lock; host parameter reads on the audio
// thread try the central lock and answer the value last read when it is busy.
//
// Locks, always taken in this order: the framework's callback lock (held by a
// host around processBlock), midiLock, then the central stateLock. Host calls
// that read or change the table, the arrangement bank or the model may come
// from any host thread and take stateLock themselves.
class PlugQSAudioProcessor : public juce::AudioProcessor,
                             public juce::ChangeBroadcaster,
                             public juce::ChangeListener,
                             public ParamChanger
{
public:
    static constexpr int numPrograms = PlugBank::numSlots;
    // Code for the plug-in editor: the host selected a program while the
    // program-slot dialog is open.
    static constexpr juce::uint8 hostProgramCode = 180;

    // Builds the central state (its whole start-up), then opens the MIDI
    // ports the settings name.
    PlugQSAudioProcessor();
    // Writes the current arrangement to the arrangement file (a plug-in
    // instance only when this side changed what it keeps, arrangementChanged),
    // then the central state saves and closes everything: an instance a host
    // only scans, or a song opens and closes, leaves every file of the user's
    // as it was.
    ~PlugQSAudioProcessor() override;

    const juce::String getName() const override { return "Velmoran VST"; }
    void prepareToPlay(double rate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock(juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi) override;
    const juce::String getInputChannelName(int channelIndex) const override;
    const juce::String getOutputChannelName(int channelIndex) const override;
    bool isInputChannelStereoPair(int) const override { return true; }
    bool isOutputChannelStereoPair(int) const override { return true; }
    bool silenceInProducesSilenceOut() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    // Host parameters: rows 0-2311 of the host-automation table. Until the
    // host has asked for the count, every row query answers 0 or "".
    // Answers without the central lock: the table's shape never changes.
    int getNumParameters() override;
    const juce::String getParameterName(int row) override;
    // (value - minimum) / (maximum - minimum), held to 0..1; 0 for a row
    // whose range is empty.
    float getParameter(int row) override;
    const juce::String getParameterText(int row) override;
    // "row" and the row number: identifiers a plug-in format can carry as
    // they are (an LV2 parameter's name may not start with a digit, so bare
    // numbers would collide there).
    juce::String getParameterID(int row) override;
    // A host's write (a lane played back, a value typed in the host's
    // control, the value a host's automation puts back when a pass ends):
    // the row keeps its value, which TellHost tells the host again. Any
    // thread; never waits.
    void setParameter(int row, float value) override;

    int getNumPrograms() override { return numPrograms; }
    // The host program slot; until one is chosen or renamed, the first slot
    // that holds no arrangement (slot 0 when every slot holds one): JUCE's
    // VST3 wrapper passes on only a host's choice of another slot than this,
    // and nothing has been applied yet, whatever slot the host picks first.
    int getCurrentProgram() override;
    // A slot outside 0-63 is ignored; a slot that holds no arrangement (one
    // never stored) becomes the current program and applies nothing.
    void setCurrentProgram(int n) override;
    // The slot's name without the blanks that pad it.
    const juce::String getProgramName(int n) override;
    void changeProgramName(int n, const juce::String& name) override;

    // Plug-in state: the whole arrangement bank. Program state: the current
    // arrangement. Blocks with a wrong tag are ignored.
    void getStateInformation(juce::MemoryBlock& dest) override;
    void getCurrentProgramStateInformation(juce::MemoryBlock& dest) override;
    void setStateInformation(const void* data, int size) override;
    void setCurrentProgramStateInformation(const void* data, int size) override;

    // The scan of FindInstrument found the instrument.
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    // A plug-in instance finds the instrument as an opened editor does:
    // unless it answers already or a scan runs, the ports are scanned from
    // the message thread (the stored pair first), so an instance restored
    // from a song on a computer where it never ran comes up on line without
    // its editor. A host's instance starts it once the host plays it (its
    // first block) or restores a song into it: a host's scan, which does
    // neither, leaves the ports and the settings alone.
    void FindInstrument();
    bool ScanRunning() const { return scan != nullptr && scan->isTimerRunning(); }

    // The screens' change of a table row: local effect, host told when
    // notifyHost, value stored, row sent when send, screens told when
    // queueGui, in that order. On the message thread, with a host listening,
    // it opens the host's gesture on the row.
    void PARAM_CHANGE(int row, int value, bool send, bool, bool notifyHost, bool queueGui) override;
    // Tells the host a row's new value, normalised as getParameter does.
    void AUTO_PAR_CHANGE(int row, int value, bool = false);
    // Playing mode 1 Program, 2 Multi.
    void Vlm_Change_Mode(int mode);
    // The rows of what the instrument plays: the program row of each
    // channel, channel 1 first, and the setup row.
    struct Playing
    {
        std::array<int, MidiCntrState::channels> programs{};
        int setup = 0;
    };
    // Applies the arrangement just unpacked into the table: playing mode,
    // setup in Multi mode, every channel's program. What it does not send
    // keeps its row from `playing`, the rows before the unpack: a channel
    // whose entry names no program (the status line names such channels),
    // and the setup of an arrangement of another mode.
    void APPLY_PATCH(const Playing& playing);
    // Unpacks an arrangement into the table and applies it. One that names
    // no program for any channel (empty when no arrangement block was found,
    // or cut by a damaged file before its first whole entry) has nothing to
    // apply: nothing changes, and the status line says so.
    void ApplyArrangement(const juce::MemoryBlock& arrangement);
    void SetSampleRate(int rate);

    // Host MIDI in and out of one block: the host's messages are handed over
    // to the central state (taken on the message thread, in order), then what
    // waits for the host is squeezed into the block. Never waits for the
    // central lock.
    void NewProcessNextMidiBuffer(juce::MidiBuffer& hostBuffer, int start, int count);
    // One host message into the central state; on the message thread. A
    // controller changes its controller row for the screens, as one from the
    // instrument does, without sending it.
    void processNextMidiEvent_fromHost(const juce::MidiMessage& message);
    // Tells the host of the rows whose value differs from what it holds (what
    // it was last told this way, or wrote itself), rowsPerSecond at most,
    // going round the table from where the last block stopped. A host starts
    // from every row's default value, 0, so it learns the rest of the table
    // in its first blocks. A host whose transport runs and that writes a
    // row again with the value it was answered for plays a lane back: the
    // row is left to it until the row's own value changes or the transport
    // starts or stops. Every write of a stopped host is answered, and told
    // once more when the host has written no row for quietBeforeRetelling
    // seconds (a host may keep what it wrote over the answer). On the
    // audio thread, from processBlock with the block's length and whether
    // the host's transport runs: the values are copied under the central
    // lock when it is free (else the block tells nothing), and the host is
    // told without it.
    void TellHost(int samples, bool playing);
    // Feeds everything the audio thread handed over to the central state, in
    // order. The message thread runs it after each hand-over.
    void TakeHostHandOver();
    // Hand-overs waiting for the message thread.
    int PendingHandOver() const { return handOver.size(); }
    // Tells a VST3 host the rows TellHost handed on, in order, then the
    // parameters' new names when a channel's or controller's row was among
    // them; on the message thread, which alone reaches such a host.
    void TellHandedRows();
    // Tells the host the parameters' names changed when a controller row's
    // name (the Virtual Parameter a channel's program or chain puts on the
    // controller) differs from when it was last told. A VST3 host takes
    // them; an LV2 host keeps those of the bundle's description. On the
    // message thread.
    void TellNames();
    // The host was told the row's value as it is now.
    bool HostHoldsRow(int row);
    // Opens or closes the host's gesture on a row.
    void HostGesture(int row, bool begin);

    // One block of MIDI clock from the last play head, sent late by the sync
    // delay; only while the clock is on and the output is open.
    void Send_Clock(int samples);

    // The arrangement file "preset".
    void saveProgramStateInformation();
    // An editor's close writes it when this side changed what it keeps, as
    // the shut-down does: a host may drop the editor and then end without
    // deleting the instance (Debian's jalv.gtk3 crashes in its UI library
    // right after dropping the editor when a close reaches the window that
    // embeds it).
    void EditorClosed();
    void loadProgramStateInformation();
    // Keeps the arrangement file aside unless it is empty or one whole
    // arrangement block.
    static void KeepAsideUnlessArrangement(const juce::File& file, const juce::MemoryBlock& bytes);

    // A row value as the host sees it: (value - minimum) / (maximum -
    // minimum), held to 0..1; 0 for an empty range.
    static float HostValue(int value, int minimum, int maximum);

    // Entries the hand-over queue holds; a full queue drops what comes (the
    // screens only need the latest state).
    static constexpr int handOverCapacity = 4096;
    // A read of every channel changes most rows: told at this pace, it never
    // floods the host (an LV2 host that reads its plug-in's messages 30 times
    // a second, after a start of a second or two, keeps some thousand).
    static constexpr int rowsPerSecond = 600;
    // What a block may tell at most, however long it is.
    static constexpr int rowsPerBlock = 48;
    // Seconds without a host's write after which a stopped host is told
    // again the rows it was answered for.
    static constexpr double quietBeforeRetelling = 0.25;

    // Rows the host has been told about.
    std::atomic<int> numParameters{0};
    juce::AudioPlayHead::CurrentPositionInfo lastPosInfo;
    int lastUIWidth = 1028;
    int lastUIHeight = 720;
    // A host's instance writes only what changed in it; the application's
    // processor (no plug-in format) writes as the application does.
    MidiCntrState cntrState{wrapperType == wrapperType_Undefined ? MidiCntrState::FileWrites::always
                                                                 : MidiCntrState::FileWrites::changesOnly};
    RV_MidiClock clock;
    juce::MidiBuffer clockBuffer;
    juce::CriticalSection midiLock;

private:
    Playing PlayingRows();
    // One hand-over from the audio thread: a host message of up to three
    // bytes, or the sample rate and size of the blocks that follow.
    struct HostEvent
    {
        bool isBlock = false;
        juce::uint8 size = 0;
        std::array<juce::uint8, 3> bytes{};
        int sampleRate = 0;
        int blockSize = 0;
    };
    // Runs TakeHostHandOver on the message thread.
    struct HandOverTaker final : juce::AsyncUpdater
    {
        explicit HandOverTaker(PlugQSAudioProcessor& p) : processor(p) {}
        ~HandOverTaker() override { cancelPendingUpdate(); }
        void handleAsyncUpdate() override { processor.TakeHostHandOver(); }
        PlugQSAudioProcessor& processor;
    };

    // FindInstrument in a host's instance; the application's editor scans
    // by itself.
    void findInstrumentInHost();
    float normalised(int row, int value) const;
    bool isReportedRow(int row) const { return row >= 0 && row < numParameters.load(); }
    void handOverBlock(int sampleRate, int blockSize);
    // Keeps what the host was last told or read for a row.
    void remember(int row, float hostValue);
    // False when the row could not be handed on now (a full queue).
    bool notifyHost(int row, float hostValue);
    // TellHost's: the host's writes since the last block become what it
    // holds.
    void takeHostWrites(int rows);
    // A row and the value a VST3 host is to be told of it.
    struct ToldRow
    {
        int row = 0;
        float value = 0.0f;
    };
    // Runs TellHandedRows on the message thread.
    struct ToldRowsTaker final : juce::AsyncUpdater
    {
        explicit ToldRowsTaker(PlugQSAudioProcessor& p) : processor(p) {}
        ~ToldRowsTaker() override { cancelPendingUpdate(); }
        void handleAsyncUpdate() override { processor.TellHandedRows(); }
        PlugQSAudioProcessor& processor;
    };

    HandOverQueue<HostEvent, handOverCapacity> handOver;
    HandOverTaker handOverTaker{*this};
    HandOverQueue<ToldRow, handOverCapacity> toldRows;
    ToldRowsTaker toldRowsTaker{*this};
    // What TellHandedRows last told a VST3 host of each row; its own.
    std::array<float, AutoParamTable::numRows> toldOnMessageThread{};
    // Whether the host's transport runs, as the last block found it.
    std::atomic<bool> rolling{false};
    // Until a VST3 host shows the editor, the framework serves the message
    // thread from a thread of its own, which the host does not know: a host
    // writing a lane then records a value told from it on a thread it cannot
    // serve (Ardour crashes). While the transport runs, what such a thread
    // would tell waits for the stop.
    bool HoldForTheStop() const;
    // The controller rows' names as the host was last told them; TellNames'
    // own.
    juce::StringArray namesTold;
    HostGestures gestures{*this};
    // Starts the scan of FindInstrument on the message thread.
    struct ScanStarter final : juce::AsyncUpdater
    {
        explicit ScanStarter(PlugQSAudioProcessor& p) : processor(p) {}
        ~ScanStarter() override { cancelPendingUpdate(); }
        void handleAsyncUpdate() override;
        PlugQSAudioProcessor& processor;
    };
    std::unique_ptr<MIDI_scan> scan;
    ScanStarter scanStarter{*this};
    // The rate and size last handed over; the audio thread's own.
    std::atomic<int> handedRate{0};
    std::atomic<int> handedBlockSize{0};
    // What waits for the host, swapped out of the central state per block.
    juce::MidiBuffer outgoing;
    // Every row's value as the host last read it or was told.
    std::array<std::atomic<float>, AutoParamTable::numRows> hostValues{};
    // TellHost's own, on the audio thread: what it last told of each row
    // (the default value until then), the rows' values now, where it goes on
    // and how many rows it may tell.
    std::array<float, AutoParamTable::numRows> told{};
    std::array<float, AutoParamTable::numRows> current{};
    int tellFrom = 0;
    double tellAllowance = 0.0;
    // The host's last write of each row not yet taken by TellHost; NaN for
    // none.
    std::array<std::atomic<float>, AutoParamTable::numRows> hostWrites{};
    // TellHost's own, on the audio thread: told[row] is a host's write not
    // yet answered (writtenByHost), the write last answered (NaN for none),
    // the row's value the host's lane holds out against (NaN for none), and
    // whether the host's transport ran in the last block.
    std::array<bool, AutoParamTable::numRows> writtenByHost{};
    std::array<float, AutoParamTable::numRows> answered{};
    std::array<float, AutoParamTable::numRows> laneHeld{};
    bool hostPlaying = false;
    // TellHost's own: the rows answered while the host was stopped, not yet
    // told again, how many they are, and the samples since the host last
    // wrote a row.
    std::array<bool, AutoParamTable::numRows> answeredStopped{};
    int retellsDue = 0;
    double quietSamples = 0.0;
    // This side chose what the arrangement keeps (a channel's program, the
    // setup or the playing mode, an arrangement or a host program applied,
    // a slot renamed) since the processor was built.
    std::atomic<bool> arrangementChanged{false};
    // A host program was chosen or renamed; under the central lock.
    bool hostProgramChosen = false;
    // The host ran a block.
    std::atomic<bool> played{false};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PlugQSAudioProcessor)
};

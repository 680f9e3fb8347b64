#pragma once

#include "base/HandlerComp.h"
#include "base/QarAddress.h"
#include "base/SharedBytes.h"
#include "link/AutoParamTable.h"
#include "link/DeviceQueue.h"
#include "link/InstrumentSlots.h"
#include "link/MIDI_OUT_Control.h"
#include "link/MidiInPort.h"
#include "link/PendingAnswers.h"
#include "link/QAR_Config.h"
#include "link/ValueRoad.h"
#include "model/PlugBank.h"
#include "model/QN8Class.h"
#include "model/VP_HolderClass.h"
#include "widgets/FeelAndLook.h"
#include "widgets/ZivResor.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>
#include <bitset>
#include <map>
#include <memory>
#include <vector>

// Listener interface kept for the plug-in face; nothing calls its listeners.
class EmptyChoiceCheck;

class MidiCntrStateListener
{
public:
    virtual ~MidiCntrStateListener() = default;
};

// The central context every screen receives: the instrument model, the
// host-automation table, the settings, the MIDI ports, the device-to-screen
// queues and the shared painter and image holder. Screens change instrument
// values through `road`, and read and change the rest through its Read and
// Change, which hold stateLock.
//
// stateLock guards everything the MIDI input thread shares with the message
// thread: the model, the table, loadedProgram, the virtual parameters, both
// queues, the SysEx buffer, the note flags and the received bank and program,
// the device identity, receiveToFifo, SettingsStrings and the listeners. It is
// re-entrant. The input callbacks hold it for their whole
// run; the MIDI input is stopped without it, since stopping waits for a
// running callback that may be waiting for the lock.
//
// Members are in construction order; destruction runs the other way.
class MidiCntrState : public MidiInPortCallback
{
public:
    // Builds the members and runs the start-up: settings, table, the banks
    // from the user's bank files or the factory data, setup 1 in the setup
    // edit buffer, the notifier, and program 1 on every channel.
    // The arrangement bank starts from the compiled-in factory arrangements,
    // or from the given ones.
    //
    // The application writes the settings' defaults at its start when it
    // finds no settings file, and every loaded bank at its quit. A plug-in
    // instance writes only what changed in it (changesOnly): one in which
    // nothing changes, a host's scan on a new computer among them, leaves
    // the user's folder as it found it.
    enum class FileWrites
    {
        always,
        changesOnly
    };
    MidiCntrState();
    explicit MidiCntrState(FileWrites writes);
    MidiCntrState(const Factory_Presets& presets, FileWrites writes = FileWrites::always);
    // Saves the settings and the loaded banks, closes the ports, empties the
    // queues.
    ~MidiCntrState() override;

    // Incoming MIDI, on the input's thread, under the lock: notes, controllers,
    // program changes and pitch bend into the note flags, the table and the
    // queues; SysEx reassembled and routed.
    void handleIncomingMidiMessage(MidiInPort* source, const juce::MidiMessage& message) override;

    // Host path: forget sounding notes and MIDI waiting for the host.
    void Prepare_To_Play();
    void Release_Resources();

    void addListener(MidiCntrStateListener* listener);
    void removeListener(MidiCntrStateListener* listener);

    // A row's value above its minimum; 0 outside the table.
    int Program_Param_Get(int row);
    // Stores the value as it is; a row outside the table is ignored.
    void Program_Param_Set(int row, int value);
    int FromNRPNtoINDEX(int) const { return -1; }

    // The output port exists and is open; every send asks this first, since
    // the state can live without ports.
    bool MidiOutOpen() const { return midiOut != nullptr && midiOut->open; }

    // Host-automation table.
    void SetAutoParam();
    juce::String GetCapDes(int row) const { return autoParam.GetCapDes(row); }
    juce::String GetCapDescription(int row) const { return autoParam.GetCapDescription(row); }
    // The display text of a value in a row's format; format 0 outside the table.
    juce::String GetParDesCnt(int row, int value);
    // The row's value menu for asker: picked gets the value, -1000 when dismissed.
    void ParameterMenus(int row, juce::Component& asker, std::function<void(int)> picked);

    // Device-to-screen queues. Each append rings the screens' notifier.
    void Internal_UpdInt(juce::uint32 code);
    void Internal_UpdInt64();
    // Channels 1-16; a note, controller or program outside 0-127 queues nothing.
    void Internal_NoteOn(int channel, int note, int velocity);
    void Internal_NoteOff(int channel, int note);
    void Internal_ControlChange(int channel, int cc, int value);
    void Internal_ProgramChange(int channel, int program);
    void Internal_Pitch(int channel, int value);
    // Queues that a row changed; a row outside the table queues nothing.
    void Queue_Param(int row, int value);
    // The screens' drain: takes both queues whole under the lock.
    void TakeQueues(juce::Array<juce::uint32>& states, juce::Array<juce::uint64>& params);

    // Settings file: mode 0 reads, 1 writes the current strings (with
    // changesOnly, only when they differ from what the start made of them);
    // any other mode does nothing. A write asked for off the message thread
    // is done there later, so the MIDI input thread never waits for the disk.
    void ReadWriteIni(int mode);
    void INI_Defaults();
    static juce::String ArrayToString(const juce::StringArray& strings);
    static juce::StringArray StringToArray(const juce::String& text);
    static juce::String OpenFileStr(const juce::File& file);
    static bool SaveFileStr(const juce::File& file, const juce::String& text);
    static bool SaveFiles(const juce::MemoryBlock& bytes, const juce::File& file);

    // Sync settings kept in the settings strings: a missing marker resets
    // them to their defaults; the delays go to syncOffsets.
    void GetSyncModes();
    void SetSyncModes(int mode, const juce::Array<int>& delays);

    // MIDI clock for a host's transport: a clock block goes out late by the
    // sync delay of the current sample rate, and only while the clock is on.
    void SEND_CLOCK(const juce::MidiBuffer& block, int numSamples, int rate);
    // The sync delay in milliseconds for a sample-rate index 0-5 under the
    // current sync mode; 0 for an index or mode without one.
    int GetOffSet(int index);
    // Whether a host MIDI message may pass; keeps the note flags.
    bool Filter_MM_From_Host(const juce::MidiMessage& message);

    // Bank data files: every loaded bank to its file (SaveBank); banks never
    // loaded leave their files alone, and with changesOnly so do banks as
    // this instance last read or wrote them.
    void SaveAllData();
    // Writes one bank's file at once, when the bank is one SaveAllData
    // writes: a bank changed by the instrument's objects is kept even if the
    // program never reaches its quit. What other instances saved into the
    // file since this one read or wrote it is taken in first (TakeInBank),
    // under the user files' lock; a file that already holds the bank as it is
    // is not written again.
    void SaveBank(int type);
    // What other instances saved into the bank's file since this one read or
    // wrote it comes into the bank: each item this one has not changed since
    // takes the file's (DataMBHolderClass::TakeIn). A file missing, empty or
    // unreadable brings nothing. True when the file holds what this one read
    // or wrote last.
    bool TakeInBank(int type);
    static juce::MemoryBlock LoadAllData();
    static juce::MemoryBlock CollectAllData() { return {}; }
    // Favourites: the first load reads the file; later loads and every save
    // take in what another instance saved since, keeping the favourites
    // this one changed (DataFiles::TakeInFavorites). A save that fails is
    // kept (UnsavedFiles) and made again, as are the settings' and a bank's.
    void Load_Favorites();
    void Save_Favorites();
    void loadDrumKitArrangement();
    void saveDrumKitArrangement();
    static juce::File GetSystemPath(int code);
    static juce::String CreateDirAppPath(const juce::String& name);
    static juce::MemoryBlock FromArrToMem(const juce::Array<juce::uint8>& bytes);
    static juce::MemoryBlock FromStrToMem(const juce::String& text);

    // Virtual parameters of a channel (0-15): decodes its program's INFO and
    // VPT and the INFO of the given FX chains, then lists the assigned
    // controllers per subsystem and writes their values and texts into the
    // channel's controller rows. A channel outside 0-15 is ignored.
    void Prepare_VP_mods(int ch, int insChain, int aux1Chain, int aux2Chain);
    void Organize_VP(int ch);

    // Channel program and setup selection. Channels are 0-15.
    // A row takes the value with its local effect (a program row loads the
    // program, a chain row prepares the virtual parameters first), is sent
    // when asked and queued for the screens when asked: the road's
    // ChangeRow. A row outside the table is ignored. The two unnamed flags
    // have no effect.
    void APPLY_CHANGE(int row, int value, bool send);
    void PARAM_A_CHANGE(int row, int value, bool send, bool, bool, bool queue);
    // After a master VolP block was imported: every channel whose VolP entry
    // names a program other than its current one loads it, without a send;
    // but for a channel whose program was sent after the block was asked
    // for, which the block predates.
    void Update_Master_VolP();
    // Local loads, nothing sent: a program the bank lacks, or a number
    // below 1, leaves the edit buffer as it is; so does one not taken from
    // the bank (fromBank false), as it is read from the instrument instead;
    // a setup not taken from the bank leaves the setup edit buffer empty
    // until then.
    void EDIT_Program_Load(int ch, int number, bool fromBank = true);
    void EDIT_Setup_Load(int number, juce::MemoryBlock& unused, bool fromBank = true);
    // The setup the application chose last (the arrangement file keeps it):
    // the current setup, held from the bank until the instrument's answers
    // fill the edit buffer. A number outside the setup row's range leaves
    // setup 1; nothing is sent.
    void TakeSetupChosenLast(int setup);
    // The playing mode the application left the instrument in (the
    // arrangement file keeps it): 2 is Multi mode, any other Program mode.
    // Nothing is sent.
    void TakeModeChosenLast(int mode);
    // The start's read of the channels' program edit buffers still runs.
    bool ReadingChannels();
    // The channel's program edit buffer is being read from the instrument, or
    // waits for its turn, or the user's number chosen for it waits for the
    // instrument's word of the slot (SettleChoice).
    bool ChannelBeingRead(int channel);
    // The same for the setup edit buffer.
    bool SetupBeingRead();
    // The channel's program edit buffer (the setup's, for -1) is being read
    // after this side chose what it holds: the screens wait for the object
    // chosen, not for news of a change.
    bool ReadingChoice(int channel);
    // A program or setup the bank lacks, or a user's one (which the
    // instrument may have stored anew from its panel or another computer),
    // was chosen and sent: the instrument took a stored object this side
    // holds no sure copy of, so its edit buffer is read from it as the start
    // reads it (a channel's behind the read under way, the channel on show
    // first); the program or setup read is the one chosen. Once read whole
    // and unchanged meanwhile, a user's one the instrument stores corrects
    // the bank's note of its number (ReadIsStored, CorrectNote). Where the
    // run has not seen the number stored, the instrument is asked about it
    // alongside the read (EmptyChoiceCheck), and one that stores nothing is
    // taken back to `played`, the number chosen before (TakeBack).
    void ReadChannelAfresh(int channel, int program, int played = 0);
    void ReadSetupAfresh(int setup, int played = 0);
    // What the instrument holds now, which another editor or its own panel
    // may have changed since this side read it: the programs its channels
    // play and the channel's edit buffer are read again, behind any read
    // under way, as the start reads them; nothing chosen here changes.
    // ChannelBeingRead and SetupBeingRead tell when the read is done.
    void ReadWhatChannelHolds(int channel);
    void ReadWhatSetupHolds();
    // A read of what the instrument plays can go: its identity is known, it
    // answered since the start and has not gone silent, and the port is open.
    bool ReadsFromInstrument() const;
    // The bank's note of the program is not to be shown for the channel: its
    // edit buffer is read, or the instrument asked whether it stores the
    // number, for the user's program chosen; or the instrument's edit buffer
    // was read empty under the number.
    bool BankNoteHidden(int channel, int program);
    // The instrument's answer about a user's number chosen (EmptyChoiceCheck),
    // on the message thread, for a choice whose read ended before it: a
    // number it stores nothing under, which it did not take, is taken back
    // (TakeBack; channel -1 for the setup); a stored one is held, its note
    // corrected. Either way the screens are told what is held. A choice still
    // read is settled at the read's end by what the answer recorded.
    void SettleChoice(int type, int id, int channel, int played, bool empty);
    // What the instrument was read to store under a number (an edit buffer
    // read whole after the number was chosen): the bank's item of that
    // number becomes it whole, name, categories and content; the bank's file
    // is written on the message thread.
    void CorrectNote(int type, int id, const juce::MemoryBlock& item);
    void EDIT_FXChain_Load(int, int, int, juce::MemoryBlock&) {}
    // Loads the program into the channel's edit buffer (unless it is the one
    // loaded last and not loaded again: a choice the instrument is told, as it
    // takes the stored program afresh); the rows that mirror it follow (the
    // road's Follow) and its virtual parameters are prepared. Nothing is sent
    // or queued.
    void SetVSTPROG(int program, int channel, bool again = false, bool fromBank = true);
    // Prepares the virtual parameters for a new Insert (kind 12), Aux 1 (13)
    // or Aux 2 (14) chain; the caller stores the row's value afterwards.
    void SetVSTFXC(int chain, int kind, int channel);
    // The current choice of a channel or of the instrument; 1 when the row
    // holds nothing above 0 or the channel is outside 0-15.
    int Get_CUR_PROGRAM(int channel);
    int Get_CUR_INSERT(int channel);
    int Get_CUR_AUX_1(int channel);
    int Get_CUR_AUX_2(int channel);
    int Get_CUR_SETUP();
    // The channel's 16 channel-row values; empty for a channel outside 0-15.
    juce::Array<int> GUI_Mixer(int channel);
    juce::Array<int> GUI_EqComp() { return {}; }
    // The arrangement name as 24 character codes, then the whole value column.
    juce::Array<int> PATCH_NAMEDATA_GET();
    juce::Array<int> PATCH_COPY_FROM();
    // Element j into the value of row 24 + j, as far as the table reaches.
    void PATCH_DATA_SET(const juce::Array<int>& list);
    // patchName padded with blanks to at least 24 characters (kept padded).
    juce::String PATCH_GETNAME();

    // MIDI input and routing. Ports are numbered from 1 as in the settings;
    // below 1 means none. The input is opened and closed on the message
    // thread only, without the lock.
    void ActivatePorts();
    void Activate_MIDI_IN(int port);
    void Deactivate_MIDI_IN(int unused);
    // Reopens the output under the lock, so no send of the input thread is
    // cut in two.
    void Activate_MIDI_OUT(int port);
    // A SysEx still arriving; the whole message follows. Nothing is routed
    // before its F7.
    void handlePartialSysexMessage(MidiInPort* source, const juce::uint8* data, int numBytesSoFar,
                                   double timestamp) override;
    // Routes one complete SysEx message (F0 first): identity replies to the
    // identification, the instrument's own messages to the object-protocol
    // client or the dump importer.
    void MIDIExclRec(juce::Array<juce::uint8> message);
    void process_MIDI_NOTES(const juce::MidiMessage& message);
    void process_MIDI_CONTROLLER(const juce::MidiMessage& message);
    void process_MIDI_PROGRAM(const juce::MidiMessage& message);
    void process_MIDI_PITCHBEND(const juce::MidiMessage& message);
    // A received program number (bank * 128 + program) on a channel 0-15.
    void Display_MIDI_PRG_NO(juce::uint8 channel, int number);
    int get_MidiBankProgram(juce::uint8 channel);
    // Notes, controllers and program changes go to their handlers (true);
    // SysEx is refused (false); anything else passes (true).
    bool Filter_MIDI_to_HOST(const juce::MidiMessage& message);
    // APPLY_CHANGE on the controller row of a channel 0-15, for CC 2-127 but 32.
    void CC_MESSAGE(int channel, int cc, int value, bool send);

    // Own SysEx framing and short commands. Every send holds the lock, so a
    // message never interleaves with another send; data bytes are cut to 7
    // bits on the way out.
    juce::MemoryBlock QHEAD() const;
    // A message whose first four bytes are placeholders: the head goes over
    // them and the caller's byte 4 becomes the type byte. Fewer than four
    // bytes send nothing.
    void SEND_velm_SYSEX(juce::MemoryBlock message);
    // Head, the body, F7.
    void SEND_VLM_SYSEX(const juce::MemoryBlock& body);
    void Vlm_Sysex_Command(int command);
    // Program mode only: the instrument's current channel (0-15) follows.
    void COM_ChangeChannel(int channel);
    // No reply is handled.
    void COM_GetChannel();
    void COM_Mode(int) {}
    void Rec_Sound_Dump(const juce::Array<juce::uint8>&) {}

    // Program dumps to a channel's edit buffer on the instrument, built from
    // the channel's edit buffer here; a part with no data is not sent.
    // INFO (more to follow), VPT (more to follow), then Common with the name.
    void Write_PROGRAM_INFOVPT(int id, int ch, const juce::String& name);
    // The INFO block alone, only for id below 1.
    void Send_PROGRAM_INFO(int id, int ch, int mode);

    // Store and read-back: the store request puts an edit buffer (type 2 a
    // channel's program, bank = the channel; 11 the setup) into the
    // instrument's memory under id, whose content is unknown again until it
    // is read back; the read-back opens that object with the object-protocol
    // client and reads it. Ask_Stored_Obj only opens it: the instrument names
    // the object the slot holds or says it is empty. IDs below 1 do nothing.
    void Write_Obj(int type, int id, int bank, int sub, int index, const juce::String& name);
    void Get_Written_Obj(int type, int id);
    void Ask_Stored_Obj(int type, int id);
    // An ask of Ask_Stored_Obj given up unanswered: its answer may still
    // come, and since the instrument answers in order and a refusal names no
    // slot, the next answer to an open is taken as its and dropped, not as a
    // later ask's. A poll goes out behind it: once the identity reply comes,
    // no such answer is on its way. The instrument counts as off line until
    // then.
    void GiveUpAsk();
    // The object protocol's open of a stored object (ObjType numbering); its
    // answer is taken even while answers to asks given up on are owed.
    void SendOpen(int objectType, int id);
    // The store request's bytes; empty for an id below 1.
    juce::MemoryBlock StoreRequest(int type, int id, int bank, int sub, int index,
                                   const juce::String& name) const;

    // Parameter sends. A parameter edit leaves as seven controllers on the
    // address's channel (0-15): 110-114 the address, 118 and 119 the value
    // + 8192 as a 14-bit number. A channel above 15 sends nothing. The
    // edit overtakes the waiting requests of the edit buffer it changes.
    juce::Array<juce::uint8> Send_QAR(int channel, int domain, int part, int block, int item, int param,
                                      int value);
    void EditParameter(juce::uint8 exceptionCode, juce::uint8 domain, juce::uint8 group, juce::uint8 channel,
                       juce::uint8 part, juce::uint8 block, juce::uint8 item, juce::uint8 param, int value);
    // The value to send for the parameters that share a byte of the Common
    // with others; updates that byte in the channel's edit buffer first.
    int Check_QAR_Exceptions(juce::uint8 exceptionCode, juce::uint8 channel, juce::uint8 domain,
                             juce::uint8 part, juce::uint8 block, juce::uint8 item, juce::uint8 param,
                             int value);
    void SEND_NRPN_ANY(juce::uint8 channel, juce::uint8 domain, juce::uint8 part, juce::uint8 block,
                       juce::uint8 item, juce::uint8 param, int value);
    // The triples of the message that sends a channel row of the table.
    juce::Array<juce::uint8> GET_QAR(int channel, int row, int value);
    // Plain channel messages, channels 1-16.
    void Send_CC_Message(int channel, int controller, int value, bool toDevice, bool toHost);
    void Send_PC_Message(int channel, int program, bool toDevice, bool toHost);
    void Send_NoteOn_Message(int channel, int note, int velocity, bool toDevice, bool toHost);
    void Send_NoteOff_Message(int channel, int note, bool toDevice, bool toHost);
    void Send_PchBn_Message(int channel, int value, bool toDevice, bool toHost);
    void Send_ChannelPressure_Message(int channel, int value, bool toDevice, bool toHost);
    void Send_AfterTouch_Message(int channel, int note, int value, bool toDevice, bool toHost);
    void SEND_BNPR(int channel, int bank, int program, bool toDevice, bool toHost);
    void SEND_NRPN(int row, int value, bool toDevice, bool toHost);

    // Row sends: a row of the table goes out by its kind; nothing while the
    // identity reply named another instrument. A delay above 0 ms sends the
    // controllers that much later, timed at rate.
    void Send_PARAM(int row, int value, int delay = 0, double rate = 44100.0);
    // The keyboard's channel (0-15) becomes the instrument's current channel.
    void ChangeChannelsOnQN8(int channel);
    // The host side of the sends; the stand-alone window has no host.
    void SendH_Message(const juce::MidiMessage&) {}
    void SendH_ContCntr(int, int, int) {}
    void SendH_NoteOn(int, int, int) {}
    void SendH_NoteOff(int, int) {}
    void SendH_NRPN(int, int, int, int) {}
    void SendH_ProgChng(int, int) {}
    void SendH_PitchBend(int, int) {}
    void SendH_ChannelPressure(int, int) {}
    void SendH_AfterTouch(int, int, int) {}
    void SendH_Sysex(const juce::MemoryBlock&) {}

    // Instrument identification. getPOLL asks every device who it is;
    // DeviceInq takes a reply, from F0 to F7, names the instrument and marks
    // it on line. Anything that is not an identity reply (an echo of the
    // request through a MIDI thru or loopback) is ignored. A reply after the
    // instrument was off line (a poll or an ask left unanswered) forgets
    // what this run saw in its slots, as a change of ports does: another
    // instrument, or one changed from its panel meanwhile, may be there.
    void getPOLL();
    void DeviceInq(const juce::Array<juce::uint8>& reply);
    static bool IsIdentityReply(const juce::Array<juce::uint8>& message);

    static constexpr int channels = 16;
    static constexpr int notes = 128;
    // The controller rows of channel 0 for the sliders (CC 12, 13, 22-28);
    // channel ch's are these plus ch * 128.
    static constexpr const std::array<int, 9>& sliderRows = AutoParamTable::sliderRows;

    ZivResor zivResor;
    std::unique_ptr<MIDI_OUT_Control> midiOut;
    // What the arpeggiator editor edits: 1 the program of channel arpIndex,
    // 13 setup zone arpIndex.
    juce::uint8 arpSource = 0;
    juce::uint8 arpIndex = 0;
    juce::MemoryBlock favoritesData;
    // The favourites file as this instance last read or wrote it.
    juce::MemoryBlock favoritesRead;
    // The last save of the favourites failed: they are saved again with the
    // next good save of the folder and at the end.
    bool favoritesUnsaved = false;
    // By object type, each bank data file's bytes as this instance last read
    // or wrote them (the factory's bank for a missing file), shared with the
    // bank while it holds the same; changed under the lock too.
    std::map<int, SharedBytes> bankFilesRead;
    DeviceQueue<juce::uint32> stateQueue;
    DeviceQueue<juce::uint64> paramQueue;
    // Codes for the plug-in editor (180 host program-slot update).
    juce::Array<juce::uint8> editorCodes;
    bool touchKeyDown = false;
    bool touchMode = false;
    std::unique_ptr<HandlerComp> handler;
    double sampleRate = 44100.0;
    int blockSize = 0;
    juce::String deviceName;
    int deviceId = 0;
    int syncMode = 0;
    juce::Array<int> syncOffsets;
    // 0-5 for 44100, 48000, 88200, 96000, 176400, 192000 Hz.
    int sampleRateIndex = 0;
    bool splashShown = false;
    bool midiClockOn = false;
    // The keyboard's channel, 1-16: the channel read after a start asks it
    // from the MIDI input's thread which channel the window shows.
    std::atomic<int> midiChannel{1};
    // The pieces of SysEx heard from the instrument: while it grows, the
    // instrument is answering, however long what was asked takes.
    std::atomic<juce::uint32> sysExHeard{0};
    bool pianoRaised = false;
    // The identity reply came from another instrument; row sends stop.
    bool deviceUnknown = false;
    // Own SysEx goes to the object-protocol client instead of the importer.
    bool receiveToFifo = false;
    int hostProgram = 0;
    int keyboardOctave = 3;
    bool hostUpdatePending = false;
    juce::StringArray SettingsStrings;
    // What the start made of the settings (ActivatePorts ends it).
    juce::StringArray settingsAsStarted;
    const FileWrites fileWrites;
    int currentPanel = 0;
    int previousPanel = 0;
    AutoParamTable autoParam;
    // Per MIDI channel, the last CC 32 and program change of the MIDI input.
    juce::Array<juce::uint8> midiInBank;
    juce::Array<juce::uint8> midiInProgram;
    // The same for MIDI from the host; hostInBankHigh is cleared by CC 0.
    juce::Array<juce::uint8> hostInBank;
    juce::Array<juce::uint8> hostInProgram;
    juce::Array<juce::uint8> hostInBankHigh;
    QarAddress lastQarAddress;
    VP_HolderClass vpHolder;
    // Per MIDI channel, the program last loaded into its edit buffer.
    juce::Array<int> loadedProgram;
    // Per MIDI channel, the program whose image its edit buffer holds, loaded
    // from the bank or read from the instrument; 0 while it holds none of
    // the bank's numbers (a program the bank lacks was chosen).
    std::array<int, 16> bufferProgram{};
    // The stored setup whose image the setup edit buffer holds, loaded from
    // the bank or found for what the instrument's holds; 0 while not known.
    int bufferSetup = 1;
    // Per MIDI channel, whether a program was sent to it since the master
    // VolP block was last asked for.
    std::array<bool, 16> programSentSinceVolp{};
    QN8Class qn8;
    // What this run has seen the instrument store in its slots: a program or
    // setup is written over only where the user was told what it replaces.
    InstrumentSlots seenSlots;
    PlugBank plugBank;
    FeelAndLook feelAndLook;
    bool scanActive = false;
    bool deviceAnswered = false;
    QAR_Config qarConfig;
    int scanInPort = 0;
    int scanOutPort = 0;
    juce::MemoryBlock drumKitData;
    int favoritesScroll = 0;
    juce::Array<juce::uint8> sysexBuffer;
    // What waits for the host. Guarded by midiToHostLock alone, held only to
    // add an event or to swap the buffer out, so that the host's audio thread
    // never waits for the central lock.
    juce::MidiBuffer midiToHost;
    juce::SpinLock midiToHostLock;
    juce::Array<bool> noteFlags;
    std::unique_ptr<MidiInPort> midiIn;
    bool midiInOpen = false;
    juce::String patchName;
    juce::CriticalSection stateLock;
    juce::Array<MidiCntrStateListener*> listeners;
    // The edit-buffer requests sent and not yet answered, and the parts to
    // ask for again after the message going out. Guarded by stateLock.
    PendingAnswers pendingAnswers;
    std::vector<PendingAnswers::Key> partsToAskAgain;
    // The one road of every instrument value, which also keeps stateLock for
    // the screens.
    ValueRoad road{*this, stateLock};

private:
    // Runs a settings write asked for on another thread (the identification
    // during a port scan) on the message thread instead.
    struct SettingsWriter final : juce::AsyncUpdater
    {
        explicit SettingsWriter(MidiCntrState& s) : state(s) {}
        ~SettingsWriter() override { cancelPendingUpdate(); }
        void handleAsyncUpdate() override { state.ReadWriteIni(1); }
        MidiCntrState& state;
    };
    SettingsWriter settingsWriter{*this};

    // TakeInBank from the file's bytes as read.
    bool takeInBank(int type, const juce::MemoryBlock& bytes);
    // Whether SaveBank has anything of this instance's to write.
    bool changedSinceRead(int type);

    // Writes the bank files a correction from the instrument changed, on the
    // message thread, which alone takes the user files' lock.
    struct NoteWriter final : juce::AsyncUpdater
    {
        explicit NoteWriter(MidiCntrState& s) : state(s) {}
        ~NoteWriter() override { cancelPendingUpdate(); }
        void handleAsyncUpdate() override;
        MidiCntrState& state;
        // Guarded by stateLock.
        juce::SortedSet<int> types;
    };
    NoteWriter noteWriter{*this};

    // Opens stored object id of the store request's type with the client in
    // the mode given.
    void OpenStoredObj(int type, int id, int mode);

    // Sends one part as a program dump; false, and nothing sent, for no data.
    bool SendProgramPart(int ch, int sub, const juce::MemoryBlock& data, int mode);

    // An own message going out: a request for a part of an edit buffer
    // waits for its answer; a dump into an edit buffer, a program or a setup
    // choice overtakes the requests of the buffers it changes.
    void NoteSent(const juce::MemoryBlock& message);
    // A parameter edit going out overtakes the requests of the edit buffer
    // its domain names.
    void NoteEdit(int channel, int domain);
    // A controller going out may move a Virtual Parameter of the channel's
    // program: it overtakes the requests of its VPT block.
    void NoteController(int channel);
    // The waiting requests of the type (and bank, and sub) are overtaken,
    // and their parts are to be asked for again.
    void Overtake(int type, int bank, int sub = PendingAnswers::anySub);
    // A choice or an edit of the channel's program: its program and FX-chain
    // requests (every channel's for anyBank).
    void OvertakeProgram(int channel, bool chosen);
    // A choice that changes the channels' programs: the master's VolP
    // requests, whose blocks name each channel's program.
    void OvertakeVolp();
    // Asks again for the overtaken parts, once the choice or edit that
    // overtook them is on its way: their answers then hold it. A read of the
    // channels that a choice ended goes on with the next channel then.
    void AskAgain();
    // An arrived dump of an edit buffer's part (F0 first): false when it
    // answers an overtaken request and must not land.
    bool TakeAnswer(const juce::Array<juce::uint8>& message);
    // A dump (F0 first) that answers a request of this side's still waiting.
    bool AwaitedDump(const juce::Array<juce::uint8>& message);

    void InitializeMe();
    // Once a run, when the instrument first answers: which setup its edit
    // buffer holds no request tells, so the buffer is filled whole from its
    // answers, the Base and FX block first, then the zones the Base names.
    void AskForTheSetup();
    // After an answer landed in a refill: the zones asked for once the Base
    // named them, every part announced once the setup was set whole.
    void FollowSetupRefill(int zonesBefore);
    bool setupAsked = false;
    // The setup chosen and sent whose edit buffer a read fills: the read
    // finds it under that number; 0 when no such read runs.
    int setupReadChosen = 0;
    // The setup edit buffer changed on either side since that read began.
    bool setupChangedWhileRead = false;
    // Once a run, when the instrument first answers: which program each
    // channel's edit buffer holds, and what was changed in it, no request
    // tells, so each is read whole from the instrument, one channel at a
    // time, the channel the window shows first; the screens show the bank's
    // copy of a channel until it is read.
    void AskForTheChannels();
    void ReadNextChannel();
    // Asks for the parts of the channel read that are missing and that no
    // request awaits; a later identity reply asks again for those never
    // answered.
    void AskForChannelParts();
    // After a message arrived while the channel was read: the layers asked
    // for once its Common named them; once its program is whole, every part
    // announced and the next channel read.
    void FollowChannelRead(int channel, bool hadCommon);
    // A change of the channel's edit buffer on either side while it is read:
    // the parts held from before it (every part, or the head part of the
    // sub) are asked for again, after the message that changed it.
    void RereadChannel(int channel, int sub);
    // A program chosen for a channel, here or on the instrument: both sides
    // take the stored program afresh, this side from its bank, so the channel
    // is not read, and a read of it under way ends; the next is read once the
    // choice is on its way (AskAgain).
    void EndChannelRead(int channel);
    bool nextChannelDue = false;
    // A dump of the channel's program that carries no data: the answer for
    // an edit buffer that holds no program.
    static bool IsEmptyAnswer(const juce::Array<juce::uint8>& message, int channel);
    bool channelsAsked = false;
    // Answers to opens still owed to asks given up on (GiveUpAsk), and
    // whether a poll went out behind the last one.
    int answersOwed = 0;
    bool pollBehindOwed = false;
    // A poll or an ask went unanswered since the last identity reply.
    bool wentOffLine = false;
    std::bitset<16> channelsToRead;
    int channelRead = -1;
    // A channel whose read someone waits for goes before the others; -1 none.
    int channelAwaited = -1;
    // Per channel, the user's program chosen whose edit buffer is read (0
    // when none), and whether the buffer changed on either side meanwhile,
    // so that the read is no longer the stored program.
    std::array<int, 16> programReadChosen{};
    std::bitset<16> changedWhileRead;
    // What the edit buffers held when such a read began: a read that brings
    // the same is of an instrument that kept its buffer (a choice it
    // ignored), which says nothing of the number chosen.
    std::array<juce::MemoryBlock, 16> programBeforeRead;
    juce::MemoryBlock setupBeforeRead;
    // The numbers played before such reads, and the choices whose number the
    // instrument is asked about since their reads, as the run has not seen
    // it stored.
    std::array<int, 16> programPlayedBefore{};
    int setupPlayedBefore = 0;
    std::bitset<16> programInDoubt;
    int setupInDoubt = 0;
    // Whether such a choice's read brought another edit buffer than held
    // before it.
    std::bitset<16> programReadChanged;
    bool setupReadChanged = false;
    // Whether a whole read of a user's number chosen is what the instrument
    // stores under it (CorrectNote): the number holds an object, and the
    // read brought another buffer than held before or one named as the
    // instrument named the number (the object the buffer held already,
    // renamed on the instrument's panel). A buffer kept under another name
    // is of a choice the instrument ignored.
    bool ReadIsStored(int type, int id, bool changed, const juce::MemoryBlock& read) const;
    // Per channel, the instrument's edit buffer was read empty: it plays no
    // program, whatever number it was told.
    std::bitset<16> readEmpty;
    // A user's number chosen that the run has not seen stored: the
    // instrument is asked whether it stores it (EmptyChoiceCheck).
    void CheckChoice(int type, int id, int channel, int played);
    // A user's number chosen that the instrument stores nothing under, so it
    // plays on what it played before: the choice's row goes back to that
    // number, unsent, and the status line says so. Nothing is announced.
    void TakeBack(int type, int id, int channel, int played);
    // Every part of the channel's edit buffer to the screens.
    void AnnounceChannel(int channel);
    // A dump of the setup edit buffer that carries no data.
    static bool IsEmptySetupAnswer(const juce::Array<juce::uint8>& message);
    // The instrument's setup edit buffer holds nothing: the refill ends with
    // the setup empty under the number chosen or shown, and is announced.
    void EndSetupReadEmpty();
    // Adds bytes to the SysEx being reassembled and routes it at its F7.
    void appendSysEx(const juce::uint8* data, int size);
    // Notes, controllers and program changes to their handlers; false for any
    // other message.
    bool routeChannelMessage(const juce::MidiMessage& message);
    void ring();
    int currentChoice(int row);
    // Ended in the destructor once no input can ask for another, before the
    // ports its ask gives up through.
    std::unique_ptr<EmptyChoiceCheck> choiceCheck;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MidiCntrState)
};

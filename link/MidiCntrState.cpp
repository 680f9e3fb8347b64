/*
 * Starts, saves and ends the central state, and queues what happens on the MIDI side for the
 * screens. The start reads the settings, fills the banks and remembers the bytes each one began
 * with. A later save uses those bytes to tell this instance's changes from those another instance
 * made in the file, merges the two and writes the result. Events are packed into integer codes,
 * appended under stateLock and announced by a ring, and TakeQueues hands them over. Saves of
 * settings and banks copy under stateLock and write without it.
 */
#include "link/MidiCntrState.h"

#include "base/AppFiles.h"
#include "base/Notices.h"
#include "base/ObjType.h"
#include "base/SharedBytes.h"
#include "base/SharedLock.h"
#include "base/UnsavedFiles.h"
#include "link/DataFiles.h"
#include "link/EmptyChoiceCheck.h"
#include "link/SettingsIni.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <optional>

namespace
{
constexpr int syncDelayCount = 6;
constexpr int defaultSyncMode = 402;

// Banks filled at start, in this order: programs, setups, FX chains, key maps,
// intonation tables, shift and velocity patterns, arpeggiator presets. Songs,
// algorithms and samples are read from the instrument only.
constexpr int preloadedTypes[] = {ObjType::program,         ObjType::setup,      ObjType::fxChain,
                                  ObjType::keyMap,          ObjType::intonation, ObjType::shiftPattern,
                                  ObjType::velocityPattern, ObjType::arpPreset};

// The banks written back to their files, in this order; arpeggiator presets
// and samples are not.
constexpr int savedTypes[] = {ObjType::program,         ObjType::setup,      ObjType::fxChain,
                              ObjType::keyMap,          ObjType::intonation, ObjType::shiftPattern,
                              ObjType::velocityPattern, ObjType::song,       ObjType::algorithm};

// ReadWriteIni's write, on the thread that calls it: with changesOnly, only
// settings that differ from what the start made of them.
void WriteSettings(MidiCntrState& state)
{
    juce::StringArray strings;
    {
        const juce::ScopedLock sl(state.stateLock);
        if (state.fileWrites == MidiCntrState::FileWrites::changesOnly &&
            state.SettingsStrings == state.settingsAsStarted)
            return;
        // A copy, so that the disk write below runs without the lock.
        strings = state.SettingsStrings;
    }
    const auto file = AppFiles::SettingsFile();
    // A repeated write goes through ReadWriteIni and not straight back here, so that it too ends
    // up on the message thread.
    UnsavedFiles::Track(file, &state, SettingsIni::Save(file, strings), [&state] { state.ReadWriteIni(1); });
}

bool isMidiByte(int v)
{
    return v >= 0 && v <= 127;
}

juce::uint32 field(int v, int shift)
{
    // The cast comes first, so the shift works on an unsigned number: channel 3 shifted by 16
    // gives 0x30000.
    return static_cast<juce::uint32>(v) << shift;
}

} // namespace

MidiCntrState::MidiCntrState() : MidiCntrState(FileWrites::always) {}

MidiCntrState::MidiCntrState(FileWrites writes) : MidiCntrState(Factory_Presets::Compiled(), writes) {}

MidiCntrState::MidiCntrState(const Factory_Presets& presets, FileWrites writes)
    : fileWrites(writes), plugBank(presets), choiceCheck(std::make_unique<EmptyChoiceCheck>(*this))
{
    InitializeMe();
}

void MidiCntrState::InitializeMe()
{
    Notices::NewRun();
    AppFiles::RemoveLeftovers();
    noteFlags.insertMultiple(0, false, notes);
    // No program has the number -1, so the first load on each channel is not mistaken for the one
    // already loaded.
    loadedProgram.insertMultiple(0, -1, channels);
    for (auto* a : {&midiInBank, &midiInProgram, &hostInBank, &hostInProgram, &hostInBankHigh})
        a->insertMultiple(0, 0, channels);

    // The settings are needed first, as the channel check below reads them.
    ReadWriteIni(0);
    AppFiles::CheckWritable();
    {
        const juce::ScopedLock sl(stateLock);
        for (int i = 0; i < SettingsIni::memoryExtra; ++i) SettingsStrings.add("0");
        const int channel = SettingsStrings[SettingsIni::midiChannel].getIntValue();
        // A missing or unreadable entry parses as 0, so it becomes channel 1 just as 17 would.
        if (channel < 1 || channel > channels) SettingsStrings.set(SettingsIni::midiChannel, "1");
        midiChannel = 1;
    }

    SetAutoParam();
    {
        const juce::ScopedLock sl(stateLock);
        for (int type : preloadedTypes) qn8.Preload_Factory_Objects(type);
        // Has to follow the preload, since setup 1 is taken from the bank just filled.
        qn8.setupBank->LoadFromRomToEdit(1, qn8.multiEdit.get());
        // The bytes as preloaded are the base for later comparisons: with changesOnly a bank is
        // written only once it differs from them.
        for (const int type : savedTypes)
            if (const auto* store = qn8.StoreOfType(type)) bankFilesRead[type] = store->bankBytes;
    }
    // The user data file is read for its presence only; nothing keeps it.
    LoadAllData();
    // ring() does nothing while this is null, so what earlier steps may have queued waits without
    // a ring.
    handler = std::make_unique<HandlerComp>();
    // Comes after the preload, because program 1 is loaded from the bank.
    for (int ch = 0; ch < channels; ++ch) SetVSTPROG(1, ch);
}

MidiCntrState::~MidiCntrState()
{
    {
        // A host may end an instance on a thread of its own: the write that
        // waits for the message thread is taken over here, with none of its
        // callbacks running meanwhile.
        const juce::MessageManagerLock messageThreadHeld;
        settingsWriter.cancelPendingUpdate();
    }
    // Called directly, as ReadWriteIni on a thread other than the message thread would leave the
    // write to an updater that is about to be destroyed.
    WriteSettings(*this);
    SaveAllData();
    if (favoritesUnsaved) Save_Favorites();
    // The retries handed to Track hold a pointer to this object, so they are dropped before it
    // goes.
    UnsavedFiles::Forget(this);

    // The input ends before the output, so that no input callback can still be sending when
    // midiOut is destroyed.
    if (midiIn != nullptr && midiInOpen) midiIn->stop();
    midiIn.reset();
    midiInOpen = false;
    // Its ask gives up through the ports; no input asks for another now.
    choiceCheck.reset();
    midiOut.reset();

    {
        const juce::ScopedLock sl(stateLock);
        stateQueue.clear();
        paramQueue.clear();
    }
    handler.reset();
}

void MidiCntrState::Prepare_To_Play()
{
    {
        const juce::ScopedLock sl(stateLock);
        noteFlags.fill(false);
    }
    // stateLock is already released here: the spin lock the host's audio thread also takes is held
    // for the clear alone.
    const juce::SpinLock::ScopedLockType ol(midiToHostLock);
    midiToHost.clear();
}

void MidiCntrState::Release_Resources()
{
    Prepare_To_Play();
}

void MidiCntrState::addListener(MidiCntrStateListener* listener)
{
    const juce::ScopedLock sl(stateLock);
    listeners.addIfNotAlreadyThere(listener);
}

void MidiCntrState::removeListener(MidiCntrStateListener* listener)
{
    const juce::ScopedLock sl(stateLock);
    listeners.removeFirstMatchingValue(listener);
}

int MidiCntrState::Program_Param_Get(int row)
{
    const juce::ScopedLock sl(stateLock);
    // Gives an offset from the row's minimum: a value of 5 in a row starting at -10 reads as 15.
    // Program_Param_Set takes the value itself, so a result from here needs the minimum added
    // before it is stored.
    return autoParam.Value(row) - autoParam.Min(row);
}

void MidiCntrState::Program_Param_Set(int row, int value)
{
    const juce::ScopedLock sl(stateLock);
    autoParam.SetValue(row, value);
}

void MidiCntrState::SetAutoParam()
{
    const juce::ScopedLock sl(stateLock);
    autoParam.SetAutoParam();
}

juce::String MidiCntrState::GetParDesCnt(int row, int value)
{
    const juce::ScopedLock sl(stateLock);
    return qn8.GetParDes(autoParam.ParDesCode(row), value);
}

void MidiCntrState::ParameterMenus(int row, juce::Component& asker, std::function<void(int)> picked)
{
    // The table's shape never changes, so its columns are read without the
    // lock.
    qn8.ParameterMenus(autoParam.ParDesCode(row), autoParam.Min(row), autoParam.Max(row), asker,
                       std::move(picked));
}

void MidiCntrState::ring()
{
    if (handler != nullptr) handler->SendSA();
}

void MidiCntrState::Internal_UpdInt(juce::uint32 code)
{
    const juce::ScopedLock sl(stateLock);
    stateQueue.add(code);
    ring();
}

void MidiCntrState::Internal_UpdInt64()
{
    ring();
}

void MidiCntrState::Internal_NoteOn(int channel, int note, int velocity)
{
    if (!isMidiByte(note)) return;
    // The channel starts at bit 16, the note at bit 8 and the velocity at bit 0: channel 2, note
    // 60 and velocity 100 add 0x23C64 to the code.
    Internal_UpdInt(DeviceCodes::noteOn + field(channel, 16) + field(note, 8) +
                    static_cast<juce::uint32>(velocity));
}

void MidiCntrState::Internal_NoteOff(int channel, int note)
{
    if (!isMidiByte(note)) return;
    Internal_UpdInt(DeviceCodes::noteOff + field(channel, 16) + static_cast<juce::uint32>(note));
}

void MidiCntrState::Internal_ControlChange(int channel, int cc, int value)
{
    if (!isMidiByte(cc)) return;
    Internal_UpdInt(DeviceCodes::controlChange + field(channel, 16) + field(cc, 8) +
                    static_cast<juce::uint32>(value));
}

void MidiCntrState::Internal_ProgramChange(int channel, int program)
{
    if (!isMidiByte(program)) return;
    Internal_UpdInt(DeviceCodes::programChange + field(channel, 16) + static_cast<juce::uint32>(program));
}

void MidiCntrState::Internal_Pitch(int channel, int value)
{
    // A 14-bit value stays below the channel's bits: 8192 on channel 1 adds 0x12000.
    Internal_UpdInt(DeviceCodes::pitch + field(channel, 16) + static_cast<juce::uint32>(value));
}

void MidiCntrState::Queue_Param(int row, int value)
{
    if (!AutoParamTable::IsRow(row)) return;
    const juce::ScopedLock sl(stateLock);
    paramQueue.add(DeviceCodes::ParamEntry(row, value));
    // Adds nothing itself; it only rings for the entry just appended.
    Internal_UpdInt64();
}

void MidiCntrState::TakeQueues(juce::Array<juce::uint32>& states, juce::Array<juce::uint64>& params)
{
    // One hold of the lock covers both queues, so the two arrays belong to the same moment.
    const juce::ScopedLock sl(stateLock);
    stateQueue.takeAll(states);
    paramQueue.takeAll(params);
}

void MidiCntrState::ReadWriteIni(int mode)
{
    const auto file = AppFiles::SettingsFile();
    if (mode == 0)
    {
        // Loaded into a local and swapped in afterwards, so the lock is not held while the file is
        // read.
        auto strings = SettingsIni::Load(file, fileWrites == FileWrites::always);
        const juce::ScopedLock sl(stateLock);
        SettingsStrings.swapWith(strings);
    }
    else if (mode == 1)
    {
        // Without a message manager there is no message thread to leave the write to, so it is
        // done here at once.
        if (auto* mm = juce::MessageManager::getInstanceWithoutCreating();
            mm != nullptr && !mm->isThisTheMessageThread())
        {
            // Requests made before the message thread gets to run merge into one write, as an
            // AsyncUpdater keeps a single pending update.
            settingsWriter.triggerAsyncUpdate();
            return;
        }
        WriteSettings(*this);
    }
}

void MidiCntrState::INI_Defaults()
{
    auto defaults = SettingsIni::INI_Defaults();
    const juce::ScopedLock sl(stateLock);
    SettingsStrings.swapWith(defaults);
}

juce::String MidiCntrState::ArrayToString(const juce::StringArray& strings)
{
    return SettingsIni::ArrayToString(strings);
}

juce::StringArray MidiCntrState::StringToArray(const juce::String& text)
{
    return SettingsIni::StringToArray(text);
}

juce::String MidiCntrState::OpenFileStr(const juce::File& file)
{
    return SettingsIni::OpenFileStr(file);
}

bool MidiCntrState::SaveFileStr(const juce::File& file, const juce::String& text)
{
    return SettingsIni::SaveFileStr(file, text);
}

bool MidiCntrState::SaveFiles(const juce::MemoryBlock& bytes, const juce::File& file)
{
    return DataFiles::SaveFiles(bytes, file);
}

void MidiCntrState::GetSyncModes()
{
    const juce::ScopedLock sl(stateLock);
    while (SettingsStrings.size() <= SettingsIni::syncDelayLast) SettingsStrings.add("0");
    // Any value but 333 counts as a missing marker, so the delays and the stored mode are reset
    // together.
    if (SettingsStrings[SettingsIni::syncMarker].getIntValue() != 333)
    {
        SettingsStrings.set(SettingsIni::syncMarker, "333");
        for (int i = SettingsIni::syncDelayFirst; i <= SettingsIni::syncDelayLast; ++i)
            SettingsStrings.set(i, "0");
        SettingsStrings.set(SettingsIni::syncModeIndex, juce::String(defaultSyncMode));
    }
    syncOffsets.clearQuick();
    for (int i = 0; i < syncDelayCount; ++i)
        syncOffsets.add(SettingsStrings[SettingsIni::syncDelayFirst + i].getIntValue());
    // The list now has seven elements: the six delays at 0 to 5 and this one at 6, the same layout
    // SetSyncModes expects.
    syncOffsets.add(SettingsStrings[SettingsIni::syncDelayLast].getIntValue());
    syncMode = 0;
}

void MidiCntrState::SetSyncModes(int mode, const juce::Array<int>& delays)
{
    const juce::ScopedLock sl(stateLock);
    syncMode = mode;
    syncOffsets = delays;
    while (SettingsStrings.size() <= SettingsIni::syncDelayLast) SettingsStrings.add("0");
    SettingsStrings.set(SettingsIni::syncMarker, "333");
    // JUCE's Array returns 0 for an index past its end, so a list shorter than seven stores zeros
    // for the rest.
    for (int i = 0; i < syncDelayCount; ++i)
        SettingsStrings.set(SettingsIni::syncDelayFirst + i, juce::String(delays[i]));
    SettingsStrings.set(SettingsIni::syncModeIndex, juce::String(mode));
    SettingsStrings.set(SettingsIni::syncDelayLast, juce::String(delays[syncDelayCount]));
}

void MidiCntrState::SaveAllData()
{
    for (const int type : savedTypes) SaveBank(type);
}

void MidiCntrState::SaveBank(int type)
{
    // A type outside the list, such as the arpeggiator presets, ends here, so a caller may pass
    // one without checking.
    if (std::find(std::begin(savedTypes), std::end(savedTypes), type) == std::end(savedTypes)) return;
    const auto file = QN8Class::DataFileOf(type);
    if (file == juce::File() || !changedSinceRead(type)) return;
    SharedBytes copy;
    const bool saved = AppFiles::SaveMerged(
        file,
        [&](const juce::MemoryBlock& onDisk, const AppFiles::Stamp&) -> std::optional<SharedBytes>
        {
            // The file's changes are merged before the copy is made, so the copy holds both sides
            // and writing it loses neither. Empty bytes give false, so a loaded bank is then
            // written.
            const bool fileAsRead = takeInBank(type, onDisk);
            // Copied under the lock, written without it: the input thread
            // never waits for the disk.
            bool asRead = false;
            {
                const juce::ScopedLock sl(stateLock);
                const auto* store = qn8.StoreOfType(type);
                copy = store != nullptr ? store->bankBytes : SharedBytes();
                // After a merge bankFilesRead holds the file's present bytes, so equality means
                // that the file already has everything the bank has.
                asRead = fileAsRead && copy == bankFilesRead[type];
            }
            // A file that already holds the bank is not written again; a bank
            // never loaded leaves its file alone.
            if (asRead || copy.isEmpty()) return std::nullopt;
            return copy;
        });
    if (saved && !copy.isEmpty())
    {
        const juce::ScopedLock sl(stateLock);
        // What was written is remembered, not the bank as it is now: the input thread may have
        // changed the bank during the write, and that change must still count as unsaved.
        bankFilesRead[type] = copy;
    }
    // Kept as it is in memory: the next save of the bank writes it whole.
    UnsavedFiles::Track(file, this, saved, [this, type] { SaveBank(type); });
}

// The application writes every loaded bank; an instance that writes only its
// changes, a bank that is no longer what it read or wrote (on a new computer
// the factory's bank, whose file it then does not make).
bool MidiCntrState::changedSinceRead(int type)
{
    if (fileWrites == FileWrites::always) return true;
    const juce::ScopedLock sl(stateLock);
    const auto* store = qn8.StoreOfType(type);
    const auto read = bankFilesRead.find(type);
    // A bank with no remembered bytes counts as changed; a type with no store has nothing to
    // write.
    return store != nullptr && (read == bankFilesRead.end() || store->bankBytes != read->second);
}

bool MidiCntrState::TakeInBank(int type)
{
    // Held until the merge is done, so another instance that takes this lock to save cannot
    // replace the file between the read and the update of bankFilesRead.
    const UserFilesLock lock;
    const auto file = QN8Class::DataFileOf(type);
    juce::MemoryBlock bytes;
    return file != juce::File() && AppFiles::ReadWhole(file, bytes) && takeInBank(type, bytes);
}

bool MidiCntrState::takeInBank(int type, const juce::MemoryBlock& bytes)
{
    auto& read = bankFilesRead[type];
    if (bytes.isEmpty()) return false;
    // Nothing new on disk, so the merge is skipped; for SaveBank, whether to write now depends on
    // the bank alone.
    if (bytes == read) return true;
    // Read and told apart without the state's lock; only the taking in holds it.
    const int last = QN8Class::ScannedItems(type);
    // A three-way merge: the file as last known here, the file as it is now, and the bank in
    // memory. If an item was A and the file now has B, a bank still holding A takes B, while one
    // changed to C keeps C.
    DataMBHolderClass before, onDisk;
    before.Set_Data(type, read, 1, last, true);
    onDisk.Set_Data(type, bytes, 1, last, true);
    // What another instance stored there changed the slot since this run
    // saw it.
    std::vector<int> storedMeanwhile;
    for (int n = 1; n <= last; ++n)
        if (!std::ranges::equal(before.ItemBytes(n), onDisk.ItemBytes(n))) storedMeanwhile.push_back(n);
    {
        const juce::ScopedLock sl(stateLock);
        if (auto* store = qn8.StoreOfType(type)) store->TakeIn(before, onDisk);
        for (const int n : storedMeanwhile) seenSlots.Forget(type, n);
        // The base moves on only after TakeIn has compared against the old one. The bank may still
        // differ from it through changes of its own, which changedSinceRead then finds.
        read = bytes;
    }
    return true;
}

juce::MemoryBlock MidiCntrState::LoadAllData()
{
    return DataFiles::LoadAllData();
}

void MidiCntrState::Load_Favorites()
{
    const auto file = AppFiles::FavoiritiesFile();
    // The size tells a later load from the first: while the data has any other size, the file is
    // read whole and becomes both the data and the base for later merges.
    if (favoritesData.getSize() == DataFiles::favoritesSize)
        DataFiles::TakeInFavorites(favoritesData, favoritesRead, file);
    else
        favoritesData = favoritesRead = DataFiles::LoadFavorites(file);
}

void MidiCntrState::Save_Favorites()
{
    const auto file = AppFiles::FavoiritiesFile();
    // Covers the merge and the write together, so another instance holding to this lock cannot
    // save in between and have its favourites overwritten.
    const UserFilesLock lock;
    DataFiles::TakeInFavorites(favoritesData, favoritesRead, file);
    const bool saved = DataFiles::SaveFavorites(favoritesData, file);
    if (saved) favoritesRead = favoritesData;
    // Still true at the end, this makes the destructor try the save once more.
    favoritesUnsaved = !saved;
    UnsavedFiles::Track(file, this, saved, [this] { Save_Favorites(); });
}

void MidiCntrState::loadDrumKitArrangement()
{
    drumKitData = DataFiles::LoadDrumKit(AppFiles::ArrangeDrumpad());
}

void MidiCntrState::saveDrumKitArrangement()
{
    DataFiles::SaveDrumKit(drumKitData, AppFiles::ArrangeDrumpad());
}

juce::File MidiCntrState::GetSystemPath(int code)
{
    return DataFiles::GetSystemPath(code);
}

juce::String MidiCntrState::CreateDirAppPath(const juce::String& name)
{
    return DataFiles::CreateDirAppPath(name);
}

juce::MemoryBlock MidiCntrState::FromArrToMem(const juce::Array<juce::uint8>& bytes)
{
    return DataFiles::FromArrToMem(bytes);
}

juce::MemoryBlock MidiCntrState::FromStrToMem(const juce::String& text)
{
    return DataFiles::FromStrToMem(text);
}

#pragma once

#include "model/Factory_Presets.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <span>

// The arrangement bank: 64 host programs, each one 300-byte arrangement record
// (name, program of every channel, setup, playing mode, AUX overrides), and the
// host state blocks built from them. Arrangements are packed from and unpacked
// into the value column of the host-parameter table, which the caller passes.
//
// Arrangement layout, big-endian:
//   0  name, 24 character codes padded with blanks
//   24 + 2c  program of channel c (0-15)       row 11 + 16c
//   56 setup (2)  58 playing mode (1)          rows 2304, 2305
//   59 AUX 1 chain (2), 61 on/off, 62 mod      rows 2306-2308
//   63 AUX 2 chain (2), 65 on/off, 66 mod      rows 2309-2311
//   67-299 carried along unchanged
// One-byte fields read back as signed 8-bit numbers.
//
// SettingsBlock (329 bytes): "CadraQsPlugSettings", "Version100", one
// arrangement. PlugBankBlock (19,225 bytes): "CadraQsPlugBank", "Version100",
// the 64 slots in order.
class PlugBank
{
public:
    static constexpr int numSlots = 64;
    static constexpr size_t arrangementSize = 300;
    static constexpr size_t nameLength = 24;
    static constexpr size_t settingsHeadSize = 29;
    static constexpr size_t settingsBlockSize = settingsHeadSize + arrangementSize;
    static constexpr size_t bankHeadSize = 25;
    static constexpr size_t storageSize = numSlots * arrangementSize;

    // Slots 0-9 from presets 0-9, the rest from the default arrangement.
    explicit PlugBank(const Factory_Presets& presets);

    // Slot numbers outside 0-63 are ignored: a read gives an empty block or
    // name, a write changes nothing.
    void Get_Program_MB(int n, juce::MemoryBlock& block) const;
    // Takes the first 300 bytes; a shorter block is ignored.
    void Set_Program_MB(int n, const juce::MemoryBlock& block);
    juce::String Get_Program_Name(int n) const;
    // Whether slot n holds an arrangement: false for one outside 0-63 and for
    // one still holding the default arrangement it was filled with, which
    // nobody stored.
    bool HoldsArrangement(int n) const;
    void Set_Program_Name(int n, const juce::String& name);

    // Builds slot n's arrangement from the value column on top of the
    // arrangement last unpacked (slot n's before any), and keeps it as the new
    // last one. Rows missing from the column count as 0.
    void Pack_Patch(juce::MemoryBlock& out, std::span<const int> values, const juce::String& name, int n);
    // Writes an arrangement of at least 300 bytes into the value column (rows
    // the column does not have are skipped); a shorter one is ignored.
    void UnPack_Patch(const juce::MemoryBlock& in, std::span<int> values);

    // Whether a channel's entry names a program: numbers start at 1, and 0
    // is an entry a damaged file lost.
    static constexpr bool NamesProgram(int number) { return number >= 1; }
    // Whether any channel's entry of an arrangement names a program; false
    // for one under 300 bytes.
    static bool NamesAnyProgram(const juce::MemoryBlock& arrangement);
    // An arrangement a cut left `present` bytes of, the rest zero: a two-byte
    // field the cut fell inside loses its surviving byte too, so that a
    // channel's entry is lost whole (0) instead of naming a program it never
    // held (its high byte with a zero low byte).
    static void LoseCutField(std::uint8_t* arrangement, size_t present);

    // The character code stored for a one-character text: its own code for
    // printable ASCII, otherwise a blank (32) (NameChars).
    static int fromASC(const juce::String& character);

    // The program state: appends the SettingsBlock of the current values with
    // slot `hostProgram`'s name.
    void PackSettingsBlock(juce::MemoryBlock& dest, std::span<const int> values, int hostProgram);
    // Unpacks a SettingsBlock into the value column; false (nothing changed)
    // for a wrong tag or a block under 329 bytes.
    bool UnPackSettingsBlock(const void* data, size_t size, std::span<int> values);

    static void AppendSettingsBlock(juce::MemoryBlock& dest, const juce::MemoryBlock& arrangement);
    // The arrangement of a SettingsBlock; false for a wrong tag or a block
    // under 329 bytes. The version is not examined.
    static bool ReadSettingsBlock(const void* data, size_t size, juce::MemoryBlock& arrangement);
    // The setup an arrangement names; 0 for one under 300 bytes.
    static int SetupOf(const juce::MemoryBlock& arrangement);
    // The playing mode an arrangement keeps; 0 for one under 300 bytes.
    static int ModeOf(const juce::MemoryBlock& arrangement);

    // The plug-in state: appends the PlugBankBlock of all 64 slots.
    void AppendPlugBankBlock(juce::MemoryBlock& dest) const;
    // Copies the slots a PlugBankBlock carries over the storage from its start,
    // at most 64; later slots keep their arrangements. A slot the block cuts
    // short is completed as the library completes a cut item (LoseCutField). False (nothing changed)
    // for a wrong tag or a block under 25 bytes.
    bool SetPlugBankBlock(const void* data, size_t size);

    juce::MemoryBlock storage;
    juce::MemoryBlock lastArrangement;

private:
    juce::MemoryBlock unstored;
};

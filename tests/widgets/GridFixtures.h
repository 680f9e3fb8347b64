#pragma once

#include "model/BankImageBuilder.h"
#include "model/DataMBHolderClass.h"
#include "model/ObjArpClass.h"

#include <juce_core/juce_core.h>

// Banks built in the tests for the list widgets.
namespace GridFixtures
{
// The full program bank's 2304 slots, numbered 1 to 2304. As in every bank
// image, the slot after the last one bounds it.
constexpr int programSlots = 2304;

// Slot n of the test program bank is empty when n is a multiple of 7;
// otherwise it holds "Prog <n>" with main category n % 21 and sub-category
// n % 5.
inline bool programStored(int n)
{
    return n % 7 != 0;
}
inline int programCategory(int n)
{
    return n % 21;
}

inline std::string programItem(int n)
{
    std::string item = itemContent("Prog " + std::to_string(n), 200);
    item[30] = static_cast<char>(programCategory(n));
    item[31] = static_cast<char>(n % 5);
    return item;
}

inline void fillProgramBank(DataMBHolderClass& holder, int slots = programSlots)
{
    std::map<int, std::string> contents;
    for (int n = 1; n <= slots; ++n)
        if (programStored(n)) contents[n] = programItem(n);
    holder.Set_Data(138, asBlock(bankImage(138, slotRange(1, slots + 1), contents)), 1, slots, true);
}

// An arpeggiator-preset bank of `slots` presets, all stored: odd presets
// are classic, even ones step sequences of n % 16 steps.
inline void fillArpBank(ObjArpClass& bank, int slots)
{
    std::map<int, std::string> contents;
    for (int n = 1; n <= slots; ++n)
    {
        std::string item = itemContent("Arp " + std::to_string(n), 80);
        item[61] = static_cast<char>(n % 2 == 1 ? 0 : 1);
        item[71] = static_cast<char>(n % 16);
        contents[n] = item;
    }
    bank.store.Set_Data(168, asBlock(bankImage(168, slotRange(1, slots + 1), contents)), 1, slots, true);
}
} // namespace GridFixtures

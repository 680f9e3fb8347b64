#pragma once

#include <juce_core/juce_core.h>

#include <map>

// Reads a bank image item by item, for a bank data file that may be damaged:
// which items its tags still frame whole, and whether the image is whole.
namespace BankImageReader
{
struct Item
{
    // Where the item's name begins in the image, and its name and object
    // bytes' length (0 for an empty slot).
    size_t start = 0;
    size_t length = 0;
};

struct Items
{
    // By item number: each item whose head tag, sub-tags and foot tag of its
    // own number all stand around it.
    std::map<int, Item> framed;
    // The bank head, the items 1 to n one after the other and the bank foot,
    // with nothing before, between or after them.
    bool whole = false;
};

// False for a type without a bank image.
Items Read(int type, const juce::MemoryBlock& image);

// A whole image of `slots` slots (or up to the highest framed number, when
// more): the file's framed items, the factory's where the file has none.
juce::MemoryBlock Rebuild(int type, const juce::MemoryBlock& file, const Items& fileItems,
                          const juce::MemoryBlock& factory, const Items& factoryItems, int slots);
} // namespace BankImageReader

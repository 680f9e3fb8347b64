#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <string>

// Builds bank images tag by tag, independently of the holder, so tests can
// compare what the holder keeps with the exact bytes of the format.
struct BankTags
{
    int type;
    std::string itemPrefix, subTag, subFoot, bankHead;

    std::string headTag(int n) const { return itemPrefix + digits(n); }
    std::string footTag(int n) const { return "<" + itemPrefix.substr(0, 9) + digits(n); }
    std::string bankFoot() const { return "<" + bankHead.substr(0, 9); }
    int emptySlotSize() const { return static_cast<int>(28 + subTag.size() + subFoot.size()); }

    static std::string digits(int n)
    {
        char text[8];
        std::snprintf(text, sizeof text, "%04d", n);
        return text;
    }
};

inline const BankTags& tagsOf(int type)
{
    static const std::map<int, BankTags> all = {
        {103, {103, "IntT*Dat*>", "", "", "IntT*Bank>"}},
        {112, {112, "Song*Dat*>", "", "", "Song*Bank>"}},
        {133, {133, "KeyM*Dat*>", "", "", "KeyM*Bank>"}},
        {138, {138, "Prog*Dat*>", "Prog_Dat*>", "<Prog_Dat*", "Prog*Bank>"}},
        {149, {149, "Alg**Data>", "", "", "Alg**Bank>"}},
        {155, {155, "Set**Dat*>", "Set*-Dat*>", "<Set*-Dat*", "Set**Bank>"}},
        {156, {156, "FX***Data>", "FX*-*Data>", "<FX*-*Data", "FX***Bank>"}},
        {158, {158, "Samp*Dat*>", "", "", "Samp*Bank>"}},
        {163, {163, "PatS*Dat*>", "", "", "PatS*Bank>"}},
        {164, {164, "PatV*Dat*>", "", "", "PatV*Bank>"}},
        {168, {168, "Arp *Dat*>", "", "", "Arp *Bank>"}},
    };
    return all.at(type);
}

inline juce::MemoryBlock asBlock(const std::string& s)
{
    return {s.data(), s.size()};
}

inline std::string stringOf(const juce::MemoryBlock& b)
{
    return {static_cast<const char*>(b.getData()), b.getSize()};
}

// A 20-byte name (padded with blanks) followed by objectLength object bytes
// counting up from seed.
inline std::string itemContent(const std::string& name, int objectLength, int seed = 0)
{
    std::string s = name.substr(0, 20);
    s.resize(20, ' ');
    for (int i = 0; i < objectLength; ++i) s.push_back(static_cast<char>(seed + i));
    return s;
}

// The bank image of the given slot numbers in order; slots missing from
// contents are empty.
inline std::string bankImage(int type, const std::vector<int>& slots,
                             const std::map<int, std::string>& contents = {})
{
    const BankTags& t = tagsOf(type);
    std::string image = t.bankHead;
    for (int n : slots)
    {
        image += t.headTag(n) + t.subTag;
        if (auto it = contents.find(n); it != contents.end()) image += it->second;
        image += t.subFoot + t.footTag(n);
    }
    return image + t.bankFoot();
}

inline std::vector<int> slotRange(int first, int last)
{
    std::vector<int> v;
    for (int i = first; i <= last; ++i) v.push_back(i);
    return v;
}

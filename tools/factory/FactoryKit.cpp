/*
 * Frames and fills the bank images of the factory data. A bank starts as bare tags with numbered
 * empty slots, which BankWriter hands to its holder and then fills item by item. The tag spellings
 * come from one table, shared by the framing code and by holdsTag, so the two cannot drift apart.
 * NameBook keeps the names it has given out and so decides when a name repeats.
 */
#include "FactoryKit.h"

#include "base/ObjType.h"

#include <array>

namespace factory
{
namespace
{
const std::array<BankKind, 11> kinds{{
    {ObjType::intonation, "IntT*Bank>", "IntT*Dat*>", nullptr, nullptr},
    {ObjType::song, "Song*Bank>", "Song*Dat*>", nullptr, nullptr},
    {ObjType::keyMap, "KeyM*Bank>", "KeyM*Dat*>", nullptr, nullptr},
    {ObjType::program, "Prog*Bank>", "Prog*Dat*>", "Prog_Dat*>", "<Prog_Dat*"},
    {ObjType::algorithm, "Alg**Bank>", "Alg**Data>", nullptr, nullptr},
    {ObjType::setup, "Set**Bank>", "Set**Dat*>", "Set*-Dat*>", "<Set*-Dat*"},
    {ObjType::fxChain, "FX***Bank>", "FX***Data>", "FX*-*Data>", "<FX*-*Data"},
    {ObjType::sample, "Samp*Bank>", "Samp*Dat*>", nullptr, nullptr},
    {ObjType::shiftPattern, "PatS*Bank>", "PatS*Dat*>", nullptr, nullptr},
    {ObjType::velocityPattern, "PatV*Bank>", "PatV*Dat*>", nullptr, nullptr},
    {ObjType::arpPreset, "Arp *Bank>", "Arp *Dat*>", nullptr, nullptr},
}};

std::string digits(int n)
{
    // Pads to four digits but does not cut: 7 gives "0007", 12345 would give five characters and
    // break the fixed-width framing.
    return juce::String(n).paddedLeft('0', 4).toStdString();
}

void appendText(juce::MemoryOutputStream& out, const std::string& s)
{
    out.write(s.data(), s.size());
}

// The tag that ends a section: "<" and the first nine characters of the tag
// that opens it. Built by appending, since g++ 12 at -O3 takes "<" + string
// for an overlapping copy and warns.
std::string closingTag(const std::string& tag)
{
    std::string s(1, '<');
    s.append(tag, 0, 9);
    return s;
}
} // namespace

std::string padName(const std::string& name, size_t length)
{
    std::string s;
    // Characters outside printable ASCII vanish without a substitute, so the result may hold fewer
    // letters than the input but still has exactly the wanted length.
    for (char c : name)
        if (c >= 32 && c < 127 && s.size() < length) s += c;
    s.resize(length, ' ');
    return s;
}

juce::MemoryBlock nameBlock(const std::string& name)
{
    const auto s = padName(name, 20);
    return juce::MemoryBlock(s.data(), s.size());
}

std::string NameBook::unique(const std::string& wanted, size_t length)
{
    static const char* const numerals[] = {"II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};
    auto base = wanted.substr(0, length);
    while (!base.empty() && base.back() == ' ') base.pop_back();
    if (used.insert(base).second) return base;
    for (int i = 0;; ++i)
    {
        // The base name counts as the first, so i = 0 gives " II", i = 8 gives " X" and i = 9
        // gives " 11".
        const std::string suffix = std::string(" ") + (i < 9 ? numerals[i] : std::to_string(i + 2).c_str());
        // Shortens the base, not the numeral: a 20-character name taking " II" keeps its first 17
        // characters.
        auto trimmed = base.substr(0, length - suffix.size());
        while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
        if (used.insert(trimmed + suffix).second) return trimmed + suffix;
    }
}

std::string NameBook::fresh(const std::function<std::string()>& make, size_t length)
{
    // A rejected attempt still uses up the caller's random draws, so the attempt limit and the
    // word lists affect whatever is drawn afterwards.
    for (int attempt = 0; attempt < 40; ++attempt)
    {
        auto name = make().substr(0, length);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        if (used.insert(name).second) return name;
    }
    return unique(make(), length);
}

const BankKind& bankKind(int type)
{
    for (const auto& k : kinds)
        if (k.type == type) return k;
    jassertfalse; // the generator asks only for the bank types above
    return kinds.front();
}

std::vector<int> slotRange(int first, int last)
{
    std::vector<int> v;
    for (int n = first; n <= last; ++n) v.push_back(n);
    return v;
}

juce::MemoryBlock emptyBankImage(const BankKind& kind, const std::vector<int>& slots)
{
    const std::string head = kind.bankHead, prefix = kind.itemPrefix;
    juce::MemoryOutputStream out;
    appendText(out, head);
    for (int n : slots)
    {
        // Program slot 7 comes out as "Prog*Dat*>0007Prog_Dat*><Prog_Dat*<Prog*Dat*0007"; kinds
        // without a sub tag have nothing between the opening and closing tags.
        appendText(out, prefix + digits(n));
        if (kind.subTag != nullptr)
        {
            appendText(out, kind.subTag);
            appendText(out, kind.subFoot);
        }
        appendText(out, closingTag(prefix) + digits(n));
    }
    appendText(out, closingTag(head));
    return out.getMemoryBlock();
}

BankWriter::BankWriter(int type, const std::vector<int>& slots)
{
    // Needs at least one slot, since back() of an empty list is undefined; with ascending slots it
    // is the highest number.
    store.Set_Data(type, emptyBankImage(bankKind(type), slots), 1, slots.back(), true);
}

bool BankWriter::put(int n, const std::string& name, const juce::MemoryBlock& object)
{
    return store.SetItemWithName(n, object, nameBlock(name));
}

bool BankWriter::put(int n, const juce::MemoryBlock& nameAndObject)
{
    return store.SetItemX(n, nameAndObject);
}

bool holdsTag(const juce::MemoryBlock& bytes)
{
    // The explicit length keeps zero bytes in the object from ending the search early.
    const auto text = std::string(static_cast<const char*>(bytes.getData()), bytes.getSize());
    for (const auto& k : kinds)
    {
        const std::string prefix = k.itemPrefix, head = k.bankHead;
        for (const auto& tag : {prefix, closingTag(prefix), head, closingTag(head)})
            if (text.find(tag) != std::string::npos) return true;
        if (k.subTag != nullptr &&
            (text.find(k.subTag) != std::string::npos || text.find(k.subFoot) != std::string::npos))
            return true;
    }
    return false;
}
} // namespace factory

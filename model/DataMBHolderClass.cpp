/*
 * Keeps a whole bank image in one block and finds its items through offsets, where entry n is the
 * position of item n's first content byte and 0 means absent. Set_Data() runs prepare(), which
 * sets up the kind's tags and sizes, then adds the bytes, then has index() seek the numbered tags.
 * No item lengths are stored: a size follows from the distance to the next item's start. Edits
 * that change a length therefore have to shift all later offsets, while field reads and writes go
 * through the bounds checks of fieldAt().
 */
#include "model/DataMBHolderClass.h"

#include "base/ByteSearch.h"
#include "base/ObjType.h"

#include <cstring>
#include <vector>

namespace
{
// itemPrefix must be exactly ten characters, because the item number is written at offset 10 of
// the tag built from it.
struct BankKind
{
    int type;
    const char* itemPrefix;
    const char* subFoot; // empty for the kinds without sub-tags
    const char* bankHead;
};

constexpr BankKind bankKinds[] = {
    {ObjType::intonation, "IntT*Dat*>", "", "IntT*Bank>"},
    {ObjType::song, "Song*Dat*>", "", "Song*Bank>"},
    {ObjType::keyMap, "KeyM*Dat*>", "", "KeyM*Bank>"},
    {ObjType::program, "Prog*Dat*>", "<Prog_Dat*", "Prog*Bank>"},
    {ObjType::algorithm, "Alg**Data>", "", "Alg**Bank>"},
    {ObjType::setup, "Set**Dat*>", "<Set*-Dat*", "Set**Bank>"},
    {ObjType::fxChain, "FX***Data>", "<FX*-*Data", "FX***Bank>"},
    {ObjType::sample, "Samp*Dat*>", "", "Samp*Bank>"},
    {ObjType::shiftPattern, "PatS*Dat*>", "", "PatS*Bank>"},
    {ObjType::velocityPattern, "PatV*Dat*>", "", "PatV*Bank>"},
    {ObjType::arpPreset, "Arp *Dat*>", "", "Arp *Bank>"},
};

constexpr int tagLength = 14;
constexpr int prefixLength = 10;

const BankKind* kindOf(int type)
{
    for (const auto& k : bankKinds)
        if (k.type == type) return &k;
    return nullptr;
}

// Writes four digits from the right, padded with zeros: 12 becomes 0012. Above 9999 the leading
// digits would be lost, which is why index() stops there.
void writeNumber(juce::uint8* digits, int number)
{
    for (int i = 3; i >= 0; --i)
    {
        digits[i] = static_cast<juce::uint8>('0' + number % 10);
        number /= 10;
    }
}

const juce::uint8* bytes(const juce::MemoryBlock& b)
{
    return static_cast<const juce::uint8*>(b.getData());
}

const juce::uint8* bytes(const SharedBytes& b)
{
    return static_cast<const juce::uint8*>(b.getData());
}
} // namespace

// For an unknown type tags is left as it was.
bool DataMBHolderClass::TagsOf(int type, Tags& tags)
{
    const auto* kind = kindOf(type);
    if (kind == nullptr) return false;
    tags = {kind->itemPrefix, kind->subFoot, kind->bankHead};
    return true;
}

DataMBHolderClass::~DataMBHolderClass()
{
    Reset();
}

// With reset the image replaces the bank and last sets the number of slots. Without it the image
// is appended, last is not used, and numbering goes on from first.
void DataMBHolderClass::Set_Data(int type, const void* image, size_t size, int first, int last, bool reset)
{
    // Must come before the bytes are added: prepare() takes the old end of the bank as the point
    // where the search of the new image begins.
    prepare(type, last, reset);
    bankBytes.append(image, size);
    index(first);
}

void DataMBHolderClass::Set_Data(int type, const SharedBytes& image, int first, int last, bool reset)
{
    prepare(type, last, reset);
    if (bankBytes.isEmpty())
        bankBytes = image;
    else
        bankBytes.append(image.getData(), image.getSize());
    index(first);
}

void DataMBHolderClass::prepare(int type, int last, bool reset)
{
    if (reset)
    {
        Reset();
        // Slot 0 is counted as well, so the highest item number is count - 1.
        count = std::max(last + 1, 0);
        offsets.insertMultiple(0, 0, count);
    }
    objType = type;

    const BankKind* kind = kindOf(type);
    const bool subTagged = kind != nullptr && kind->subFoot[0] != 0;
    // The head is the 14-byte tag plus, where there are sub-tags, ten bytes more. The tail covers
    // an item's foot and the next item's head: 14 + 14 = 28, or 24 + 24 = 48, here kept as 68 less
    // the 20 of nameAdjust.
    headSize = subTagged ? 24 : 14;
    tailSize = subTagged ? 68 : 28;
    nameAdjust = subTagged ? 20 : 0;
    catMainOffset = type == ObjType::program ? 30 : subTagged ? 26 : 50;
    // Kinds other than programs use one offset for both category levels.
    catSubOffset = type == ObjType::program ? 31 : catMainOffset;

    // The zeros are a place for index() to write each number into. For an unknown type the pattern
    // is only these four bytes, so index() has to return before it writes at offset 10.
    headPattern = PREPARE_HEADnFOOT(juce::String(kind != nullptr ? kind->itemPrefix : "") + "0000");
    headLength = tagLength;
    bankHead = PREPARE_HEADnFOOT(kind != nullptr ? kind->bankHead : "");
    subFoot = PREPARE_HEADnFOOT(kind != nullptr ? kind->subFoot : "");

    searchPos = static_cast<int>(bankBytes.getSize());
}

void DataMBHolderClass::index(int first)
{
    scanEnd = static_cast<int>(bankBytes.getSize());
    // A type without a bank image has no tags to seek: every item stays absent.
    if (kindOf(objType) == nullptr) return;
    int previousFound = 0;
    // Tags carry four digits, so no item above 9999 can be found.
    for (int b = std::max(first, 0); b <= std::min(count, 9999) && b <= offsets.size(); ++b)
    {
        writeNumber(static_cast<juce::uint8*>(headPattern.getData()) + prefixLength, b);
        findHead(b, previousFound);
        // A missing number does not stop the search. The next tag is then expected behind the foot
        // of the last item found.
        if (offsets.getUnchecked(b) != 0) previousFound = b;
    }
}

// Looks for the tag now in headPattern, from searchPos on. When nothing fits, the entry stays 0
// and searchPos does not move, so the next number is sought from the same place.
void DataMBHolderClass::findHead(int entry, int previousFound)
{
    if (entry == offsets.size())
        offsets.add(0);
    else
        offsets.set(entry, 0);

    const auto* bank = bytes(bankBytes);
    const auto* pattern = bytes(headPattern);
    const auto end = static_cast<size_t>(scanEnd);
    int j = searchPos;
    while (j + tagLength <= scanEnd)
    {
        const auto hit = ByteSearch::Find(bank, end, static_cast<size_t>(j), pattern, tagLength);
        if (hit == end) return;
        const int pos = static_cast<int>(hit);
        // A look-alike inside a name or object is not preceded by the framing
        // tags, so it cannot redirect the index.
        if (framedBefore(pos, previousFound))
        {
            offsets.set(entry, pos + headSize);
            // Moving past the head keeps the offsets ascending, which updateStartPoints() counts
            // on.
            searchPos = pos + headSize;
            return;
        }
        j = pos + 1;
    }
}

// The first item of an image must directly follow the bank head; a later one must follow the sub
// foot, if the kind has one, and the foot of the previous item. Ahead of "Prog*Dat*>0002" that is
// "<Prog_Dat*<Prog*Dat*0001".
bool DataMBHolderClass::framedBefore(int tagPos, int previousFound) const
{
    const auto* bank = bytes(bankBytes);
    if (previousFound == 0)
    {
        const int headLen = static_cast<int>(bankHead.getSize());
        return tagPos - headLen >= searchPos &&
               std::memcmp(bank + tagPos - headLen, bankHead.getData(), headLen) == 0;
    }

    const int subLen = static_cast<int>(subFoot.getSize());
    const int footStart = tagPos - tagLength;
    // The foot may not reach back over the previous item's start, and this also keeps memcmp from
    // reading before the block.
    if (footStart - subLen < searchPos) return false;
    juce::uint8 foot[tagLength];
    foot[0] = '<';
    // Nine characters of the prefix, without its closing bracket, between the opening one and the
    // digits.
    std::memcpy(foot + 1, headPattern.getData(), prefixLength - 1);
    writeNumber(foot + prefixLength, previousFound);
    return std::memcmp(bank + footStart, foot, tagLength) == 0 &&
           (subLen == 0 || std::memcmp(bank + footStart - subLen, subFoot.getData(), subLen) == 0);
}

// A program starting at 34 whose successor starts at 182 has 182 + 20 - 68 - 34 = 100 bytes. If
// the successor is absent, the sum turns negative and the size is 0, so such an item reads as
// empty although its own tag was found.
int DataMBHolderClass::getObjectSize(int n) const
{
    const int start = offsetOf(n);
    if (start == 0) return 0;
    const int size = offsetOf(n + 1) + nameAdjust - tailSize - start;
    return std::max(size, 0);
}

bool DataMBHolderClass::isFramed(int n) const
{
    return offsetOf(n) != 0 && offsetOf(n + 1) != 0;
}

// Gives -1 unless at least one byte follows the 20 of the name. The offset counts from the start
// of the bank, as ReplaceSector() expects it.
int DataMBHolderClass::GetOffset(int n) const
{
    return getObjectSize(n) < 21 ? -1 : offsetOf(n);
}

juce::MemoryBlock DataMBHolderClass::GetItem(int n) const
{
    const int size = getObjectSize(n);
    if (size < 24) return {};
    return GetChunk(n, 0, size);
}

// The span points into bankBytes and must not be kept across a call that changes the bank. Use
// GetItem() for a copy.
std::span<const juce::uint8> DataMBHolderClass::ItemBytes(int n) const
{
    const int size = getObjectSize(n);
    if (size < 24) return {};
    const auto* item = fieldAt(n, 0, size, 0);
    return item != nullptr ? std::span<const juce::uint8>(item, static_cast<size_t>(size))
                           : std::span<const juce::uint8>();
}

// The object without its name, which takes the first 20 bytes.
juce::MemoryBlock DataMBHolderClass::GetItemNoName(int n) const
{
    const int size = getObjectSize(n);
    if (size < 24) return {};
    return GetChunk(n, 20, size - 20);
}

// The common check of the field accessors: null unless all len bytes lie inside item n and inside
// the bank. pos counts from the first byte of the name. The sums are made in long long so that a
// huge pos cannot wrap round and pass.
const juce::uint8* DataMBHolderClass::fieldAt(int n, int pos, int len, int minSpan) const
{
    if (pos < 0 || len < 0 || span(n) < minSpan) return nullptr;
    const int start = offsetOf(n);
    if (start == 0 || static_cast<long long>(pos) + len > getObjectSize(n) ||
        static_cast<long long>(start) + pos + len > static_cast<long long>(bankBytes.getSize()))
        return nullptr;
    return bytes(bankBytes) + start + pos;
}

juce::uint8* DataMBHolderClass::fieldAt(int n, int pos, int len, int minSpan)
{
    const auto* field = std::as_const(*this).fieldAt(n, pos, len, minSpan);
    if (field == nullptr) return nullptr;
    // The position is taken as a distance before WritableData() is called, so the result does not
    // depend on the block staying at its address. A rejected field never asks for writable bytes.
    const auto at = field - bytes(bankBytes);
    return static_cast<juce::uint8*>(bankBytes.WritableData()) + at;
}

// Like the other number getters, answers 0 for a field that cannot be read, which a caller cannot
// tell from a stored 0.
int DataMBHolderClass::GetIntU8(int n, int pos) const
{
    const auto* p = fieldAt(n, pos, 1, 50);
    return p != nullptr ? p[0] : 0;
}

int DataMBHolderClass::GetInt8(int n, int pos) const
{
    const auto* p = fieldAt(n, pos, 1, 50);
    return p != nullptr ? static_cast<juce::int8>(p[0]) : 0;
}

// Not sign-extended: the bytes FF FE give 65534.
int DataMBHolderClass::GetInt16(int n, int pos) const
{
    return GetIntU16(n, pos);
}

int DataMBHolderClass::GetIntU16(int n, int pos) const
{
    const auto* p = fieldAt(n, pos, 2, 20);
    return p != nullptr ? (p[0] << 8) | p[1] : 0;
}

int DataMBHolderClass::GetInt32(int n, int pos) const
{
    const auto* p = fieldAt(n, pos, 4, 20);
    if (p == nullptr) return 0;
    // High byte first. The bytes are widened to unsigned before the shift, so one of 128 or more
    // does not overflow a signed int.
    return static_cast<int>((juce::uint32(p[0]) << 24) | (juce::uint32(p[1]) << 16) |
                            (juce::uint32(p[2]) << 8) | juce::uint32(p[3]));
}

// Keeps the low eight bits of v. A position outside the item is ignored without notice, as in the
// other setters.
void DataMBHolderClass::SetInt8(int n, int pos, int v)
{
    if (auto* p = fieldAt(n, pos, 1, 20)) p[0] = static_cast<juce::uint8>(v);
}

void DataMBHolderClass::SetInt16(int n, int pos, int v)
{
    if (auto* p = fieldAt(n, pos, 2, 20))
    {
        // High byte first, as GetIntU16() reads it: 300 is stored as 1 and 44.
        p[0] = static_cast<juce::uint8>(v / 256);
        p[1] = static_cast<juce::uint8>(v);
    }
}

// All or nothing: a range that runs past the item's end gives an empty block, not a shortened one.
juce::MemoryBlock DataMBHolderClass::GetChunk(int n, int pos, int len) const
{
    const auto* p = len > 0 ? fieldAt(n, pos, len, 20) : nullptr;
    return p != nullptr ? juce::MemoryBlock(p, static_cast<size_t>(len)) : juce::MemoryBlock();
}

// Overwrites bytes in place, so the item keeps its size and no offset moves. Content of another
// length needs ReplaceSector() or SetItemX().
void DataMBHolderClass::SetChunk(int n, int pos, const juce::MemoryBlock& b)
{
    const int len = static_cast<int>(b.getSize());
    if (len == 0) return;
    if (auto* p = fieldAt(n, pos, len, 20)) std::memcpy(p, b.getData(), b.getSize());
}

// Zero bytes are skipped and do not end the text. Each other byte becomes the character with that
// code, so values from 128 on are kept.
juce::String DataMBHolderClass::GetString(int n, int pos, int len) const
{
    const auto* p = len > 0 ? fieldAt(n, pos, len, 50) : nullptr;
    if (p == nullptr) return {};
    std::vector<juce::juce_wchar> chars;
    chars.reserve(static_cast<size_t>(len) + 1);
    for (int i = 0; i < len; ++i)
        if (p[i] != 0) chars.push_back(p[i]);
    chars.push_back(0);
    return juce::String(juce::CharPointer_UTF32(chars.data()));
}

// name has to be the full 20 bytes, since readers such as GetItemNoName() expect the object right
// behind them.
bool DataMBHolderClass::SetItemWithName(int n, const juce::MemoryBlock& object, const juce::MemoryBlock& name)
{
    juce::MemoryBlock content(name);
    content.append(object.getData(), object.getSize());
    return SetItemX(n, content);
}

bool DataMBHolderClass::SetItemX(int n, const juce::MemoryBlock& content)
{
    // Without the successor's tag the old content's end is unknown: storing
    // would leave the old bytes behind the new ones.
    if (!isFramed(n)) return false;
    RemoveItem(n);
    // RemoveItem() shifts only the entries after n, so offsets[n] is still the right place to
    // insert. Replacing 100 bytes by 120 moves the later items by -100 and then by +120.
    bankBytes.insert(content.getData(), content.getSize(), static_cast<size_t>(offsets.getUnchecked(n)));
    scanEnd = static_cast<int>(bankBytes.getSize());
    updateStartPoints(n + 1, static_cast<int>(content.getSize()));
    return true;
}

// Takes out the content only. The tags and the item's offset remain, so the slot can be filled
// again; a slot already empty also returns true.
bool DataMBHolderClass::RemoveItem(int n)
{
    if (!isFramed(n)) return false;
    const int size = getObjectSize(n);
    if (size > 0)
    {
        bankBytes.removeSection(static_cast<size_t>(offsets.getUnchecked(n)), static_cast<size_t>(size));
        scanEnd = static_cast<int>(bankBytes.getSize());
        updateStartPoints(n + 1, -size);
    }
    return true;
}

// A three-way merge: read is the state both sides started from. An item is taken when the disk
// differs from it and this bank does not; one changed on both sides keeps this bank's version.
// Returns how many were stored.
int DataMBHolderClass::TakeIn(const DataMBHolderClass& read, const DataMBHolderClass& onDisk)
{
    int taken = 0;
    for (int n = 1; n < count; ++n)
    {
        if (!onDisk.ItemExists(n)) continue;
        const auto theirs = onDisk.GetItem(n);
        const auto before = read.GetItem(n);
        if (theirs != before && GetItem(n) == before && SetItemX(n, theirs)) ++taken;
    }
    return taken;
}

// position counts from the start of the bank, not of the item, and the range must lie within item
// n. A length of 0 inserts and an empty b deletes; replacing 10 bytes by 14 moves the later items
// by 4.
bool DataMBHolderClass::ReplaceSector(int n, int position, int length, const juce::MemoryBlock& b)
{
    const int start = offsetOf(n);
    if (!isFramed(n) || length < 0 || position < start ||
        static_cast<long long>(position) + length > static_cast<long long>(start) + getObjectSize(n))
        return false;
    bankBytes.removeSection(static_cast<size_t>(position), static_cast<size_t>(length));
    bankBytes.insert(b.getData(), b.getSize(), static_cast<size_t>(position));
    scanEnd = static_cast<int>(bankBytes.getSize());
    updateStartPoints(n + 1, static_cast<int>(b.getSize()) - length);
    return true;
}

// Entries of 0 are passed over, because adding to them would turn absent items into present ones.
void DataMBHolderClass::updateStartPoints(int from, int delta)
{
    for (int i = std::max(from, 0); i < offsets.size(); ++i)
        if (offsets.getUnchecked(i) != 0) offsets.getReference(i) += delta;
}

// count and the tag patterns keep their values until prepare() sets them again.
void DataMBHolderClass::Reset()
{
    offsets.clear();
    offsets.minimiseStorageOverheads();
    bankBytes.reset();
}

// One byte per character and no terminator, so the block's size is the tag's length.
juce::MemoryBlock DataMBHolderClass::PREPARE_HEADnFOOT(const juce::String& tag)
{
    juce::MemoryBlock b(static_cast<size_t>(tag.length()));
    for (int i = 0; i < tag.length(); ++i) b[i] = static_cast<char>(tag[i]);
    return b;
}

// Compares with headPattern as it stands, including the number last written into its digits. A
// pattern shorter than headLength, as an unknown type has, does not match.
bool DataMBHolderClass::Compare_Head(int position) const
{
    if (headLength == 0) return true;
    if (position < 0 ||
        static_cast<long long>(position) + headLength > static_cast<long long>(bankBytes.getSize()) ||
        headLength > static_cast<int>(headPattern.getSize()))
        return false;
    return std::memcmp(bytes(bankBytes) + position, headPattern.getData(), static_cast<size_t>(headLength)) ==
           0;
}

juce::String DataMBHolderClass::GetObjName(int n) const
{
    const auto* p = getObjectSize(n) >= 25 ? fieldAt(n, 0, 20, 0) : nullptr;
    if (p == nullptr) return {};
    // Bytes outside 1-127 are skipped without ending the name.
    char name[21];
    int length = 0;
    for (int i = 0; i < 20; ++i)
        if (p[i] >= 1 && p[i] <= 127) name[length++] = static_cast<char>(p[i]);
    // The length is passed along, so the buffer needs no terminator. Padding blanks stay in the
    // name.
    return juce::String(name, static_cast<size_t>(length));
}

juce::String DataMBHolderClass::GetCategory_M(int n) const
{
    if (objType != ObjType::program || getObjectSize(n) <= 23) return {};
    return CategoryPrg_M(GetObjCat_M(n));
}

juce::String DataMBHolderClass::GetCategory_S(int n) const
{
    if (objType != ObjType::program || getObjectSize(n) <= 23) return {};
    return CategoryPrg_S(GetObjCat_M(n), GetObjCat_S(n));
}

// Positions count from the name: 61 and 71 are the mode at 41 and the step count at 51 of an
// ArpImage section, behind 20 name bytes.
juce::String DataMBHolderClass::GetArpType(int n) const
{
    if (getObjectSize(n) <= 23) return {};
    switch (GetInt8(n, 61))
    {
    case 0:
        return "CLASSIC";
    case 1:
        return "STEP. SEQ: " + juce::String(GetInt8(n, 71));
    default:
        return {};
    }
}

// Mode 0 lists all slots, filled or not, and mode 4 the present ones. Mode 1 splits them after
// 1024, where value 100 lists the upper part with its absent slots too. Mode 2 picks by main
// category. Other modes give an empty list.
juce::Array<int> DataMBHolderClass::PopulateBanks(int mode, int value) const
{
    juce::Array<int> numbers;
    const auto addRange = [&](int from, int to, bool presentOnly)
    {
        for (int i = from; i <= to; ++i)
            if (!presentOnly || ItemExists(i)) numbers.add(i);
    };
    switch (mode)
    {
    case 0:
        addRange(1, count - 1, false);
        break;
    case 1:
        if (value == 0)
            addRange(1, std::min(1024, count - 1), true);
        else if (value == 1)
            addRange(1025, count - 1, true);
        else if (value == 100)
            addRange(1025, count - 1, false);
        break;
    case 2:
        for (int i = 0; i < count; ++i)
            if (GetObjCat_M(i) == value) numbers.add(i);
        break;
    case 4:
        addRange(1, count - 1, true);
        break;
    default:
        break;
    }
    return numbers;
}

// A value outside the table is shown as its number, so 25 gives "25".
juce::String DataMBHolderClass::CategoryPrg_M(int v)
{
    static const char* const names[] = {
        "-----------", "PIANO",     "E. PIANO",   "CLAVIER", "ORGAN",   "LEADS",    "PADS",
        "SYNTH",       "SYN. BASS", "STRINGS",    "BRASS",   "WINDS",   "ENSEMBLE", "GUITAR",
        "BASS",        "DRUMS",     "PERCUSSION", "VOICES",  "MALLETS", "HYBRID",   "MISC"};
    if (v >= 0 && v < static_cast<int>(std::size(names))) return names[v];
    return juce::String(v);
}

// sub counts from 1: main 4 with sub 4 gives "Pipe". A main category without a row, or a row
// without that name, gives an empty string.
juce::String DataMBHolderClass::CategoryPrg_S(int main, int sub)
{
    struct SubNames
    {
        int main;
        const char* names[4];
    };
    static const SubNames table[] = {
        {1, {"German", "Japanese", "Triple", nullptr}},
        {2, {"77 Rhodes", "73 Rhodes", "Wurly", nullptr}},
        {3, {"Clavier", "Harpsichord", "Celeste", nullptr}},
        {4, {"B3", "Farsifa", "Vox", "Pipe"}},
        {13, {"Acoustic", "Electric", nullptr, nullptr}},
        {14, {"Acoustic", "Electric", nullptr, nullptr}},
    };
    if (sub < 1 || sub > 4) return {};
    for (const auto& row : table)
        if (row.main == main)
            return row.names[sub - 1] != nullptr ? juce::String(row.names[sub - 1]) : juce::String();
    return {};
}

// 18 to 20 are in the table with empty names; from 21 on the number itself is shown.
juce::String DataMBHolderClass::CategoryFXC(int v)
{
    static const char* const names[] = {"------",   "Reverb", "Chorus", "Flanger", "Phaser",     "Tremolo",
                                        "Panner",   "Organ",  "Delay",  "Echo",    "Distortion", "Compressor",
                                        "Enhancer", "Filter", "Drums",  "Pitcher", "Guitar",     "EQ",
                                        "",         "",       ""};
    if (v >= 0 && v < static_cast<int>(std::size(names))) return names[v];
    return juce::String(v);
}

// Unlike the category names, a value out of range gives an empty string and not its number.
juce::String DataMBHolderClass::ProgramBankNames(int v)
{
    static const char* const names[] = {"ROM 1", "ROM 2", "USER 1", "USER 2"};
    if (v >= 0 && v < static_cast<int>(std::size(names))) return names[v];
    return {};
}

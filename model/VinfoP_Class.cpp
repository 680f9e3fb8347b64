/*
 * Parses INFO and VPT blocks into parallel lists, answers lookups on them, and writes the
 * program's own INFO and VPT lists back as blocks. The four INFO decoders share decodeInfo, each
 * passing references to its own lists, while Decode_VP checks its whole table before storing it. A
 * list's count, not its length, tells how many entries are current, because decoding pads the
 * lists and does not shrink them. Description_Info joins the two kinds by control id, so both must
 * be decoded first.
 */
#include "model/VinfoP_Class.h"

#include "base/BoundedBytes.h"

namespace
{
constexpr int infoListSize = 39;
constexpr int minInfoBlock = 20;
constexpr int textLimit = 128;

// Pads up to the index first, because Array::set on an index past the end would append the value
// at the end instead of placing it there.
template <typename T> void setAt(juce::Array<T>& list, int index, T value)
{
    while (list.size() <= index) list.add(T{});
    list.set(index, value);
}

void setText(juce::StringArray& list, int index, const juce::String& text)
{
    while (list.size() <= index) list.add({});
    list.set(index, text);
}

// A leading control byte (below 15 read signed, so also 128 and up) is skipped;
// of the rest only 1..127 are characters.
juce::String entryText(const BoundedBytes& b, long long textPos, int len)
{
    // With length 5 and a first byte of 1, reading starts at the second byte and gives at most
    // four characters.
    int first = 0;
    if (len > 0 && b.s8(textPos) < 15) first = 1;
    juce::String s;
    for (int i = first; i < len; ++i)
        if (const int c = b.s8(textPos + i); c > 0)
            s += juce::String::charToString(static_cast<juce::juce_wchar>(c));
    return s;
}

// The search stops at count, so entries left over from an earlier, longer decode are not found.
int indexOf(const juce::Array<int>& ids, int count, int id)
{
    for (int i = 0; i < std::min(count, ids.size()); ++i)
        if (ids[i] == id) return i;
    return -1;
}

// Writes the high byte first: 300 becomes 1, 44.
void appendU16(juce::MemoryBlock& b, int v)
{
    const juce::uint8 bytes[2] = {static_cast<juce::uint8>((v >> 8) & 0xFF),
                                  static_cast<juce::uint8>(v & 0xFF)};
    b.append(bytes, 2);
}

// The mask turns -1 into 255, which the VPT format uses for none.
void appendU8(juce::MemoryBlock& b, int v)
{
    const auto byte = static_cast<juce::uint8>(v & 0xFF);
    b.append(&byte, 1);
}
} // namespace

VinfoP_Class::VinfoP_Class()
{
    for (auto* ids : {&ax1ControlIds, &ax1Values, &ax2ControlIds, &ax2Values, &insControlIds, &insValues,
                      &ipControlIds, &ipValues, &vpControlIds, &vpCCs, &vpSubsystems, &vpValues})
        ids->insertMultiple(0, 0, infoListSize);
    for (auto* texts : {&ax1Texts, &ax2Texts, &insTexts, &ipTexts})
        for (int i = 0; i < infoListSize; ++i) texts->add({});
}

// The walk stops at the block end and counts only whole entries, whatever the
// count field says: a block cut to its entries' low-byte lengths never leads a
// read into the bytes that follow it.
void VinfoP_Class::decodeInfo(const juce::MemoryBlock& block, InfoLists lists)
{
    // Cleared before the size check, so a block that is too short leaves an empty list rather than
    // the previous one.
    lists.count = 0;
    const BoundedBytes b(block);
    if (b.size() < minInfoBlock) return;
    lists.version = b.u16(0);
    const int declared = b.u16(2);
    long long p = 4;
    int count = 0;
    while (count < declared && b.holds(p, 8))
    {
        // An entry has an 8-byte head, of which the first two bytes are skipped, then the id, the
        // value and the text length, two bytes each.
        const int len = b.u16(p + 6);
        if (!b.holds(p + 8, len)) break;
        const int value = b.u16(p + 4);
        setAt(lists.ids, count, b.u16(p + 2));
        // Values from 128 up, such as 0xFFFF, are stored as -1, meaning none.
        setAt(lists.values, count, value < 128 ? value : -1);
        setText(lists.texts, count, entryText(b, p + 8, len));
        ++count;
        // An entry at 4 with a 10-byte text puts the next one at 22.
        p += 8 + len;
    }
    lists.count = count;
    // Only the texts are cleared past count; old ids and values stay there.
    for (int i = count; i < infoListSize; ++i) setText(lists.texts, i, {});
}

void VinfoP_Class::Decode_IP(const juce::MemoryBlock& block)
{
    decodeInfo(block, {ipControlIds, ipValues, ipTexts, ipCount, ipVersion});
}

void VinfoP_Class::Decode_FX_INS(const juce::MemoryBlock& block)
{
    decodeInfo(block, {insControlIds, insValues, insTexts, insCount, insVersion});
}

void VinfoP_Class::Decode_FX_AUX1(const juce::MemoryBlock& block)
{
    decodeInfo(block, {ax1ControlIds, ax1Values, ax1Texts, ax1Count, ax1Version});
}

void VinfoP_Class::Decode_FX_AUX2(const juce::MemoryBlock& block)
{
    decodeInfo(block, {ax2ControlIds, ax2Values, ax2Texts, ax2Count, ax2Version});
}

// A VPT entry as the instrument writes it: a known subsystem, a control id
// up to 128 (the description), and a value and a controller each 0-127 or
// 255 for none.
bool VinfoP_Class::IsVptEntry(const BoundedBytes& b, long long at)
{
    const auto byteOrNone = [](int v) { return v <= 127 || v == 255; };
    return b.u8(at) <= lastSubsystem && b.u8(at + 1) <= descriptionId && byteOrNone(b.u8(at + 2)) &&
           byteOrNone(b.u8(at + 3));
}

// Bytes of another layout (a program of the other kind read at this one's
// offsets) are not a table: one entry out of range empties it.
void VinfoP_Class::Decode_VP(const juce::MemoryBlock& block)
{
    vpCount = 0;
    const BoundedBytes b(block);
    if (b.size() < 6) return;
    // The count field is capped by the entries that fit: a 14-byte block holds two, even if the
    // field says 5.
    const int count = std::min(b.u16(2), (b.size() - 4) / 4);
    // All entries are checked before any is stored, so a rejected table leaves the lists and the
    // version untouched and just has a count of 0.
    for (int j = 0; j < count; ++j)
        if (!IsVptEntry(b, 4 + 4LL * j)) return;
    vpVersion = b.u16(0);
    for (int j = 0; j < count; ++j)
    {
        const long long e = 4 + 4LL * j;
        setAt(vpSubsystems, j, b.s8(e));
        // Unsigned: id 128 is the description, not -128.
        setAt(vpControlIds, j, b.u8(e + 1));
        // Read signed, so 255 is stored as -1 here and for the controller below.
        setAt(vpValues, j, b.s8(e + 2));
        setAt(vpCCs, j, b.s8(e + 3));
    }
    vpCount = count;
}

juce::String VinfoP_Class::Description_Control(int id)
{
    switch (id)
    {
    case 1:
        return "Modwheel";
    case 2:
        return "Breath";
    case 12:
        return "Slider A";
    case 13:
        return "Slider B";
    case 29:
        return "Switch";
    case 64:
        return "Switch Pedal";
    case 128:
        return "Description";
    default:
        break;
    }
    // Letters follow on from C at id 22, so id 24 is Slider E.
    if (id >= 22 && id <= 28)
        return "Slider " + juce::String::charToString(static_cast<juce::juce_wchar>('C' + id - 22));
    return "CC# " + juce::String(id);
}

juce::String VinfoP_Class::Description_SubSystem(int code)
{
    switch (code)
    {
    case 0:
        return "Global";
    case 1:
        return "Synth";
    case 2:
        return "Aux 1";
    case 3:
        return "Aux 2";
    case 4:
        return "Prg Insert";
    default:
        break;
    }
    // Code 5 is Layer Insert 1 and code 12 is Layer Insert 8.
    if (code >= 5 && code <= 12) return "Layer Insert " + juce::String(code - 4);
    return {};
}

juce::String VinfoP_Class::Description_Info(int n) const
{
    if (vpCount <= 0) return {};
    const int id = vpControlIds[n];
    const struct
    {
        const juce::Array<int>& ids;
        const juce::StringArray& texts;
        int count;
    } blocks[] = {{ipControlIds, ipTexts, ipCount},
                  {insControlIds, insTexts, insCount},
                  {ax1ControlIds, ax1Texts, ax1Count},
                  {ax2ControlIds, ax2Texts, ax2Count}};
    // The first match wins, so the program's own text takes precedence over Insert, then Aux 1,
    // then Aux 2.
    for (const auto& block : blocks)
        if (const int i = indexOf(block.ids, block.count, id); i >= 0) return block.texts[i];
    return {};
}

juce::String VinfoP_Class::Description_Value(int n) const
{
    const int v = vpValues[n];
    return v < 0 ? juce::String("---") : juce::String(v);
}

bool VinfoP_Class::NotAlreadyExist_CntrID_VP(int id) const
{
    return indexOf(vpControlIds, vpCount, id) < 0;
}

bool VinfoP_Class::NotAlreadyExist_Cntr_IP(int id) const
{
    return indexOf(ipControlIds, ipCount, id) < 0;
}

// Entries without a controller hold -1, so asking for -1 finds those.
bool VinfoP_Class::NotAlreadyExist_MidiC_VP(int cc) const
{
    return indexOf(vpCCs, vpCount, cc) < 0;
}

juce::MemoryBlock VinfoP_Class::Collect_IP() const
{
    juce::MemoryBlock b;
    appendU16(b, ipVersion);
    appendU8(b, 0);
    appendU8(b, ipCount);
    for (int i = 0; i < ipCount; ++i)
    {
        juce::String text = ipTexts[i];
        if (text.length() > textLimit) text = text.substring(0, textLimit - 1);
        const int value = ipValues[i];
        // These are the two bytes that decodeInfo skips; they are written as 0.
        appendU16(b, 0);
        appendU16(b, ipControlIds[i]);
        appendU16(b, value < 0 || value > 127 ? 0xFFFF : value);
        // Taken after the text is cut, so the length matches the bytes that follow and a later
        // decode finds the next entry.
        appendU16(b, text.length());
        for (int c = 0; c < text.length(); ++c) appendU8(b, static_cast<int>(text[c]));
    }
    return b;
}

juce::MemoryBlock VinfoP_Class::Collect_VP() const
{
    juce::MemoryBlock b;
    // A version below 3, including the initial 0, is written as 3.
    appendU16(b, std::max(vpVersion, 3));
    appendU8(b, 0);
    appendU8(b, vpCount);
    for (int i = 0; i < vpCount; ++i)
    {
        const int value = vpValues[i];
        appendU8(b, vpSubsystems[i]);
        appendU8(b, vpControlIds[i]);
        // None is held as -1 and written as 255; the controller below gets the same result from
        // the mask in appendU8.
        appendU8(b, value < 0 || value > 127 ? 255 : value);
        appendU8(b, vpCCs[i]);
    }
    return b;
}

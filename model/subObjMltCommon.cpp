/*
 * Turns setup-wide parameters into reads and writes of fixed bytes in one in-memory image. The
 * table of positions gives each field one place per layout; the named read and write methods hand
 * their entry to readField or writeField, which choose the place by newLayout. The numbered r_ and
 * w_ methods only translate a parameter number into one of those named calls. SetCommon has to
 * come first, as it sets both the bytes and the layout flag that the block setters and field
 * accessors depend on.
 */
#include "model/subObjMltCommon.h"

#include "base/ImageBytes.h"

namespace
{
using Field = subObjMltCommon::Field;

constexpr Field arpGlobal{33, 33, 1, false};
constexpr Field mutes{39, 39, 1, false};
constexpr Field auxFxChannel{46, 46, 1, false};
constexpr Field zb5Channel{48, 48, 1, false};
// The count is the last byte of the Base block, so it moves with the block's length: 23 + 45 - 1 =
// 67 in the new layout, 23 + 27 - 1 = 49 in the old.
constexpr Field zoneCount{67, 49, 1, false};
// The per-zone runs lie back to back. In the new layout the sixteen first bytes fill 70 to 85, the
// second bytes 86 to 101 and the AUX 1 levels 102 to 133, so an index of 16 would land in the next
// run.
constexpr Field allocFirst{70, 52, 1, false, 1};
constexpr Field allocSecond{86, 68, 1, false, 1};
constexpr Field aux1Level{102, 84, 2, true, 2};
constexpr Field aux2Level{134, 116, 2, true, 2};
constexpr Field aux1Route{199, 181, 1, false, 2};
constexpr Field aux2Route{231, 213, 1, false, 2};
constexpr Field ovr1Chain{294, 212, 2, true};
constexpr Field ovr2Chain{296, 214, 2, true};
constexpr Field ovr1Yes{301, 217, 1, false};
constexpr Field ovr2Yes{303, 219, 1, false};
constexpr Field ovr1Output{307, 221, 1, false};
constexpr Field ovr2Output{309, 223, 1, false};
constexpr Field ovr1Mod{312, 224, 1, false};
constexpr Field ovr2Mod{313, 225, 1, false};

constexpr int commonNameLength = 20;
constexpr int commonBaseStart = 23;
// Base and FX adjoin: 23 + 45 = 68 and 23 + 27 = 50 are the two FX starts, so a Base length and
// its FX start can only change together.
constexpr int baseLengthNew = 45;
constexpr int baseLengthOld = 27;
constexpr int commonFxStartNew = 68;
constexpr int commonFxStartOld = 50;
constexpr int commonFxLengthNew = 394;
constexpr int commonFxLengthOld = 319;

// The per-zone methods test their index with this, because readField and writeField use n
// unchecked.
bool isZone(int n)
{
    return n >= 0 && n < 16;
}
} // namespace

int subObjMltCommon::readField(const Field& f, int n) const
{
    // Single fields have stride 0, so n does not move them. The AUX 2 level of zone 3 is at 134 +
    // 3 x 2 = 140 in the new layout and at 116 + 3 x 2 = 122 in the old.
    const int pos = (newLayout ? f.newPos : f.oldPos) + n * f.stride;
    const auto& b = image.imageBytes;
    if (f.width == 2) return f.isSigned ? ImageBytes::s16(b, pos) : ImageBytes::u16(b, pos);
    return f.isSigned ? ImageBytes::s8(b, pos) : ImageBytes::u8(b, pos);
}

void subObjMltCommon::writeField(const Field& f, int value, int n)
{
    // Must stay the same sum as in readField, or a value would be read back from other bytes than
    // it was written to. The sign flag matters only when reading.
    const int pos = (newLayout ? f.newPos : f.oldPos) + n * f.stride;
    if (f.width == 2)
        ImageBytes::put16(image.imageBytes, pos, value);
    else
        ImageBytes::put8(image.imageBytes, pos, value);
}

void subObjMltCommon::SetCommon(const juce::MemoryBlock& common, bool newLayoutIn)
{
    // Flag and bytes change together: an old-layout image read with the flag set would take its
    // zone count from byte 67 instead of 49.
    newLayout = newLayoutIn;
    ImageBytes::assign(image.imageBytes, common);
}

void subObjMltCommon::SetBase(const juce::MemoryBlock& name, const juce::MemoryBlock& base)
{
    // The name is stored even when the Base block is then refused for its length. Bytes 20 to 22,
    // between the name and the Base block, are left as they are.
    SetName(name);
    if (static_cast<int>(base.getSize()) != baseLengthNew) return;
    // The instrument always sends the 45-byte Base; an old-layout setup holds
    // only 27 Base bytes, and the rest would land on its FX block.
    ImageBytes::overlay(image.imageBytes, commonBaseStart, base, newLayout ? baseLengthNew : baseLengthOld);
}

void subObjMltCommon::SetFX(const juce::MemoryBlock& fx)
{
    // The exact length is the test that the block belongs to the current layout; a 319-byte block
    // is ignored while newLayout is set.
    const int expected = newLayout ? commonFxLengthNew : commonFxLengthOld;
    if (static_cast<int>(fx.getSize()) != expected) return;
    ImageBytes::overlay(image.imageBytes, newLayout ? commonFxStartNew : commonFxStartOld, fx, expected);
}

void subObjMltCommon::SetName(const juce::MemoryBlock& name)
{
    juce::MemoryBlock padded(name);
    // Cuts a longer name to 20 bytes and fills a shorter one with zeros, which the loop turns into
    // spaces: "AB" is stored as those two letters and 18 spaces.
    padded.setSize(commonNameLength, true);
    for (int i = 0; i < commonNameLength; ++i)
        if (padded[static_cast<size_t>(i)] == 0) padded[static_cast<size_t>(i)] = ' ';
    ImageBytes::overlay(image.imageBytes, 0, padded, commonNameLength);
}

juce::String subObjMltCommon::GETNAME() const
{
    juce::String name;
    // Zero bytes are skipped and do not end the name, so characters after one still appear.
    for (int i = 0; i < commonNameLength; ++i)
        if (const int c = ImageBytes::u8(image.imageBytes, i); c != 0)
            name += juce::String::charToString(static_cast<juce::juce_wchar>(c));
    return name;
}

// Decodes the 20 bytes together as UTF-8, whereas GETNAME makes one character of each nonzero
// byte; the two can differ for bytes above 127.
juce::String subObjMltCommon::GetBase_Name() const
{
    return ImageBytes::cut(image.imageBytes, 0, commonNameLength).toString();
}

int subObjMltCommon::read_BASE_Arp_Global() const
{
    return readField(arpGlobal);
}
int subObjMltCommon::read_BASE_Mutes() const
{
    return readField(mutes);
}
int subObjMltCommon::read_BASE_AUX_FX_Channel() const
{
    return readField(auxFxChannel);
}
int subObjMltCommon::read_BASE_ZB5_Channel() const
{
    return readField(zb5Channel);
}
int subObjMltCommon::read_ZONE_COUNT() const
{
    return readField(zoneCount);
}

int subObjMltCommon::read_FX_Allocation(int n) const
{
    if (!isZone(n)) return 0;
    // First byte 100 and second byte 20 give 120, but 0 and 20 give 0.
    const int a = readField(allocFirst, n);
    return a == 0 ? 0 : a + readField(allocSecond, n);
}

int subObjMltCommon::read_FX_AUX_1_Lev(int n) const
{
    return isZone(n) ? readField(aux1Level, n) : 0;
}
int subObjMltCommon::read_FX_AUX_2_Lev(int n) const
{
    return isZone(n) ? readField(aux2Level, n) : 0;
}
int subObjMltCommon::read_FX_AUX_1_Rt(int n) const
{
    return isZone(n) ? readField(aux1Route, n) : 0;
}
int subObjMltCommon::read_FX_AUX_2_Rt(int n) const
{
    return isZone(n) ? readField(aux2Route, n) : 0;
}
int subObjMltCommon::read_FX_Override_1_Chain() const
{
    return readField(ovr1Chain);
}
int subObjMltCommon::read_FX_Override_2_Chain() const
{
    return readField(ovr2Chain);
}
int subObjMltCommon::read_FX_Override_1_Yes() const
{
    return readField(ovr1Yes);
}
int subObjMltCommon::read_FX_Override_2_Yes() const
{
    return readField(ovr2Yes);
}
int subObjMltCommon::read_FX_Override_1_Output() const
{
    return readField(ovr1Output);
}
int subObjMltCommon::read_FX_Override_2_Output() const
{
    return readField(ovr2Output);
}
int subObjMltCommon::read_FX_Override_1_Mod() const
{
    return readField(ovr1Mod);
}
int subObjMltCommon::read_FX_Override_2_Mod() const
{
    return readField(ovr2Mod);
}

void subObjMltCommon::write_BASE_Arp_Global(int v)
{
    writeField(arpGlobal, v);
}
void subObjMltCommon::write_BASE_Mutes(int v)
{
    writeField(mutes, v);
}
void subObjMltCommon::write_BASE_AUX_FX_Channel(int v)
{
    writeField(auxFxChannel, v);
}
void subObjMltCommon::write_BASE_ZB5_Channel(int v)
{
    writeField(zb5Channel, v);
}
void subObjMltCommon::write_ZONE_COUNT(int v)
{
    writeField(zoneCount, v);
}
void subObjMltCommon::write_FX_Allocation(int n, int v)
{
    if (!isZone(n)) return;
    writeField(allocFirst, v, n);
    // Without clearing the second byte the old remainder would be added again: writing 90 over 100
    // and 20 would read back as 110.
    writeField(allocSecond, 0, n);
}
void subObjMltCommon::write_FX_AUX_1_Lev(int n, int v)
{
    if (isZone(n)) writeField(aux1Level, v, n);
}
void subObjMltCommon::write_FX_AUX_2_Lev(int n, int v)
{
    if (isZone(n)) writeField(aux2Level, v, n);
}
void subObjMltCommon::write_FX_AUX_1_Rt(int n, int v)
{
    if (isZone(n)) writeField(aux1Route, v, n);
}
void subObjMltCommon::write_FX_AUX_2_Rt(int n, int v)
{
    if (isZone(n)) writeField(aux2Route, v, n);
}
void subObjMltCommon::write_FX_Override_1_Chain(int v)
{
    writeField(ovr1Chain, v);
}
void subObjMltCommon::write_FX_Override_2_Chain(int v)
{
    writeField(ovr2Chain, v);
}
void subObjMltCommon::write_FX_Override_1_Yes(int v)
{
    writeField(ovr1Yes, v);
}
void subObjMltCommon::write_FX_Override_2_Yes(int v)
{
    writeField(ovr2Yes, v);
}
void subObjMltCommon::write_FX_Override_1_Output(int v)
{
    writeField(ovr1Output, v);
}
void subObjMltCommon::write_FX_Override_2_Output(int v)
{
    writeField(ovr2Output, v);
}
void subObjMltCommon::write_FX_Override_1_Mod(int v)
{
    writeField(ovr1Mod, v);
}
void subObjMltCommon::write_FX_Override_2_Mod(int v)
{
    writeField(ovr2Mod, v);
}

// The numbers are not plain offsets into the Base block: 16 is byte 23 + 16 = 39, but 22 is byte
// 46, one further on. An unknown number gives 0, which looks the same as a stored 0.
int subObjMltCommon::r_MULTI_PAR_VALUE_base(int number) const
{
    switch (number)
    {
    case 16:
        return read_BASE_Mutes();
    case 22:
        return read_BASE_AUX_FX_Channel();
    case 24:
        return read_BASE_ZB5_Channel();
    default:
        return 0;
    }
}

void subObjMltCommon::w_MULTI_PAR_VALUE_base(int number, int value)
{
    switch (number)
    {
    case 16:
        write_BASE_Mutes(value);
        break;
    case 22:
        write_BASE_AUX_FX_Channel(value);
        break;
    case 24:
        write_BASE_ZB5_Channel(value);
        break;
    default:
        break;
    }
}

int subObjMltCommon::r_MULTI_PAR_VALUE_fx(int number) const
{
    if (number >= 3000 && number < 3016) return read_FX_Allocation(number - 3000);
    if (number >= 3100 && number < 3116) return read_FX_AUX_1_Rt(number - 3100);
    if (number >= 3200 && number < 3216) return read_FX_AUX_2_Rt(number - 3200);
    if (number >= 3300 && number < 3316) return read_FX_AUX_1_Lev(number - 3300);
    if (number >= 3400 && number < 3416) return read_FX_AUX_2_Lev(number - 3400);
    // The override numbers lie above the AUX 1 route range, which ends at 3115, so the range tests
    // before this cannot catch them.
    switch (number)
    {
    case 3162:
        return read_FX_Override_1_Chain();
    case 3164:
        return read_FX_Override_2_Chain();
    case 3167:
        return read_FX_Override_1_Yes();
    case 3169:
        return read_FX_Override_2_Yes();
    case 3171:
        return read_FX_Override_1_Output();
    case 3173:
        return read_FX_Override_2_Output();
    case 3174:
        return read_FX_Override_1_Mod();
    case 3175:
        return read_FX_Override_2_Mod();
    default:
        return 0;
    }
}

// Allocations and routes are not written from here: only the levels and the overrides.
void subObjMltCommon::w_MULTI_PAR_VALUE_fx(int number, int value)
{
    if (number >= 3300 && number < 3316) return write_FX_AUX_1_Lev(number - 3300, value);
    if (number >= 3400 && number < 3416) return write_FX_AUX_2_Lev(number - 3400, value);
    switch (number)
    {
    case 3162:
        write_FX_Override_1_Chain(value);
        break;
    case 3164:
        write_FX_Override_2_Chain(value);
        break;
    case 3167:
        write_FX_Override_1_Yes(value);
        break;
    case 3169:
        write_FX_Override_2_Yes(value);
        break;
    case 3171:
        write_FX_Override_1_Output(value);
        break;
    case 3173:
        write_FX_Override_2_Output(value);
        break;
    case 3174:
        write_FX_Override_1_Mod(value);
        break;
    case 3175:
        write_FX_Override_2_Mod(value);
        break;
    // Numbers that can be read but not set here, such as 3005 for zone 5's allocation, end up here
    // and change nothing.
    default:
        break;
    }
}

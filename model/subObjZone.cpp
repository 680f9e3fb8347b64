/*
 * Reads and writes the parameters of one zone image whose sections have no fixed position. SetZone
 * stores the bytes and walks them; the section starts it finds are kept in members, and later
 * accesses add a field's offset to one of them. The lookup functions turn parameter numbers into
 * Field entries, which readAt and writeAt apply to the bytes. r_MULTI_PAR_VALUE and
 * w_MULTI_PAR_VALUE pick the section by group, while control and switch items are found by
 * stepping through the items on each access. The kept positions describe the image as it was last
 * walked.
 */
#include "model/subObjZone.h"

#include "base/ImageBytes.h"
#include "model/ArpImage.h"

void subObjZone::SetZone(const juce::MemoryBlock& zone, bool newLayoutIn)
{
    newLayout = newLayoutIn;
    ImageBytes::assign(image.imageBytes, zone);
    // Has to follow the assignment, since the walk reads the sizes from the new bytes; positions
    // kept from an earlier zone would point into the wrong sections.
    Calculate_ZoneOffsets();
}

juce::MemoryBlock subObjZone::Get_ARP() const
{
    // The reader skips these bytes before the arpeggiator base.
    constexpr int lead = 4;
    // Positions never walked, a walk that ran past the image, or a riff
    // before the arpeggiator: no section to hand out.
    if (arpStart < lead || arpStart >= image.GetSize() || riffPos < arpStart) return {};
    // The base is one byte into the section, so the cut begins with the three bytes before the
    // section. It ends at riffBase, five bytes past the walk's riff position: with arpStart 200
    // and riffPos 300 it takes bytes 196 to 304, 109 in all.
    const int from = arpStart - lead;
    return ImageBytes::cut(image.imageBytes, from, riffBase() - from);
}

int subObjZone::Calculate_ZoneOffsets()
{
    ZonePositions z;
    // The image holds a single zone, so the walk starts at 0. With false it stops after the
    // program section and leaves z.length at 0.
    walker().walkZone(0, z, false);
    arpStart = z.arpBase;
    riffPos = z.riffPos;
    programPos = z.programPos;
    switchStart = z.switchStart;
    controlHead = z.controlHead;
    controlCount = z.controlCount;
    switchCount = z.switchCount;
    // This is the program position, one byte into its section, and not the end of the walk.
    return programPos;
}

int subObjZone::Calc_Zone_Controls_Item(int pos) const
{
    return walker().Calc_Zone_Controls_Item(pos);
}

// Takes the layout as an argument, so an item can be measured for either layout whatever newLayout
// says. The walk object only refers to the image bytes and copies none.
int subObjZone::Calc_Zone_Switches_Item(bool newLayoutIn, int pos) const
{
    return ZoneWalk<BlockReader>(BlockReader{image.imageBytes}, newLayoutIn).Calc_Zone_Switches_Item(pos);
}

namespace
{
// Offsets in these entries count from the start of an item or section, and the caller adds that
// start.
constexpr subObjZone::Field u8At(int offset)
{
    return {offset, 1, false};
}
constexpr subObjZone::Field s8At(int offset)
{
    return {offset, 1, true};
}
constexpr subObjZone::Field s16At(int offset)
{
    return {offset, 2, true};
}
constexpr subObjZone::Field s32At(int offset)
{
    return {offset, 4, true};
}
// Marks a field that writeAt leaves unchanged; reading is not affected.
constexpr subObjZone::Field readOnly(subObjZone::Field f)
{
    f.writable = false;
    return f;
}

// Zone base fields from byte 0; `fromProgram` fields from the program position.
struct CommonField
{
    subObjZone::Field field;
    bool fromProgram = false;
};

CommonField commonField(int number)
{
    switch (number)
    {
    case 2:
        return {s8At(2)};
    case 3:
        return {u8At(3)};
    case 4:
        return {s8At(5)};
    case 5:
        return {readOnly(s8At(6))};
    case 11:
        return {s16At(11)};
    case 12:
        return {u8At(13)};
    case 13:
        return {s8At(14)};
    case 14:
        return {s8At(15)};
    case 17:
        return {u8At(18)};
    case 18:
        return {u8At(19)};
    case 19:
        return {s8At(20)};
    case 21:
        return {s16At(21)};
    case 22:
        return {s8At(23)};
    // The program position is one byte into a 5-byte section, so the entry list section starts at
    // +4. Three bytes and the 16-bit count put entry 0 at +9 and its byte 2 at +11; entry 1
    // follows 4 bytes later, at +13, with its byte 2 at +15.
    case 26:
        return {s8At(11), true}; // byte 2 of entry 0 of the entry list
    case 28:
        return {s8At(15), true}; // byte 2 of entry 1
    case 31:
        return {s16At(27)};
    case 33:
        return {s16At(29)};
    case 34:
        return {u8At(31)};
    case 35:
        return {u8At(32)};
    case 36:
        return {u8At(33)};
    case 37:
        return {u8At(34)};
    case 38:
        return {u8At(35)};
    case 93:
        return {readOnly(s16At(0)), true};
    case 95:
        return {readOnly(s8At(2)), true};
    default:
        return {};
    }
}

subObjZone::Field controlItemField(int field)
{
    switch (field)
    {
    case 0:
        return s16At(4);
    case 2:
        return s16At(14);
    case 3:
        return s16At(16);
    case 4:
        return s8At(21);
    case 5:
        return s8At(23);
    case 6:
        return s8At(18);
    // This is the byte that tells a short item from a full one; read as signed, its marker 255
    // comes out as -1.
    case 7:
        return s8At(3);
    default:
        return {};
    }
}

// The byte after a switch item's trigger key: a key trigger's "Do". No
// number of a switch group reaches it (numbers are item x 100 + field).
constexpr int doField = 100;
constexpr int keyTriggerGroup = 111;

// A key trigger's row reads its trigger key and its "Do" by the ids of its
// controls, 8 and 9; the other switch groups have no such fields.
int switchNumberField(int group, int field)
{
    if (group != keyTriggerGroup) return field;
    // For group 111, number 208 is item 2, field 8, which becomes field 19: byte 50 of the item in
    // the old layout, 54 in the new. Number 209 becomes doField, one byte further on.
    if (field == 8) return 19;
    if (field == 9) return doField;
    return field;
}

// The new layout's switch items are four bytes longer: ON and OFF values grew to 16 bits.
subObjZone::Field switchItemField(int field, bool newLayout)
{
    // Fields before the ON value keep their offset in both layouts, and those after the OFF value
    // move by 4. Fields 10 to 17 are eight bytes in a row, so field 13 is at 42 + 3 = 45 in the
    // old layout and 49 in the new.
    const int shift = newLayout ? 4 : 0;
    if (field >= 10 && field <= 17) return s8At(42 + shift + field - 10);
    switch (field)
    {
    case doField:
        return s8At(51 + shift);
    case 0:
        return s16At(5);
    case 2:
        return newLayout ? s16At(25) : s8At(25);
    case 3:
        return newLayout ? s16At(27) : s8At(26);
    case 4:
        return s8At(29 + shift);
    case 5:
        return s8At(31 + shift);
    case 6:
        return s8At(3);
    case 7:
        return s8At(4);
    case 18:
        return s8At(41 + shift);
    case 19:
        return s8At(50 + shift);
    default:
        return {};
    }
}

subObjZone::Field riffField(int number)
{
    switch (number)
    {
    case 257:
        return s8At(2);
    case 260:
        return s32At(3);
    case 262:
        return s8At(7);
    case 263:
        return s8At(8);
    case 264:
        return s8At(9);
    case 265:
        return s8At(10);
    case 266:
        return s8At(11);
    case 267:
        return s8At(12);
    case 268:
        return s8At(13);
    case 269:
        return s8At(14);
    case 270:
        return s8At(15);
    case 271:
        return s8At(16);
    // Two numbers share each of the next two bytes: writing 272 also changes 274, and writing 273
    // also changes 275.
    case 272:
    case 274:
        return s8At(17);
    case 273:
    case 275:
        return s8At(18);
    case 276:
        return s16At(19);
    case 278:
        return s8At(23);
    case 281:
        return s32At(27);
    // Covers bytes 31 to 34, so writing it also changes 288 and the first byte of 290. When all
    // three are set, this one has to go first.
    case 285:
        return s32At(31); // overlaps velocity and duration, as the instrument lays it out
    case 288:
        return s8At(33);
    case 290:
        return s16At(34);
    case 291:
        return s16At(36);
    default:
        return {};
    }
}

constexpr int arpTempoNumber = ArpImage::tempoNumber;
constexpr int arpTempoFractionNumber = ArpImage::fractionNumber;
constexpr int arpModeOffset = ArpImage::modeOffset;
constexpr int arpStepCountOffset = ArpImage::stepCountOffset;

subObjZone::Field arpField(int number)
{
    const auto f = ArpImage::fieldOf(number);
    return {f.offset, f.width, f.isSigned};
}

// The riff's values begin five bytes past the walk's riff position: in the
// step-sequencer form those five bytes are the end of the last lane, and the
// instrument's own setups hold their riff values there in both forms.
constexpr int riffLead = 5;

bool isControlGroup(int group)
{
    return group == 7 || group == 37 || group == 70 || group == 441;
}

bool isSwitchGroup(int group)
{
    return group == 39 || group == 41 || group == 111;
}
} // namespace

// The caller has already added f.offset to pos; only width and sign are taken from f. Four-byte
// fields are read as signed whatever the flag says.
int subObjZone::readAt(int pos, const Field& f) const
{
    const auto& b = image.imageBytes;
    switch (f.width)
    {
    case 1:
        return f.isSigned ? ImageBytes::s8(b, pos) : ImageBytes::u8(b, pos);
    case 2:
        return f.isSigned ? ImageBytes::s16(b, pos) : ImageBytes::u16(b, pos);
    case 4:
        return ImageBytes::s32(b, pos);
    default:
        return 0;
    }
}

void subObjZone::writeAt(int pos, const Field& f, int value)
{
    // The read-only mark takes effect here alone, so code that puts bytes directly, as the lane
    // and step count writers do, bypasses it.
    if (!f.writable) return;
    auto& b = image.imageBytes;
    switch (f.width)
    {
    case 1:
        ImageBytes::put8(b, pos, value);
        break;
    case 2:
        ImageBytes::put16(b, pos, value);
        break;
    case 4:
        ImageBytes::put32(b, pos, value);
        break;
    default:
        break;
    }
}

int subObjZone::controlItemPos(int item) const
{
    if (item < 0 || item >= controlCount) return -1;
    // controlHead is the head of the section, so the first item is 8 bytes on. With the head at
    // 35, a short item 0 and a full item 1, item 2 is at 43 + 3 + 53 = 99.
    int pos = controlHead + 8;
    for (int i = 0; i < item && pos < image.GetSize(); ++i) pos += Calc_Zone_Controls_Item(pos);
    return pos;
}

int subObjZone::switchItemPos(int item) const
{
    if (item < 0 || item >= switchCount) return -1;
    // Unlike controlHead, switchStart already includes the 8 bytes and is the first item itself.
    int pos = switchStart;
    for (int i = 0; i < item && pos < image.GetSize(); ++i) pos += Calc_Zone_Switches_Item(newLayout, pos);
    return pos;
}

int subObjZone::controlField(int item, int field) const
{
    const int pos = controlItemPos(item);
    return pos < 0 ? 0 : readAt(pos + controlItemField(field).offset, controlItemField(field));
}

int subObjZone::switchField(int item, int field) const
{
    const int pos = switchItemPos(item);
    const Field f = switchItemField(field, newLayout);
    return pos < 0 ? 0 : readAt(pos + f.offset, f);
}

int subObjZone::read_ZONE_Switch_Do(int item) const
{
    return switchField(item, doField);
}

int subObjZone::riffBase() const
{
    return riffPos + riffLead;
}

int subObjZone::r_MULTI_PAR_VALUE_Zone_Common(int number) const
{
    const auto c = commonField(number);
    return readAt((c.fromProgram ? programPos : 0) + c.field.offset, c.field);
}

int subObjZone::r_MULTI_PAR_VALUE_Zone_Control(int number) const
{
    // Number 47 is item 4, field 7. Negative numbers are refused first because division rounds
    // toward zero, so -5 / 10 would select item 0.
    return number < 0 ? 0 : controlField(number / 10, number % 10);
}

int subObjZone::r_MULTI_PAR_VALUE_Zone_Switch(int number) const
{
    // No group is known here, so fields 8 and 9 are not translated for key triggers as they are in
    // r_MULTI_PAR_VALUE.
    return number < 0 ? 0 : switchField(number / 100, number % 100);
}

int subObjZone::r_MULTI_PAR_VALUE_riff(int number) const
{
    // 292 has no bytes of its own. It is the whole BPM of field 276, which holds hundredths: 12550
    // gives 125. Values below 20, negative ones included, give 120.
    if (number == 292)
    {
        const int tempo = r_MULTI_PAR_VALUE_riff(276);
        return tempo < 20 ? 120 : tempo / 100;
    }
    const Field f = riffField(number);
    return readAt(riffBase() + f.offset, f);
}

int subObjZone::r_MULTI_PAR_VALUE_arp(int number) const
{
    // The fraction is the tempo's last two digits: a stored 12550 gives 50.
    if (number == arpTempoFractionNumber) return r_MULTI_PAR_VALUE_arp(arpTempoNumber) % 100;
    const Field f = arpField(number);
    return readAt(arpStart + f.offset, f);
}

int subObjZone::r_MULTI_PAR_VALUE_Zone_Tempo(int number) const
{
    const int pos = arpStart + arpField(arpTempoNumber).offset;
    const bool held = ImageBytes::holds(image.imageBytes, pos, 2);
    // The word counts hundredths of a BPM, and 2000, or 20 BPM, is the lowest taken as a tempo.
    // 12550 gives 125, 0 and 50 for numbers 100 to 102; a word of 0 gives 19, 1 and 0, where 19
    // stands just below the lowest tempo.
    const int word = ImageBytes::u16(image.imageBytes, pos);
    switch (number)
    {
    case 100:
        return word >= 2000 ? word / 100 : 19;
    case 101:
        return (!held || word < 2000) ? 1 : 0;
    case 102:
        return word % 100;
    default:
        return 0;
    }
}

int subObjZone::read_ZONE_Arp_NumberSteps() const
{
    // Only mode 1 has a step count at this place. The 0 for other modes makes lanePos refuse every
    // step, so the lane methods then read 0 and write nothing.
    if (ImageBytes::s8(image.imageBytes, arpStart + arpModeOffset) != 1) return 0;
    return ImageBytes::u8(image.imageBytes, arpStart + arpStepCountOffset);
}

// Lane l's steps follow its length byte; each lane is n steps and five more bytes on.
int subObjZone::lanePos(int lane, int k) const
{
    const int n = read_ZONE_Arp_NumberSteps();
    // Only the step is checked; the lane number is used as given, so callers must pass one that
    // exists.
    if (k < 0 || k >= n) return -1;
    return arpStart + ArpImage::lanePos(lane, n, k);
}

int subObjZone::laneStep(int lane, int k) const
{
    const int pos = lanePos(lane, k);
    return pos < 0 ? 0 : ImageBytes::u8(image.imageBytes, pos);
}

void subObjZone::writeLaneStep(int lane, int k, int value)
{
    // The lane position depends on the stored step count, so a count too large for the section
    // could reach into the riff. The upper limit keeps the write before the riff's first value.
    if (const int pos = lanePos(lane, k); pos >= 0 && pos < riffBase())
        ImageBytes::put8(image.imageBytes, pos, value);
}

// Changes the count byte alone: no lane bytes are moved or added and no offsets are recalculated,
// yet lanePos uses the new count from then on.
void subObjZone::write_ZONE_Arp_NumberSteps(int v)
{
    if (ImageBytes::s8(image.imageBytes, arpStart + arpModeOffset) == 1)
        ImageBytes::put8(image.imageBytes, arpStart + arpStepCountOffset, v);
}

void subObjZone::writeArp(int number, int value)
{
    const Field f = arpField(number);
    writeAt(arpStart + f.offset, f, value);
}

int subObjZone::r_MULTI_PAR_VALUE(int group, int number) const
{
    if (isControlGroup(group)) return r_MULTI_PAR_VALUE_Zone_Control(number);
    // Group 111 with number 309 reads item 3, field 9, which is that key trigger's "Do".
    if (isSwitchGroup(group))
        return number < 0 ? 0 : switchField(number / 100, switchNumberField(group, number % 100));
    switch (group)
    {
    case 35:
        return r_MULTI_PAR_VALUE_riff(number);
    case 43:
        return r_MULTI_PAR_VALUE_Zone_Common(number);
    case 470:
        return r_MULTI_PAR_VALUE_arp(number);
    default:
        return 0;
    }
}

// Writes go where the reader of the same group and number reads. The tempo,
// the arpeggiator and the riff's derived BPM are not written.
void subObjZone::w_MULTI_PAR_VALUE(int group, int number, int value)
{
    if (number < 0) return;
    if (isControlGroup(group))
    {
        // An item that does not exist gives -1 and the write is dropped. Field 7 is the byte that
        // sets the item's size, so changing it to or from 255 shifts where later items are looked
        // for.
        if (const int pos = controlItemPos(number / 10); pos >= 0)
            writeAt(pos + controlItemField(number % 10).offset, controlItemField(number % 10), value);
        return;
    }
    if (isSwitchGroup(group))
    {
        const Field f = switchItemField(switchNumberField(group, number % 100), newLayout);
        // Here too field 7 is the size marker, in byte 4 of the item.
        if (const int pos = switchItemPos(number / 100); pos >= 0) writeAt(pos + f.offset, f, value);
        return;
    }
    if (group == 35)
    {
        writeAt(riffBase() + riffField(number).offset, riffField(number), value);
        return;
    }
    if (group == 43)
    {
        const auto c = commonField(number);
        writeAt((c.fromProgram ? programPos : 0) + c.field.offset, c.field, value);
    }
}

void subObjZone::write_ZONE_Common_Channel(int channel)
{
    // Number 3 of group 43 is the unsigned byte 3 of the zone base.
    w_MULTI_PAR_VALUE(43, 3, channel);
}

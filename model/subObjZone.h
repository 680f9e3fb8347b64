#pragma once

#include "model/EditDataClass.h"
#include "model/ZoneWalk.h"

#include <juce_gui_basics/juce_gui_basics.h>

// One zone of the setup edit buffer, held as its own bytes with the section
// positions a walk of those bytes finds. The positions always describe the
// image held: every SetZone walks again.
class subObjZone : public juce::Component
{
public:
    subObjZone() = default;

    void SetZone(const juce::MemoryBlock& zone, bool newLayoutIn);
    void Export(juce::MemoryBlock& out) const { out = image.GetData(); }

    // The zone's arpeggiator section with the three bytes before it and the
    // five from the riff position on: what the arpeggiator editor reads. Cut
    // to the image; empty when the walk found no section inside the image.
    juce::MemoryBlock Get_ARP() const;

    // Walks the image from byte 0 and sets the positions; gives the program position.
    int Calculate_ZoneOffsets();

    // Sizes of the item at pos, for stepping from item to item.
    int Calc_Zone_Controls_Item(int pos) const;
    int Calc_Zone_Switches_Item(bool newLayoutIn, int pos) const;

    // A field of this zone by its parameter group and number: 43 zone base and
    // program, 7/37/70/441 control items (item x 10 + field), 39/41/111 switch
    // items (item x 100 + field; the key triggers of 111 also read their trigger
    // key as field 8 and their "Do" as 9), 35 riff, 470 arpeggiator. Anything
    // else reads 0.
    int r_MULTI_PAR_VALUE(int group, int number) const;
    void w_MULTI_PAR_VALUE(int group, int number, int value);

    int r_MULTI_PAR_VALUE_Zone_Common(int number) const;
    int r_MULTI_PAR_VALUE_Zone_Control(int number) const;
    int r_MULTI_PAR_VALUE_Zone_Switch(int number) const;
    int r_MULTI_PAR_VALUE_riff(int number) const;
    int r_MULTI_PAR_VALUE_arp(int number) const;
    // The setup tempo, kept in this zone's arpeggiator: 100 BPM, 101 clock source, 102 fraction.
    int r_MULTI_PAR_VALUE_Zone_Tempo(int number) const;

    int read_ZONE_Common_Status() const { return r_MULTI_PAR_VALUE_Zone_Common(2); }
    int read_ZONE_Common_Channel() const { return r_MULTI_PAR_VALUE_Zone_Common(3); }
    int read_ZONE_Common_Destination() const { return r_MULTI_PAR_VALUE_Zone_Common(4); }
    int read_ZONE_Common_Bend_Range_Up_ST() const { return r_MULTI_PAR_VALUE_Zone_Common(5); }
    int read_ZONE_Common_MIDI_Bank() const { return r_MULTI_PAR_VALUE_Zone_Common(11); }
    int read_ZONE_Common_MIDI_Program() const { return r_MULTI_PAR_VALUE_Zone_Common(12); }
    int read_ZONE_Common_Entry_Prog_Chg() const { return r_MULTI_PAR_VALUE_Zone_Common(13); }
    int read_ZONE_Common_Bank_Mode() const { return r_MULTI_PAR_VALUE_Zone_Common(14); }
    int read_ZONE_Common_Key_Zone_Low() const { return r_MULTI_PAR_VALUE_Zone_Common(17); }
    int read_ZONE_Common_Key_Zone_High() const { return r_MULTI_PAR_VALUE_Zone_Common(18); }
    int read_ZONE_Common_Note_Map() const { return r_MULTI_PAR_VALUE_Zone_Common(19); }
    int read_ZONE_Common_Transpose() const { return r_MULTI_PAR_VALUE_Zone_Common(21); }
    int read_ZONE_Common_Arp_OffOn() const { return r_MULTI_PAR_VALUE_Zone_Common(22); }
    int read_ZONE_Common_Volume() const { return r_MULTI_PAR_VALUE_Zone_Common(26); }
    int read_ZONE_Common_Pan() const { return r_MULTI_PAR_VALUE_Zone_Common(28); }
    int read_ZONE_Common_Vel_Scale() const { return r_MULTI_PAR_VALUE_Zone_Common(31); }
    int read_ZONE_Common_Vel_Offset() const { return r_MULTI_PAR_VALUE_Zone_Common(33); }
    int read_ZONE_Common_Velocity_Low() const { return r_MULTI_PAR_VALUE_Zone_Common(34); }
    int read_ZONE_Common_Velocity_High() const { return r_MULTI_PAR_VALUE_Zone_Common(35); }
    int read_ZONE_Common_Vel_Curve() const { return r_MULTI_PAR_VALUE_Zone_Common(36); }
    int read_ZONE_Common_Mode() const { return r_MULTI_PAR_VALUE_Zone_Common(37); }
    int read_ZONE_Common_ModeFixed() const { return r_MULTI_PAR_VALUE_Zone_Common(38); }
    int read_ZONE_Common_Program() const { return r_MULTI_PAR_VALUE_Zone_Common(93); }
    int read_ZONE_Common_Bend_Range_Dn_ST() const { return r_MULTI_PAR_VALUE_Zone_Common(95); }
    // Kept when a zone is imported into another setup: the channel stays the target's.
    void write_ZONE_Common_Channel(int channel);

    int read_ZONE_Control_Destination(int item) const { return controlField(item, 0); }
    int read_ZONE_Control_Scale(int item) const { return controlField(item, 2); }
    int read_ZONE_Control_Offset(int item) const { return controlField(item, 3); }
    int read_ZONE_Control_EntryPos(int item) const { return controlField(item, 4); }
    int read_ZONE_Control_ExitValue(int item) const { return controlField(item, 5); }
    int read_ZONE_Control_Curve(int item) const { return controlField(item, 6); }
    int read_ZONE_Control_Mode(int item) const { return controlField(item, 7); }

    int read_ZONE_Switch_Destination(int item) const { return switchField(item, 0); }
    int read_ZONE_Switch_ONValue(int item) const { return switchField(item, 2); }
    int read_ZONE_Switch_OFFValue(int item) const { return switchField(item, 3); }
    int read_ZONE_Switch_EntryState(int item) const { return switchField(item, 4); }
    int read_ZONE_Switch_ExitState(int item) const { return switchField(item, 5); }
    int read_ZONE_Switch_Type(int item) const { return switchField(item, 6); }
    int read_ZONE_Switch_Mode(int item) const { return switchField(item, 7); }
    int read_ZONE_Switch_Key(int item, int k) const
    {
        return k >= 0 && k < 8 ? switchField(item, 10 + k) : 0;
    }
    int read_ZONE_Switch_Velocity(int item) const { return switchField(item, 18); }
    int read_ZONE_Switch_Trigger(int item) const { return switchField(item, 19); }
    int read_ZONE_Switch_Do(int item) const;

    int read_RIFF_Active() const { return r_MULTI_PAR_VALUE_riff(257); }
    int read_RIFF_Song() const { return r_MULTI_PAR_VALUE_riff(260); }
    int read_RIFF_Loop() const { return r_MULTI_PAR_VALUE_riff(262); }
    int read_RIFF_RecChannel() const { return r_MULTI_PAR_VALUE_riff(263); }
    int read_RIFF_Transpose() const { return r_MULTI_PAR_VALUE_riff(264); }
    int read_RIFF_RootNote() const { return r_MULTI_PAR_VALUE_riff(265); }
    int read_RIFF_TriggerLow() const { return r_MULTI_PAR_VALUE_riff(266); }
    int read_RIFF_TriggerHigh() const { return r_MULTI_PAR_VALUE_riff(267); }
    int read_RIFF_ReleaseLow() const { return r_MULTI_PAR_VALUE_riff(268); }
    int read_RIFF_ReleaseHigh() const { return r_MULTI_PAR_VALUE_riff(269); }
    int read_RIFF_CondRel() const { return r_MULTI_PAR_VALUE_riff(270); }
    int read_RIFF_Local() const { return r_MULTI_PAR_VALUE_riff(271); }
    int read_RIFF_SyncZone() const { return r_MULTI_PAR_VALUE_riff(272); }
    int read_RIFF_SyncType() const { return r_MULTI_PAR_VALUE_riff(273); }
    int read_RIFF_RelSyncZone() const { return r_MULTI_PAR_VALUE_riff(274); }
    int read_RIFF_RelSyncType() const { return r_MULTI_PAR_VALUE_riff(275); }
    int read_RIFF_Tempo() const { return r_MULTI_PAR_VALUE_riff(276); }
    int read_RIFF_SrcTrack() const { return r_MULTI_PAR_VALUE_riff(278); }
    int read_RIFF_Start_1() const { return r_MULTI_PAR_VALUE_riff(281); }
    int read_RIFF_Stop_1() const { return r_MULTI_PAR_VALUE_riff(285); }
    int read_RIFF_Velocity() const { return r_MULTI_PAR_VALUE_riff(288); }
    int read_RIFF_Duration() const { return r_MULTI_PAR_VALUE_riff(290); }
    int read_RIFF_TickOffset() const { return r_MULTI_PAR_VALUE_riff(291); }
    int read_RIFF_TempoBPM() const { return r_MULTI_PAR_VALUE_riff(292); }

    int read_ZONE_Arp_Beats() const { return r_MULTI_PAR_VALUE_arp(1); }
    int read_ZONE_Arp_Duration() const { return r_MULTI_PAR_VALUE_arp(2); }
    int read_ZONE_Arp_DurationMode() const { return r_MULTI_PAR_VALUE_arp(3); }
    int read_ZONE_Arp_DurationPattern() const { return r_MULTI_PAR_VALUE_arp(4); }
    int read_ZONE_Arp_KeyRangeH() const { return r_MULTI_PAR_VALUE_arp(5); }
    int read_ZONE_Arp_KeyRangeL() const { return r_MULTI_PAR_VALUE_arp(6); }
    int read_ZONE_Arp_Latch() const { return r_MULTI_PAR_VALUE_arp(7); }
    int read_ZONE_Arp_LimitOption() const { return r_MULTI_PAR_VALUE_arp(8); }
    int read_ZONE_Arp_Mode() const { return r_MULTI_PAR_VALUE_arp(9); }
    int read_ZONE_Arp_PlayOrder() const { return r_MULTI_PAR_VALUE_arp(11); }
    int read_ZONE_Arp_ShiftAmt() const { return r_MULTI_PAR_VALUE_arp(12); }
    int read_ZONE_Arp_ShiftLimit() const { return r_MULTI_PAR_VALUE_arp(13); }
    int read_ZONE_Arp_ShiftMode() const { return r_MULTI_PAR_VALUE_arp(14); }
    int read_ZONE_Arp_ShiftPattern() const { return r_MULTI_PAR_VALUE_arp(15); }
    int read_ZONE_Arp_State() const { return r_MULTI_PAR_VALUE_arp(16); }
    int read_ZONE_Arp_Tempo() const { return r_MULTI_PAR_VALUE_arp(17); }
    int read_ZONE_Arp_TmpFrac() const { return r_MULTI_PAR_VALUE_arp(18); }
    int read_ZONE_Arp_Velocity() const { return r_MULTI_PAR_VALUE_arp(19); }
    int read_ZONE_Arp_VelocityFixed() const { return r_MULTI_PAR_VALUE_arp(20); }
    int read_ZONE_Arp_VelocityPattern() const { return r_MULTI_PAR_VALUE_arp(21); }
    // Step-sequencer lanes; all read 0 unless the arpeggiator is in step-sequencer mode.
    int read_ZONE_Arp_NumberSteps() const;
    int read_ZONE_Arp_SQ_NOTE(int k) const { return laneStep(0, k); }
    int read_ZONE_Arp_SQ_VEL(int k) const { return laneStep(1, k); }
    int read_ZONE_Arp_SQ_DUR(int k) const { return laneStep(2, k); }
    int read_ZONE_Arp_SQ_BEAT(int k) const { return laneStep(3, k); }

    // The writers of the same fields, at the readers' bytes; a write the image
    // does not hold is ignored. The tempo and its fraction have no writer: the
    // zone keeps the tempo word as received.
    void write_ZONE_Arp_Beats(int v) { writeArp(1, v); }
    void write_ZONE_Arp_Duration(int v) { writeArp(2, v); }
    void write_ZONE_Arp_DurationMode(int v) { writeArp(3, v); }
    void write_ZONE_Arp_DurationPattern(int v) { writeArp(4, v); }
    void write_ZONE_Arp_KeyRangeH(int v) { writeArp(5, v); }
    void write_ZONE_Arp_KeyRangeL(int v) { writeArp(6, v); }
    void write_ZONE_Arp_Latch(int v) { writeArp(7, v); }
    void write_ZONE_Arp_LimitOption(int v) { writeArp(8, v); }
    void write_ZONE_Arp_Mode(int v) { writeArp(9, v); }
    void write_ZONE_Arp_PlayOrder(int v) { writeArp(11, v); }
    void write_ZONE_Arp_ShiftAmt(int v) { writeArp(12, v); }
    void write_ZONE_Arp_ShiftLimit(int v) { writeArp(13, v); }
    void write_ZONE_Arp_ShiftMode(int v) { writeArp(14, v); }
    void write_ZONE_Arp_ShiftPattern(int v) { writeArp(15, v); }
    void write_ZONE_Arp_State(int v) { writeArp(16, v); }
    void write_ZONE_Arp_Velocity(int v) { writeArp(19, v); }
    void write_ZONE_Arp_VelocityFixed(int v) { writeArp(20, v); }
    void write_ZONE_Arp_VelocityPattern(int v) { writeArp(21, v); }
    // Only in step-sequencer mode. The count alone changes: the lanes are not
    // moved, and the positions keep describing the bytes as walked.
    void write_ZONE_Arp_NumberSteps(int v);
    // A step below the count, and only inside the bytes Get_ARP hands out, so
    // a count that claims more steps than the section holds never reaches
    // the riff or program behind it.
    void write_ZONE_Arp_SQ_NOTE(int k, int v) { writeLaneStep(0, k, v); }
    void write_ZONE_Arp_SQ_VEL(int k, int v) { writeLaneStep(1, k, v); }
    void write_ZONE_Arp_SQ_DUR(int k, int v) { writeLaneStep(2, k, v); }
    void write_ZONE_Arp_SQ_BEAT(int k, int v) { writeLaneStep(3, k, v); }

    int read_TEMPO_BPM() const { return r_MULTI_PAR_VALUE_Zone_Tempo(100); }
    int read_TEMPO_ClockSource() const { return r_MULTI_PAR_VALUE_Zone_Tempo(101); }
    int read_TEMPO_Fract() const { return r_MULTI_PAR_VALUE_Zone_Tempo(102); }

    // Where a field lies: its offset from the section it belongs to, its width
    // in bytes (0: no such field) and whether it is read signed.
    struct Field
    {
        int offset = 0;
        int width = 0;
        bool isSigned = false;
        bool writable = true;
    };

    bool newLayout = false;
    EditDataClass image;
    int arpStart = 0;
    int riffPos = 0;
    int programPos = 0;
    int switchStart = 0;
    int controlHead = 0;
    int controlCount = 0;
    int switchCount = 0;

private:
    int readAt(int pos, const Field& f) const;
    void writeAt(int pos, const Field& f, int value);
    // Position of control or switch item `item`, -1 when the zone has no such item.
    int controlItemPos(int item) const;
    int switchItemPos(int item) const;
    int controlField(int item, int field) const;
    int switchField(int item, int field) const;
    int laneStep(int lane, int k) const;
    // Image position of step k of a lane; -1 unless k is below the step count.
    int lanePos(int lane, int k) const;
    void writeArp(int number, int value);
    void writeLaneStep(int lane, int k, int value);
    int riffBase() const;
    ZoneWalk<BlockReader> walker() const
    {
        return ZoneWalk<BlockReader>(BlockReader{image.imageBytes}, newLayout);
    }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(subObjZone)
};

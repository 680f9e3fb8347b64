#pragma once

#include "model/EditDataClass.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The common part of the setup edit buffer: the setup bytes before zone 0
// (name, "QN8", Base block, FX block), with the setup-wide parameters read
// from them. Base fields sit at the same positions in both layouts; FX fields
// follow the FX block, which starts at 68 in the new layout and at 50 in the old.
class subObjMltCommon : public juce::Component
{
public:
    subObjMltCommon() = default;

    void SetCommon(const juce::MemoryBlock& common, bool newLayoutIn);
    void SetBase(const juce::MemoryBlock& name, const juce::MemoryBlock& base);
    void SetFX(const juce::MemoryBlock& fx);
    void SetName(const juce::MemoryBlock& name);

    juce::String GETNAME() const;
    juce::String GetBase_Name() const;
    void Export(juce::MemoryBlock& out) const { out = image.GetData(); }

    int read_BASE_Arp_Global() const;
    int read_BASE_Mutes() const;
    int read_BASE_AUX_FX_Channel() const;
    int read_BASE_ZB5_Channel() const;
    int read_ZONE_COUNT() const;

    int read_FX_Allocation(int n) const;
    int read_FX_AUX_1_Lev(int n) const;
    int read_FX_AUX_2_Lev(int n) const;
    int read_FX_AUX_1_Rt(int n) const;
    int read_FX_AUX_2_Rt(int n) const;
    int read_FX_Override_1_Chain() const;
    int read_FX_Override_2_Chain() const;
    int read_FX_Override_1_Yes() const;
    int read_FX_Override_2_Yes() const;
    int read_FX_Override_1_Output() const;
    int read_FX_Override_2_Output() const;
    int read_FX_Override_1_Mod() const;
    int read_FX_Override_2_Mod() const;

    void write_BASE_Arp_Global(int v);
    void write_BASE_Mutes(int v);
    void write_BASE_AUX_FX_Channel(int v);
    void write_BASE_ZB5_Channel(int v);
    void write_ZONE_COUNT(int v);
    // The allocation is held in two bytes, read as their sum when the first
    // is not 0; it is written whole into the first.
    void write_FX_Allocation(int n, int v);
    void write_FX_AUX_1_Lev(int n, int v);
    void write_FX_AUX_2_Lev(int n, int v);
    void write_FX_AUX_1_Rt(int n, int v);
    void write_FX_AUX_2_Rt(int n, int v);
    void write_FX_Override_1_Chain(int v);
    void write_FX_Override_2_Chain(int v);
    void write_FX_Override_1_Yes(int v);
    void write_FX_Override_2_Yes(int v);
    void write_FX_Override_1_Output(int v);
    void write_FX_Override_2_Output(int v);
    void write_FX_Override_1_Mod(int v);
    void write_FX_Override_2_Mod(int v);

    // Base numbers 16 mutes, 22 AUX FX channel, 24 ZB5 channel.
    int r_MULTI_PAR_VALUE_base(int number) const;
    void w_MULTI_PAR_VALUE_base(int number, int value);

    // FX numbers: 3000+n allocation, 3100+n / 3200+n AUX routes, 3300+n / 3400+n
    // AUX levels, 3162-3175 the two chain overrides.
    int r_MULTI_PAR_VALUE_fx(int number) const;
    void w_MULTI_PAR_VALUE_fx(int number, int value);

    bool newLayout = false;
    EditDataClass image;

    // One field: its position in each layout, its width (1 or 2 bytes) and,
    // for a per-zone field, the distance from one zone's entry to the next.
    struct Field
    {
        int newPos;
        int oldPos;
        int width;
        bool isSigned;
        int stride = 0;
    };

private:
    int readField(const Field& f, int n = 0) const;
    void writeField(const Field& f, int value, int n = 0);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(subObjMltCommon)
};

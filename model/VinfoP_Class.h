#pragma once

#include <juce_core/juce_core.h>

class BoundedBytes;

// The decoded virtual parameters of one program edit buffer: the program's INFO
// and VPT entries and the INFO entries of its Insert, Aux 1 and Aux 2 FX chains.
// Every list holds at least 39 entries; a decode overwrites from index 0.
class VinfoP_Class
{
public:
    VinfoP_Class();

    void Decode_IP(const juce::MemoryBlock& block);
    void Decode_FX_INS(const juce::MemoryBlock& block);
    void Decode_FX_AUX1(const juce::MemoryBlock& block);
    void Decode_FX_AUX2(const juce::MemoryBlock& block);
    void Decode_VP(const juce::MemoryBlock& block);

    static juce::String Description_Control(int id);
    static juce::String Description_SubSystem(int code);

    juce::String Description(int n) const { return Description_Control(vpControlIds[n]); }
    juce::String Get_SubSystem(int n) const { return Description_SubSystem(vpSubsystems[n]); }
    juce::String Description_Info(int n) const;
    juce::String Description_Value(int n) const;
    int Parameter_Value(int n) const { return vpValues[n]; }
    juce::String Get_vpValue(int n) const { return juce::String(vpValues[n]); }
    bool ItemExists_IP(int n) const { return n < ipCount; }
    bool NotAlreadyExist_CntrID_VP(int id) const;
    bool NotAlreadyExist_Cntr_IP(int id) const;
    bool NotAlreadyExist_MidiC_VP(int cc) const;

    // Encoders back into the instrument's block format.
    juce::MemoryBlock Collect_IP() const;
    juce::MemoryBlock Collect_VP() const;

    juce::Array<int> ax1ControlIds, ax1Values;
    juce::StringArray ax1Texts;
    juce::Array<int> ax2ControlIds, ax2Values;
    juce::StringArray ax2Texts;
    juce::Array<int> insControlIds, insValues;
    juce::StringArray insTexts;
    juce::Array<int> ipControlIds, ipValues;
    juce::StringArray ipTexts;
    int ax1Count = 0, ax2Count = 0, insCount = 0, ipCount = 0, vpCount = 0;
    int ax1Version = 0, ax2Version = 0, insVersion = 0, ipVersion = 0, vpVersion = 0;
    juce::Array<int> vpControlIds, vpCCs, vpSubsystems, vpValues;

private:
    // Subsystem codes run from 0 Global to 12 Layer Insert 8.
    static constexpr int lastSubsystem = 12;
    static constexpr int descriptionId = 128;
    static bool IsVptEntry(const BoundedBytes& b, long long at);

    struct InfoLists
    {
        juce::Array<int>& ids;
        juce::Array<int>& values;
        juce::StringArray& texts;
        int& count;
        int& version;
    };
    static void decodeInfo(const juce::MemoryBlock& block, InfoLists lists);
};

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "model/EditDataClass.h"

// One layer of a program edit buffer, held as its own bytes (318 in a whole
// layer; a received layer is kept whatever its length). Every getter reads 0
// (an empty name) where the image does not hold its bytes.
class SubObjLayerClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    SubObjLayerClass() = default;
    ~SubObjLayerClass() override = default;

    void SetLayer(const juce::MemoryBlock& block) { image.SetData(block); }
    void GetLayer(juce::MemoryBlock& out) const { out = image.GetData(); }

    int getLayer_Parameter(int pos) const;
    int getLayer_ParameterU8(int pos) const;
    int getLayer_ParameterU16(int pos) const;

    juce::String Layer_Name() const;
    int Layer_Key_Zone_Low() const { return getLayer_Parameter(2); }
    int Layer_Key_Zone_High() const { return getLayer_Parameter(3); }
    int Layer_Velocity_Low() const { return getLayer_ParameterU8(4) & 7; }
    int Layer_Velocity_High() const { return (getLayer_ParameterU8(4) / 8) & 7; }
    int Layer_StereoOn() const { return (getLayer_ParameterU8(7) >> 5) & 1; }
    int Layer_KeyMap_2() const { return getLayer_ParameterU16(138); }
    int Layer_KeyMap_1() const { return getLayer_ParameterU16(142); }
    int Layer_Level() const { return getLayer_Parameter(208); }

    // Which layer bytes hold these settings is not known; they read byte 0,
    // as the program bank's twins do.
    int Layer_pb_mode() const { return getLayer_ParameterU8(0); }
    int Layer_xpose() const { return getLayer_Parameter(0); }
    int Layer_keytrack() const { return getLayer_Parameter(0); }
    int Layer_veltrck() const { return getLayer_Parameter(0); }
    int Layer_AltMethod() const { return getLayer_ParameterU8(0); }
    int Layer_timbre_Shift() const { return getLayer_Parameter(0); }
    int Layer_Playback_Mode() const { return getLayer_ParameterU8(0); }
    int Layer_AltControl() const { return getLayer_ParameterU8(0); }

    EditDataClass image;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SubObjLayerClass)
};

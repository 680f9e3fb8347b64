#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The value-to-text formatter: turns one raw parameter value into the text the
// instrument shows for it. It keeps no state, so every operation is static and
// any instance (the model root's or a panel's own) gives the same texts.
class ParDes : public juce::Component
{
public:
    ParDes() = default;
    ~ParDes() override = default;

    // Range formatters by code family: program Common (100s), layer (200s),
    // setup (300s), system (400s) and arpeggiator (500s). A code of the range
    // that has no format of its own shows the plain number.
    static juce::String Let_PrgCommon_Label(int code, int value);
    static juce::String Let_Layer_Label(int code, int value);
    static juce::String Let_Setup_Label(int code, int value);
    static juce::String Let_System_Label(int code, int value);
    static juce::String Let_Arp_Label(int code, int value);

    // What the texts of a format show less the value stored, for the formats
    // that show every value moved by one amount: a channel stored 0-15 reads
    // 1-16, a send level 1-120 reads -95 to 24 dB (0, at -96, reads "OFF").
    // 0 for every other format.
    static int ShownOffset(int code);

    // Dispatch by code range without the arpeggiator formats and object names:
    // up to 499 and the unit codes 777 to 784; every other code gives "".
    static juce::String GetParamDes(int code, int value);

    // Numeric value formatters shared between codes.
    static juce::String PEPPORTO(int v);
    static juce::String PEP1VelTrk(int v);
    static juce::String SCE_228ms(int v);
    static juce::String SCE_3000ms(int v);
    static juce::String SCE_EQWidth(int v);
    static juce::String SCE_25088_Frq(int v);
    static juce::String SCE_EQRatio(int v);
    static juce::String FXF_Gain(int v);
    static juce::String PEPOFFON(int v);

    // Pop-up menu colours of every value menu. The caller keeps the object alive
    // while its menu is shown.
    static std::unique_ptr<juce::LookAndFeel_V2> setLAF();

    // Note name with octave, sharps only: 60 is "C4", 0 is "C-1". Screens that
    // count octaves from another start give the octave of note 0.
    static juce::String KeyListCol(int note, int octaveOfNoteZero = -1);

    // Captions of host-automation rows: mixer, EQ and compressor, system, and the
    // controller sliders and switches.
    static juce::String Captions_MIX(int code);
    static juce::String Captions_EQC(int code);
    static juce::String Captions_SYS(int code);
    static juce::String Captions_KON(int code);

    // Word lists: controller and destination names, modulation sources, and the
    // choices of setup zones, riffs and the arpeggiator.
    static juce::String SEP_ModDest(int v);
    static juce::String PEPModControl(int v);
    static juce::String SEP_Status(int v);
    static juce::String MSF_Destin(int v);
    static juce::String SEP_BankMode(int v);
    static juce::String SEP_NoteMap(int v);
    static juce::String SEP_VelCurve(int v);
    static juce::String SEP_RSyncZone(int v);
    static juce::String SEP_RSyncType(int v);
    static juce::String SEP_RSrcTrack(int v);
    static juce::String SEP_Rtempo(int v);
    static juce::String SEP_InpCh(int v);
    static juce::String SEP_FXChnRT(int v);
    static juce::String SEP_ArpLatch(int v);
    static juce::String SEP_ArpOrder(int v);
    static juce::String SEP_ArpLimit(int v);
    static juce::String SEP_ArpVel(int v);
    static juce::String SEP_DurationPattern(int v);

    // FX algorithm parameters: the format number picks the text form and the
    // unit number which of its units applies.
    static juce::String Let_FX_nValxLAB(int format, int unit, int value);

    // FX unit formatters with one linear rule; a negative value shows "-" and the
    // text of its magnitude.
    static juce::String FXF_DB(int v);
    static juce::String FXF_PerCent(int v);
    static juce::String FXF_WetDry(int v);
    static juce::String FXF_Scale1X(int v);
    static juce::String FXF_CT01_1(int v);
    static juce::String FXF_D500ms(int v);
    static juce::String FXF_D5000mS(int v);
    static juce::String FXF_ScaleBy5X(int v);
    static juce::String FXF_RoomSize4m(int v);
    static juce::String FXF_D20mS(int v);
    static juce::String FXF_CompRatioM(int v);
    static juce::String FXF_25mS(int v);
    static juce::String FXF_Phase360(int v);
    static juce::String FXF_180deg(int v);
    static juce::String FXF_Phase360A(int v);
    static juce::String FXF_510Hz(int v);
    static juce::String FXF_Scaleby2X(int v);
    static juce::String FXF_1020ct(int v);
    static juce::String FXF_Scale01X(int v);
    static juce::String FXF_BMP(int v);

    // FX unit formatters that are piecewise linear over value ranges.
    static juce::String FXF_CmpSCMidW(int v);
    static juce::String FXF_CT5(int v);
    static juce::String FXF_RoomSize16m(int v);
    static juce::String FXF_CompRatio(int v);
    static juce::String FXF_D230mS(int v);
    static juce::String FXF_LFODepth(int v);
    static juce::String FXF_D230dbs(int v);
    static juce::String FXF_D100s(int v);
    static juce::String FXF_CT100100(int v);
    static juce::String FXF_S200mS(int v);
    static juce::String FXF_D100AS(int v);
    static juce::String FXF_DphB(int v);
    static juce::String FXF_L10Hz(int v);
    static juce::String FXF_10x(int v);
    static juce::String FXF_294Hz(int v);
    static juce::String FXF_D620ms(int v);
    static juce::String FXF_D620Ams(int v);
    static juce::String FXF_2150sec(int v);
    static juce::String FXF_12x(int v);
    static juce::String FXF_R30inf(int v);
    static juce::String FXF_D720mS(int v);
    static juce::String FXF_300db(int v);
    static juce::String FXF_1000(int v);
    static juce::String FXF_D720AmS(int v);
    static juce::String FXF_D300DBS(int v);
    static juce::String FXF_D22msd(int v);
    static juce::String FXF_34x(int v);
    static juce::String FXF_R60S(int v);
    static juce::String FXF_DlyTime(int v);
    static juce::String FXF_DphA(int v);
    static juce::String FXF_25088HZ(int v);
    static juce::String FXF_5400ct(int v);

    // FX unit formatters that give words.
    static juce::String FXF_VibChor(int v);
    static juce::String FXF_RevEnv(int v);
    static juce::String FXF_BoothLarge(int v);
    static juce::String FXF_RoomDelay(int v);
    static juce::String FXF_RoomDelay2(int v);
    static juce::String FXF_BoothGate(int v);
    static juce::String FXF_LFOShape(int v);
    static juce::String FXF_LFOCfg(int v);
    static juce::String FXF_LFOMode(int v);
    static juce::String FXF_CabPst(int v);
    static juce::String FXF_FiltType(int v);
    static juce::String FXF_GateSC(int v);
    static juce::String FXF_DlySel(int v);
    static juce::String FXF_OffOn(int v);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ParDes)
};

#pragma once

#include <juce_core/juce_core.h>

class ObjFXChainClass;
class ObjProgramBankClass;

// For one stored program, a table of its VPT destinations: per VPT entry its
// fields and the texts of the INFO entries of the program and of its three FX
// chains that name the same control.
class PVP_Class
{
public:
    PVP_Class();

    void Set_Program(const ObjProgramBankClass& programs, const ObjFXChainClass& chains, int item);
    juce::String VP_DestinationLG(int cc) const;
    juce::String VP_DestinationSH(int cc) const;

    void Description_Infos(const ObjProgramBankClass& programs, const ObjFXChainClass& chains, int item);
    void Description_PRG(const ObjProgramBankClass& programs, int item, int r);
    void Description_FX(const ObjFXChainClass& chains, int chain, int r, int subsystem);

    int fxCount = 0, ipCount = 0, vptCount = 0, mostCount = 0;
    int fxVersion = 0, ipVersion = 0, vptVersion = 0;
    juce::StringArray longDescriptions, shortDescriptions;
    juce::Array<int> controlIds, ccs, subsystems, values;
    int insertChain = 0, aux1Chain = 0, aux2Chain = 0;

private:
    int rowOf(int cc) const;
    void addLong(int r, const juce::String& text);
};

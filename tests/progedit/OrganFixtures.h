#pragma once

#include "ProgEditFixtures.h"
#include "link/ParamChanger.h"
#include "model/ObjProgramBankClass.h"
#include "progedit/B3drawers.h"

#include <vector>

namespace progedit
{
// One call of PARAM_CHANGE as it came.
struct ParamCall
{
    int row, value;
    bool send, notifyHost, queueGui;
    bool operator==(const ParamCall&) const = default;
};

// Keeps every row change a screen asks for and applies none.
class RecordingChanger : public ParamChanger
{
public:
    void PARAM_CHANGE(int row, int value, bool send, bool, bool notifyHost, bool queueGui) override
    {
        calls.push_back({row, value, send, notifyHost, queueGui});
    }

    std::vector<ParamCall> calls;
};

// A VPT entry of the program's own subsystem that carries controller cc.
inline ProgramFixtures::VptEntry entry(int cc, int value)
{
    return {1, cc, value, cc};
}

// An organ program of one layer with the given VPT (a table of fewer than
// four entries is too short to be read) and INFO.
inline juce::MemoryBlock organProgram(const std::vector<ProgramFixtures::VptEntry>& vpt,
                                      const std::vector<ProgramFixtures::InfoEntry>& info = {},
                                      const std::string& name = "Test Organ")
{
    ProgramFixtures::Program p;
    p.name = name;
    p.layers = 1;
    p.organ = true;
    p.vpt = vpt;
    p.info = info;
    return ProgramFixtures::program(p);
}

// The controller row drawbar j is bound to on channel ch.
inline int drawbarRow(int ch, int j)
{
    return AutoParamTable::CcRow(ch, B3drawers::controllers[static_cast<size_t>(j)]);
}

// The organ program of a bank with the most drawbars pulled: the pictures
// show it.
inline int fullestOrgan(const ObjProgramBankClass& bank)
{
    int best = 0, most = -1;
    for (int n = 1; n <= 2048; ++n)
    {
        if (!bank.exists(n) || !bank.ZB5on(n, 0)) continue;
        int pulled = 0;
        for (int k = 0; k < bank.VP_Item_Count_VP(n, 0); ++k)
            for (int cc : B3drawers::controllers)
                if (bank.VP_vp_midi_cc(n, 0, k) == cc && bank.VP_vp_value(n, 0, k) > 0) ++pulled;
        if (pulled > most)
        {
            best = n;
            most = pulled;
        }
    }
    return best;
}

// A drag of a drawbar from its top to y; 44 pulls a drawbar of 0..127 to 100.
inline void dragDrawbar(ZivCont& bar, int y)
{
    bar.mouseDown(mouseAt(bar, 17, 30));
    bar.mouseDrag(mouseAt(bar, 17, y));
    bar.mouseUp(mouseAt(bar, 17, y));
}
} // namespace progedit

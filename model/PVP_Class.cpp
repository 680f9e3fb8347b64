/*
 * Collects the VPT entries of one stored program as parallel rows and describes each row by
 * matching its control id against the program's IP entries and its insert and aux FX chains.
 * Set_Program has to run first: it takes over counts and chain numbers, rebuilds the rows and then
 * has the descriptions built from them. The VP_Destination lookups afterwards search these rows by
 * CC without going back to the banks.
 */
#include "model/PVP_Class.h"

#include "model/ObjFXChainClass.h"
#include "model/ObjProgramBankClass.h"

namespace
{
constexpr int listSize = 39;

void ensureRows(juce::StringArray& list, int rows)
{
    while (list.size() < rows) list.add({});
}

void ensureRows(juce::Array<int>& list, int rows)
{
    while (list.size() < rows) list.add(0);
}
} // namespace

PVP_Class::PVP_Class()
{
    for (auto* texts : {&longDescriptions, &shortDescriptions}) ensureRows(*texts, listSize);
    for (auto* ints : {&controlIds, &ccs, &subsystems, &values}) ensureRows(*ints, listSize);
}

// Every row is cleared first, so a row past this program's VPT entries never
// keeps an entry of the program read before.
void PVP_Class::Set_Program(const ObjProgramBankClass& programs, const ObjFXChainClass& chains, int item)
{
    mostCount = programs.VP_MostCount(item, 0);
    ipCount = programs.VP_Item_Count_IP(item, 0);
    ipVersion = programs.VP_Version_IP(item, 0);
    vptCount = programs.VP_Item_Count_VP(item, 0);
    vptVersion = programs.VP_Version_VP(item, 0);
    insertChain = programs.Common_Insert_FXC(item, 0);
    aux1Chain = programs.Common_Aux_1_FXC(item, 0);
    aux2Chain = programs.Common_Aux_2_FXC(item, 0);

    // JUCE's set appends when the index is past the end, so the rows must exist for entry j to
    // land in row j. A mostCount of 50 gives 50 rows, one of 12 still 39.
    const int rows = std::max(listSize, mostCount);
    for (auto* texts : {&longDescriptions, &shortDescriptions})
    {
        texts->clear();
        ensureRows(*texts, rows);
    }
    for (auto* ints : {&controlIds, &ccs, &subsystems, &values})
    {
        ints->clear();
        ensureRows(*ints, rows);
    }
    for (int j = 0; j < vptCount; ++j)
    {
        subsystems.set(j, programs.VP_vp_subsystem(item, 0, j));
        controlIds.set(j, programs.VP_vp_control_id(item, 0, j));
        values.set(j, programs.VP_vp_value(item, 0, j));
        ccs.set(j, programs.VP_vp_midi_cc(item, 0, j));
    }
    // Comes last because the matching reads the control ids, subsystems and chain numbers set
    // above.
    Description_Infos(programs, chains, item);
}

void PVP_Class::Description_Infos(const ObjProgramBankClass& programs, const ObjFXChainClass& chains,
                                  int item)
{
    if (mostCount < 1) return;
    for (int r = 0; r < mostCount; ++r)
    {
        longDescriptions.set(r, {});
        shortDescriptions.set(r, {});
        Description_PRG(programs, item, r);
        // The last argument is the subsystem a row must have for this chain's text to become its
        // short description. The call order also fixes the order of the joined long text: program,
        // insert, aux 1, aux 2.
        Description_FX(chains, insertChain, r, 4);
        Description_FX(chains, aux1Chain, r, 2);
        Description_FX(chains, aux2Chain, r, 3);
    }
}

// Joins texts in order of arrival: Level followed by Depth becomes Level + Depth.
void PVP_Class::addLong(int r, const juce::String& text)
{
    const juce::String current = longDescriptions[r];
    longDescriptions.set(r, current.isEmpty() ? text : current + " + " + text);
}

void PVP_Class::Description_PRG(const ObjProgramBankClass& programs, int item, int r)
{
    // Does not stop at the first match: the long text gathers every entry with this control id,
    // the short one keeps the last.
    for (int j = 0; j < ipCount; ++j)
        if (programs.VP_ip_Cnt_No(item, 0, j) == controlIds[r])
        {
            const juce::String text = programs.VP_ip_String(item, 0, j);
            shortDescriptions.set(r, text);
            addLong(r, text);
        }
}

void PVP_Class::Description_FX(const ObjFXChainClass& chains, int chain, int r, int subsystem)
{
    // A chain number of 0 or below adds nothing and leaves fxCount and fxVersion from the chain
    // read before.
    if (chain <= 0) return;
    fxCount = chains.VP_Item_Count_FX(chain);
    fxVersion = chains.VP_Version(chain);
    for (int j = 0; j < fxCount; ++j)
        if (chains.VP_fx_Cnt_No(chain, j) == controlIds[r])
        {
            const juce::String text = chains.VP_fx_String(chain, j);
            addLong(r, text);
            // The long text takes matches whatever the subsystem; the short one is replaced only
            // when the row belongs to this chain, overriding the program's own text.
            if (subsystem == subsystems[r]) shortDescriptions.set(r, text);
        }
}

// Only rows that hold a VPT entry are destinations.
int PVP_Class::rowOf(int cc) const
{
    // With mostCount 12 and vptCount 8, rows 8 to 11 are padding with CC 0 and would otherwise
    // answer a search for CC 0. Of several rows sharing a CC, the lowest wins.
    for (int r = 0; r < std::min(mostCount, vptCount); ++r)
        if (ccs[r] == cc) return r;
    return -1;
}

juce::String PVP_Class::VP_DestinationLG(int cc) const
{
    const int r = rowOf(cc);
    return r < 0 ? juce::String() : longDescriptions[r];
}

juce::String PVP_Class::VP_DestinationSH(int cc) const
{
    const int r = rowOf(cc);
    return r < 0 ? juce::String() : shortDescriptions[r];
}

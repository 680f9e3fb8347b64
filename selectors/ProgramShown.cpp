#include "selectors/ProgramShown.h"

#include "link/MidiCntrState.h"

ProgramShown ProgramShown::Of(MidiCntrState& state, int number)
{
    return state.road.Read(
        [&]
        {
            ProgramShown shown;
            const auto& bank = *state.qn8.programBank;
            if (!bank.exists(number)) return shown;
            shown.held = true;
            shown.name = bank.GETNAME(number, 0);
            shown.mainCategory = bank.getCategory_M(number, 0);
            shown.subCategory = bank.getCategory_S(number, 0);
            shown.organ = bank.ZB5on(number, 0);
            shown.type = bank.getMORFZB5(number, 0);
            return shown;
        });
}

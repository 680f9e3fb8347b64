#include "selectors/ProgramShown.h"

#include "base/ObjType.h"
#include "link/MidiCntrState.h"

ProgramShown ProgramShown::Of(MidiCntrState& state, int number, bool noteOld)
{
    return state.road.Read(
        [&]
        {
            ProgramShown shown;
            const auto& bank = *state.qn8.programBank;
            // One the instrument named when asked shows under that name,
            // until its edit buffer is read.
            if (noteOld || !bank.exists(number))
            {
                shown.name = state.seenSlots.At(ObjType::program, number).name;
                return shown;
            }
            shown.held = true;
            shown.name = bank.GETNAME(number, 0);
            shown.mainCategory = bank.getCategory_M(number, 0);
            shown.subCategory = bank.getCategory_S(number, 0);
            shown.organ = bank.ZB5on(number, 0);
            shown.type = bank.getMORFZB5(number, 0);
            return shown;
        });
}

ProgramShown ProgramShown::OfChannel(MidiCntrState& state, int channel, int number)
{
    if (channel < 0 || channel >= MidiCntrState::channels) return Of(state, number);
    const auto fromBuffer = state.road.Read(
        [&]
        {
            ProgramShown shown;
            const auto& buffer = *state.qn8.editBuffers[channel];
            if (number < 1 || state.bufferProgram[static_cast<size_t>(channel)] != number || !buffer.exists())
                return shown;
            shown.held = true;
            shown.name = buffer.GETNAME();
            shown.mainCategory = buffer.getCategory_M();
            shown.subCategory = buffer.getCategory_S();
            shown.organ = buffer.ZB5on();
            shown.type = buffer.getMORFZB5();
            return shown;
        });
    if (fromBuffer.held) return fromBuffer;
    // A user's program chosen is shown as the instrument stores it: while
    // read, the bank's note of the number may be an older program's; and a
    // channel whose edit buffer the instrument holds empty shows none.
    return Of(state, number, state.BankNoteHidden(channel, number));
}

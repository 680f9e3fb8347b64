/*
 * Joins the FX strip and the drawbars to the shared editor shell for organ programs. RestoreMe
 * checks the channel's kind, enters it, refreshes everything through UpdateMe and then sets the
 * bounds. UpdateMe also sends the Common request, and an imported Common comes back through
 * PartChanged, which redraws without asking again, so no request loop arises.
 */
#include "progedit/ProgramZB5Edit.h"

#include "base/PanelId.h"
#include "link/MidiCntrState.h"

ProgramZB5Edit::ProgramZB5Edit(MidiCntrState& s, ParamChanger& params)
    : ProgramEditShell(s, PanelId::organEditor), fxPanel(std::make_unique<ProgComm_FXCont>(s)),
      drawbars(std::make_unique<B3drawers>(s, params))
{
    fxPanel->setBounds(14, 58, ProgComm_FXCont::width, ProgComm_FXCont::height);
    drawbars->setBounds(14, 180, B3drawers::width, B3drawers::height);
    addAndMakeVisible(*fxPanel);
    addAndMakeVisible(*drawbars);
    // The three top buttons stand 95 pixels apart.
    BuildShell({{"CLOSE", idClose, 910, 610, 60, 36},
                {"INFO", idInfo, 355, 14, 80, 36},
                {"ARP", idArp, 450, 14, 80, 36},
                {"WRITE", idWrite, 545, 14, 80, 36}},
               2);
    fxPanel->addChangeListener(this);
}

ProgramZB5Edit::~ProgramZB5Edit()
{
    fxPanel->removeChangeListener(this);
}

void ProgramZB5Edit::RestoreMe(int channel, juce::Array<int> bounds)
{
    if (!Holds(channel, true)) return;
    Enter(channel);
    // Enter has to come first: UpdateMe ignores a channel that is not yet shownChannel.
    UpdateMe(channel);
    Place(bounds);
}

void ProgramZB5Edit::UpdateMe(int channel)
{
    if (channel != shownChannel) return;
    ShowProgram();
    fxPanel->UpdateMe(channel);
    drawbars->UpdateMe(channel);
    SendCommonRequest();
}

void ProgramZB5Edit::PartChanged(int part)
{
    if (ArpImported(part)) return;
    if (part == ObjProgramEditClass::importedVpt) drawbars->UpdateMe(shownChannel);
    if (part != ObjProgramEditClass::importedCommon) return;
    ShowProgram();
    fxPanel->UpdateMe(shownChannel);
}

void ProgramZB5Edit::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    // askingControl picks the strip's control behind the request, which Relay keeps for a value
    // entry.
    if (source == fxPanel.get()) return Relay(fxPanel->events, fxPanel->controls[fxPanel->askingControl]);
    ShellHandled(source);
}

#pragma once

#include "app/ChMixerComp.h"
#include "app/KeyBrd.h"
#include "app/LIB_win.h"
#include "app/StandInPanel.h"
#include "app/kontrols.h"
#include "link/MIDI_Setup.h"
#include "link/MIDI_scan.h"
#include "link/RecTrn.h"
#include "link/UpdHostCont.h"
#include "link/WriteSnd.h"
#include "progedit/FxEditClass.h"
#include "progedit/Prg_Copy.h"
#include "progedit/ProgramEdit.h"
#include "progedit/ProgramZB5Edit.h"
#include "selectors/FxcSelClass.h"
#include "selectors/ObjSelClass.h"
#include "selectors/StpSelClass.h"
#include "selectors/VinfoPclass.h"
#include "selectors/iPrgSelClass.h"
#include "setupedit/SetupEdit.h"
#include "setupedit/Stp_Copy.h"
#include "widgets/controls/VlmCont.h"
#include "widgets/controls/i_Control.h"

// The panel classes the screen manager owns. Those not yet written are
// stand-ins; each line gives way to the real class's header when it lands.
using PrgSelClass = StandInPanel; // channel panel

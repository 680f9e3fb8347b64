#pragma once

#include "progedit/Edit_Arp.h"
#include "setupedit/PagePlaceholder.h"
#include "setupedit/SetupPageId.h"

// The page classes the setup editor builds. Those not yet written are
// placeholders; each line gives way to the real class's header when it lands.
using Setp_Zone = SetupPagePlaceholder<SetupPageId::zone>;
using Setp_Common = SetupPagePlaceholder<SetupPageId::common>;
using Setp_Wheel = SetupPagePlaceholder<SetupPageId::wheel>;
using Setp_Sliders = SetupPagePlaceholder<SetupPageId::slider>;
using Setp_Switches = SetupPagePlaceholder<SetupPageId::switches>;
using Setp_Riff = SetupPagePlaceholder<SetupPageId::riff>;
using Setp_FX = SetupPagePlaceholder<SetupPageId::multiFx>;
using Setp_PedalSW = SetupPagePlaceholder<SetupPageId::pedalSwitch>;
using Setp_DrumPads = SetupPagePlaceholder<SetupPageId::drumPads>;
using Setp_KeyTrig = SetupPagePlaceholder<SetupPageId::keys>;
using Setp_CCPedal = SetupPagePlaceholder<SetupPageId::ccPedal>;
using Setp_Pressure = SetupPagePlaceholder<SetupPageId::pressure>;
using Setp_Mix = SetupPagePlaceholder<SetupPageId::mix>;

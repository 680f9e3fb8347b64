#pragma once

#include "progedit/Edit_Arp.h"
#include "setupedit/PagePlaceholder.h"
#include "setupedit/Setp_Zone.h"
#include "setupedit/SetupPageId.h"
#include "setupedit/ZoneRowPages.h"

// The page classes the setup editor builds. Those not yet written are
// placeholders; each line gives way to the real class's header when it lands.
using Setp_Common = SetupPagePlaceholder<SetupPageId::common>;
using Setp_Riff = SetupPagePlaceholder<SetupPageId::riff>;
using Setp_FX = SetupPagePlaceholder<SetupPageId::multiFx>;
using Setp_DrumPads = SetupPagePlaceholder<SetupPageId::drumPads>;
using Setp_Mix = SetupPagePlaceholder<SetupPageId::mix>;

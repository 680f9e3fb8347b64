#pragma once

#include "progedit/Edit_Arp.h"
#include "setupedit/Setp_Common.h"
#include "setupedit/Setp_DrumPads.h"
#include "setupedit/Setp_FX.h"
#include "setupedit/Setp_Mix.h"
#include "setupedit/Setp_Riff.h"
#include "setupedit/Setp_Zone.h"
#include "setupedit/SetupPageId.h"
#include "setupedit/ZoneRowPages.h"

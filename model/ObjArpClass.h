#pragma once

#include "base/ObjType.h"
#include "model/ObjSmallBank.h"

// The bank of arpeggiator presets.
class ObjArpClass : public ObjSmallBank<ObjType::arpPreset>
{
};

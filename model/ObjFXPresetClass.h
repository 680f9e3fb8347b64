#pragma once

#include "base/ObjType.h"
#include "model/ObjSmallBank.h"

// The bank of FX presets.
class ObjFXPresetClass : public ObjSmallBank<ObjType::fxPreset>
{
};

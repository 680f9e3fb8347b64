#pragma once

#include "model/ObjSmallBank.h"

// The bank of FX presets.
class ObjFXPresetClass : public ObjSmallBank<151>
{
};

#pragma once

#include "base/ObjType.h"
#include "model/ObjSmallBank.h"

// The bank of intonation tables.
class ObjPatIntClass : public ObjSmallBank<ObjType::intonation>
{
};

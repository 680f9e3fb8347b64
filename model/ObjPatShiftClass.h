#pragma once

#include "base/ObjType.h"
#include "model/ObjSmallBank.h"

// The bank of shift patterns.
class ObjPatShiftClass : public ObjSmallBank<ObjType::shiftPattern>
{
};

#pragma once

#include "model/ObjSmallBank.h"

// The bank of shift patterns.
class ObjPatShiftClass : public ObjSmallBank<163>
{
};

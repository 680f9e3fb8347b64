#pragma once

#include "model/ObjSmallBank.h"

// The bank of velocity patterns.
class ObjPatVelClass : public ObjSmallBank<164>
{
};

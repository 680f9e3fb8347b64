#pragma once

#include "base/ObjType.h"
#include "model/ObjSmallBank.h"

// The bank of velocity patterns.
class ObjPatVelClass : public ObjSmallBank<ObjType::velocityPattern>
{
};

#pragma once

#include "base/ObjType.h"
#include "model/ObjSmallBank.h"

// The bank of algorithms.
class ObjAlgClass : public ObjSmallBank<ObjType::algorithm>
{
};

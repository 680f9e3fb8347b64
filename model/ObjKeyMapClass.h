#pragma once

#include "base/ObjType.h"
#include "model/ObjSmallBank.h"

// The bank of key maps.
class ObjKeyMapClass : public ObjSmallBank<ObjType::keyMap>
{
};

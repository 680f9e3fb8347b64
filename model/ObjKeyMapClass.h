#pragma once

#include "model/ObjSmallBank.h"

// The bank of key maps.
class ObjKeyMapClass : public ObjSmallBank<133>
{
};

#pragma once

#include "model/ObjSmallBank.h"

// The bank of arpeggiator presets.
class ObjArpClass : public ObjSmallBank<168>
{
};

#pragma once

#include "model/ObjSmallBank.h"

// The bank of intonation tables.
class ObjPatIntClass : public ObjSmallBank<103>
{
};

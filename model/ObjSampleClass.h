#pragma once

#include "model/ObjSmallBank.h"

// The bank of samples.
class ObjSampleClass : public ObjSmallBank<158>
{
};

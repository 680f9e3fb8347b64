#pragma once

#include "base/ObjType.h"
#include "model/ObjSmallBank.h"

// The bank of samples.
class ObjSampleClass : public ObjSmallBank<ObjType::sample>
{
};

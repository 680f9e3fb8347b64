#pragma once

#include "model/ObjSmallBank.h"

// The bank of algorithms.
class ObjAlgClass : public ObjSmallBank<149>
{
};

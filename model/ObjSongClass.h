#pragma once

#include "base/ObjType.h"
#include "model/ObjSmallBank.h"

// The bank of songs.
class ObjSongClass : public ObjSmallBank<ObjType::song>
{
};

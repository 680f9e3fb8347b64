#pragma once

#include "model/ObjSmallBank.h"

// The bank of songs.
class ObjSongClass : public ObjSmallBank<112>
{
};

#pragma once

#include "model/BankImageBuilder.h"
#include "model/DataMBHolderClass.h"

#include <string>

// A holder that has read the bank image of a type, with items 1 to last.
inline DataMBHolderClass loaded(int type, const std::string& image, int last)
{
    DataMBHolderClass h;
    h.Set_Data(type, asBlock(image), 1, last, true);
    return h;
}

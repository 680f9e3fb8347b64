/*
 * Reads layer fields by byte position straight from the image, with no cached values, so each
 * getter reflects the bytes the image holds at the time of the call.
 */
#include "model/SubObjLayerClass.h"

#include "base/BoundedBytes.h"

namespace
{
constexpr int namePos = 290;
}

int SubObjLayerClass::getLayer_Parameter(int pos) const
{
    return BoundedBytes(image.imageBytes).s8(pos);
}

int SubObjLayerClass::getLayer_ParameterU8(int pos) const
{
    return BoundedBytes(image.imageBytes).u8(pos);
}

int SubObjLayerClass::getLayer_ParameterU16(int pos) const
{
    return BoundedBytes(image.imageBytes).s16(pos);
}

juce::String SubObjLayerClass::Layer_Name() const
{
    return BoundedBytes(image.imageBytes).name(namePos);
}

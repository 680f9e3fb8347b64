/*
 * Hands the base grid its preset store, pictures and category font at construction; the overrides
 * then supply a row's third text and event words carrying selectedItem.
 */
#include "widgets/ArpPGrid.h"

ArpPGrid::ArpPGrid(ObjArpClass& presets) : ZivGrid(presets.store)
{
    SetPictures(juce::ImageCache::getFromMemory(bankBkgrnd_png, bankBkgrnd_pngSize),
                juce::ImageCache::getFromMemory(suvGridTmb_png, suvGridTmb_pngSize));
    stripAlways = true;
    categoryFontDefault = 12;
    categoryFontSize = 12;
}

juce::String ArpPGrid::ThirdText(int n) const
{
    return holder.GetArpType(n);
}

EventWord ArpPGrid::MakeWord(int code) const
{
    return MakeEventWord(code, 0, 0, 0, selectedItem);
}

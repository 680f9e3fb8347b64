#include "app/AppSetBarBut.h"

#include "base/BarCode.h"

AppSetBarBut::AppSetBarBut()
{
    setSize(36, 36);
}

void AppSetBarBut::mouseUp(const juce::MouseEvent&)
{
    code = BarCode::library;
    sendChangeMessage();
}

void AppSetBarBut::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(0xff999999));
    for (int y : {8, 14, 20}) g.fillRect(8, y, 20, 3);
}

/*
 * Draws a display-only layer row in two stages: the constructor renders the fixed parts into a
 * picture, and paint lays that picture down before adding the name and the shading that depend on
 * the layer. UpdateMe copies the layer's values into the row's own members inside state.road.Read,
 * so paint works from those copies and does not go back to the program bank.
 */
#include "progedit/ButtonLayerSm.h"

#include "link/MidiCntrState.h"
#include "progedit/LayerStrip.h"
#include "progedit/PanelControls.h"

namespace
{
constexpr int keyMapText = 2700;
// No address: nothing a row shows goes to the instrument.
const PanelControls::Spec levelSpec{76, "", -96, 24, 784, VlmValueBox, 0, 186, 6, 50, 20, 0, 0, 0, 0, 0, 0};
} // namespace

ButtonLayerSm::ButtonLayerSm(MidiCntrState& s, int index)
    : state(s), rowIndex(index), level(PanelControls::Make(s, levelSpec))
{
    // Holds because the picture fills the whole row, so nothing behind it needs painting.
    setOpaque(true);
    setSize(width, height);
    keyStrip = juce::ImageCache::getFromMemory(ZivResorArt::ZoneOct127_png, ZivResorArt::ZoneOct127_pngSize);
    nameBox = juce::ImageCache::getFromMemory(ZivResorArt::lcd_pic_png, ZivResorArt::lcd_pic_pngSize);
    level->setInterceptsMouseClicks(false, false);
    addAndMakeVisible(*level);
    // The picture is composed from nameBox and keyStrip, so both images must be loaded before this
    // call.
    DrawPicture();
}

void ButtonLayerSm::UpdateMe(int program, int layer)
{
    state.road.Read(
        [&]
        {
            const auto& bank = *state.qn8.programBank;
            level->ValueChanged(bank.Layer_Level(program, 0, layer));
            // Each end is clamped by itself and not against the other; the high end starts at 1,
            // so a stored 0 is taken as 1.
            keyZoneLow = juce::jlimit(0, 127, bank.Layer_Key_Zone_Low(program, 0, layer));
            keyZoneHigh = juce::jlimit(1, 127, bank.Layer_Key_Zone_High(program, 0, layer));
            keyMap1 = juce::jlimit(0, 5120, bank.Layer_KeyMap_1(program, 0, layer));
            layerName = bank.Layer_Name(program, 0, layer);
            if (LayerStrip::Unnamed(layerName)) layerName = state.qn8.GetParDes(keyMapText, keyMap1);
        });
    repaint(26, 6, 150, 20);
    repaint(stripX, stripY, stripWidth, stripHeight);
}

// What never changes is drawn once: the fill, the frame, the number, the
// name box and the key strip.
void ButtonLayerSm::DrawPicture()
{
    picture = juce::Image(juce::Image::RGB, width, height, true);
    juce::Graphics g(picture);
    g.fillAll(juce::Colour(0xff070e12));
    g.setColour(juce::Colour(0xff4a4a5c));
    g.drawRect(0, 0, width, height, 1);
    g.drawLine(0.0f, 1.0f, 0.0f, 32.0f);
    g.drawLine(1.0f, 0.0f, 1.0f, 32.0f);
    g.setColour(juce::Colour(0xffdddddd));
    g.setFont(juce::Font("Arial", 12.0f, juce::Font::bold));
    // Rows count from 0 but are numbered from 1: row 0 shows "1.".
    g.drawText(juce::String(rowIndex + 1) + ".", 8, 6, 100, 20, juce::Justification::centredLeft, false);
    g.drawImage(nameBox, 26, 6, 150, 20, 0, 0, 160, 38);
    g.drawImage(keyStrip, stripX, stripY, stripWidth, stripHeight, 0, 0, keyStrip.getWidth(),
                keyStrip.getHeight());
}

void ButtonLayerSm::paint(juce::Graphics& g)
{
    g.drawImageAt(picture, 0, 0);
    g.setColour(juce::Colours::white);
    g.setFont(juce::Font("Arial", 12.0f, juce::Font::bold));
    g.drawText(layerName, 32, 6, 150, 20, juce::Justification::centredLeft, false);
    // The shade is translucent and darkens the strip already in the picture, so it has to come
    // after it.
    LayerStrip::ShadeOutside(g, {stripX, stripY, stripWidth, stripHeight}, keyZoneLow, keyZoneHigh);
}

/*
 * Presents one layer of a program as a horizontal strip with its name, key maps, level and key
 * range. UpdateMe binds the controls to a channel and layer and loads them from the edit buffer.
 * The key-zone controls then serve as the only store of the range: KeepRange corrects them after
 * an edit and paint reads them to shade the key strip. Requests that the controls cannot settle
 * here are passed up through the events queue with a change message.
 */
#include "progedit/ButtonLayerClass.h"

#include "link/MidiCntrState.h"
#include "progedit/LayerStrip.h"
#include "progedit/PanelControls.h"

namespace
{
using PanelControls::layerDomain;

constexpr int mapGroup = 355;
constexpr int layerGroup = 367;

// clang-format off
const PanelControls::Spec buttonSpecs[ButtonLayerClass::controlCount] = {
    {0, "Key Map 1", 0, 5120, 2700, VlmValueText, 0, 246, 0, 150, 20, layerDomain, mapGroup, 10, 0, 10, 0},
    {1, "Key Map 2", 0, 5120, 2700, VlmValueText, 0, 246, 16, 150, 20, layerDomain, mapGroup, 10, 0, 7, 0},
    {76, "Level", -96, 24, 784, VlmValueBox, 0, 422, 16, 50, 20, layerDomain, layerGroup, 11, 0, 1, 0},
    {106, "Key Zone Low", 0, 127, 777, VlmTouchBox, 0, 499, 16, 40, 20, layerDomain, layerGroup, 1, 0, 3, 0},
    {107, "Key Zone High", 1, 127, 777, VlmTouchBox, 0, 850, 16, 40, 20, layerDomain, layerGroup, 1, 0, 4, 0},
};
// clang-format on

} // namespace

ButtonLayerClass::ButtonLayerClass(MidiCntrState& s, int index) : state(s), layerIndex(index)
{
    setOpaque(true);
    setSize(width, height);
    keyStrip = juce::ImageCache::getFromMemory(ZivResorArt::ZoneOct127_png, ZivResorArt::ZoneOct127_pngSize);
    nameBox = juce::ImageCache::getFromMemory(ZivResorArt::lcd_pic_png, ZivResorArt::lcd_pic_pngSize);
    pad =
        juce::ImageCache::getFromMemory(FeelAndLookArt::recessedPad_png, FeelAndLookArt::recessedPad_pngSize);
    // Controls are added in table order, and the rest of the class reaches them by index
    // (keyZoneLow, level and so on), so the order of buttonSpecs must match those indices.
    for (const auto& spec : buttonSpecs)
    {
        auto* control = controls.add(PanelControls::Make(state, spec).release());
        addChildComponent(control);
        control->addChangeListener(this);
        control->setVisible(true);
    }
    // Needs the finished controls, since the picture includes the level control's caption.
    DrawPicture();
}

ButtonLayerClass::~ButtonLayerClass()
{
    for (auto* control : controls) control->removeChangeListener(this);
}

int ButtonLayerClass::GetX(int key)
{
    return LayerStrip::KeyX(key);
}

// The channel is clamped, but layer is used as an index unchanged, so the caller must pass a valid
// one. It should also agree with the constructor's index, which alone decides the number in the
// "Layer" caption.
void ButtonLayerClass::UpdateMe(int channel, int layer)
{
    channel = juce::jlimit(0, MidiCntrState::channels - 1, channel);
    for (auto* control : controls) PanelControls::Bind(*control, channel, layer);
    bool stereo = false;
    {
        // Held while the layer image is read, so that the image stays in place and its values
        // belong together; the visibility change and repaints happen after release.
        const juce::ScopedLock sl(state.stateLock);
        const auto* buffer = state.qn8.editBuffers[channel];
        const auto* image = buffer != nullptr ? buffer->layers[layer] : nullptr;
        // With no such layer the controls are already bound to the new address, but values, name
        // and visibility stay as they were.
        if (image == nullptr) return;
        controls[keyZoneLow]->ValueChanged(image->Layer_Key_Zone_Low());
        controls[keyZoneHigh]->ValueChanged(image->Layer_Key_Zone_High());
        controls[keyMap1]->ValueChanged(image->Layer_KeyMap_1());
        stereo = image->Layer_StereoOn() != 0;
        // A second key map counts only for a stereo layer; otherwise the control keeps its old
        // value and is hidden below.
        if (stereo) controls[keyMap2]->ValueChanged(image->Layer_KeyMap_2());
        controls[level]->ValueChanged(image->Layer_Level());
        layerName = image->Layer_Name();
    }
    controls[keyMap2]->setVisible(stereo);
    // An unnamed layer borrows the caption of its first key map, which is why that control must
    // have been loaded by now.
    if (LayerStrip::Unnamed(layerName)) layerName = controls[keyMap1]->ValCap();
    repaint(66, 10, 170, 26);
    repaint(stripX, stripY, stripWidth, stripHeight);
}

// Keeps low at or below high by letting the control just moved win and pulling its partner along.
// With a range of 40 to 60, moving low to 72 sets high to 72, leaving a single key; moving high to
// 30 sets low to 30.
void ButtonLayerClass::KeepRange(int changed)
{
    auto& low = *controls[keyZoneLow];
    auto& high = *controls[keyZoneHigh];
    // The partner is sent as well, so the instrument keeps the range shown.
    if (changed == keyZoneLow && low.value >= high.value)
        high.setValue(low.value, false, true);
    else if (changed == keyZoneHigh && high.value <= low.value)
        low.setValue(high.value, false, true);
    repaint(stripX, stripY, stripWidth, stripHeight);
}

void ButtonLayerClass::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    for (int i = 0; i < controls.size(); ++i)
    {
        auto* control = controls[i];
        if (source != control) continue;
        const auto onChange = [&](EventWord)
        {
            // Only the zone limits depend on each other; edits of the other controls need no
            // follow-up here.
            if (i == keyZoneLow || i == keyZoneHigh) KeepRange(i);
        };
        const int relayed = PanelControls::RelayRequest(control->eventQueue, events, onChange);
        // Zero means that nothing was put up for the parent, so no change message is sent.
        if (relayed == 0) return;
        // Recorded before the message goes out, so that a listener can tell which control asked
        // for value entry.
        if (relayed == EventCodes::valueEntry) askingControl = i;
        sendChangeMessage();
        return;
    }
}

// What never changes is drawn once: the pad, the frame, the name box, the
// key strip and the captions.
void ButtonLayerClass::DrawPicture()
{
    picture = juce::Image(juce::Image::RGB, width, height, true);
    juce::Graphics g(picture);
    g.fillAll(juce::Colours::black);
    // Draws the pad at 80 percent (204 of 255) over black, which darkens it. Opacity must go back
    // to full afterwards, or the name box and key strip would be dimmed too.
    g.setOpacity(0xCC / 255.0f);
    g.drawImage(pad, 0, 0, width, height, 0, 0, width, height);
    g.setOpacity(1.0f);

    g.setColour(juce::Colour(0xFF4A4A5C));
    g.drawRect(0, 0, width, height, 1);
    g.drawLine(0.0f, 1.0f, 0.0f, 46.0f);
    g.drawLine(1.0f, 0.0f, 1.0f, 46.0f);

    g.drawImage(nameBox, 66, 10, 170, 26, 0, 0, 160, 38);
    g.drawImage(keyStrip, stripX, stripY, stripWidth, stripHeight, 0, 0, 301, 17);

    g.setColour(juce::Colour(0xFFDDDDDD));
    g.setFont(juce::Font("Arial", 12.0f, juce::Font::bold));
    g.drawText("Layer " + juce::String(layerIndex + 1), 10, 6, 100, 12, juce::Justification::centredLeft,
               false);
    PanelControls::PaintCaption(g, *controls[level], 11.0f, 13);
}

void ButtonLayerClass::paint(juce::Graphics& g)
{
    g.drawImageAt(picture, 0, 0);

    g.setColour(juce::Colours::white);
    g.setFont(juce::Font("Arial", 14.0f, juce::Font::bold));
    g.drawText(layerName, 72, 10, 170, 26, juce::Justification::centredLeft, false);

    // Drawn last, over the strip in the stored picture. The limits are read at every paint, so
    // after a range change repainting the strip area is enough.
    LayerStrip::ShadeOutside(g, {stripX, stripY, stripWidth, stripHeight}, controls[keyZoneLow]->value,
                             controls[keyZoneHigh]->value);
}

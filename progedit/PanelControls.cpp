/*
 * Holds what the editor panels share: building a value control from a Spec table entry, pointing
 * it at a channel and part, painting its caption, reading a channel's layer count and rendering
 * the rack background. A control is made once by Make and can then be bound again and again, since
 * Bind changes nothing but the channel and part of its address.
 */
#include "progedit/PanelControls.h"

#include "link/MidiCntrState.h"
#include "model/ProgramBlocks.h"

namespace PanelControls
{
namespace
{
// What shows through where the rack panel leaves gaps: the editor's own colour.
constexpr juce::uint32 backdrop = 0xFF191919;
} // namespace

std::unique_ptr<VlmCont> Make(MidiCntrState& state, const Spec& s)
{
    auto control = std::make_unique<VlmCont>(state);
    control->InitParams(s.id, s.caption, s.minimum, s.maximum, s.parDesCode);
    control->address = s.address;
    control->group = static_cast<juce::uint16>(s.group);
    control->exceptionKind = s.exception;
    control->InitBounds(s.x, s.y, s.w, s.h, s.type);
    // A theme of 0 in the spec means that SetTheme is not called at all.
    if (s.theme != 0) control->SetTheme(s.theme);
    return control;
}

void Bind(VlmCont& control, int channel, int part)
{
    control.address.channel = static_cast<juce::uint8>(channel);
    control.address.part = static_cast<juce::uint8>(part);
}

void PaintCaption(juce::Graphics& g, const VlmCont& control, float fontSize, int above)
{
    const auto& b = control.bounds;
    // Centres a 200-pixel text box on the control: at x 300 and 50 wide, the middle is 325 and the
    // box starts at 225.
    const int left = static_cast<int>(b.getX() + b.getWidth() / 2.0f) - 100;
    const int top = static_cast<int>(b.getY()) - above;
    g.setFont(juce::Font("Arial", fontSize, juce::Font::plain));
    g.setColour(juce::Colour(control.captionColour));
    g.drawText(control.caption, left, top, 200, 12, juce::Justification::centred, false);
}

int LayerCount(MidiCntrState& state, int channel)
{
    return state.road.Read(
        [&]
        {
            // A channel without an edit buffer counts as having no layers. The byte is signed, so
            // callers clamp the result before using it as a number of rows.
            const auto* buffer = state.qn8.editBuffers[channel];
            return buffer != nullptr ? BoundedBytes(buffer->image.imageBytes).s8(ProgramBlocks::layerCountPos)
                                     : 0;
        });
}

// Renders into an image that the caller can keep and draw again without building the panel anew.
juce::Image RackBackground(MidiCntrState& state, int w, int h, const juce::String& title, int titleX)
{
    juce::Image image(juce::Image::RGB, w, h, true);
    juce::Graphics g(image);
    g.fillAll(juce::Colour(backdrop));
    state.feelAndLook.MakeRackPanelCNTallum(g, 0, 0, w, h, 0xFF000000);
    g.setFont(juce::Font("Arial", 14.0f, juce::Font::bold));
    g.setColour(juce::Colour(0xFFDDDDDD));
    g.drawText(title, titleX, 12, 100, 12, juce::Justification::centredLeft, false);
    return image;
}
} // namespace PanelControls

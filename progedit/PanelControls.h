#pragma once

#include "base/EventCodes.h"
#include "base/EventQueue.h"
#include "base/QarAddress.h"
#include "controls/VlmCont.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// What the program editor's panels share about their instrument-parameter
// controls: how one is built from a row of a panel's table, how a panel
// relays a control's requests upward, and how a panel paints the caption of
// a control that does not paint its own.
namespace PanelControls
{
// QAR domains of a program edit buffer: the Common and FX blocks, a layer.
constexpr int commonDomain = 1;
constexpr int layerDomain = 2;

// One control of a panel's table, its row read as id, caption, range, value
// text, type, theme (0: the type's own), bounds, then the address's domain,
// the screen's group, the address's block, item and param, and the exception
// code. The address's channel and part are written when the panel is bound
// to a channel (and a layer).
struct Spec
{
    constexpr Spec(int id_, const char* caption_, int minimum_, int maximum_, int parDesCode_, int type_,
                   int theme_, int x_, int y_, int w_, int h_, int domain, int group_, int block, int item,
                   int param, int exception_ = 0)
        : id(id_), caption(caption_), minimum(minimum_), maximum(maximum_), parDesCode(parDesCode_),
          type(type_), theme(theme_), x(x_), y(y_), w(w_), h(h_),
          group(group_), address{0,
                                 static_cast<juce::uint8>(domain),
                                 0,
                                 static_cast<juce::uint8>(block),
                                 static_cast<juce::uint8>(item),
                                 static_cast<juce::uint8>(param)},
          exception(exception_)
    {
    }

    int id;
    const char* caption;
    int minimum, maximum, parDesCode;
    int type, theme;
    int x, y, w, h;
    int group;
    QarAddress address;
    int exception;
};

// A hidden control with the parameters, address, exception code, bounds and
// theme of its table row.
std::unique_ptr<VlmCont> Make(MidiCntrState& state, const Spec& spec);

// Writes the channel (and, for a layer, the part) into the control's address.
void Bind(VlmCont& control, int channel, int part);

// Walks a child's queue from the start: a code-17 word (a user change the
// control has already sent) is handed to onChange; the first code-18 or
// code-19 word is copied into `to` and ends the walk. The child's queue is
// emptied either way. Returns the code copied, 0 when none was.
template <typename OnChange> int RelayRequest(EventQueue& from, EventQueue& to, OnChange&& onChange)
{
    int relayed = 0;
    for (int i = 0; i < from.size(); ++i)
    {
        const auto word = from[i];
        const int code = EventCode(word);
        if (code == EventCodes::valueChanged) onChange(word);
        if (code == EventCodes::objectSelector || code == EventCodes::valueEntry)
        {
            to.add(word);
            relayed = code;
            break;
        }
    }
    from.clearQuick();
    return relayed;
}

inline int RelayRequest(EventQueue& from, EventQueue& to)
{
    return RelayRequest(from, to, [](EventWord) {});
}

// The control's caption, centred in a 200 x 12 box over the control's middle
// whose top lies `above` pixels over the control, in plain Arial of the given
// size and the control's caption colour.
void PaintCaption(juce::Graphics& g, const VlmCont& control, float fontSize, int above);

// The layer count of the channel's program (the signed byte 60 of its edit
// buffer), 0 when the image does not hold it or the channel is not 0-15.
int LayerCount(MidiCntrState& state, int channel);

// A panel's rack-panel backdrop with its title at the given place.
juce::Image RackBackground(MidiCntrState& state, int w, int h, const juce::String& title, int titleX);
} // namespace PanelControls

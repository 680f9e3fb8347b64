/*
 * Lays out the pads of the current kit and carries settings between the strip and the arrangement
 * held in the shared state. A pad's change message makes DisplayConfig fill the strip; the strip's
 * message makes takeConfigEdits pass each flagged text to ConfigChanged, which stores it within
 * limits and updates the pad. The strip is then filled again from the arrangement, so it shows
 * what was stored and not what was typed.
 */
#include "progedit/i_DrumPads.h"

#include "link/DataFiles.h"
#include "model/ParDes.h"

namespace
{
// Pad positions and sizes are stored in 16 bits.
int coordinate(int v)
{
    // A typed -5 becomes 0 and 70000 becomes 65535, instead of wrapping when cut to 16 bits.
    return juce::jlimit(0, 0xFFFF, v);
}
} // namespace

i_DrumPads::i_DrumPads(MidiCntrState& s) : state(s)
{
    if (state.drumKitData.getSize() != DataFiles::drumKitSize) state.loadDrumKitArrangement();
    setOpaque(true);
    for (int p = 0; p < DataFiles::padsPerKit; ++p)
    {
        auto* pad = pads.add(new i_DmPad(state));
        addChildComponent(pad);
        // SetThePad finds the pad through the array, so the pad must have been added first.
        SetThePad(currentKit, p);
        pad->addChangeListener(this);
        pad->setVisible(true);
    }
    setSize(viewWidth, viewHeight);
}

i_DrumPads::~i_DrumPads()
{
    forgetConfig();
    for (auto* pad : pads) pad->removeChangeListener(this);
}

void i_DrumPads::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(i_DmPad::backdrop));
}

void i_DrumPads::DefaultDrumKitArrangement()
{
    state.drumKitData = DataFiles::DefaultDrumKitArrangement();
}

void i_DrumPads::SetThePad(int kit, int pad)
{
    // An index outside the array yields a null pointer, so such a pad is passed over.
    if (auto* p = pads[pad])
        p->InitializeMe(get_PAD_left(kit, pad), get_PAD_top(kit, pad), get_PAD_width(kit, pad),
                        get_PAD_height(kit, pad), get_PAD_Name(kit, pad), get_PAD_NoteNo(kit, pad));
}

void i_DrumPads::setConfig(bool on, i_DK_Config* panel)
{
    configMode = on;
    for (auto* pad : pads) pad->configMode = on;
    // Turning the mode off or passing another strip drops the old registration first. The same
    // strip passed again stays registered.
    if (!on || panel != config.getComponent()) forgetConfig();
    if (!on || panel == nullptr) return;
    if (config == nullptr)
    {
        config = panel;
        panel->addChangeListener(this);
    }
    DisplayConfig(currentKit, 0);
}

void i_DrumPads::forgetConfig()
{
    // The safe pointer turns null when the strip is deleted, so the strip may go before this view
    // does.
    if (config != nullptr) config->removeChangeListener(this);
    config = nullptr;
}

void i_DrumPads::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (!configMode) return;
    if (config != nullptr && source == config.getComponent())
        takeConfigEdits();
    else if (const int pad = pads.indexOf(dynamic_cast<i_DmPad*>(source)); pad >= 0)
        DisplayConfig(currentKit, pad);
}

void i_DrumPads::takeConfigEdits()
{
    if (!config->changed) return;
    config->changed = false;
    // JUCE merges pending change messages, so one callback may stand for edits of several fields;
    // every flag has to be looked at.
    for (int f = 0; f < i_DK_Config::FieldCount; ++f)
    {
        if (!config->fieldChanged[f]) continue;
        config->fieldChanged.set(f, false);
        ConfigChanged(f, config->texts[f]);
    }
    DisplayConfig(currentKit, config->currentPad);
}

void i_DrumPads::DisplayConfig(int kit, int p)
{
    if (config == nullptr) return;
    config->currentPad = p;
    // The order must match i_DK_Config::Field, because the loop below uses the array index as the
    // field number.
    const juce::String shown[] = {
        juce::String(get_PAD_left(kit, p)),
        juce::String(get_PAD_top(kit, p)),
        juce::String(get_PAD_width(kit, p)),
        juce::String(get_PAD_height(kit, p)),
        get_PAD_Name(kit, p),
        KeyListCol(get_PAD_NoteNo(kit, p)),
        juce::String(get_PAD_Velocity(kit, p)),
        get_PAD_velStatic(kit, p) == 0 ? "STATIC" : "DYNAMIC",
        juce::String(get_PAD_VelLo(kit, p)),
        juce::String(get_PAD_VelHi(kit, p)),
        get_DK_Name(kit),
    };
    for (int f = 0; f < i_DK_Config::FieldCount; ++f) config->SetConfig(shown[f], f);
}

void i_DrumPads::ConfigChanged(int field, const juce::String& text)
{
    if (config == nullptr) return;
    const int p = config->currentPad;
    auto* pad = pads[p];
    // An edit of the kit name also needs a valid current pad to get past this point.
    if (pad == nullptr) return;
    const int kit = currentKit;
    const int v = text.getIntValue();
    switch (field)
    {
    case i_DK_Config::Left:
        set_PAD_left(kit, p, coordinate(v));
        pad->setTopLeftPosition(coordinate(v), pad->getY());
        break;
    case i_DK_Config::Top:
        set_PAD_top(kit, p, coordinate(v));
        pad->setTopLeftPosition(pad->getX(), coordinate(v));
        break;
    case i_DK_Config::Width:
        set_PAD_width(kit, p, coordinate(v));
        pad->setSize(coordinate(v), pad->getHeight());
        break;
    case i_DK_Config::Height:
        set_PAD_height(kit, p, coordinate(v));
        pad->setSize(pad->getWidth(), coordinate(v));
        break;
    case i_DK_Config::PadName:
        set_PAD_Name(kit, p, text.trim());
        // Read back from the arrangement, since the stored name may have been cut to its 32
        // characters.
        pad->name = get_PAD_Name(kit, p);
        pad->repaint();
        break;
    case i_DK_Config::Note:
        set_PAD_NoteNo(kit, p, juce::jlimit(0, 127, v));
        pad->note = get_PAD_NoteNo(kit, p);
        break;
    case i_DK_Config::Velocity:
        set_PAD_Velocity(kit, p, juce::jlimit(1, 127, v));
        break;
    case i_DK_Config::Mode:
        // Any text other than exactly STATIC selects the dynamic mode.
        set_PAD_velStatic(kit, p, text == "STATIC" ? 0 : 1);
        break;
    case i_DK_Config::VelocityLow:
        // The low end can't pass the stored high end: with a high of 90, a typed 120 is stored as
        // 90.
        set_PAD_VelLo(kit, p, std::min(std::max(v, 1), get_PAD_VelHi(kit, p)));
        break;
    case i_DK_Config::VelocityHigh:
        // The high end can't fall below the stored low end: with a low of 40, a typed 20 is stored
        // as 40.
        set_PAD_VelHi(kit, p, std::max(std::min(v, 127), get_PAD_VelLo(kit, p)));
        break;
    case i_DK_Config::KitName:
        set_DK_Name(kit, text.trim());
        break;
    default:
        break;
    }
}

juce::String i_DrumPads::KeyListCol(int note)
{
    return ParDes::KeyListCol(note, 0);
}

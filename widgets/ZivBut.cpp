/*
 * Draws push buttons in several styles and turns presses into change messages. The style given to
 * the constructor decides which pictures are loaded, or whether a child text button is made
 * instead, and paint picks its painter by the same number. Picture styles report from mouseDown,
 * the child through buttonClicked. The painters and DropShadow measure from the stored bounds, not
 * the component's own, so a button has to be sized with setPosition and moved with Place or the
 * methods built on it.
 */
#include "widgets/ZivBut.h"

#include <map>
#include <tuple>

namespace
{
juce::Image loadButtonArt(const char* data, int size)
{
    return juce::ImageCache::getFromMemory(data, size);
}

// The button pictures are drawn smaller than they are stored. Scaling them on
// every paint cost most of a panel's painting, so each part is scaled once
// per size and kept, together with its source so that the source's pixels
// (the key) stay its own.
const juce::Image& scaled(const juce::Image& source, int fromW, int fromH, int w, int h)
{
    struct Made
    {
        juce::Image source, picture;
    };
    static juce::CriticalSection lock;
    // Shared by all buttons. Nothing is erased and map entries do not move, so the returned
    // reference stays good after the lock is released.
    static std::map<std::tuple<const void*, int, int, int, int>, Made> made;
    const juce::ScopedLock sl(lock);
    const auto key = std::make_tuple(static_cast<const void*>(source.getPixelData()), fromW, fromH, w, h);
    auto it = made.find(key);
    if (it == made.end())
    {
        // A part reaching past its picture keeps the scale of the rest.
        const auto part = source.getClippedImage({0, 0, fromW, fromH});
        // With fromW 200 and w 100, a picture only 150 wide gives a part 75 wide, not one
        // stretched to 100. The minimum of 1 keeps a tiny part from rounding down to an empty
        // image.
        const int partW = juce::jmax(1, part.getWidth() * w / fromW);
        const int partH = juce::jmax(1, part.getHeight() * h / fromH);
        const auto picture = part.rescaled(partW, partH, juce::Graphics::mediumResamplingQuality);
        it = made.emplace(key, Made{source, picture}).first;
    }
    return it->second.picture;
}
} // namespace

ZivBut::ZivBut(const juce::String& c, int i, int s, bool, float size)
    : caption(c), id(i), style(s), fontSize(size)
{
    switch (style)
    {
    case ZivButStandard:
    case ZivButCentred:
        bodyUp = loadButtonArt(button_up_l_png, button_up_l_pngSize);
        capUp = loadButtonArt(button_up_r_png, button_up_r_pngSize);
        bodyDown = loadButtonArt(button_dn_l_png, button_dn_l_pngSize);
        capDown = loadButtonArt(button_dn_r_png, button_dn_r_pngSize);
        break;
    case ZivButLarge:
        bodyUp = loadButtonArt(cadra_button_up_l_noShadow_i_png, cadra_button_up_l_noShadow_i_pngSize);
        capUp = loadButtonArt(cadra_button_up_r_noShadow_i_png, cadra_button_up_r_noShadow_i_pngSize);
        bodyDown = loadButtonArt(cadra_button_down_l_noShadow_i_png, cadra_button_down_l_noShadow_i_pngSize);
        capDown = loadButtonArt(cadra_button_down_r_noShadow_i_png, cadra_button_down_r_noShadow_i_pngSize);
        break;
    default:
        break;
    }

    // showLED is set for the body styles only; the lamp-and-caption style draws its lamp without
    // asking for it.
    if (style == ZivButStandard || style == ZivButCentred || style == ZivButLarge)
    {
        lampOff = loadButtonArt(iLed_round_off_png, iLed_round_off_pngSize);
        lampOn = loadButtonArt(iLed_round_white_png, iLed_round_white_pngSize);
        showLED = true;
    }
    else if (style == ZivButLampCaption)
    {
        lampOff = loadButtonArt(iledR0_png, iledR0_pngSize);
        lampOn = loadButtonArt(iledR1_png, iledR1_pngSize);
    }

    if (style == ZivButFlatText || style == ZivButTextOrange || style == ZivButTextBrown)
    {
        // The child gets no text of its own: it would cover a caption drawn in paint, so
        // paintOverChildren draws the caption on top of it.
        textButton = std::make_unique<juce::TextButton>();
        textButton->setConnectedEdges(juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
        const juce::uint32 fill =
            style == ZivButFlatText ? 0xFF5A6163u : (style == ZivButTextOrange ? 0xFFC87003u : 0xFF8B4916u);
        textButton->setColour(juce::TextButton::buttonColourId, juce::Colour(fill));
        textButton->setColour(juce::TextButton::buttonOnColourId, juce::Colour(0xFF000000));
        textButton->addListener(this);
        addAndMakeVisible(*textButton);
        if (style != ZivButFlatText) textColour = 0xFF000000;
    }
}

ZivBut::~ZivBut()
{
    if (textButton != nullptr) textButton->removeListener(this);
}

void ZivBut::mouseDown(const juce::MouseEvent&)
{
    pressed = true;
    if (style == ZivButLampCaption) value = !value;
    repaint();
    // Delivered later by the message loop, so listeners run after this handler returns, and
    // several presses before delivery arrive as one message.
    sendChangeMessage();
}

void ZivBut::mouseUp(const juce::MouseEvent&)
{
    pressed = false;
    if (style == ZivButLampCaption) value = !value;
    repaint();
}

// A JUCE button clicks on release by default, so the text styles report when the mouse is let go,
// the picture styles when it goes down.
void ZivBut::buttonClicked(juce::Button*)
{
    sendChangeMessage();
}

void ZivBut::setPosition(int x, int y, int w, int h)
{
    bounds = {x, y, w, h};
    setBounds(bounds);
    if (textButton == nullptr) return;
    // For h = 20 the flat style's child runs from -5 to 18, the others' from -3 to 23. What lies
    // outside this component is clipped away.
    if (style == ZivButFlatText)
        textButton->setBounds(0, -5, w, h + 3);
    else
        textButton->setBounds(0, -3, w, h + 6);
}

// Moves the stored bounds and the component together, keeping the size; changing only one would
// shift later relative moves.
void ZivBut::Place(int x, int y)
{
    bounds.setPosition(x, y);
    setTopLeftPosition(x, y);
}

void ZivBut::MoveMe(int dx, int dy)
{
    Place(bounds.getX() + dx, bounds.getY() + dy);
}

// Unlike MoveMe this is absolute: with posH at (10, 4), an origin of (100, 50) puts the button at
// (110, 54), however often it is called. Move_V does the same with posV.
void ZivBut::Move_H(int x, int y)
{
    Place(x + posH.x, y + posH.y);
}

void ZivBut::Move_V(int x, int y)
{
    Place(x + posV.x, y + posV.y);
}

// Sends no message, so a listener can call it while handling a press without setting off another.
void ZivBut::SetValue(bool on)
{
    if (on == value) return;
    value = on;
    repaint();
}

void ZivBut::Action()
{
    sendChangeMessage();
}

void ZivBut::DropShadow(juce::Graphics& g, int dx, int dy, int grow, int radius)
{
    if (!isVisible()) return;
    const int x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();
    // The shadow starts one pixel inside the body's top left and reaches grow pixels past its
    // right and bottom. A standard button at y 100, 34 high, with grow 4 and dy 0 gets a shadow
    // from 115 to 138, its body ending at 134.
    int top = y + dy + h - 20 + 1;
    int height = grow + 20 - 1;
    if (style == ZivButCentred)
        top = y + dy + (h - 20) / 2 + 1;
    else if (style == ZivButLarge)
    {
        top = y + dy + (h - 24) / 2 + 1;
        height = grow + 24 - 1;
    }
    g.setColour(juce::Colour(0x6C000000));
    g.fillRoundedRectangle(static_cast<float>(x + dx + 1), static_cast<float>(top),
                           static_cast<float>(w + grow - 1), static_cast<float>(height),
                           static_cast<float>(radius));
}

void ZivBut::DrawCaption(juce::Graphics& g, juce::Rectangle<int> box) const
{
    if (caption.isEmpty()) return;
    g.setFont(juce::Font("Arial", fontSize, juce::Font::plain));
    g.setColour(juce::Colour(textColour));
    g.drawText(caption, box, juce::Justification::centred, false);
}

void ZivBut::paint(juce::Graphics& g)
{
    // The text styles' numbers lie above this limit; their child paints the body.
    if (style >= 101) return;
    if (style == ZivButStandard)
        Make_QN8Button(g);
    else if (style == ZivButCentred)
        Make_CRDButton(g, 20);
    else if (style == ZivButLampCaption)
        Make_LampCaption(g);
    else
        Make_CRDButton(g, 24);
}

void ZivBut::Make_QN8Button(juce::Graphics& g)
{
    const int w = bounds.getWidth(), h = bounds.getHeight();
    // 34 is the 20 pixel body plus 14 for a caption above it. A lower button has no room for both,
    // so the caption goes onto the body.
    const auto box = h < 34 ? juce::Rectangle<int>(0, h - 20, w, 20) : juce::Rectangle<int>(0, 0, w, 14);
    // The body is 100 wide whatever w is: on a button 60 wide the component clips it and the cap
    // covers the last 5 pixels, from 55.
    g.drawImageAt(scaled(pressed ? bodyDown : bodyUp, 200, 40, 100, 20), 0, h - 20);
    g.drawImageAt(scaled(pressed ? capDown : capUp, 10, 40, 5, 20), w - 5, h - 20);
    DrawCaption(g, box);
    if (!showLED) return;
    if (value)
        g.drawImageAt(scaled(lampOn, 19, 12, 12, 8), w - 16, h - 14);
    else
    {
        // Images are drawn with the current colour's alpha, so this shows the unlit lamp at 40
        // percent.
        g.setColour(juce::Colours::black.withAlpha(0.4f));
        g.drawImageAt(scaled(lampOff, 19, 12, 9, 6), w - 13, h - 13);
        g.setColour(juce::Colour(0xff000000));
    }
}

// The centred painters of style 7 (body 20 high) and style 9 (body 24 high).
void ZivBut::Make_CRDButton(juce::Graphics& g, int bodyHeight)
{
    const int w = bounds.getWidth(), h = bounds.getHeight();
    // For h = 30 and a 20 pixel body, t is 5 and c is 15, so a lit lamp spans 11 to 19, in the
    // middle of the body.
    const int t = (h - bodyHeight) / 2;
    const int c = h / 2;
    g.drawImageAt(scaled(pressed ? bodyDown : bodyUp, 200, bodyHeight * 2, 100, bodyHeight), 0, t);
    g.drawImageAt(scaled(pressed ? capDown : capUp, 10, bodyHeight * 2, 5, bodyHeight), w - 5, t);
    int x = 0;
    if (showLED)
    {
        if (value)
            g.drawImageAt(scaled(lampOn, 19, 12, 12, 8), w - 16, c - 4);
        else
        {
            g.setColour(juce::Colours::black.withAlpha(0.4f));
            g.drawImageAt(scaled(lampOff, 19, 12, 9, 6), w - 13, c - 3);
            g.setColour(juce::Colour(0xff000000));
        }
        // Moves the caption 3 pixels left, away from the lamp at the right end; without a lamp it
        // stays centred.
        x = -3;
    }
    DrawCaption(g, {x, t, w, bodyHeight});
}

void ZivBut::Make_LampCaption(juce::Graphics& g)
{
    g.drawImageAt(value ? lampOn : lampOff, 2, 5);
    if (caption.isEmpty()) return;
    g.setFont(juce::Font("Arial", fontSize, juce::Font::plain));
    g.setColour(juce::Colour(textColour));
    g.drawText(caption, 25, 0, bounds.getWidth() - 25, bounds.getHeight(), juce::Justification::centredLeft,
               false);
}

void ZivBut::paintOverChildren(juce::Graphics& g)
{
    if (textButton == nullptr || caption.isEmpty()) return;
    auto font = juce::Font("Arial", fontSize, juce::Font::plain);
    if (style == ZivButTextOrange) font.setUnderline(true);
    g.setFont(font);
    g.setColour(juce::Colour(textColour));
    // Centred in this component, not in the child, whose overhang would push the flat style's
    // caption upwards.
    g.drawText(caption, getLocalBounds(), juce::Justification::centred, false);
}

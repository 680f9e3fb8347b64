/*
 * Paints a set of user-interface pictures from code and lists them in allPictures(), which stores
 * a paint callback with an owner, a name and a size for each and runs none of them. A callback
 * draws into the image it is handed and relies on that image having the listed size, since many
 * coordinates are fixed numbers. Metal and wood are written pixel by pixel through BitmapData;
 * gradients, lamps, glass, wells and knobs are drawn through Graphics on top of them. Larger
 * pictures are put together from the same helpers, sometimes by way of a temporary image. Random
 * grain uses fixed seeds, so that painting again gives the same grain.
 */
#include "ArtPainters.h"

#include <cmath>

using juce::Colour;
using juce::ColourGradient;
using juce::Graphics;
using juce::Image;
using juce::Path;
using juce::Rectangle;

namespace
{
// The palette of the rack.
const Colour rackBlack{0xff141517};
const Colour metalMid{0xff6d7278};
const Colour amber{0xffff9a1a};
const Colour lampWhite{0xfff4f8ff};
const Colour lcdTop{0xff1b4a6e};
const Colour lcdBottom{0xff0b2236};
// Named here instead of left to the platform's default, so the letter shapes and widths in the
// pictures depend on this typeface being installed where they are painted.
const juce::String face{"Liberation Sans"};

constexpr float pi = juce::MathConstants<float>::pi;

juce::Font font(float size, bool bold = false)
{
    return juce::Font(face, size, bold ? juce::Font::bold : juce::Font::plain);
}

// Brushed metal: fine lines along x. Every row has its own brightness, which
// drifts slowly along the row; a touch of pixel noise keeps it from banding.
void brushed(Image& img, Rectangle<int> r, Colour base, float contrast, juce::int64 seed)
{
    // The look of a seed depends on the order of the draws: a row takes its noise values, then one
    // number for its brightness, then one per pixel. Adding or moving a draw changes the grain
    // from that point on.
    juce::Random rnd(seed);
    Image::BitmapData bd(img, r.getX(), r.getY(), r.getWidth(), r.getHeight(), Image::BitmapData::readWrite);
    // Width in pixels of the moving average that makes the drift. The noise holds this many values
    // more than the row has pixels, because the update at the last column x = width - 1 still
    // reads index x + 96.
    const int win = 96;
    std::vector<float> noise(static_cast<size_t>(r.getWidth() + win));
    float previousRow = 0.0f;
    for (int y = 0; y < r.getHeight(); ++y)
    {
        for (auto& n : noise) n = rnd.nextFloat() - 0.5f;
        float acc = 0.0f;
        for (int i = 0; i < win; ++i) acc += noise[static_cast<size_t>(i)];
        // Half of the brightness is carried over from the row above, which softens the step
        // between neighbouring lines. The other half is a new number within +-0.25, so the result
        // stays within +-0.5.
        const float row = 0.5f * previousRow + 0.5f * (rnd.nextFloat() - 0.5f);
        previousRow = row;
        for (int x = 0; x < r.getWidth(); ++x)
        {
            const float drift = acc / static_cast<float>(win) * 6.0f; // about +-0.3
            // Slides the window by one sample instead of adding up 96 values for every pixel. It
            // follows the use of acc, so pixel x averages the samples x to x + 95.
            acc += noise[static_cast<size_t>(x + win)] - noise[static_cast<size_t>(x)];
            const float grain = row * 0.9f + drift * 0.5f + (rnd.nextFloat() - 0.5f) * 0.12f;
            // A factor around 1 scales the three colour channels together, which keeps the hue
            // until one of them is clamped. With row 0.2, drift 0.1 and no pixel noise, grain is
            // 0.18 + 0.05 = 0.23; at contrast 0.35 the factor is 1.08, and a channel of 0.25
            // becomes 0.27.
            const float k = 1.0f + grain * contrast;
            // x and y count from the corner of r, because bd was opened on that rectangle alone. r
            // therefore has to lie within the image. Alpha is taken from the base colour
            // unchanged.
            bd.setPixelColour(x, y,
                              Colour::fromFloatRGBA(juce::jlimit(0.0f, 1.0f, base.getFloatRed() * k),
                                                    juce::jlimit(0.0f, 1.0f, base.getFloatGreen() * k),
                                                    juce::jlimit(0.0f, 1.0f, base.getFloatBlue() * k),
                                                    base.getFloatAlpha()));
        }
    }
}

// Gives the metal an image of its own, so that a painter which already has a Graphics open on its
// target can place the plate with drawImageAt() and keep drawing through the same context.
Image brushedImage(int w, int h, Colour base, float contrast, juce::int64 seed)
{
    Image img(Image::ARGB, w, h, true);
    brushed(img, img.getBounds(), base, contrast, seed);
    return img;
}

// Wood for the side strips: warm grain lines running along y.
void wood(Image& img, Rectangle<int> r, juce::int64 seed)
{
    juce::Random rnd(seed);
    Image::BitmapData bd(img, r.getX(), r.getY(), r.getWidth(), r.getHeight(), Image::BitmapData::readWrite);
    std::vector<float> phase(static_cast<size_t>(r.getWidth()));
    // The phase grows by 0.35 to 0.85 per column, which makes the grain lines uneven. A light and
    // dark cycle takes 2 pi / 2.1, about 3 units of phase, and so spans roughly 3.5 to 8.5 columns
    // before the bend below is added.
    float p = 0.0f;
    for (auto& v : phase)
    {
        p += 0.35f + rnd.nextFloat() * 0.5f;
        v = p;
    }
    const Colour dark{0xff3b1f10}, light{0xff7a4325};
    for (int y = 0; y < r.getHeight(); ++y)
        for (int x = 0; x < r.getWidth(); ++x)
        {
            // The sine bends the lines along y by up to 1.6 units of phase, with one wave every
            // 483 rows or so. Its x term delays the bend from column to column, so neighbouring
            // lines do not run exactly parallel.
            const float t = phase[static_cast<size_t>(x)] +
                            std::sin(static_cast<float>(y) * 0.013f + static_cast<float>(x) * 0.2f) * 1.6f;
            const float ring = 0.5f + 0.5f * std::sin(t * 2.1f);
            const float fleck = (rnd.nextFloat() - 0.5f) * 0.12f;
            // ring * 0.8 + 0.1 runs from 0.1 to 0.9 and the fleck adds at most 0.06 either way.
            // The mix therefore lies between 0.04 and 0.96 and reaches neither pure colour.
            bd.setPixelColour(
                x, y, dark.interpolatedWith(light, juce::jlimit(0.0f, 1.0f, ring * 0.8f + fleck + 0.1f)));
        }
}

void fillGradient(Graphics& g, Rectangle<float> r, Colour top, Colour bottom, float corner = 0.0f)
{
    // The gradient spans the height of r even where r reaches outside the picture, so pieces cut
    // from one tall or wide shape shade alike. Both ends have x at 0, which keeps a row in one
    // shade. The gradient stays set as the brush afterwards, so callers choose a colour again
    // before they draw.
    g.setGradientFill(ColourGradient(top, 0.0f, r.getY(), bottom, 0.0f, r.getBottom(), false));
    if (corner > 0.0f)
        g.fillRoundedRectangle(r, corner);
    else
        g.fillRect(r);
}

// A lit or dark round lamp under a small glass dome.
void lamp(Graphics& g, Rectangle<float> r, Colour lit, bool on)
{
    const auto c = r.getCentre();
    // The shorter side sets the size of the lamp: its core is 1.5 times this radius across. In a
    // box of 19 x 12 the radius is 6 and the core 9 pixels wide, and the remaining space is there
    // for the glow.
    const float rad = juce::jmin(r.getWidth(), r.getHeight()) * 0.5f;
    if (on)
    {
        // The glow fades out at half the width of r, while the ellipse it fills ends at half the
        // height above and below. In a wide box it becomes a flat oval round a circular core. It
        // is painted before the dark seat, which covers its middle.
        g.setGradientFill(ColourGradient(lit.withAlpha(0.6f), c.x, c.y, lit.withAlpha(0.0f),
                                         c.x + r.getWidth() * 0.5f, c.y, true));
        g.fillEllipse(r);
    }
    const auto core = r.withSizeKeepingCentre(rad * 1.5f, rad * 1.5f);
    g.setColour(Colour(0xff050505));
    g.fillEllipse(core.expanded(1.0f));
    if (on)
        g.setGradientFill(
            ColourGradient(juce::Colours::white, c.x, c.y - rad * 0.2f, lit, c.x, c.y + rad * 0.75f, true));
    else
        g.setGradientFill(ColourGradient(Colour(0xff5a5d62), c.x, c.y - rad * 0.3f, Colour(0xff1c1d20), c.x,
                                         c.y + rad * 0.75f, true));
    g.fillEllipse(core);
    g.setColour(juce::Colours::white.withAlpha(on ? 0.8f : 0.35f));
    g.fillEllipse(core.getX() + core.getWidth() * 0.28f, core.getY() + core.getHeight() * 0.15f,
                  core.getWidth() * 0.3f, core.getHeight() * 0.22f);
}

// The body of a rack button drawn at twice its screen size: a rounded dark
// cap over a bevel. `leftEnd` draws the long body with its rounded left end
// (the right end runs out of the picture); otherwise the short right cap.
void buttonPiece(Image& img, bool down, bool leftEnd)
{
    Graphics g(img);
    const float w = static_cast<float>(img.getWidth()), h = static_cast<float>(img.getHeight());
    const float rad = h * 0.22f;
    // The unwanted end is pushed out of the picture. With a height of 40 the radius is 8.8: the
    // long body runs from 1 to 218.6 in a picture 200 wide, and the cap from -26.4 to 9 in one 10
    // wide. Both use the same height and radius, so their bevels meet when the pieces are put side
    // by side.
    auto outer = leftEnd ? Rectangle<float>(1.0f, 1.0f, w + rad * 2.0f, h - 2.0f)
                         : Rectangle<float>(-rad * 3.0f, 1.0f, w + rad * 3.0f - 1.0f, h - 2.0f);
    g.reduceClipRegion(0, 0, img.getWidth(), img.getHeight());
    g.setColour(Colour(0xff050506));
    g.fillRoundedRectangle(outer, rad + 1.0f);
    auto body = outer.reduced(2.0f);
    if (down)
        fillGradient(g, body, Colour(0xff1a1b1e), Colour(0xff2c2e33), rad);
    else
        fillGradient(g, body, Colour(0xff5b6067), Colour(0xff2a2d31), rad);
    // This rectangle hides the typeface name of the same spelling for the rest of the function, so
    // text could not be set through that name here.
    auto face = body.reduced(3.0f, 3.0f);
    if (!down)
    {
        // A raised face gives up two rows at the bottom and carries a light line along its top. A
        // pressed one gives up two rows at the top, under a dark line, and so appears to have
        // moved down by two pixels.
        face = face.withTrimmedBottom(2.0f);
        fillGradient(g, face, Colour(0xff4a4f56), Colour(0xff34383d), rad * 0.8f);
        g.setColour(juce::Colours::white.withAlpha(0.22f));
        g.drawLine(face.getX() + rad, face.getY() + 1.0f, face.getRight() - rad * 0.5f, face.getY() + 1.0f,
                   2.0f);
    }
    else
    {
        face = face.withTrimmedTop(2.0f);
        fillGradient(g, face, Colour(0xff23252a), Colour(0xff2f3237), rad * 0.8f);
        g.setColour(juce::Colours::black.withAlpha(0.5f));
        g.drawLine(face.getX() + rad, face.getY() + 1.0f, face.getRight(), face.getY() + 1.0f, 2.0f);
    }
}

// A value button end cap with a lamp in one colour (or none).
void buttonCapWithLamp(Image& img, bool down, Colour lit, bool on)
{
    // The button has to be painted first, as it covers the place of the lamp. It uses its own
    // Graphics, which is gone by the time the one for the lamp is opened.
    buttonPiece(img, down, false);
    Graphics g(img);
    const float h = static_cast<float>(img.getHeight());
    // The lamp moves down by two pixels with the pressed face. In a picture 40 high its box starts
    // at row 13 on a raised button and at row 15 on a pressed one.
    lamp(g, Rectangle<float>(14.0f, h * 0.5f - 7.0f + (down ? 2.0f : 0.0f), 20.0f, 14.0f), lit, on);
}

// A knob seen from above on a dark panel: a ribbed skirt, a brushed cap, an
// orange value arc in the ring and a white pointer line.
void knob(Graphics& g, juce::Point<float> c, float r, float fraction, bool pan)
{
    // Angles count clockwise from the top, as addCentredArc() takes them, over a turn of 270
    // degrees. A fraction of 0 points to -135 degrees, 0.5 straight up and 1 to +135. The sin for
    // x and -cos for y used below follow the same convention, so ribs and pointer agree with the
    // arc.
    const float start = -0.75f * pi, end = 0.75f * pi;
    const float angle = start + (end - start) * fraction;
    // Track of the arc.
    Path track;
    track.addCentredArc(c.x, c.y, r, r, 0.0f, start, end, true);
    g.setColour(Colour(0xff0b0b0c));
    g.strokePath(
        track, juce::PathStrokeType(r * 0.16f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    // An ordinary knob fills its arc from the lower left; a pan knob fills it from the top towards
    // either side, so its middle position has no arc.
    const float from = pan ? 0.0f : start;
    // Leaves out an arc with no length, whose rounded ends could still leave a dot: fraction 0 of
    // an ordinary knob or 0.5 of a pan knob.
    if (std::abs(angle - from) > 0.001f)
    {
        Path arc;
        // A pan knob turned left has an angle below its starting point, so the two are sorted to
        // run the arc from the smaller to the larger.
        arc.addCentredArc(c.x, c.y, r, r, 0.0f, juce::jmin(from, angle), juce::jmax(from, angle), true);
        g.setColour(amber.withAlpha(0.35f));
        // The wide, faint stroke comes first as a glow and the narrow, solid one goes over it. For
        // a radius of 20 they are 4.8 and 2.2 pixels wide on a track of 3.2, so the glow spills
        // over the edges of the track.
        g.strokePath(arc, juce::PathStrokeType(r * 0.24f, juce::PathStrokeType::curved,
                                               juce::PathStrokeType::rounded));
        g.setColour(amber);
        g.strokePath(arc, juce::PathStrokeType(r * 0.11f, juce::PathStrokeType::curved,
                                               juce::PathStrokeType::rounded));
    }
    const float kr = r * 0.78f;
    g.setColour(Colour(0xff050505));
    // A dark disc set slightly lower than the skirt. The skirt painted next hides it at the top
    // and leaves up to three pixels of it showing below, which reads as a contact shadow.
    g.fillEllipse(c.x - kr - 1.0f, c.y - kr + 1.0f, kr * 2.0f + 2.0f, kr * 2.0f + 2.0f);
    g.setGradientFill(
        ColourGradient(Colour(0xff4d5157), c.x, c.y - kr, Colour(0xff141517), c.x, c.y + kr, false));
    g.fillEllipse(c.x - kr, c.y - kr, kr * 2.0f, kr * 2.0f);
    // Ribs of the skirt turn with the knob.
    g.setColour(juce::Colours::black.withAlpha(0.45f));
    for (int i = 0; i < 24; ++i)
    {
        // 24 ribs stand 15 degrees apart. Starting from the knob's angle makes them turn with the
        // pointer, while the gradients of skirt and cap stay put as the light does.
        const float a = angle + static_cast<float>(i) * 2.0f * pi / 24.0f;
        g.drawLine(c.x + std::sin(a) * kr * 0.82f, c.y - std::cos(a) * kr * 0.82f,
                   c.x + std::sin(a) * kr * 0.98f, c.y - std::cos(a) * kr * 0.98f,
                   juce::jmax(0.8f, kr * 0.05f));
    }
    const float cr = kr * 0.72f;
    g.setGradientFill(ColourGradient(Colour(0xff9da3aa), c.x - cr * 0.4f, c.y - cr, Colour(0xff33363b),
                                     c.x + cr * 0.3f, c.y + cr, true));
    g.fillEllipse(c.x - cr, c.y - cr, cr * 2.0f, cr * 2.0f);
    g.setColour(juce::Colours::white.withAlpha(0.12f));
    g.drawEllipse(c.x - cr, c.y - cr, cr * 2.0f, cr * 2.0f, 1.0f);
    g.setColour(juce::Colours::white);
    // The pointer starts a quarter of the way out on the cap and ends on the skirt, so it crosses
    // the edge of the cap and has to be drawn after both.
    g.drawLine(c.x + std::sin(angle) * cr * 0.25f, c.y - std::cos(angle) * cr * 0.25f,
               c.x + std::sin(angle) * kr * 0.92f, c.y - std::cos(angle) * kr * 0.92f,
               juce::jmax(1.5f, r * 0.07f));
}

void knobStrip(Image& img, bool pan)
{
    Graphics g(img);
    // Frames are 50 pixels wide with one empty column between them: 65 * 51 - 1 = 3314, the listed
    // width. Dividing n by 64 makes frame 0 the minimum, frame 32 the exact middle and frame 64
    // the maximum.
    for (int n = 0; n < 65; ++n)
    {
        // Restores the clip at the end of each pass. reduceClipRegion() only narrows the region it
        // finds, so without this the second frame would be clipped against the first and nothing
        // more would appear.
        Graphics::ScopedSaveState s(g);
        g.reduceClipRegion(51 * n, 0, 50, 50);
        // The widest stroke reaches 20 + 2.4 = 22.4 pixels from a centre 25 pixels into the frame,
        // so the knob keeps clear of its neighbours.
        knob(g, {51.0f * static_cast<float>(n) + 25.0f, 25.0f}, 20.0f, static_cast<float>(n) / 64.0f, pan);
    }
}

// Backlit display glass: a deep blue field with a soft sheen and a faint
// dot-matrix texture.
void lcdGlass(Graphics& g, Rectangle<float> r, float corner = 3.0f)
{
    fillGradient(g, r, lcdTop, lcdBottom, corner);
    g.setColour(juce::Colours::black.withAlpha(0.10f));
    // Darkens one line in three across the glass, starting one pixel below the top. This comes
    // before the sheen and the outline, so that neither of them is striped.
    for (float y = r.getY() + 1.0f; y < r.getBottom(); y += 3.0f) g.fillRect(r.getX(), y, r.getWidth(), 1.0f);
    // The sheen has faded to nothing at the middle of the glass, where the half-height rectangle
    // filled with it ends, so no edge shows there.
    g.setGradientFill(ColourGradient(juce::Colours::white.withAlpha(0.10f), r.getX(), r.getY(),
                                     juce::Colours::white.withAlpha(0.0f), r.getX(), r.getCentreY(), false));
    g.fillRoundedRectangle(r.withHeight(r.getHeight() * 0.5f), corner);
    g.setColour(Colour(0xff05080c));
    g.drawRoundedRectangle(r.reduced(0.5f), corner, 1.0f);
}

// A recessed black well with a lit edge along the bottom.
void recess(Graphics& g, Rectangle<float> r, float corner)
{
    fillGradient(g, r, Colour(0xff050506), Colour(0xff17181b), corner);
    g.setColour(juce::Colours::black);
    g.drawRoundedRectangle(r.reduced(0.5f), corner, 1.0f);
    g.setColour(juce::Colours::white.withAlpha(0.12f));
    // The light line is shortened by the corner radius at both ends so that it stays on the
    // straight part of the edge. It is drawn after the black outline, which would otherwise cover
    // it.
    g.drawLine(r.getX() + corner, r.getBottom() - 0.5f, r.getRight() - corner, r.getBottom() - 0.5f, 1.0f);
}

// A metal fader cap with a white index line; horizontal turns it on its side.
void faderCap(Image& img, bool horizontal)
{
    Graphics g(img);
    auto r = img.getBounds().toFloat().reduced(1.0f);
    const float corner = 2.5f;
    g.setColour(Colour(0xff050505));
    g.fillRoundedRectangle(r, corner);
    auto body = r.reduced(1.0f);
    // Turning the cap swaps the axis of the shading, of the grooves and of the index line
    // together, so the three branches on this flag have to agree.
    if (horizontal)
        g.setGradientFill(ColourGradient(Colour(0xff8d939a), body.getX(), 0.0f, Colour(0xff2b2e32),
                                         body.getRight(), 0.0f, false));
    else
        g.setGradientFill(ColourGradient(Colour(0xff8d939a), 0.0f, body.getY(), Colour(0xff2b2e32), 0.0f,
                                         body.getBottom(), false));
    g.fillRoundedRectangle(body, corner);
    g.setColour(juce::Colours::black.withAlpha(0.35f));
    // Running from 1 to 5 leaves the two ends free of grooves. The third groove falls at half the
    // length and is covered by the white index line, which is painted after the loop.
    for (int i = 1; i < 6; ++i)
    {
        const float t = static_cast<float>(i) / 6.0f;
        if (horizontal)
            g.fillRect(body.getX() + body.getWidth() * t, body.getY() + 2.0f, 1.0f, body.getHeight() - 4.0f);
        else
            g.fillRect(body.getX() + 2.0f, body.getY() + body.getHeight() * t, body.getWidth() - 4.0f, 1.0f);
    }
    g.setColour(juce::Colours::white);
    if (horizontal)
        g.fillRect(body.getCentreX() - 1.0f, body.getY() + 1.0f, 2.0f, body.getHeight() - 2.0f);
    else
        g.fillRect(body.getX() + 1.0f, body.getCentreY() - 1.0f, body.getWidth() - 2.0f, 2.0f);
}

void arrow(Graphics& g, Rectangle<float> r, float direction, Colour c)
{
    Path p;
    p.addTriangle(r.getCentreX(), r.getY(), r.getRight(), r.getBottom(), r.getX(), r.getBottom());
    // The triangle points up and is turned clockwise by direction, in radians, round the centre of
    // r: 0 is up, pi down, half pi right and minus half pi left. After a quarter turn the width
    // and height of r change places, which matters when r is not square.
    p.applyTransform(juce::AffineTransform::rotation(direction, r.getCentreX(), r.getCentreY()));
    g.setColour(c);
    g.fillPath(p);
}

// Scroll-bar pieces: arrow caps and thumbs in brushed dark metal.
void scrollCap(Image& img, float direction)
{
    Graphics g(img);
    auto r = img.getBounds().toFloat();
    fillGradient(g, r.reduced(0.5f), Colour(0xff4a4e54), Colour(0xff25282c), 2.0f);
    g.setColour(juce::Colours::black);
    g.drawRoundedRectangle(r.reduced(0.5f), 2.0f, 1.0f);
    // A 16-pixel cap leaves a square of 7 pixels for the arrow, so it fills the same box in all
    // four directions.
    arrow(g, r.reduced(4.5f), direction, Colour(0xffd9dde2));
}

void scrollThumb(Image& img)
{
    Graphics g(img);
    auto r = img.getBounds().toFloat().reduced(1.0f);
    // The direction comes from the shape of the picture, 25 x 43 or 42 x 16 for example, so this
    // function can be handed to an entry as it is, without a flag. A square picture would be
    // treated as horizontal.
    const bool vertical = img.getHeight() > img.getWidth();
    g.setColour(Colour(0xff050505));
    g.fillRoundedRectangle(r, 3.0f);
    if (vertical)
        g.setGradientFill(ColourGradient(Colour(0xff7b8188), r.getX(), 0.0f, Colour(0xff33363b), r.getRight(),
                                         0.0f, false));
    else
        g.setGradientFill(ColourGradient(Colour(0xff7b8188), 0.0f, r.getY(), Colour(0xff33363b), 0.0f,
                                         r.getBottom(), false));
    g.fillRoundedRectangle(r.reduced(1.0f), 3.0f);
    g.setColour(juce::Colours::black.withAlpha(0.5f));
    const auto c = r.getCentre();
    // Three grip lines, one through the middle and one four pixels to either side of it, placed
    // across the direction of travel.
    for (int i = -1; i <= 1; ++i)
    {
        if (vertical)
            g.fillRect(r.getX() + 3.0f, c.y + static_cast<float>(i) * 4.0f, r.getWidth() - 6.0f, 1.0f);
        else
            g.fillRect(c.x + static_cast<float>(i) * 4.0f, r.getY() + 3.0f, 1.0f, r.getHeight() - 6.0f);
    }
}

// The dark textured field behind the list grids.
void gridField(Image& img, juce::int64 seed, bool lines)
{
    Graphics g(img);
    fillGradient(g, img.getBounds().toFloat(), Colour(0xff202329), Colour(0xff101215));
    juce::Random rnd(seed);
    // One speck for every six pixels, 14760 on a field of 246 x 360. Specks may land on the same
    // pixel and add up there; at an opacity below 0.05 the result is a fine texture and not
    // visible dots.
    for (int i = 0; i < img.getWidth() * img.getHeight() / 6; ++i)
    {
        g.setColour(juce::Colours::white.withAlpha(rnd.nextFloat() * 0.05f));
        g.fillRect(rnd.nextInt(img.getWidth()), rnd.nextInt(img.getHeight()), 1, 1);
    }
    if (lines)
    {
        g.setColour(juce::Colours::white.withAlpha(0.05f));
        for (int y = 0; y < img.getHeight(); y += 34) g.fillRect(0, y, img.getWidth(), 1);
    }
}

// A keyboard strip: white keys `whiteWidth` pixels wide (possibly fractional)
// with black keys at the given offsets within each period of white keys.
void keyStrip(Image& img, float whiteWidth, int whitesPerPeriod, std::initializer_list<float> blacks,
              float blackWidth, float blackHeight, float periodStart)
{
    Graphics g(img);
    const float w = static_cast<float>(img.getWidth()), h = static_cast<float>(img.getHeight());
    fillGradient(g, {0.0f, 0.0f, w, h}, Colour(0xfff3efe6), Colour(0xffd2cdc2));
    g.setColour(Colour(0xff4a4a4a));
    for (float x = periodStart; x < w; x += whiteWidth)
        if (x > 0.0f) g.fillRect(x - 0.5f, 0.0f, 1.0f, h);
    const float period = whiteWidth * static_cast<float>(whitesPerPeriod);
    // Starts one period to the left of periodStart, so that black keys of a period cut off by the
    // left edge would still be drawn. With a periodStart of 0, as the entries here pass, that
    // first period lies wholly outside and is skipped below.
    for (float p = periodStart - period; p < w; p += period)
        for (float b : blacks)
        {
            // The offsets in blacks are left edges, counted from the start of a period. With white
            // keys 4 pixels wide, an offset of 3 and a width of 2 puts the black key over the
            // boundary at 4.
            const float x = p + b;
            if (x + blackWidth < 0.0f || x >= w) continue;
            fillGradient(g, {x, 0.0f, blackWidth, blackHeight}, Colour(0xff0c0c0c), Colour(0xff2a2a2a));
        }
    // The outline goes last so that it also closes the strip where black keys touch the top or the
    // sides.
    g.setColour(Colour(0xff222222));
    g.drawRect(0.0f, 0.0f, w, h, 1.0f);
}

// A 7-pixel frame piece of a rack panel: a dark outer rim, a lit bevel and a
// shadow toward the panel; the bottom and right pieces lie in shade.
void rackEdge(Image& img, int side)
{
    // side: 0 top, 1 bottom, 2 left, 3 right.
    Image::BitmapData bd(img, Image::BitmapData::writeOnly);
    // Seven shades for a piece seven pixels deep, from the outer rim inward. The brightest sits at
    // depth 2, which makes the bevel.
    const Colour shades[7] = {Colour(0xff040404), Colour(0xff2d3034), Colour(0xff9097a0), Colour(0xff60656c),
                              Colour(0xff3c4045), Colour(0xff25282c), Colour(0xff17191c)};
    for (int y = 0; y < img.getHeight(); ++y)
        for (int x = 0; x < img.getWidth(); ++x)
        {
            int d = 0; // distance from the outer edge
            switch (side)
            {
            case 0:
                d = y;
                break;
            case 1:
                d = img.getHeight() - 1 - y;
                break;
            case 2:
                d = x;
                break;
            default:
                d = img.getWidth() - 1 - x;
                break;
            }
            // The colour depends on the depth alone, so a piece looks the same along its whole
            // length and can be repeated or stretched that way. A depth beyond 6 would take the
            // innermost shade.
            Colour c = shades[juce::jlimit(0, 6, d)];
            if (side == 1 || side == 3) c = c.darker(0.35f);
            bd.setPixelColour(x, y, c);
        }
}

// A frame corner: the two edges meeting along the diagonal.
void rackCorner(Image& img, bool right, bool bottom)
{
    // Both edges are painted in full and then chosen between pixel by pixel, so a corner shows the
    // same shades as the straight pieces it joins. The size is fixed at 7 x 7, and the target has
    // to be at least that large.
    Image a(Image::ARGB, 7, 7, true), b(Image::ARGB, 7, 7, true);
    rackEdge(a, bottom ? 1 : 0);
    rackEdge(b, right ? 3 : 2);
    Image::BitmapData out(img, Image::BitmapData::writeOnly);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
        {
            // Both distances count from the outer edges, and the edge that is nearer wins. In a
            // bottom right corner, the pixel at x 6, y 3 has dx 0 and dy 3 and takes the right
            // edge. On the diagonal the top or bottom edge is used.
            const int dy = bottom ? 6 - y : y, dx = right ? 6 - x : x;
            out.setPixelColour(x, y, dy <= dx ? a.getPixelAt(x, y) : b.getPixelAt(x, y));
        }
}

// The frame round a list grid: a bevelled black rim 4 pixels wide, with
// 10-pixel corners that round it off.
void gridFrameImage(Image& img, int part)
{
    // part: 0 t, 1 b, 2 l, 3 r, 4 tl, 5 tr, 6 bl, 7 br.
    const Colour ring[4] = {Colour(0xff55595f), Colour(0xff2a2c30), Colour(0xff0c0d0f), Colour(0xff000000)};
    Image::BitmapData bd(img, Image::BitmapData::writeOnly);
    for (int y = 0; y < img.getHeight(); ++y)
        for (int x = 0; x < img.getWidth(); ++x)
        {
            float d = 0.0f; // distance from the frame's outer edge
            bool inside = true;
            switch (part)
            {
            case 0:
                d = static_cast<float>(y);
                break;
            case 1:
                d = static_cast<float>(img.getHeight() - 1 - y);
                break;
            case 2:
                d = static_cast<float>(x);
                break;
            case 3:
                d = static_cast<float>(img.getWidth() - 1 - x);
                break;
            default:
            {
                // Corner: quarter ring centred on the inner corner (10 x 10, rim 4 then the box).
                const float cx = (part == 4 || part == 6) ? 9.5f : 0.5f;
                // The arc is centred near the corner where the grid begins, so its depth matches
                // the straight pieces. In the top left corner the pixel at x 0, y 9 is 9 from the
                // centre and gets depth 0.5, the outer shade, just as column 0 of the left piece
                // does.
                const float cy = (part == 4 || part == 5) ? 9.5f : 0.5f;
                const float dist =
                    std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
                d = 9.5f - dist;
                // A negative depth lies beyond the arc. At x 0, y 0 of the top left corner the
                // distance is 12.7 and the depth -3.2, so that pixel is cut away and the corner
                // looks round.
                inside = d >= 0.0f;
                if (d > 3.0f) d = 3.0f; // the box itself lies under the grid
                break;
            }
            }
            // Pixels outside the arc are not written, so the corner comes out round only if the
            // image was transparent to begin with.
            if (!inside) continue;
            Colour c = ring[juce::jlimit(0, 3, static_cast<int>(d))];
            if (part == 1 || part == 3 || part == 6 || part == 7) c = c.darker(0.3f);
            bd.setPixelColour(x, y, c);
        }
}

// Gloss over an editor panel: a light sheen at the top and a darkening toward
// the bottom. The painter draws it at the opacity the screen chooses.
void gloss(Image& img)
{
    Graphics g(img);
    const float w = static_cast<float>(img.getWidth()), h = static_cast<float>(img.getHeight());
    g.setGradientFill(ColourGradient(juce::Colours::white.withAlpha(0.16f), 0.0f, 0.0f,
                                     juce::Colours::white.withAlpha(0.0f), 0.0f, h * 0.45f, false));
    // The light part ends and the dark part begins at 0.45 of the height, and both gradients are
    // fully transparent there, so the two halves meet without a seam.
    g.fillRect(0.0f, 0.0f, w, h * 0.45f);
    g.setGradientFill(ColourGradient(juce::Colours::black.withAlpha(0.0f), 0.0f, h * 0.45f,
                                     juce::Colours::black.withAlpha(0.38f), 0.0f, h, false));
    g.fillRect(0.0f, h * 0.45f, w, h * 0.55f);
    Path streak;
    // The streak is as wide at the foot as at the top, 0.17 of the width, but stands a fifth of
    // the width further left, which slants it.
    streak.addQuadrilateral(w * 0.55f, 0.0f, w * 0.72f, 0.0f, w * 0.52f, h, w * 0.35f, h);
    g.setColour(juce::Colours::white.withAlpha(0.04f));
    g.fillPath(streak);
}

void drawbar(Image& img, Colour handle, Colour text)
{
    // The layout is fixed for a picture of 32 x 151: a shaft in rows 0 to 100 and a handle 50 rows
    // high that starts on the last of them. The handle is painted after the shaft and covers the
    // joint.
    Graphics g(img);
    // Shaft with the numbered scale, then the coloured handle.
    fillGradient(g, {9.0f, 0.0f, 14.0f, 101.0f}, Colour(0xffb9bec4), Colour(0xff7e848b));
    g.setGradientFill(ColourGradient(Colour(0xffd9dde2), 9.0f, 0.0f, Colour(0xff6d7278), 23.0f, 0.0f, false));
    g.fillRect(9.0f, 0.0f, 14.0f, 101.0f);
    g.setFont(font(8.0f, true));
    g.setColour(Colour(0xff202020));
    for (int k = 1; k <= 8; ++k)
    {
        // Steps are 11 rows apart and count upward from the handle: 1 starts at row 89 and 8 at
        // row 12. If the picture is cut off above row 67, for example, the numbers 1 to 3 remain
        // in view.
        const int y = 100 - 11 * k;
        g.fillRect(10, y + 10, 12, 1);
        g.drawText(juce::String(k), 9, y + 1, 14, 9, juce::Justification::centred, false);
    }
    auto handleBox = Rectangle<float>(1.0f, 100.0f, 30.0f, 50.0f);
    g.setColour(juce::Colours::black);
    g.fillRoundedRectangle(handleBox, 5.0f);
    fillGradient(g, handleBox.reduced(1.0f), handle.brighter(0.35f), handle.darker(0.45f), 4.5f);
    g.setColour(juce::Colours::white.withAlpha(0.35f));
    g.fillRoundedRectangle(handleBox.reduced(4.0f).withHeight(6.0f), 3.0f);
    g.setColour(text.withAlpha(0.5f));
    for (int i = 0; i < 4; ++i) g.fillRect(6.0f, 124.0f + static_cast<float>(i) * 5.0f, 20.0f, 1.0f);
}

// The instrument's maker mark in brushed metal letters.
void logo(Image& img)
{
    Graphics g(img);
    const float h = static_cast<float>(img.getHeight());
    juce::GlyphArrangement ga;
    // The letters are turned into outlines instead of being drawn as text, so that one shape
    // serves for both the shadow and the face, and a single gradient runs through the whole word.
    ga.addLineOfText(font(44.0f, true).withExtraKerningFactor(0.12f), "VELMORAN", 6.0f, h * 0.72f);
    Path p;
    ga.createPath(p);
    juce::GlyphArrangement gb;
    // This second word and the rule under it start at a fixed x of 330. A wider typeface, a larger
    // size or more spacing in the first word would run into them.
    gb.addLineOfText(font(26.0f, false).withExtraKerningFactor(0.2f), "CADRA QS", 330.0f, h * 0.72f);
    Path q;
    gb.createPath(q);
    g.setColour(juce::Colours::black.withAlpha(0.7f));
    // The shadows of both words are laid down before either face, so no shadow falls on finished
    // letters.
    g.fillPath(p, juce::AffineTransform::translation(1.5f, 2.0f));
    g.fillPath(q, juce::AffineTransform::translation(1.5f, 2.0f));
    g.setGradientFill(
        ColourGradient(Colour(0xffeef1f4), 0.0f, h * 0.25f, Colour(0xff8a9098), 0.0f, h * 0.75f, false));
    g.fillPath(p);
    g.setColour(amber);
    g.fillPath(q);
    g.setColour(amber.withAlpha(0.8f));
    g.fillRect(330.0f, h * 0.86f, 220.0f, 2.0f);
}

// A push-pad of grey rubber, as on drum pads.
void rubberPad(Image& img, bool lit)
{
    Graphics g(img);
    auto r = img.getBounds().toFloat().reduced(3.0f);
    g.setColour(juce::Colours::black);
    g.fillRoundedRectangle(r.expanded(2.0f), 8.0f);
    fillGradient(g, r, lit ? Colour(0xff6e7a86) : Colour(0xff4a4d52), Colour(0xff25272a), 7.0f);
    g.setColour(juce::Colours::white.withAlpha(0.08f));
    g.drawRoundedRectangle(r.reduced(3.0f), 6.0f, 1.5f);
}

// A piano key; the pressed key is darker at the far end and a little shorter.
void pianoKey(Image& img, bool black, bool down)
{
    Graphics g(img);
    const float w = static_cast<float>(img.getWidth()), h = static_cast<float>(img.getHeight());
    if (!black)
    {
        fillGradient(g, {0.0f, 0.0f, w, h}, down ? Colour(0xffcfcabe) : Colour(0xfffbf8f1),
                     down ? Colour(0xffb9b4a8) : Colour(0xffe4dfd4));
        g.setColour(Colour(0xff2a2a2a));
        g.drawRect(0.0f, 0.0f, w, h, 1.0f);
        g.setGradientFill(ColourGradient(juce::Colours::black.withAlpha(down ? 0.35f : 0.18f), 0.0f, 0.0f,
                                         juce::Colours::black.withAlpha(0.0f), 0.0f, 30.0f, false));
        g.fillRect(1.0f, 1.0f, w - 2.0f, 30.0f);
        g.setColour(juce::Colours::white.withAlpha(0.6f));
        g.fillRect(2.0f, 1.0f, 2.0f, h - 12.0f);
        // The front lip is 11 rows high on a resting key and 7 on a pressed one. With a height of
        // 390 it starts at row 378 or 382 and ends above row 389 in both cases, which leaves the
        // bottom line of the outline visible.
        fillGradient(g, {1.0f, h - (down ? 8.0f : 12.0f), w - 2.0f, down ? 7.0f : 11.0f}, Colour(0xffd8d3c8),
                     Colour(0xffa7a296));
    }
    else
    {
        g.setColour(juce::Colours::black);
        g.fillRect(0.0f, 0.0f, w, h);
        // Pressing makes the top surface longer and the lip below it thinner. At a height of 237
        // the surface ends at row 223 on a resting key and at 229 on a pressed one. Three black
        // pixels are left on either side as the flanks.
        fillGradient(g, {3.0f, 0.0f, w - 6.0f, h - (down ? 8.0f : 14.0f)}, Colour(0xff2a2b2e),
                     Colour(0xff101012));
        g.setColour(juce::Colours::white.withAlpha(down ? 0.08f : 0.18f));
        g.fillRect(6.0f, 2.0f, 3.0f, h - 30.0f);
        fillGradient(g, {3.0f, h - (down ? 8.0f : 14.0f), w - 6.0f, down ? 6.0f : 12.0f}, Colour(0xff3d3f43),
                     Colour(0xff050505));
    }
}

// An editor panel picture: a brushed front plate with a drop shadow and wood
// cheeks, on which the channel panel places its controls.
// The organ panel's picture is laid side by side with its own first hundred
// columns and cut at the panel's width: a band of plate with no left or right
// edge, so the seams do not show, and its well in picture columns past the
// first hundred (the panel shows them a hundred pixels further right).
void organPanelPicture(Image& img)
{
    Graphics g(img);
    const int w = img.getWidth(), h = img.getHeight();
    // The plate takes the full width, so its shadow shows above and below it but not at the sides.
    // It leaves 4 rows at the top and 8 at the bottom for that; the shadow is drawn first and the
    // metal covers its middle.
    const auto plate = Rectangle<int>(0, 4, w, h - 12);
    juce::DropShadow(juce::Colours::black.withAlpha(0.8f), 8, {0, 3}).drawForRectangle(g, plate);
    g.drawImageAt(brushedImage(plate.getWidth(), plate.getHeight(), Colour(0xff4d4a46), 0.35f, 7),
                  plate.getX(), plate.getY());
    g.setColour(juce::Colours::black.withAlpha(0.6f));
    g.drawHorizontalLine(plate.getY(), 0.0f, static_cast<float>(w));
    g.drawHorizontalLine(plate.getBottom() - 1, 0.0f, static_cast<float>(w));
    g.setColour(juce::Colours::white.withAlpha(0.12f));
    g.drawHorizontalLine(plate.getY() + 1, 0.0f, static_cast<float>(w));
    // The well behind the switches, the VP knobs and the drawbars' heads.
    g.setColour(juce::Colours::black.withAlpha(0.25f));
    // The height is taken from the plate: the well starts at row 16 and ends 8 rows above the
    // plate's lower edge. The left and right bounds are fixed picture columns.
    g.fillRoundedRectangle(240.0f, 16.0f, 620.0f, static_cast<float>(plate.getBottom() - 24), 6.0f);
    g.setColour(amber.withAlpha(0.8f));
    g.setFont(font(12.0f, true));
    g.drawText("DRAWBARS", 250, 18, 200, 14, juce::Justification::left, false);
}

void panelPicture(Image& img)
{
    Graphics g(img);
    const int w = img.getWidth(), h = img.getHeight();
    juce::DropShadow(juce::Colours::black.withAlpha(0.8f), 8, {2, 3})
        .drawForRectangle(g, {6, 4, w - 14, h - 12});
    // Leaves 6 pixels free on the left and 8 on the right, 4 above and 8 below. The larger margins
    // are on the sides towards which the shadow is shifted. The shadow call above repeats the same
    // rectangle and has to change with it.
    auto plate = Rectangle<int>(6, 4, w - 14, h - 12);
    Image metal = brushedImage(plate.getWidth(), plate.getHeight(), Colour(0xff3f4348), 0.35f, 8);
    g.drawImageAt(metal, plate.getX(), plate.getY());
    // One strip of wood serves both cheeks, so they show the same grain. It is painted apart and
    // then laid over the metal, which runs the full width of the plate beneath it.
    Image wl(Image::ARGB, 16, plate.getHeight(), true);
    wood(wl, wl.getBounds(), 21);
    g.drawImageAt(wl, plate.getX(), plate.getY());
    g.drawImageAt(wl, plate.getRight() - 16, plate.getY());
    g.setColour(juce::Colours::black.withAlpha(0.6f));
    g.drawRect(plate, 1);
    g.setColour(juce::Colours::white.withAlpha(0.12f));
    g.drawHorizontalLine(plate.getY() + 1, static_cast<float>(plate.getX() + 16),
                         static_cast<float>(plate.getRight() - 16));
    // Section wells behind the control groups.
    g.setColour(juce::Colours::black.withAlpha(0.25f));
    g.fillRoundedRectangle(24.0f, 24.0f, static_cast<float>(w - 60), 150.0f, 6.0f);
    g.fillRoundedRectangle(24.0f, 190.0f, static_cast<float>(w - 60), static_cast<float>(h - 230), 6.0f);
    // The channel panel stretches rows 142 to 166 of the first columns
    // across its width as the shadow under the front: they hold a shadow
    // alone, no wood and no metal.
    const Rectangle<int> shadow(0, 142, w, 24);
    // This has to follow all the other painting, because the rows run across the plate, the cheeks
    // and the upper well. Clearing makes them transparent first; filling the shadow over the metal
    // would just darken it.
    img.clear(shadow);
    g.setGradientFill(juce::ColourGradient(juce::Colours::black.withAlpha(0.6f), 0.0f, 142.0f,
                                           juce::Colours::transparentBlack, 0.0f, 166.0f, false));
    g.fillRect(shadow);
}

// A small dark face for a mixer or list label, with a top highlight.
void labelFace(Image& img, Colour top, Colour bottom)
{
    Graphics g(img);
    auto r = img.getBounds().toFloat();
    fillGradient(g, r, top, bottom, 2.0f);
    g.setColour(juce::Colours::black);
    g.drawRoundedRectangle(r.reduced(0.5f), 2.0f, 1.0f);
    g.setColour(juce::Colours::white.withAlpha(0.12f));
    g.drawHorizontalLine(1, 2.0f, r.getWidth() - 2.0f);
}

// A small pill switch, as on the mixer's mode buttons.
void pill(Image& img, bool down)
{
    Graphics g(img);
    auto r = img.getBounds().toFloat().reduced(0.5f);
    g.setColour(juce::Colours::black);
    g.fillRoundedRectangle(r, 4.0f);
    // Pressed, the shading runs from dark to lighter instead of from light to dark, which makes
    // the pill look pushed in.
    fillGradient(g, r.reduced(1.0f), down ? Colour(0xff1c1d20) : Colour(0xff54595f),
                 down ? Colour(0xff2c2f33) : Colour(0xff2a2d31), 3.5f);
    if (down)
    {
        g.setColour(amber.withAlpha(0.5f));
        g.drawRoundedRectangle(r.reduced(1.0f), 3.5f, 1.0f);
    }
}

// The two window-button sets of the top bar: three round buttons at x 0, 18, 34.
void windowButtons(Image& img, bool lit)
{
    Graphics g(img);
    const Colour colours[3] = {Colour(0xffe0443e), Colour(0xffe9b12b), Colour(0xff3fbf4a)};
    // The spacing is uneven, 18 and then 16 pixels, so the positions stand in a table and are not
    // worked out from i. The last button ends at 50, inside a picture 53 wide.
    const float xs[3] = {1.0f, 19.0f, 35.0f};
    for (int i = 0; i < 3; ++i)
    {
        auto r = Rectangle<float>(xs[i], 1.0f, 15.0f, 15.0f);
        g.setColour(juce::Colours::black);
        g.fillEllipse(r);
        const Colour c = lit ? colours[i] : Colour(0xff4a4d52);
        g.setGradientFill(ColourGradient(c.brighter(0.4f), r.getCentreX(), r.getY(), c.darker(0.5f),
                                         r.getCentreX(), r.getBottom(), false));
        g.fillEllipse(r.reduced(1.5f));
        // The symbols belong to the lit set alone: a cross, a bar and a plus. The other set shows
        // three plain grey discs, and its colours are not looked up.
        if (lit)
        {
            g.setColour(juce::Colours::black.withAlpha(0.6f));
            const auto c0 = r.getCentre();
            if (i == 0)
            {
                g.drawLine(c0.x - 3, c0.y - 3, c0.x + 3, c0.y + 3, 1.5f);
                g.drawLine(c0.x - 3, c0.y + 3, c0.x + 3, c0.y - 3, 1.5f);
            }
            else if (i == 1)
                g.drawLine(c0.x - 3.5f, c0.y, c0.x + 3.5f, c0.y, 1.5f);
            else
            {
                g.drawLine(c0.x - 3.5f, c0.y, c0.x + 3.5f, c0.y, 1.5f);
                g.drawLine(c0.x, c0.y - 3.5f, c0.x, c0.y + 3.5f, 1.5f);
            }
        }
    }
}

// A word's position here is the index given to its picture in allPictures(), which counts from 0
// to 20. The order, the array's size and that loop have to change together, since categoryCell()
// reads the table without a check.
const char* const categories[21] = {"",         "PIANO",  "E. PIANO",  "CLAVIER", "ORGAN",      "LEADS",
                                    "PADS",     "SYNTH",  "SYN. BASS", "STRINGS", "BRASS",      "WINDS",
                                    "ENSEMBLE", "GUITAR", "BASS",      "DRUMS",   "PERCUSSION", "VOICES",
                                    "MALLETS",  "HYBRID", "MISC."};

// One cell of the category display picture: the display glass with the
// category's word large and dim behind the texts the display draws, and the
// variant marked by small lit squares.
void categoryCell(Graphics& g, Rectangle<int> cell, int category, int variant)
{
    lcdGlass(g, cell.toFloat(), 2.0f);
    g.setColour(juce::Colours::white.withAlpha(0.07f));
    g.setFont(font(34.0f, true));
    // In a cell 103 rows high this leaves the upper 53 rows for the word, set to the right, so the
    // lower half stays free of it.
    g.drawText(categories[category], cell.reduced(4, 0).withTrimmedBottom(50),
               juce::Justification::centredRight, false);
    for (int k = 0; k < 5; ++k)
    {
        g.setColour(k == variant ? amber : Colour(0x33ffffff));
        // The squares are counted from the right: the last one starts 12 pixels from the cell's
        // edge and the others 7 pixels apart before it. In a cell 212 wide they stand at 172, 179,
        // 186, 193 and 200.
        g.fillRect(cell.getRight() - 12 - 7 * (4 - k), cell.getBottom() - 10, 5, 5);
    }
}

// Fills in what every entry has. The index and the firstFrame mark are not set here; the entries
// that need them set them through p.back() directly after their push_back(), while they are still
// the last in the list.
Picture pic(const char* owner, const char* name, int w, int h, std::function<void(Image&)> paint)
{
    return Picture{owner, name, w, h, std::move(paint)};
}

std::function<void(Image&)> solidButton(bool down, bool leftEnd)
{
    // Captures by copy, because the callback runs after this function has returned and its
    // parameters are gone.
    return [=](Image& img) { buttonPiece(img, down, leftEnd); };
}
} // namespace

// Returns a new list on every call. The callbacks hold copies of what they need and no references
// to locals, so the list can be kept after this function ends. A name alone does not identify a
// picture: the same one occurs under several owners, with different content in the case of padImg,
// and the category pictures also share their owner and differ by index.
std::vector<Picture> allPictures()
{
    std::vector<Picture> p;

    // The main window's frame.
    p.push_back(pic("ZivResor", "TopEdge", 1024, 68,
                    [](Image& img)
                    {
                        // The metal covers 64 of the 68 rows, and the dark band fills the
                        // remaining four. It is written before the Graphics is opened, as the
                        // sheen and the lines are blended over it.
                        brushed(img, {0, 0, 1024, 64}, Colour(0xff2c2f33), 0.35f, 11);
                        Graphics g(img);
                        g.setGradientFill(ColourGradient(juce::Colours::white.withAlpha(0.10f), 0, 0,
                                                         juce::Colours::transparentWhite, 0, 30, false));
                        g.fillRect(0, 0, 1024, 30);
                        g.setColour(juce::Colours::white.withAlpha(0.18f));
                        g.drawHorizontalLine(0, 0.0f, 1024.0f);
                        fillGradient(g, {0.0f, 64.0f, 1024.0f, 4.0f}, Colour(0xff0a0a0b), Colour(0xff000000));
                    }));
    p.push_back(pic("ZivResor", "BottomEdge", 10, 68,
                    [](Image& img)
                    {
                        brushed(img, img.getBounds(), Colour(0xff2a2d31), 0.3f, 12);
                        Graphics g(img);
                        g.setColour(juce::Colours::white.withAlpha(0.15f));
                        g.drawHorizontalLine(48, 0.0f, 10.0f);
                        g.setColour(juce::Colours::black);
                        g.drawHorizontalLine(67, 0.0f, 10.0f);
                    }));
    p.push_back(pic("ZivResor", "RightEdge", 22, 768,
                    [](Image& img)
                    {
                        wood(img, img.getBounds(), 13);
                        Graphics g(img);
                        g.setGradientFill(ColourGradient(juce::Colours::white.withAlpha(0.12f), 0, 0,
                                                         juce::Colours::black.withAlpha(0.35f), 22, 0,
                                                         false));
                        g.fillRect(img.getBounds());
                        g.setColour(juce::Colours::black);
                        g.drawVerticalLine(0, 0.0f, 768.0f);
                        g.drawVerticalLine(21, 0.0f, 768.0f);
                    }));
    p.push_back(pic("ZivResor", "velmoran_logo", 564, 62, logo));

    // Label boxes, glass and the boxed theme.
    p.push_back(pic("ZivResor", "labelBoxL", 200, 22,
                    [](Image& img)
                    {
                        Graphics g(img);
                        // The well is 240 wide in a picture of 200, so its right end lies outside
                        // and the box looks open there. The matching right piece starts its well
                        // at -30 and ends at 13.5. Both have the same top, height and corner, so
                        // they join.
                        recess(g, {0.5f, 0.5f, 240.0f, 21.0f}, 4.0f);
                    }));
    p.push_back(pic("ZivResor", "labelBoxR", 14, 22,
                    [](Image& img)
                    {
                        Graphics g(img);
                        recess(g, {-30.0f, 0.5f, 43.5f, 21.0f}, 4.0f);
                    }));
    p.push_back(pic("ZivResor", "lableGlass", 113, 17,
                    [](Image& img)
                    {
                        Graphics g(img);
                        g.setGradientFill(ColourGradient(juce::Colours::white.withAlpha(0.20f), 0, 0,
                                                         juce::Colours::white.withAlpha(0.02f), 0, 9, false));
                        g.fillRoundedRectangle(1.0f, 1.0f, 111.0f, 8.0f, 3.0f);
                    }));
    p.push_back(pic("ZivResor", "boxBlue_obj_180", 181, 22,
                    [](Image& img)
                    {
                        Graphics g(img);
                        lcdGlass(g, img.getBounds().toFloat().reduced(0.5f), 3.0f);
                    }));

    // Knobs and sliders.
    p.push_back(
        pic("ZivResor", "knob_50px_orange_filmstrip", 3314, 50, [](Image& img) { knobStrip(img, false); }));
    p.push_back(pic("ZivResor", "knob_pan_50px_orange_filmstrip", 3314, 50,
                    [](Image& img) { knobStrip(img, true); }));
    p.push_back(pic("ZivResor", "knob_x4shadow", 48, 48,
                    [](Image& img)
                    {
                        Graphics g(img);
                        g.setGradientFill(ColourGradient(juce::Colours::black.withAlpha(0.7f), 20.0f, 26.0f,
                                                         juce::Colours::transparentBlack, 42.0f, 26.0f,
                                                         true));
                        g.fillEllipse(0.0f, 4.0f, 44.0f, 44.0f);
                    }));
    p.push_back(pic("ZivResor", "suv_thumb", 19, 41, [](Image& img) { faderCap(img, false); }));
    p.push_back(pic("ZivResor", "suv_thumb_h", 41, 19, [](Image& img) { faderCap(img, true); }));

    // Displays and strips the editors draw.
    p.push_back(pic("ZivResor", "lcd_pic", 216, 48,
                    [](Image& img)
                    {
                        Graphics g(img);
                        g.fillAll(Colour(0xff050607));
                        lcdGlass(g, {1.0f, 1.0f, 214.0f, 46.0f}, 3.0f);
                    }));
    p.push_back(pic("ZivResor", "ZoneOct127", 301, 17,
                    [](Image& img) {
                        // White keys 4 pixels wide put the black ones over the boundaries at 4, 8,
                        // 16, 20 and 24 of a 28-pixel octave. The gaps at 12 and 28 are E to F and
                        // B to C, so the octave starts at C. 75 white keys, as many as the 128
                        // MIDI notes have, take 300 of the 301 columns.
                        keyStrip(img, 4.0f, 7, {3.0f, 7.0f, 15.0f, 19.0f, 23.0f}, 2.0f, 10.0f, 0.0f);
                    }));
    p.push_back(pic("ZivResor", "drawbar_white", 32, 151,
                    [](Image& img) { drawbar(img, Colour(0xffe8e4da), juce::Colours::black); }));
    p.push_back(pic("ZivResor", "drawbar_black", 32, 151,
                    [](Image& img) { drawbar(img, Colour(0xff232323), juce::Colours::white); }));
    p.push_back(pic("ZivResor", "drawbar_brown", 32, 151,
                    [](Image& img) { drawbar(img, Colour(0xff6b3a1c), juce::Colours::white); }));

    // Panel painter.
    p.push_back(pic("BrushedAl", "topPortion_noGloss", 1009, 114,
                    [](Image& img) { brushed(img, img.getBounds(), metalMid.darker(0.55f), 0.45f, 1); }));
    p.push_back(pic("FeelAndLook", "mvpanel_gloss", 953, 253, gloss));
    p.push_back(pic("FeelAndLook", "mvpanel_t", 50, 7, [](Image& img) { rackEdge(img, 0); }));
    p.push_back(pic("FeelAndLook", "mvpanel_b", 50, 7, [](Image& img) { rackEdge(img, 1); }));
    p.push_back(pic("FeelAndLook", "mvpanel_l", 7, 50, [](Image& img) { rackEdge(img, 2); }));
    p.push_back(pic("FeelAndLook", "mvpanel_r", 7, 50, [](Image& img) { rackEdge(img, 3); }));
    // Corners have to keep to 7 x 7, the size rackCorner() works in, and the straight pieces are 7
    // deep to match.
    p.push_back(pic("FeelAndLook", "mvpanel_tl", 7, 7, [](Image& img) { rackCorner(img, false, false); }));
    p.push_back(pic("FeelAndLook", "mvpanel_tr_", 7, 7, [](Image& img) { rackCorner(img, true, false); }));
    p.push_back(pic("FeelAndLook", "mvpanel_bl", 7, 7, [](Image& img) { rackCorner(img, false, true); }));
    p.push_back(pic("FeelAndLook", "mvpanel_br", 7, 7, [](Image& img) { rackCorner(img, true, true); }));
    p.push_back(pic("FeelAndLook", "gridFrame_t", 267, 4, [](Image& img) { gridFrameImage(img, 0); }));
    p.push_back(pic("FeelAndLook", "gridFrame_b", 267, 4, [](Image& img) { gridFrameImage(img, 1); }));
    p.push_back(pic("FeelAndLook", "gridFrame_l", 4, 425, [](Image& img) { gridFrameImage(img, 2); }));
    p.push_back(pic("FeelAndLook", "gridFrame_r", 4, 425, [](Image& img) { gridFrameImage(img, 3); }));
    p.push_back(pic("FeelAndLook", "gridFrame_tl", 10, 10, [](Image& img) { gridFrameImage(img, 4); }));
    p.push_back(pic("FeelAndLook", "gridFrame_tr", 10, 10, [](Image& img) { gridFrameImage(img, 5); }));
    p.push_back(pic("FeelAndLook", "gridFrame_bl", 10, 10, [](Image& img) { gridFrameImage(img, 6); }));
    p.push_back(pic("FeelAndLook", "gridFrame_br", 10, 10, [](Image& img) { gridFrameImage(img, 7); }));
    p.push_back(pic("FeelAndLook", "recessedPad", 898, 46,
                    [](Image& img)
                    {
                        Graphics g(img);
                        recess(g, img.getBounds().toFloat().reduced(1.0f), 6.0f);
                        g.setColour(juce::Colours::white.withAlpha(0.05f));
                        g.drawHorizontalLine(3, 8.0f, 890.0f);
                    }));

    // Image buttons.
    p.push_back(pic("ZivBut", "button_up_l", 200, 40, solidButton(false, true)));
    p.push_back(pic("ZivBut", "button_up_r", 10, 40, solidButton(false, false)));
    p.push_back(pic("ZivBut", "button_dn_l", 200, 40, solidButton(true, true)));
    p.push_back(pic("ZivBut", "button_dn_r", 10, 40, solidButton(true, false)));
    p.push_back(pic("ZivBut", "cadra_button_up_l_noShadow_i", 200, 48, solidButton(false, true)));
    p.push_back(pic("ZivBut", "cadra_button_up_r_noShadow_i", 10, 48, solidButton(false, false)));
    p.push_back(pic("ZivBut", "cadra_button_down_l_noShadow_i", 200, 48, solidButton(true, true)));
    p.push_back(pic("ZivBut", "cadra_button_down_r_noShadow_i", 10, 48, solidButton(true, false)));
    p.push_back(pic("ZivBut", "iLed_round_off", 19, 12,
                    [](Image& img)
                    {
                        Graphics g(img);
                        // The box of the dark lamp is narrower than the lit one, since it has no
                        // glow, but has the same centre: 3.5 + 6 = 9.5, half of 19. The core
                        // therefore stays in place when the lamp is switched. The red pair below
                        // does the same round 7.5.
                        lamp(g, {3.5f, 0.0f, 12.0f, 12.0f}, lampWhite, false);
                    }));
    p.push_back(pic("ZivBut", "iLed_round_white", 19, 12,
                    [](Image& img)
                    {
                        Graphics g(img);
                        lamp(g, {0.0f, 0.0f, 19.0f, 12.0f}, Colour(0xffbfe2ff), true);
                    }));
    p.push_back(pic("ZivBut", "iledR0", 15, 11,
                    [](Image& img)
                    {
                        Graphics g(img);
                        lamp(g, {2.0f, 0.0f, 11.0f, 11.0f}, Colour(0xffff2a1a), false);
                    }));
    p.push_back(pic("ZivBut", "iledR1", 15, 11,
                    [](Image& img)
                    {
                        Graphics g(img);
                        lamp(g, {0.0f, 0.0f, 15.0f, 11.0f}, Colour(0xffff2a1a), true);
                    }));
    p.push_back(pic("LibBut", "cadra_button_up_l_noShadow_i", 200, 48, solidButton(false, true)));
    p.push_back(pic("LibBut", "cadra_button_up_r_noShadow_i", 10, 48, solidButton(false, false)));

    p.push_back(pic("VelmRes", "button_up_l", 200, 40, solidButton(false, true)));
    p.push_back(pic("VelmRes", "button_down_l", 200, 40, solidButton(true, true)));
    struct CapLamp
    {
        // Describes one end cap, so that the eight combinations of position and lamp can go
        // through one loop. The colour has no effect where the lamp is off, because lamp() uses
        // fixed greys then.
        const char* name;
        bool down;
        juce::uint32 colour;
        bool on;
    };
    for (const auto& c : {CapLamp{"button_up_off_r", false, 0xffbfe2ff, false},
                          CapLamp{"button_up_on_r", false, 0xffbfe2ff, true},
                          CapLamp{"button_up_on_red_r", false, 0xffff2a1a, true},
                          CapLamp{"button_up_on_orange_r", false, 0xffff9a1a, true},
                          CapLamp{"button_down_off_r", true, 0xffbfe2ff, false},
                          CapLamp{"button_down_on_r", true, 0xffbfe2ff, true},
                          CapLamp{"button_down_on_red_r", true, 0xffff2a1a, true},
                          CapLamp{"button_down_on_orange_r", true, 0xffff9a1a, true}})
        p.push_back(pic("VelmRes", c.name, 50, 40,
                        [c](Image& img) { buttonCapWithLamp(img, c.down, Colour(c.colour), c.on); }));

    // Small switches.
    p.push_back(pic("ChBut", "mixLab", 199, 16,
                    [](Image& img) { labelFace(img, Colour(0xff3a3e44), Colour(0xff1e2124)); }));
    for (const auto& [name, state] : {std::pair{"ch_off", 0}, std::pair{"ch_on", 1}, std::pair{"ch_dn", 2}})
        p.push_back(pic("Check_But", name, 20, 11,
                        [state = state](Image& img)
                        {
                            Graphics g(img);
                            recess(g, {0.5f, 0.5f, 19.0f, 10.0f}, 3.0f);
                            // The slider sits on the right when on and on the left otherwise;
                            // state 2 keeps the left position and darkens it. When on, it uncovers
                            // the left end of the slot, where the amber mark is then drawn.
                            const float x = state == 1 ? 10.0f : 2.0f;
                            fillGradient(g, {x, 2.0f, 8.0f, 7.0f},
                                         state == 2 ? Colour(0xff50545a) : Colour(0xff8d939a),
                                         Colour(0xff2b2e32), 2.0f);
                            if (state == 1)
                            {
                                g.setColour(amber);
                                g.fillRect(3.0f, 4.0f, 5.0f, 3.0f);
                            }
                        }));
    p.push_back(pic("SwitchLED", "ledXx", 28, 9,
                    [](Image& img)
                    {
                        Graphics g(img);
                        // One picture holds both states side by side, the dark lamp in its left
                        // half and the lit one in its right half.
                        lamp(g, {2.5f, 0.0f, 9.0f, 9.0f}, Colour(0xffff2a1a), false);
                        lamp(g, {15.0f, 0.0f, 13.0f, 9.0f}, Colour(0xffff2a1a), true);
                    }));

    // Host-parameter controls.
    p.push_back(pic("ZivCont", "comButUp", 34, 11, [](Image& img) { pill(img, false); }));
    p.push_back(pic("ZivCont", "comButDn", 34, 11, [](Image& img) { pill(img, true); }));
    p.push_back(pic("ZivCont", "fxslotSm", 54, 13,
                    [](Image& img)
                    {
                        Graphics g(img);
                        lcdGlass(g, img.getBounds().toFloat().reduced(0.5f), 2.0f);
                    }));
    for (const auto& [name, lit] : {std::pair{"mixerOutmup", false}, std::pair{"mixerOutsup", true},
                                    std::pair{"mixerOutp0", false}, std::pair{"mixerOutp1", true}})
        p.push_back(pic("ZivCont", name, 17, 11,
                        [lit = lit](Image& img)
                        {
                            pill(img, lit);
                            Graphics g(img);
                            lamp(g, {5.0f, 2.5f, 7.0f, 6.0f}, amber, lit);
                        }));
    p.push_back(pic("ZivCont", "slider_led_off", 29, 130,
                    [](Image& img)
                    {
                        Graphics g(img);
                        g.setColour(Colour(0xff0a0a0b));
                        g.fillRoundedRectangle(17.0f, 0.0f, 10.0f, 130.0f, 2.0f);
                        for (int k = 0; k <= 10; ++k)
                        {
                            g.setColour(Colour(0xff3a2a18));
                            // Eleven dark cells, 9 high and 11 apart, counted from the bottom:
                            // cell 0 starts at row 115 and cell 10 at row 5. The lit indicator in
                            // the next entry has a bar of the same 6 x 9 size.
                            g.fillRect(19.0f, 115.0f - 11.0f * static_cast<float>(k), 6.0f, 9.0f);
                        }
                    }));
    p.push_back(pic("ZivCont", "slider_ind_on", 6, 12,
                    [](Image& img)
                    {
                        Graphics g(img);
                        fillGradient(g, {0.0f, 1.0f, 6.0f, 9.0f}, Colour(0xffffd080), amber);
                        g.setColour(amber.withAlpha(0.35f));
                        g.fillRect(0.0f, 10.0f, 6.0f, 2.0f);
                    }));

    // Instrument-parameter control.
    p.push_back(pic("VlmCont", "comButUp", 34, 11, [](Image& img) { pill(img, false); }));
    p.push_back(pic("VlmCont", "comButDn", 34, 11, [](Image& img) { pill(img, true); }));
    p.push_back(pic("VlmCont", "com_butUp", 34, 11, [](Image& img) { pill(img, false); }));
    p.push_back(pic("VlmCont", "newFace_l", 10, 24,
                    [](Image& img)
                    {
                        Graphics g(img);
                        // The three face pieces draw shapes larger than themselves, so that just
                        // the wanted edges show. This one runs on to 20.5 and the right one starts
                        // at -10.5; the middle one crosses from -6 to 16 without corners and shows
                        // no side edges. They share top and height, so the joints line up.
                        lcdGlass(g, {0.5f, 0.5f, 20.0f, 23.0f}, 4.0f);
                    }));
    p.push_back(pic("VlmCont", "newFace_m", 10, 24,
                    [](Image& img)
                    {
                        Graphics g(img);
                        lcdGlass(g, {-6.0f, 0.5f, 22.0f, 23.0f}, 0.0f);
                    }));
    p.push_back(pic("VlmCont", "newFace_r", 10, 24,
                    [](Image& img)
                    {
                        Graphics g(img);
                        lcdGlass(g, {-10.5f, 0.5f, 20.0f, 23.0f}, 4.0f);
                    }));

    // List grids.
    for (const char* owner : {"ZivGrid", "ArpPGrid", "i_Grid"})
    {
        p.push_back(pic(owner, "bankBkgrnd", 246, 360, [](Image& img) { gridField(img, 31, false); }));
        // The height of 43 enters the scrolling arithmetic: the i_Grid tests expect 480 - 43 = 437
        // pixels of thumb travel.
        p.push_back(pic(owner, "suvGridTmb", 25, 43, scrollThumb));
    }
    p.push_back(pic("ZivFile", "suvGridTmb", 25, 43, scrollThumb));
    p.push_back(pic("ZivGrid", "liveGrd", 246, 360, [](Image& img) { gridField(img, 32, true); }));
    for (const char* owner : {"ZivGrid", "i_Grid"})
        p.push_back(pic(owner, "suv_bkgrnd", 29, 360,
                        [](Image& img)
                        {
                            Graphics g(img);
                            recess(g, img.getBounds().toFloat().reduced(2.0f, 0.5f), 4.0f);
                        }));

    // Scroll bars.
    for (const char* owner : {"LscrollClass", "iScrollClass"})
    {
        p.push_back(pic(owner, "top_ver", 16, 16, [](Image& img) { scrollCap(img, 0.0f); }));
        p.push_back(pic(owner, "bottom_ver", 16, 16, [](Image& img) { scrollCap(img, pi); }));
        // Caps of 16 and a thumb of 42 are the sizes the iScrollClass tests count with: 480 - 32 -
        // 42 leaves 406 pixels of travel. Changing a picture here would shift what a drag means
        // there.
        p.push_back(pic(owner, "thumb_ver", 16, 42, scrollThumb));
    }
    p.push_back(pic("LscrollClass", "left_hor", 16, 16, [](Image& img) { scrollCap(img, -0.5f * pi); }));
    p.push_back(pic("LscrollClass", "right_hor", 16, 16, [](Image& img) { scrollCap(img, 0.5f * pi); }));
    p.push_back(pic("LscrollClass", "thumb_hor", 42, 16, scrollThumb));

    // The selector's big data-entry knob: 36 frames, a turn of ten degrees each.
    p.push_back(pic(
        "BigKnob", "knob_large_filmstrip", 7235, 200,
        [](Image& img)
        {
            Graphics g(img);
            // Frames are 200 wide with an empty column between them, 36 * 201 - 1 = 7235. The
            // wheel has no end stops, so the turn is divided by 36 and not by 35: one step after
            // frame 35 comes frame 0 again.
            for (int k = 0; k < 36; ++k)
            {
                Graphics::ScopedSaveState s(g);
                // The shadow is set low and reaches row 203, so the clip cuts it at the bottom of
                // the frame. Sideways it ends at 199 and stays within its own 200 columns.
                g.reduceClipRegion(201 * k, 0, 200, 200);
                const float cx = 201.0f * static_cast<float>(k) + 100.0f, cy = 100.0f;
                const float a = static_cast<float>(k) * 2.0f * pi / 36.0f;
                g.setGradientFill(ColourGradient(juce::Colours::black.withAlpha(0.7f), cx + 4.0f, cy + 6.0f,
                                                 juce::Colours::transparentBlack, cx + 100.0f, cy, true));
                g.fillEllipse(cx - 97.0f, cy - 93.0f, 196.0f, 196.0f);
                g.setColour(Colour(0xff060606));
                g.fillEllipse(cx - 86.0f, cy - 86.0f, 172.0f, 172.0f);
                g.setGradientFill(ColourGradient(Colour(0xff4c5056), cx, cy - 84.0f, Colour(0xff15161a), cx,
                                                 cy + 84.0f, false));
                g.fillEllipse(cx - 84.0f, cy - 84.0f, 168.0f, 168.0f);
                g.setColour(juce::Colours::black.withAlpha(0.5f));
                for (int i = 0; i < 72; ++i)
                {
                    // 72 ribs stand 5 degrees apart and a frame turns by 10, so the ribs fall on
                    // each other's places and look alike in every frame. The dimple and the amber
                    // mark are what shows the turn.
                    const float b = a + static_cast<float>(i) * 2.0f * pi / 72.0f;
                    g.drawLine(cx + std::sin(b) * 74.0f, cy - std::cos(b) * 74.0f, cx + std::sin(b) * 83.0f,
                               cy - std::cos(b) * 83.0f, 1.6f);
                }
                g.setGradientFill(ColourGradient(Colour(0xffa5abb2), cx - 30.0f, cy - 60.0f,
                                                 Colour(0xff2e3135), cx + 30.0f, cy + 70.0f, true));
                g.fillEllipse(cx - 70.0f, cy - 70.0f, 140.0f, 140.0f);
                g.setColour(juce::Colours::white.withAlpha(0.08f));
                for (int r = 10; r < 70; r += 6)
                    g.drawEllipse(cx - static_cast<float>(r), cy - static_cast<float>(r),
                                  2.0f * static_cast<float>(r), 2.0f * static_cast<float>(r), 1.0f);
                // The finger dimple turns with the wheel.
                const float dx = cx + std::sin(a) * 46.0f, dy = cy - std::cos(a) * 46.0f;
                // The dimple moves with the wheel, but its shading keeps the dark side up,
                // opposite to the lit cap, which makes it look hollow from any angle.
                g.setGradientFill(ColourGradient(Colour(0xff15161a), dx, dy - 12.0f, Colour(0xff6a7078), dx,
                                                 dy + 12.0f, false));
                g.fillEllipse(dx - 13.0f, dy - 13.0f, 26.0f, 26.0f);
                g.setColour(amber);
                g.drawLine(cx + std::sin(a) * 62.0f, cy - std::cos(a) * 62.0f, cx + std::sin(a) * 68.0f,
                           cy - std::cos(a) * 68.0f, 3.0f);
            }
        }));

    // Rate slider of the latency settings.
    for (const auto& [name, down] : {std::pair{"rateSlider_up", false}, std::pair{"rateSlider_dn", true}})
        p.push_back(pic(
            "RateSlider", name, 200, 18,
            [down = down](Image& img)
            {
                Graphics g(img);
                g.fillAll(rackBlack);
                recess(g, {18.0f, 1.0f, 164.0f, 16.0f}, 2.0f);
                fillGradient(g, {19.0f, 2.0f, 162.0f, 14.0f}, Colour(0xffd07a10), Colour(0xff8a4a06), 1.0f);
                for (int side = 0; side < 2; ++side)
                {
                    // The end buttons are 17 pixels wide and mirror each other, from 0.5 to 17.5
                    // and from 182.5 to 199.5. Both change with the one flag, so there is no
                    // picture with a single side pressed.
                    const float x = side == 0 ? 0.5f : 182.5f;
                    fillGradient(g, {x, 0.5f, 17.0f, 17.0f}, down ? Colour(0xff1c1d20) : Colour(0xff5b6067),
                                 down ? Colour(0xff2c2f33) : Colour(0xff2a2d31), 3.0f);
                    arrow(g, {x + 5.0f, 5.0f, 7.0f, 8.0f}, side == 0 ? -0.5f * pi : 0.5f * pi,
                          down ? amber : Colour(0xffd9dde2));
                }
            }));

    // The emulated display's category pictures: one per category, its five
    // variants one over the other, so that a display loads only its own.
    for (int c = 0; c < 21; ++c)
    {
        p.push_back(pic("LCD_Comp", "lcd_cat", 212, 515,
                        [c](Image& img)
                        {
                            Graphics g(img);
                            // Five cells of 103 rows fill the height of 515. Variant r starts at
                            // row r * 103, so the third, r = 2, begins at row 206.
                            for (int r = 0; r < 5; ++r) categoryCell(g, {0, r * 103, 212, 103}, c, r);
                        }));
        // The 21 entries share owner and name, so this number is what tells them apart. It has to
        // be set before another entry is added, as back() would then mean that one.
        p.back().index = c;
    }

    // Mixer.
    p.push_back(pic("Vu_Meter", "vuind", 3, 107,
                    [](Image& img)
                    {
                        Graphics g(img);
                        ColourGradient cg(Colour(0xffff3020), 0.0f, 0.0f, Colour(0xff30d050), 0.0f, 107.0f,
                                          false);
                        // Positions count from the top, so yellow lies about 27 rows down: red
                        // above it, and the long stretch to green below.
                        cg.addColour(0.25, Colour(0xffffc020));
                        g.setGradientFill(cg);
                        g.fillRect(0, 0, 3, 107);
                        g.setColour(juce::Colours::black.withAlpha(0.5f));
                        // A dark row after every three leaves segments three rows high, 27 of them
                        // in 107 rows.
                        for (int y = 3; y < 107; y += 4) g.fillRect(0, y, 3, 1);
                    }));
    p.push_back(pic("NameSlot", "mixLab", 58, 44,
                    [](Image& img)
                    {
                        Graphics g(img);
                        lcdGlass(g, img.getBounds().toFloat().reduced(0.5f), 3.0f);
                    }));
    p.push_back(pic("NameSlot", "mixCat", 58, 18,
                    [](Image& img) { labelFace(img, Colour(0xff3a3e44), Colour(0xff1e2124)); }));

    // Keyboard, wheels and controllers panel.
    p.push_back(pic("PianoKey", "keyWhiteUp", 60, 390, [](Image& img) { pianoKey(img, false, false); }));
    p.push_back(pic("PianoKey", "keyWhiteDn", 60, 390, [](Image& img) { pianoKey(img, false, true); }));
    p.push_back(pic("PianoKey", "keyBlackUp", 39, 237, [](Image& img) { pianoKey(img, true, false); }));
    p.push_back(pic("PianoKey", "keyBlackDn", 39, 237, [](Image& img) { pianoKey(img, true, true); }));
    p.push_back(pic("PianoKey", "padImg", 100, 100, [](Image& img) { rubberPad(img, false); }));
    // Shares its name with the pad above but has a lighter top; the owner is what separates the
    // two.
    p.push_back(pic("i_DmPad", "padImg", 100, 100, [](Image& img) { rubberPad(img, true); }));
    p.push_back(
        pic("OctaveKeyClass", "uOct127", 269, 18,
            [](Image& img) {
                keyStrip(img, 269.0f / 75.3f, 7, {2.3f, 5.9f, 13.1f, 16.6f, 20.2f}, 2.2f, 11.0f, 0.0f);
            }));
    p.push_back(pic("ZoneKeyClass", "uOct127_505x34", 505, 34,
                    [](Image& img) {
                        // This strip starts its period at another note than the others: with keys
                        // 7 wide the black ones come as three and then two, leaving out the
                        // boundary at 28. That pattern begins at F, where the other strips begin
                        // at C.
                        keyStrip(img, 7.0f, 7, {5.0f, 12.0f, 19.0f, 33.0f, 40.0f}, 5.0f, 21.0f, 0.0f);
                    }));
    p.push_back(pic("ZoneKeyClass", "uOct127_341x14", 341, 14,
                    [](Image& img) {
                        keyStrip(img, 5.0f, 7, {4.0f, 9.0f, 19.0f, 24.0f, 29.0f}, 3.0f, 8.0f, 0.0f);
                    }));
    p.push_back(pic("i_Image", "topSide", 400, 30,
                    [](Image& img)
                    {
                        brushed(img, img.getBounds(), Colour(0xff2c2f33), 0.35f, 41);
                        Graphics g(img);
                        g.setColour(juce::Colours::white.withAlpha(0.15f));
                        g.drawHorizontalLine(0, 0.0f, 400.0f);
                        g.setColour(juce::Colours::black.withAlpha(0.6f));
                        g.drawHorizontalLine(29, 0.0f, 400.0f);
                    }));
    p.push_back(pic("i_Image", "pianoCompbevDown", 325, 24,
                    [](Image& img)
                    {
                        Graphics g(img);
                        auto r = img.getBounds().toFloat();
                        Path frame;
                        frame.addRoundedRectangle(r, 4.0f);
                        frame.addRectangle(r.reduced(3.0f));
                        // With even-odd filling the area covered by both shapes is left out, so a
                        // rim three pixels wide is painted and the middle stays transparent.
                        frame.setUsingNonZeroWinding(false);
                        g.setGradientFill(
                            ColourGradient(Colour(0xff050505), 0, 0, Colour(0xff5b6067), 0, 24, false));
                        g.fillPath(frame);
                    }));
    p.push_back(pic("i_Image", "Screenshadow", 1440, 78,
                    [](Image& img)
                    {
                        Graphics g(img);
                        g.setGradientFill(ColourGradient(juce::Colours::black, 0, 0,
                                                         juce::Colours::transparentBlack, 0, 78, false));
                        g.fillRect(img.getBounds());
                    }));
    p.push_back(pic("WheelCnt", "modWheelfilmstrip", 2378, 260,
                    [](Image& img)
                    {
                        Graphics g(img);
                        for (int k = 0; k < 35; ++k)
                        {
                            // Frames start at column 1 and are 68 apart and 65 wide, which leaves
                            // three empty columns between them. The last one ends at 1 + 34 * 68 +
                            // 65 = 2378, the listed width.
                            const float x = 1.0f + 68.0f * static_cast<float>(k);
                            Graphics::ScopedSaveState s(g);
                            g.reduceClipRegion(static_cast<int>(x), 0, 65, 260);
                            g.setColour(Colour(0xff0a0a0b));
                            g.fillRect(x, 0.0f, 65.0f, 260.0f);
                            // The wheel's face: shaded like a cylinder, ridges moving with the position.
                            ColourGradient cyl(Colour(0xff0d0e10), 0.0f, 0.0f, Colour(0xff0d0e10), 0.0f,
                                               260.0f, false);
                            cyl.addColour(0.5, Colour(0xff4a4e54));
                            g.setGradientFill(cyl);
                            g.fillRoundedRectangle(x + 6.0f, 2.0f, 53.0f, 256.0f, 6.0f);
                            // Frame 17 is the middle position. The ridges move 3 pixels per frame,
                            // from 51 below it in frame 0 to 51 above it in frame 34. The range of
                            // i is wide enough to fill the wheel at both extremes.
                            const float shift = static_cast<float>(17 - k) * 3.0f;
                            for (int i = -20; i < 40; ++i)
                            {
                                const float t = static_cast<float>(i) * 9.0f + shift;
                                if (t < 6.0f || t > 254.0f) continue;
                                // Distance from the middle of the wheel, 0 at its centre and near
                                // 1 at the ends. Ridges grow thinner and fainter with it, as on a
                                // curved surface: at t 65 it is 0.5, which gives an opacity of 0.4
                                // and a height of 1.3.
                                const float d = std::abs(t - 130.0f) / 130.0f;
                                g.setColour(juce::Colours::black.withAlpha(0.55f - 0.3f * d));
                                g.fillRect(x + 8.0f, t, 49.0f, 2.0f * (1.0f - d * 0.7f));
                            }
                            // Centre mark, lit, on the wheel's top.
                            const float mark = 130.0f + static_cast<float>(17 - k) * 4.0f;
                            // The mark moves 4 pixels per frame, from 198 in frame 0 through 130
                            // in the middle one to 62 in frame 34, and so passes this test in all
                            // 35.
                            if (mark > 10.0f && mark < 250.0f)
                            {
                                g.setColour(amber);
                                g.fillRect(x + 8.0f, mark - 2.0f, 49.0f, 4.0f);
                            }
                        }
                    }));
    p.push_back(pic("WheelCnt", "wheelShadow_bevel", 81, 206,
                    [](Image& img)
                    {
                        Graphics g(img);
                        auto r = img.getBounds().toFloat();
                        g.setColour(juce::Colours::black.withAlpha(0.6f));
                        g.fillRoundedRectangle(r, 8.0f);
                        recess(g, r.reduced(4.0f), 6.0f);
                    }));
    p.push_back(pic("KontrolClass", "controlsPanelsmall", 230, 80,
                    [](Image& img)
                    {
                        // Slots where the miniature draws its thumbs: the pitch and the
                        // modulation wheel at x 15 and 30 (thumbs 6 x 8 from y 30 to 68),
                        // nine faders from x 47, 14 apart (thumbs 6 x 15 from y 17 to
                        // 66), each with its lamp column 7 pixels to the right.
                        brushed(img, img.getBounds(), Colour(0xff2c2f33), 0.3f, 51);
                        Graphics g(img);
                        // A slot is 10 wide against a thumb of 6 and starts two pixels before it,
                        // so the thumb runs centred with a margin of two on every side.
                        for (float x : {13.0f, 28.0f}) recess(g, {x, 28.0f, 10.0f, 42.0f}, 3.0f);
                        for (int k = 0; k < 9; ++k)
                        {
                            const float x = 47.0f + 14.0f * static_cast<float>(k);
                            recess(g, {x + 1.5f, 19.0f, 3.0f, 46.0f}, 1.5f);
                            g.setColour(juce::Colours::black.withAlpha(0.5f));
                            g.fillRect(x + 6.0f, 17.0f, 5.0f, 44.0f);
                        }
                        g.setColour(Colour(0xffbbbbbb));
                        g.setFont(font(9.0f, true));
                        g.drawText("CONTROLLERS", 47, 3, 126, 12, juce::Justification::left, false);
                        g.setColour(juce::Colours::black);
                        g.drawRect(img.getBounds());
                    }));
    p.push_back(pic("KontrolClass", "suv_thumb_sm", 6, 15, [](Image& img) { faderCap(img, false); }));
    p.push_back(pic("KontrolClass", "led_ind_tiny", 33, 42,
                    [](Image& img)
                    {
                        Graphics g(img);
                        for (int f = 0; f < 11; ++f)
                            for (int s = 0; s < 10; ++s)
                            {
                                // Frame f shows f lamps lit, counted from the bottom, so the 11
                                // frames run from none to ten. Lamp 0 is at row 38 and lamp 9 at
                                // row 2; the top two light up red. The frames are 3 wide and
                                // touch, so column 3 * f is where frame f starts.
                                const float y = 38.0f - 4.0f * static_cast<float>(s);
                                g.setColour(s < f ? (s >= 8 ? Colour(0xffff3020) : amber)
                                                  : Colour(0xff2a2118));
                                g.fillRect(3.0f * static_cast<float>(f), y, 3.0f, 3.0f);
                            }
                    }));
    p.push_back(pic("KontrolClass", "wheel_thumb", 13, 17, [](Image& img) { faderCap(img, false); }));

    // Window buttons, about panel, channel panel pictures.
    p.push_back(pic("WinMovCan", "buttonsOff_mac", 53, 17, [](Image& img) { windowButtons(img, false); }));
    p.push_back(pic("WinMovCan", "buttonsOn_mac", 53, 17, [](Image& img) { windowButtons(img, true); }));
    p.push_back(pic("WinMovCan", "buttons_pc", 54, 30,
                    [](Image& img)
                    {
                        Graphics g(img);
                        for (int i = 0; i < 3; ++i)
                        {
                            auto r =
                                Rectangle<float>(1.0f + 18.0f * static_cast<float>(i), 7.0f, 16.0f, 16.0f);
                            fillGradient(g, r, Colour(0xff5b6067), Colour(0xff2a2d31), 2.0f);
                            g.setColour(Colour(0xffd9dde2));
                            const auto c = r.getCentre();
                            if (i == 0) g.drawLine(c.x - 4, c.y + 3, c.x + 4, c.y + 3, 1.5f);
                            if (i == 1) g.drawRect(c.x - 4, c.y - 4, 8.0f, 8.0f, 1.5f);
                            if (i == 2)
                            {
                                g.drawLine(c.x - 4, c.y - 4, c.x + 4, c.y + 4, 1.5f);
                                g.drawLine(c.x - 4, c.y + 4, c.x + 4, c.y - 4, 1.5f);
                            }
                        }
                    }));
    // The start splash is the program's first frame.
    p.push_back(
        pic("AboutPanel", "splash", 1024, 768,
            [](Image& img)
            {
                brushed(img, img.getBounds(), Colour(0xff26292d), 0.3f, 61);
                Graphics g(img);
                Image side(Image::ARGB, 22, 768, true);
                wood(side, side.getBounds(), 62);
                g.drawImageAt(side, 0, 0);
                g.drawImageAt(side, 1002, 0);
                Image mark(Image::ARGB, 564, 62, true);
                logo(mark);
                // 230 centres the mark, as (1024 - 564) / 2. It goes through its own transparent
                // image because logo() places its letters from that image's left edge and height.
                g.drawImageAt(mark, 230, 250);
                lcdGlass(g, {312.0f, 360.0f, 400.0f, 70.0f}, 4.0f);
                g.setColour(Colour(0xffe0e0e0));
                g.setFont(font(22.0f, true));
                // The version shows once, as the panel's own label.
                g.drawText("Editor and Librarian", 312, 380, 400, 30, juce::Justification::centred, false);
                // Lamps with an even number are lit, and every third one is amber. Of the eight,
                // numbers 0 and 6 come out lit amber and 2 and 4 lit white.
                for (int i = 0; i < 8; ++i)
                    lamp(g, {412.0f + 26.0f * static_cast<float>(i), 470.0f, 16.0f, 12.0f},
                         i % 3 == 0 ? amber : lampWhite, i % 2 == 0);
                // A row of knobs and the keyboard below them, as on the instrument.
                g.setColour(juce::Colours::black.withAlpha(0.35f));
                g.fillRoundedRectangle(150.0f, 520.0f, 724.0f, 80.0f, 6.0f);
                // Multiplying by 37 and taking the rest by 65 scatters the settings without a
                // random source: steps 0, 37, 9, 46, 18 and so on, with the eighth knob at its
                // maximum. The fifth is drawn as a pan knob.
                for (int i = 0; i < 10; ++i)
                    knob(g, {190.0f + 72.0f * static_cast<float>(i), 560.0f}, 24.0f,
                         static_cast<float>((i * 37) % 65) / 64.0f, i == 4);
                // The keys end above the credits, which the panel writes on
                // the dark metal at its foot.
                Image keys(Image::ARGB, 980, 80, true);
                // 42 white keys make six octaves of 163.3 pixels. The strip has its own image
                // because keyStrip() fills a whole picture, and it then goes between the wood
                // sides, which take 22 columns each.
                keyStrip(keys, 980.0f / 42.0f, 7, {15.0f, 39.0f, 85.0f, 109.0f, 132.0f}, 16.0f, 50.0f, 0.0f);
                g.setColour(juce::Colours::black);
                // A black bed reaches four rows above the keys and eight below them, and so frames
                // the strip. It has to be in place before the keys, and the shadow from above
                // comes after them.
                g.fillRect(22, 608, 980, 92);
                g.drawImageAt(keys, 22, 612);
                g.setGradientFill(ColourGradient(juce::Colours::black.withAlpha(0.6f), 0.0f, 612.0f,
                                                 juce::Colours::transparentBlack, 0.0f, 636.0f, false));
                g.fillRect(22, 612, 980, 24);
            }));
    // Marks the splash, which is the last entry at this point. An entry inserted between the two
    // statements would receive the mark in its place.
    p.back().firstFrame = true;
    p.push_back(pic("PrgSelClass", "piano_panel_w_shadow", 1006, 604, [](Image& img) { panelPicture(img); }));
    p.push_back(
        pic("PrgSelClass", "zb5_panel_w_shadow", 976, 221, [](Image& img) { organPanelPicture(img); }));

    return p;
}

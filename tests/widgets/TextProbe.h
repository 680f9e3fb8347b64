#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <optional>
#include <vector>

// Paints a component headless, as snapshot() does, and keeps every glyph
// drawn with the ink it covers and the clip it was drawn under, both in the
// component's coordinates. A text cut at its box's edge or shortened with an
// ellipsis shows here, where the pixels alone cannot tell it from a shorter
// text.
class TextProbe
{
public:
    struct Glyph
    {
        int number;
        juce::Font font;
        juce::Rectangle<float> ink;
        juce::Rectangle<int> clip;
    };

    explicit TextProbe(juce::Component& c) : image(juce::Image::ARGB, c.getWidth(), c.getHeight(), true)
    {
        Recorder recorder(image, glyphs);
        juce::Graphics g(recorder);
        c.paintEntireComponent(g, false);
    }

    // Where text was drawn with all its glyphs in a row (blanks aside): the
    // ink of the first such place, or of the first that reaches into the area
    // given; nothing when it was not drawn whole.
    std::optional<juce::Rectangle<float>> Find(const juce::String& text,
                                               std::optional<juce::Rectangle<float>> area = {}) const
    {
        const auto run = FindRun(text, area);
        if (run.empty()) return std::nullopt;
        return InkOf(run);
    }

    // Drawn whole, and no glyph of it reaching past the clip it was drawn in.
    bool ShowsWhole(const juce::String& text, std::optional<juce::Rectangle<float>> area = {}) const
    {
        const auto run = FindRun(text, area);
        return !run.empty() && std::all_of(run.begin(), run.end(),
                                           [](const Glyph& glyph) {
                                               return glyph.clip.toFloat().expanded(0.5f).contains(glyph.ink);
                                           });
    }

    // Glyphs cut by their clip: partly shown, partly not.
    std::vector<Glyph> Cut() const
    {
        std::vector<Glyph> cut;
        for (const auto& glyph : glyphs)
        {
            const auto clip = glyph.clip.toFloat().expanded(0.5f);
            if (clip.intersects(glyph.ink) && !clip.contains(glyph.ink)) cut.push_back(glyph);
        }
        return cut;
    }

    const std::vector<Glyph>& Glyphs() const { return glyphs; }

    juce::Image image;

private:
    static juce::Rectangle<float> InkOf(const std::vector<Glyph>& run)
    {
        auto ink = run.front().ink;
        for (const auto& glyph : run) ink = ink.getUnion(glyph.ink);
        return ink;
    }

    std::vector<Glyph> FindRun(const juce::String& text, std::optional<juce::Rectangle<float>> area) const
    {
        for (size_t start = 0; start < glyphs.size(); ++start)
        {
            const auto expected = GlyphsOf(text, glyphs[start].font);
            if (expected.empty() || start + expected.size() > glyphs.size()) continue;
            const auto first = glyphs.begin() + static_cast<std::ptrdiff_t>(start);
            if (!std::equal(expected.begin(), expected.end(), first,
                            [](int number, const Glyph& glyph) { return glyph.number == number; }))
                continue;
            std::vector<Glyph> run(first, first + static_cast<std::ptrdiff_t>(expected.size()));
            if (!area || area->intersects(InkOf(run))) return run;
        }
        return {};
    }

    static std::vector<int> GlyphsOf(const juce::String& text, const juce::Font& font)
    {
        std::vector<int> numbers;
        for (const auto c : text)
        {
            if (juce::CharacterFunctions::isWhitespace(c)) continue;
            juce::Array<int> found;
            juce::Array<float> offsets;
            font.getGlyphPositions(juce::String::charToString(c), found, offsets);
            if (found.isEmpty()) return {};
            numbers.push_back(found[0]);
        }
        return numbers;
    }

    // The software renderer, noting each glyph before it draws it.
    class Recorder : public juce::LowLevelGraphicsSoftwareRenderer
    {
    public:
        Recorder(const juce::Image& img, std::vector<Glyph>& out)
            : LowLevelGraphicsSoftwareRenderer(img), glyphs(out)
        {
        }

        void drawGlyph(int number, const juce::AffineTransform& t) override
        {
            const auto& font = getFont();
            juce::Path outline;
            const auto typeface = font.getTypefacePtr();
            typeface->getOutlineForGlyph(number, outline);
            const float h = font.getHeight();
            // As the renderer sets the glyph on the pixel grid.
            typeface->applyVerticalHintingTransform(h, outline);
            const auto toDevice = stack->transform.getTransform();
            const auto ink =
                outline.getBoundsTransformed(juce::AffineTransform::scale(h * font.getHorizontalScale(), h)
                                                 .followedBy(t)
                                                 .followedBy(toDevice));
            const auto clip = getClipBounds().toFloat().transformedBy(toDevice).getSmallestIntegerContainer();
            glyphs.push_back({number, font, ink, clip});
            LowLevelGraphicsSoftwareRenderer::drawGlyph(number, t);
        }

    private:
        std::vector<Glyph>& glyphs;
    };

    std::vector<Glyph> glyphs;
};

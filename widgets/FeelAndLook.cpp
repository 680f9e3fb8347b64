/*
 * Draws rack panels, grid frames and display boxes. Both rack panel methods load their pictures
 * once, then ask CachedPanel for an image of the wanted kind, size and colour; the painting they
 * pass in runs only when that image does not exist yet. The finished image is then copied to the
 * caller's graphics. The grid frame and the display box are drawn directly at each call.
 */
#include "widgets/FeelAndLook.h"

namespace
{
juce::Image load(const char* data, int size)
{
    return juce::ImageCache::getFromMemory(data, size);
}

constexpr int brushedWidth = 1009;
constexpr int brushedRowHeight = 114;
} // namespace

void FeelAndLook::LoadRack()
{
    if (rackLoaded) return;
    brushedRow = load(BrushedAlArt::topPortion_noGloss_png, BrushedAlArt::topPortion_noGloss_pngSize);
    edgeTop = load(mvpanel_t_png, mvpanel_t_pngSize);
    edgeBottom = load(mvpanel_b_png, mvpanel_b_pngSize);
    edgeLeft = load(mvpanel_l_png, mvpanel_l_pngSize);
    edgeRight = load(mvpanel_r_png, mvpanel_r_pngSize);
    cornerTL = load(mvpanel_tl_png, mvpanel_tl_pngSize);
    cornerTR = load(mvpanel_tr__png, mvpanel_tr__pngSize);
    cornerBL = load(mvpanel_bl_png, mvpanel_bl_pngSize);
    cornerBR = load(mvpanel_br_png, mvpanel_br_pngSize);
    gloss = load(mvpanel_gloss_png, mvpanel_gloss_pngSize);
    rackLoaded = true;
}

void FeelAndLook::DrawRackFrame(juce::Graphics& g, int w, int h) const
{
    // The edges are 50-pixel strips stretched over the full side. The corners come afterwards,
    // because they must cover the ends of the edges.
    g.drawImage(edgeTop, 0, 0, w, 7, 0, 0, 50, 7);
    g.drawImage(edgeBottom, 0, h - 7, w, 7, 0, 0, 50, 7);
    g.drawImage(edgeLeft, 0, 0, 7, h, 0, 0, 7, 50);
    g.drawImage(edgeRight, w - 7, 0, 7, h, 0, 0, 7, 50);
    // One width places all four corners, so the corner pictures must be square and of equal size
    // to meet the panel's outline.
    const int c = cornerTL.getWidth();
    g.drawImageAt(cornerTL, 0, 0);
    g.drawImageAt(cornerTR, w - c, 0);
    g.drawImageAt(cornerBL, 0, h - c);
    g.drawImageAt(cornerBR, w - c, h - c);
}

// A panel is the same picture for the same size and colour, so each is made
// once: painting it anew at every repaint scaled up to eleven brushed rows and
// the gloss into a whole-panel image, however small the part to repaint.
juce::Image FeelAndLook::CachedPanel(char kind, int w, int h, juce::uint32 colour,
                                     const std::function<void(juce::Graphics&)>& paint)
{
    // An unknown key inserts a null image, which isValid() tells from a finished one. Entries are
    // not removed, so each new size or colour keeps a further image in memory.
    auto& panel = panels[{kind, w, h, colour}];
    if (panel.isValid()) return panel;
    panel = juce::Image(juce::Image::RGB, w, h, true);
    juce::Graphics pg(panel);
    paint(pg);
    return panel;
}

void FeelAndLook::MakeRackPanelCNTallum(juce::Graphics& g, int x, int y, int w, int h, juce::uint32 colour)
{
    if (w < 1 || h < 1) return;
    // The pictures must be there before the panel is painted: a panel made without them would stay
    // in the cache in that state.
    LoadRack();
    // Sets full opacity for copying the panel, since drawImageAt uses the alpha of the current
    // colour.
    g.setColour(juce::Colour(0xff000000));
    const auto panel =
        CachedPanel('C', w, h, colour,
                    [this, w, h, colour](juce::Graphics& pg)
                    {
                        // The order matters: the brushed rows begin at 5 and so cover the inner 2
                        // pixels of the 7-pixel frame, and the gloss lies over both.
                        DrawRackFrame(pg, w, h);
                        DrawBrushedRows(pg, w, h);
                        pg.setColour(juce::Colour(colour));
                        pg.drawImage(gloss, 0, 0, w, h, 0, 0, gloss.getWidth(), gloss.getHeight());
                    });
    g.drawImageAt(panel, x, y);
}

// Fills the panel inside a 5-pixel border with rows of 114 pixels and a shorter last one. A height
// of 300 gives rows at 5 and 119, then t = 233 and a last row of 62, ending at 295. Ten passes
// serve heights up to 1268.
void FeelAndLook::DrawBrushedRows(juce::Graphics& pg, int w, int h) const
{
    // The brushed fill never reads the picture beyond its width.
    const int sw = w < brushedWidth ? w - 10 : brushedWidth;
    if (h <= 113)
    {
        pg.drawImage(brushedRow, 5, 5, w - 10, h - 10, 0, 0, sw, h - 10);
        return;
    }
    for (int j = 0; j < 10; ++j)
    {
        pg.drawImage(brushedRow, 5, 5 + brushedRowHeight * j, w - 10, brushedRowHeight, 0, 0, sw,
                     brushedRowHeight);
        const int t = 119 + brushedRowHeight * j;
        if (t > h - 124)
        {
            // Panels 114 to 123 high have no room left for a last row.
            const int r = h - 5 - t;
            if (r > 0) pg.drawImage(brushedRow, 5, t, w - 10, r, 0, 0, sw, r);
            return;
        }
    }
}

void FeelAndLook::MakeRackPanelSEL(juce::Graphics& g, int x, int y, int w, int h, juce::uint32 colour)
{
    if (w < 1 || h < 1) return;
    LoadRack();
    const auto panel = CachedPanel('S', w, h, colour,
                                   [this, w, h, colour](juce::Graphics& pg)
                                   {
                                       // The fill covers the whole panel and so comes before the
                                       // frame. It leaves the current colour alone, so the frame
                                       // is drawn at full opacity even when the fill colour is
                                       // translucent.
                                       pg.fillAll(juce::Colour(colour));
                                       DrawRackFrame(pg, w, h);
                                   });
    g.drawImageAt(panel, x, y);
}

void FeelAndLook::MakeLCDFrame(juce::Graphics& g, int x, int y, int w, int h, int innerW, int innerH)
{
    if (w < 1 || h < 1) return;
    juce::Image box(juce::Image::RGB, w, h, false);
    box.clear(box.getBounds(), juce::Colour(0xff000000));
    // Half the difference goes on each side: a box 220 wide round an inner width of 212 starts 4
    // pixels to the left of x.
    g.drawImageAt(box, x - (w - innerW) / 2, y - (h - innerH) / 2);
}

void FeelAndLook::MakeRamka(juce::Graphics& g, int x, int y, int w, int h)
{
    g.setColour(juce::Colour(0xff000000));
    if (!gridLoaded)
    {
        gridTL = load(gridFrame_tl_png, gridFrame_tl_pngSize);
        gridTR = load(gridFrame_tr_png, gridFrame_tr_pngSize);
        gridBL = load(gridFrame_bl_png, gridFrame_bl_pngSize);
        gridBR = load(gridFrame_br_png, gridFrame_br_pngSize);
        gridLeft = load(gridFrame_l_png, gridFrame_l_pngSize);
        gridRight = load(gridFrame_r_png, gridFrame_r_pngSize);
        gridTop = load(gridFrame_t_png, gridFrame_t_pngSize);
        gridBottom = load(gridFrame_b_png, gridFrame_b_pngSize);
        gridLoaded = true;
    }
    // The upper corners start 6 pixels outside the box and the sides take over at y + 4. With h =
    // 100 the sides are 92 long and end at y + 96, where the lower corners start. The 4-pixel
    // strips leave a gap of 2 pixels to the box.
    g.drawImageAt(gridTL, x - 6, y - 6);
    g.drawImageAt(gridTR, x + w - 4, y - 6);
    g.drawImageAt(gridBR, x + w - 4, y + h - 4);
    g.drawImageAt(gridBL, x - 6, y + h - 4);
    g.drawImage(gridLeft, x - 6, y + 4, 4, h - 8, 0, 0, 4, 425);
    g.drawImage(gridRight, x + w + 2, y + 4, 4, h - 8, 0, 0, 4, 425);
    g.drawImage(gridTop, x + 4, y - 6, w - 8, 4, 0, 0, 267, 4);
    g.drawImage(gridBottom, x + 4, y + h + 2, w - 8, 4, 0, 0, 267, 4);
}

/*
 * Builds one screen from the kit's widgets and painters, renders it without a window and checks a
 * few areas of the picture. The constructor creates the child buttons and labels, while paint()
 * draws what lies beneath them: racks, knobs, displays, the list and the button shadows. Children
 * are painted after their parent, so they land on top of all that. The test then takes the
 * buttons' own bounds as picture coordinates, which works because they are direct children of the
 * panel.
 */
#include "WidgetTestSupport.h"
#include "widgets/FeelAndLook.h"
#include "widgets/KitLookAndFeel.h"
#include "widgets/WoodSide.h"
#include "widgets/ZivBut.h"
#include "widgets/ZivLabel.h"
#include "widgets/ZivResor.h"

#include <gtest/gtest.h>

namespace
{
// A panel of the kit's buttons, labels and painters laid out as a screen
// would: wood cheeks, the top bar with the logo, an editor rack with knobs
// and sliders, a selector rack with a framed list and a display. Painted
// headless; set CQS_WIDGETS_SHOT to a file name to keep the picture.
class TestPanel : public juce::Component
{
public:
    TestPanel() : left(false), right(true)
    {
        setSize(1024, 560);
        addAndMakeVisible(left);
        addAndMakeVisible(right);
        // The cheeks take 22 pixels at each side, the right one ending at 1002 + 22 = 1024, so
        // everything else has to fit into 22 .. 1002.
        left.setBounds(0, 0, 22, 560);
        right.setBounds(1002, 0, 22, 560);

        const char* bankNames[] = {"PROGRAM", "SETUP", "FX CHAIN", "ARP"};
        for (int i = 0; i < 4; ++i)
        {
            auto* b = add(new ZivBut(bankNames[i], 10 + i, 6, false, 12.0f));
            b->setPosition(40 + 110 * i, 300, 100, 40);
            // Only the first button of this row is lit. The test relies on it and on its dark
            // neighbour, both being the first two entries of `buttons`.
            b->SetValue(i == 0);
        }
        const char* pages[] = {"COMMON", "LAYERS", "ARP", "FX"};
        for (int i = 0; i < 4; ++i)
        {
            auto* b = add(new ZivBut(pages[i], 20 + i, 7, false, 12.0f));
            b->setPosition(40 + 110 * i, 360, 100, 30);
            b->SetValue(i == 1);
        }
        // Twelve keys in rows of four: index 5 is captioned "6" and sits in column 1, row 1, at
        // (595, 336). The last three are Clear, 0 and Enter.
        for (int i = 0; i < 12; ++i)
        {
            auto* b = add(new ZivBut(i < 9 ? juce::String(i + 1)
                                           : juce::String(i == 9 ? "Clear" : (i == 10 ? "0" : "Enter")),
                                     100 + i, 7, false, 13.0f));
            b->showLED = false;
            b->setPosition(520 + 75 * (i % 4), 300 + 36 * (i / 4), 70, 30);
        }
        auto* large = add(new ZivBut("STORE", 30, 9, false, 14.0f));
        large->setPosition(40, 420, 100, 40);
        large->SetValue(true);
        auto* large2 = add(new ZivBut("COMPARE", 31, 9, false, 14.0f));
        large2->setPosition(150, 420, 100, 40);
        auto* pressed = add(new ZivBut("SEND", 32, 9, false, 14.0f));
        pressed->setPosition(260, 420, 100, 40);
        // Set directly to show the pressed look, as no mouse event takes place here.
        pressed->pressed = true;
        auto* flat = add(new ZivBut("OK", 40, 140, false, 13.0f));
        flat->setPosition(40, 500, 90, 24);
        auto* flat2 = add(new ZivBut("CANCEL", 41, 140, false, 13.0f));
        flat2->setPosition(140, 500, 90, 24);

        auto* title = addLabel(new ZivLabel());
        title->InitializeMe("Program Common", "Arial", 14.0f, 0xFFE6C86C, 1, 36);
        title->setBounds(40, 76, 200, 18);
        auto* status = addLabel(new ZivLabel());
        status->InitializeMe("MIDI on-line", "Arial", 12.0f, 0xFFFFFFFF, 0, 36);
        status->setBounds(520, 420, 290, 18);
        auto* box = addLabel(new ZivLabel());
        box->InitializeMe("C3 .. G5", "Arial", 12.0f, 0xFF000000, 0, 36);
        box->SetStyle(2, 0xFF9F9F9F, 0xFF000000);
        box->setBounds(520, 450, 120, 20);
        auto* small = addLabel(new ZivLabel());
        small->InitializeMe("LATENCY", "Arial", 9.0f, 0xFFBBBBBB, 1, 36);
        small->setBounds(660, 450, 150, 20);
    }

    void paint(juce::Graphics& g) override
    {
        // Fills the whole panel first; later calls paint over earlier ones, so the order in this
        // method runs from back to front.
        g.fillAll(juce::Colour(0xff191919));
        // The image cache keeps the decoded picture for a while, so repeated paints need not
        // decode the data each time.
        g.drawImageAt(juce::ImageCache::getFromMemory(ZivResorArt::TopEdge_png, ZivResorArt::TopEdge_pngSize),
                      0, 0);
        g.drawImageAt(juce::ImageCache::getFromMemory(ZivResorArt::velmoran_logo_png,
                                                      ZivResorArt::velmoran_logo_pngSize),
                      230, 1);

        look.MakeRackPanelCNTallum(g, 26, 68, 480, 210, 0x44000000);
        look.MakeRackPanelSEL(g, 510, 68, 488, 480, 0xFF161616);
        look.MakeRackPanelCNTallum(g, 26, 282, 480, 266, 0xFF000000);

        // Knobs and sliders on the editor rack.
        const int frames[] = {0, 16, 32, 48, 64};
        for (int i = 0; i < 5; ++i)
        {
            res.Draw_Knobs(g, 46 + 70 * i, 130, frames[i], i == 2, 1.0f);
            g.setColour(juce::Colour(0xffdddddd));
            g.setFont(juce::Font("Arial", 11.0f, juce::Font::plain));
            g.drawText(juce::StringArray{"CUTOFF", "RESO", "PAN", "ATTACK", "LEVEL"}[i], 40 + 70 * i, 172, 62,
                       14, juce::Justification::centred, false);
        }
        for (int i = 0; i < 2; ++i)
        {
            g.setColour(juce::Colours::black);
            g.fillRoundedRectangle(403.0f + 50.0f * static_cast<float>(i), 102.0f, 8.0f, 150.0f, 4.0f);
            res.Draw_Sliders(g, 397 + 50 * i, 140 + 50 * i, false, 1.0f);
        }
        const auto lcd =
            juce::ImageCache::getFromMemory(ZivResorArt::lcd_pic_png, ZivResorArt::lcd_pic_pngSize);
        // The frame comes before the picture and its texts, which would otherwise be painted over
        // where they overlap.
        look.MakeLCDFrame(g, 40, 210, 224, 56, 216, 48);
        g.drawImageAt(lcd, 40, 210);
        g.setColour(juce::Colour(0xffe0e0e0));
        g.setFont(juce::Font("Arial", 14.0f, juce::Font::plain));
        g.drawText("12", 50, 213, 130, 14, juce::Justification::left, false);
        g.setFont(juce::Font("Arial", 12.0f, juce::Font::plain));
        g.drawText("PIANO", 102, 213, 108, 13, juce::Justification::left, false);
        g.setColour(juce::Colour(0xffeeeeee));
        g.setFont(juce::Font("Arial", 17.0f, juce::Font::bold));
        g.drawText("Grand Concert", 50, 242, 200, 12, juce::Justification::left, false);
        for (int i = 0; i < 3; ++i)
        {

            const auto bar = i == 0   ? juce::ImageCache::getFromMemory(ZivResorArt::drawbar_brown_png,
                                                                        ZivResorArt::drawbar_brown_pngSize)
                             : i == 1 ? juce::ImageCache::getFromMemory(ZivResorArt::drawbar_white_png,
                                                                        ZivResorArt::drawbar_white_pngSize)
                                      : juce::ImageCache::getFromMemory(ZivResorArt::drawbar_black_png,
                                                                        ZivResorArt::drawbar_black_pngSize);
            // Restores the clip at the end of each round. Clip regions only shrink, so without it
            // the second window, 326 .. 358, would be cut against the first, 290 .. 322, and
            // nothing would show.
            juce::Graphics::ScopedSaveState s(g);
            g.reduceClipRegion(290 + 36 * i, 196, 32, 76);
            // The picture starts 40, 60 or 80 pixels above its window, so each bar shows a part
            // further down and looks pulled to a different length.
            g.drawImageAt(bar, 290 + 36 * i, 196 - 40 - 20 * i);
        }

        // Framed list on the selector rack.
        look.MakeRamka(g, 530, 90, 246, 180);
        // Squeezes a source area 360 high into 180, so the background appears at half its height.
        g.drawImage(
            juce::ImageCache::getFromMemory(ZivGridArt::bankBkgrnd_png, ZivGridArt::bankBkgrnd_pngSize), 530,
            90, 246, 180, 0, 0, 246, 360);
        g.setFont(juce::Font("Arial", 14.0f, juce::Font::plain));
        for (int r = 0; r < 5; ++r)
        {
            // The second row is marked before its text is drawn. The colour is about a third
            // opaque, so the background stays visible through it.
            if (r == 1)
            {
                g.setColour(juce::Colour(0x593c5a6a));
                g.fillRect(532, 92 + 34 * r, 242, 32);
            }
            // Has to be set again in every row, because the mark and the name of the row before
            // leave their own colours behind.
            g.setColour(juce::Colour(0xffaaaaaa));
            g.drawText(juce::String(r + 1), 540, 92 + 34 * r, 36, 32, juce::Justification::centredLeft,
                       false);
            g.setColour(juce::Colour(0xffcccccc));
            g.drawText(juce::StringArray{"Grand Concert", "Warm Strings", "Analog Brass", "Tonewheel B",
                                         "Deep Pad"}[r],
                       580, 92 + 34 * r, 190, 32, juce::Justification::centredLeft, false);
        }
        const auto cat =
            juce::ImageCache::getFromMemory(LCD_CompArt::lcd_cat_png[9], LCD_CompArt::lcd_cat_pngSize[9]);
        look.MakeLCDFrame(g, 790, 100, 220, 110, 200, 103);
        g.drawImage(cat, 790, 100, 200, 103, 0, 0, 200, 103);
        // A band about nine tenths opaque dims the picture from 127 to 151, so that the texts at
        // 133 stay readable.
        g.setColour(juce::Colour(0xe51f1c26));
        g.fillRect(790, 127, 200, 24);
        g.setColour(juce::Colour(0xffeeeeee));
        g.setFont(juce::Font("Arial", 17.0f, juce::Font::bold));
        g.drawText("Warm Strings", 840, 133, 150, 12, juce::Justification::left, false);
        g.drawText("2", 794, 133, 40, 12, juce::Justification::left, false);

        // A component cannot paint outside its own bounds, so the panel draws the shadows for its
        // buttons. Coming last, they fall on the racks but still lie under the buttons themselves.
        for (auto* b : buttons) b->DropShadow(g, 0, 0, 2, 3);
    }

    // Plain pointers in the order of creation, which the test uses as indices; `owned` holds the
    // objects and deletes them with the panel.
    std::vector<ZivBut*> buttons;

private:
    ZivBut* add(ZivBut* b)
    {
        // Ownership passes to the array here, so callers pass a fresh object and must not delete
        // the pointer they get back.
        owned.add(b);
        buttons.push_back(b);
        addAndMakeVisible(b);
        return b;
    }
    ZivLabel* addLabel(ZivLabel* l)
    {
        labels.add(l);
        addAndMakeVisible(l);
        return l;
    }

    FeelAndLook look;
    ZivResor res;
    WoodSide left, right;
    juce::OwnedArray<ZivBut> owned;
    juce::OwnedArray<ZivLabel> labels;
};

TEST(WidgetPanel, PaintsHeadlessWithLitLampsAndCaptions)
{
    KitLookAndFeel look;
    // In place before the panel is built, so its widgets are created and painted under this look.
    // The order of declaration also makes the panel go first at the end, and the look last.
    ScopedDefaultLook useLook(look);
    TestPanel panel;
    const auto img = snapshot(panel);

    // Lit lamps are bright; unlit ones are not.
    auto brightest = [&](juce::Rectangle<int> r)
    {
        // Takes the single brightest pixel, so a small lamp counts even when most of the area is
        // dark. Areas must lie within the picture.
        float best = 0.0f;
        for (int y = r.getY(); y < r.getBottom(); ++y)
            for (int x = r.getX(); x < r.getRight(); ++x)
                best = std::max(best, img.getPixelAt(x, y).getBrightness());
        return best;
    };
    const auto* lit = panel.buttons[0];   // style 6, 100 x 40, lit
    const auto* unlit = panel.buttons[1]; // style 6, unlit
    // The lamp is looked for near the lower right corner: for the button at (40, 300), sized 100 x
    // 40, that is (124, 326), 12 x 8.
    const auto lampOf = [](const ZivBut* b)
    { return juce::Rectangle<int>(b->getX() + b->getWidth() - 16, b->getY() + b->getHeight() - 14, 12, 8); };
    EXPECT_GT(brightest(lampOf(lit)), 0.9f);
    EXPECT_LT(brightest(lampOf(unlit)), 0.6f);
    // Captions in white above the standard buttons.
    EXPECT_GT(countPixels(img, {lit->getX(), lit->getY(), lit->getWidth(), 14},
                          [](juce::Colour c) { return c.getBrightness() > 0.8f; }),
              10);
    // The wood cheeks are warm, the racks are dark.
    const auto woodPixel = img.getPixelAt(10, 300);
    EXPECT_GT(woodPixel.getRed(), woodPixel.getBlue());
    // An empty spot of the selector rack, below the keypad and the labels.
    EXPECT_LT(img.getPixelAt(760, 500).getBrightness(), 0.2f);

    EXPECT_TRUE(keepPicture(img, "CQS_WIDGETS_SHOT"));
}
} // namespace

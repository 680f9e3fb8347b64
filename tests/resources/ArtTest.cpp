/*
 * Checks the pictures compiled into the program against the sizes stated in a table. The table
 * maps a key such as "ZivBut::iledR0" to the picture's bytes, byte count, width and height. One
 * test decodes the PNG pictures and compares their sizes, and another looks up each entry of the
 * generated list in the table, so a picture that is added, dropped or resized has to be changed in
 * both places. The last test works without the table: it cuts film strips into frames and requires
 * neighbouring frames to differ.
 */
#include "resources/ArtData.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <string>

namespace
{
// What one picture is expected to be. The data pointer refers to the compiled-in array and owns
// nothing, and size counts bytes, not pixels.
struct Stated
{
    const char* data;
    int size;
    int width;
    int height;
    // PICTURE gives four values and leaves this false; RGB_ROWS sets it for raw pixel rows, which
    // have no PNG header to decode.
    bool rgbRows = false;
};

// Builds one map entry from two bare names: # makes the key and ## the identifiers.
// PICTURE(ZivBut, iledR0, 15, 11) gives the key "ZivBut::iledR0" with ZivButArt::iledR0_png and
// ZivButArt::iledR0_pngSize, so a name that doesn't exist stops the build.
#define PICTURE(owner, name, w, h)                                                                           \
    {                                                                                                        \
#owner "::" #name,                                                                                   \
        {                                                                                                    \
            owner##Art::name##_png, owner##Art::name##_pngSize, w, h                                         \
        }                                                                                                    \
    }

// Width and height come from the generated constants here, so for these rows the size test proves
// that the byte count and the dimensions agree, not that they have particular values.
#define RGB_ROWS(owner, name)                                                                                \
    {                                                                                                        \
#owner "::" #name,                                                                                   \
        {                                                                                                    \
            owner##Art::name##_rgb, owner##Art::name##_rgbSize, owner##Art::name##_width,                    \
                owner##Art::name##_height, true                                                              \
        }                                                                                                    \
    }

// The size every picture must have, by the class statics the screens load;
// a numbered set's pictures as name[i].
const std::map<std::string, Stated> statedSizes = []
{
    // The owner is part of the key because picture names repeat: ChBut::mixLab is 199 by 16 and
    // NameSlot::mixLab 58 by 44. A map keeps one entry per key, so repeating a row here would not
    // raise the count.
    std::map<std::string, Stated> sizes = {
        RGB_ROWS(AboutPanel, splash),
        PICTURE(ArpPGrid, bankBkgrnd, 246, 360),
        PICTURE(ArpPGrid, suvGridTmb, 25, 43),
        PICTURE(BigKnob, knob_large_filmstrip, 7235, 200),
        PICTURE(BrushedAl, topPortion_noGloss, 1009, 114),
        PICTURE(ChBut, mixLab, 199, 16),
        PICTURE(Check_But, ch_dn, 20, 11),
        PICTURE(Check_But, ch_off, 20, 11),
        PICTURE(Check_But, ch_on, 20, 11),
        PICTURE(FeelAndLook, gridFrame_b, 267, 4),
        PICTURE(FeelAndLook, gridFrame_bl, 10, 10),
        PICTURE(FeelAndLook, gridFrame_br, 10, 10),
        PICTURE(FeelAndLook, gridFrame_l, 4, 425),
        PICTURE(FeelAndLook, gridFrame_r, 4, 425),
        PICTURE(FeelAndLook, gridFrame_t, 267, 4),
        PICTURE(FeelAndLook, gridFrame_tl, 10, 10),
        PICTURE(FeelAndLook, gridFrame_tr, 10, 10),
        PICTURE(FeelAndLook, mvpanel_b, 50, 7),
        PICTURE(FeelAndLook, mvpanel_bl, 7, 7),
        PICTURE(FeelAndLook, mvpanel_br, 7, 7),
        PICTURE(FeelAndLook, mvpanel_gloss, 953, 253),
        PICTURE(FeelAndLook, mvpanel_l, 7, 50),
        PICTURE(FeelAndLook, mvpanel_r, 7, 50),
        PICTURE(FeelAndLook, mvpanel_t, 50, 7),
        PICTURE(FeelAndLook, mvpanel_tl, 7, 7),
        PICTURE(FeelAndLook, mvpanel_tr_, 7, 7),
        PICTURE(FeelAndLook, recessedPad, 898, 46),
        PICTURE(KontrolClass, controlsPanelsmall, 230, 80),
        PICTURE(KontrolClass, led_ind_tiny, 33, 42),
        PICTURE(KontrolClass, suv_thumb_sm, 6, 15),
        PICTURE(KontrolClass, wheel_thumb, 13, 17),
        PICTURE(LibBut, cadra_button_up_l_noShadow_i, 200, 48),
        PICTURE(LibBut, cadra_button_up_r_noShadow_i, 10, 48),
        PICTURE(LscrollClass, bottom_ver, 16, 16),
        PICTURE(LscrollClass, left_hor, 16, 16),
        PICTURE(LscrollClass, right_hor, 16, 16),
        PICTURE(LscrollClass, thumb_hor, 42, 16),
        PICTURE(LscrollClass, thumb_ver, 16, 42),
        PICTURE(LscrollClass, top_ver, 16, 16),
        PICTURE(NameSlot, mixCat, 58, 18),
        PICTURE(NameSlot, mixLab, 58, 44),
        PICTURE(OctaveKeyClass, uOct127, 269, 18),
        PICTURE(PianoKey, keyBlackDn, 39, 237),
        PICTURE(PianoKey, keyBlackUp, 39, 237),
        PICTURE(PianoKey, keyWhiteDn, 60, 390),
        PICTURE(PianoKey, keyWhiteUp, 60, 390),
        PICTURE(PianoKey, padImg, 100, 100),
        PICTURE(PrgSelClass, piano_panel_w_shadow, 1006, 604),
        PICTURE(PrgSelClass, zb5_panel_w_shadow, 976, 221),
        PICTURE(RateSlider, rateSlider_dn, 200, 18),
        PICTURE(RateSlider, rateSlider_up, 200, 18),
        PICTURE(SwitchLED, ledXx, 28, 9),
        PICTURE(VelmRes, button_down_l, 200, 40),
        PICTURE(VelmRes, button_down_off_r, 50, 40),
        PICTURE(VelmRes, button_down_on_orange_r, 50, 40),
        PICTURE(VelmRes, button_down_on_r, 50, 40),
        PICTURE(VelmRes, button_down_on_red_r, 50, 40),
        PICTURE(VelmRes, button_up_l, 200, 40),
        PICTURE(VelmRes, button_up_off_r, 50, 40),
        PICTURE(VelmRes, button_up_on_orange_r, 50, 40),
        PICTURE(VelmRes, button_up_on_r, 50, 40),
        PICTURE(VelmRes, button_up_on_red_r, 50, 40),
        PICTURE(VlmCont, comButDn, 34, 11),
        PICTURE(VlmCont, comButUp, 34, 11),
        PICTURE(VlmCont, com_butUp, 34, 11),
        PICTURE(VlmCont, newFace_l, 10, 24),
        PICTURE(VlmCont, newFace_m, 10, 24),
        PICTURE(VlmCont, newFace_r, 10, 24),
        PICTURE(Vu_Meter, vuind, 3, 107),
        PICTURE(WheelCnt, modWheelfilmstrip, 2378, 260),
        PICTURE(WheelCnt, wheelShadow_bevel, 81, 206),
        PICTURE(WinMovCan, buttonsOff_mac, 53, 17),
        PICTURE(WinMovCan, buttonsOn_mac, 53, 17),
        PICTURE(WinMovCan, buttons_pc, 54, 30),
        PICTURE(ZivBut, button_dn_l, 200, 40),
        PICTURE(ZivBut, button_dn_r, 10, 40),
        PICTURE(ZivBut, button_up_l, 200, 40),
        PICTURE(ZivBut, button_up_r, 10, 40),
        PICTURE(ZivBut, cadra_button_down_l_noShadow_i, 200, 48),
        PICTURE(ZivBut, cadra_button_down_r_noShadow_i, 10, 48),
        PICTURE(ZivBut, cadra_button_up_l_noShadow_i, 200, 48),
        PICTURE(ZivBut, cadra_button_up_r_noShadow_i, 10, 48),
        PICTURE(ZivBut, iLed_round_off, 19, 12),
        PICTURE(ZivBut, iLed_round_white, 19, 12),
        PICTURE(ZivBut, iledR0, 15, 11),
        PICTURE(ZivBut, iledR1, 15, 11),
        PICTURE(ZivCont, comButDn, 34, 11),
        PICTURE(ZivCont, comButUp, 34, 11),
        PICTURE(ZivCont, fxslotSm, 54, 13),
        PICTURE(ZivCont, mixerOutmup, 17, 11),
        PICTURE(ZivCont, mixerOutp0, 17, 11),
        PICTURE(ZivCont, mixerOutp1, 17, 11),
        PICTURE(ZivCont, mixerOutsup, 17, 11),
        PICTURE(ZivCont, slider_ind_on, 6, 12),
        PICTURE(ZivCont, slider_led_off, 29, 130),
        PICTURE(ZivFile, suvGridTmb, 25, 43),
        PICTURE(ZivGrid, bankBkgrnd, 246, 360),
        PICTURE(ZivGrid, liveGrd, 246, 360),
        PICTURE(ZivGrid, suvGridTmb, 25, 43),
        PICTURE(ZivGrid, suv_bkgrnd, 29, 360),
        PICTURE(ZivResor, BottomEdge, 10, 68),
        PICTURE(ZivResor, RightEdge, 22, 768),
        PICTURE(ZivResor, TopEdge, 1024, 68),
        PICTURE(ZivResor, ZoneOct127, 301, 17),
        PICTURE(ZivResor, boxBlue_obj_180, 181, 22),
        PICTURE(ZivResor, drawbar_black, 32, 151),
        PICTURE(ZivResor, drawbar_brown, 32, 151),
        PICTURE(ZivResor, drawbar_white, 32, 151),
        PICTURE(ZivResor, knob_50px_orange_filmstrip, 3314, 50),
        PICTURE(ZivResor, knob_pan_50px_orange_filmstrip, 3314, 50),
        PICTURE(ZivResor, knob_x4shadow, 48, 48),
        PICTURE(ZivResor, labelBoxL, 200, 22),
        PICTURE(ZivResor, labelBoxR, 14, 22),
        PICTURE(ZivResor, lableGlass, 113, 17),
        PICTURE(ZivResor, lcd_pic, 216, 48),
        PICTURE(ZivResor, suv_thumb_h, 41, 19),
        PICTURE(ZivResor, suv_thumb, 19, 41),
        PICTURE(ZivResor, velmoran_logo, 564, 62),
        PICTURE(ZoneKeyClass, uOct127_341x14, 341, 14),
        PICTURE(ZoneKeyClass, uOct127_505x34, 505, 34),
        PICTURE(iScrollClass, bottom_ver, 16, 16),
        PICTURE(iScrollClass, thumb_ver, 16, 42),
        PICTURE(iScrollClass, top_ver, 16, 16),
        PICTURE(i_DmPad, padImg, 100, 100),
        PICTURE(i_Grid, bankBkgrnd, 246, 360),
        PICTURE(i_Grid, suvGridTmb, 25, 43),
        PICTURE(i_Grid, suv_bkgrnd, 29, 360),
        PICTURE(i_Image, Screenshadow, 1440, 78),
        PICTURE(i_Image, pianoCompbevDown, 325, 24),
        PICTURE(i_Image, topSide, 400, 30),
    };
    // These keys carry the index, as in "LCD_Comp::lcd_cat[0]", and must be spelled just as the
    // list test builds them. The whole set shares one size, 212 by 515.
    for (int i = 0; i < LCD_CompArt::lcd_cat_count; ++i)
        sizes.emplace("LCD_Comp::lcd_cat[" + std::to_string(i) + "]",
                      Stated{LCD_CompArt::lcd_cat_png[i], LCD_CompArt::lcd_cat_pngSize[i], 212, 515});
    return sizes;
}();
#undef PICTURE
#undef RGB_ROWS

// An ASSERT ends the whole test at the first picture that can't be decoded, while a wrong size is
// recorded and the loop goes on to the next picture.
TEST(Art, EveryPictureDecodesAtItsStatedSize)
{
    for (const auto& [name, s] : statedSizes)
    {
        if (s.rgbRows)
        {
            // Three bytes per pixel with no padding between rows, so a 10 by 4 picture would need
            // 120 bytes.
            EXPECT_EQ(s.size, s.width * s.height * 3) << name;
            continue;
        }
        // A PNG file opens with an 8-byte signature, so 8 bytes or fewer can't hold a picture.
        ASSERT_GT(s.size, 8) << name;
        // The false makes the stream read the compiled-in bytes in place instead of copying them,
        // which works because they outlive the stream.
        juce::MemoryInputStream in(s.data, static_cast<size_t>(s.size), false);
        juce::PNGImageFormat png;
        ASSERT_TRUE(png.canUnderstand(in)) << name;
        // canUnderstand has read from the stream, so decoding has to start again at the first
        // byte.
        in.setPosition(0);
        const juce::Image img = png.decodeImage(in);
        // An invalid image reports a width and height of 0; stopping here names the cause instead
        // of giving two size mismatches.
        ASSERT_TRUE(img.isValid()) << name;
        EXPECT_EQ(img.getWidth(), s.width) << name;
        EXPECT_EQ(img.getHeight(), s.height) << name;
    }
}

// Matches the generated list with the table by equal counts and a table row for each generated
// entry. As long as no key comes twice in the list, this leaves no row of the table unmatched.
TEST(Art, TheGeneratedListHoldsExactlyThePicturesAbove)
{
    ASSERT_EQ(artEntryCount, static_cast<int>(statedSizes.size()));
    for (int i = 0; i < artEntryCount; ++i)
    {
        const auto& e = artEntries[i];
        // A negative index marks a picture that stands alone and gets no suffix; index 3 of a set
        // would add "[3]" to its key.
        const std::string key =
            std::string(e.owner) + "::" + e.name + (e.index >= 0 ? "[" + std::to_string(e.index) + "]" : "");
        const auto it = statedSizes.find(key);
        // Fatal, because the lines below read through the iterator and end() must not be
        // dereferenced.
        ASSERT_NE(it, statedSizes.end()) << key;
        // This compares addresses, not contents: the list must refer to the very array the table
        // names, which tells apart pictures of equal size such as the bankBkgrnd of ArpPGrid and
        // of ZivGrid.
        EXPECT_EQ(e.data, it->second.data) << key;
        EXPECT_EQ(e.dataSize, it->second.size) << key;
        EXPECT_EQ(e.width, it->second.width) << key;
        EXPECT_EQ(e.height, it->second.height) << key;
        EXPECT_EQ(e.rgbRows, it->second.rgbRows) << key;
    }
}

// Catches a strip with a repeated frame, which would still decode at its stated size and pass the
// tests above.
TEST(Art, FilmStripFramesAreDistinct)
{
    // Every frame of a film strip must show a different position.
    struct Strip
    {
        const char* data;
        int size;
        // Frame k starts at x0 + pitch * k and is frameWidth pixels wide; where the pitch is
        // larger than the width, the columns between frames are not looked at.
        int frames, pitch, x0, frameWidth;
    };
    // The numbers tie in with the widths in the table: 65 knob frames end at 64 * 51 + 50 = 3314,
    // the 35 wheel frames end at 1 + 34 * 68 + 65 = 2378, and 11 LED frames of 3 lie side by side
    // in 33.
    const Strip strips[] = {
        {ZivResorArt::knob_50px_orange_filmstrip_png, ZivResorArt::knob_50px_orange_filmstrip_pngSize, 65, 51,
         0, 50},
        {ZivResorArt::knob_pan_50px_orange_filmstrip_png, ZivResorArt::knob_pan_50px_orange_filmstrip_pngSize,
         65, 51, 0, 50},
        {BigKnobArt::knob_large_filmstrip_png, BigKnobArt::knob_large_filmstrip_pngSize, 36, 201, 0, 200},
        {WheelCntArt::modWheelfilmstrip_png, WheelCntArt::modWheelfilmstrip_pngSize, 35, 68, 1, 65},
        {KontrolClassArt::led_ind_tiny_png, KontrolClassArt::led_ind_tiny_pngSize, 11, 3, 0, 3},
    };
    for (const auto& s : strips)
    {
        // A picture that can't be decoded comes back as a null image of height 0; the pixel loops
        // then don't run, differs stays false and the check fails.
        const auto img = juce::ImageCache::getFromMemory(s.data, s.size);
        // Starts at 1 because each frame is compared with the one before it, which makes 64
        // comparisons for 65 frames.
        for (int k = 1; k < s.frames; ++k)
        {
            // A clipped image has its own origin, so both frames are read with x running from 0 to
            // frameWidth - 1.
            const auto a = img.getClippedImage({s.x0 + s.pitch * (k - 1), 0, s.frameWidth, img.getHeight()});
            const auto b = img.getClippedImage({s.x0 + s.pitch * k, 0, s.frameWidth, img.getHeight()});
            bool differs = false;
            // Both loops test !differs, so the first unequal pixel ends the search.
            for (int y = 0; y < img.getHeight() && !differs; ++y)
                for (int x = 0; x < s.frameWidth && !differs; ++x)
                    differs = a.getPixelAt(x, y) != b.getPixelAt(x, y);
            EXPECT_TRUE(differs) << "frame " << k;
        }
    }
}
} // namespace

/*
 * Declares the compiled-in pictures as static members of structs that have no instance data. Each
 * picture is a pointer with a size beside it, because sizeof on the pointer would not give the
 * length of the data. Several structs declare the same picture name; those are separate members,
 * and a class derived from two such structs would find the name ambiguous. A name has to match its
 * definition exactly, or code that uses the picture fails to link.
 */
#pragma once

// The pictures compiled into the program. Each class that owns art derives
// from its struct here, so that its pictures are its own class statics
// (ZivBut::button_up_l_png, ZivBut::button_up_l_pngSize). The bytes are PNG
// data drawn by tools/art at build time; the definitions are generated.
#define CQS_PICTURE(name)                                                                                    \
    static const char* const name##_png;                                                                     \
    static const int name##_pngSize;

// A picture of the first frame: the rows of a width by height RGB image in
// the memory order of JUCE's RGB pixels (AboutPanelArt::splash_rgb), copied
// into an image rather than decoded.
#define CQS_RGB_ROWS(name, width, height)                                                                    \
    static const char* const name##_rgb;                                                                     \
    static const int name##_rgbSize;                                                                         \
    static constexpr int name##_width = width;                                                               \
    static constexpr int name##_height = height;

struct AboutPanelArt
{
    // At three bytes a pixel this is 3072 bytes a row and 2359296 in all. Plain rows carry no
    // header to check against, so these numbers and the generated bytes must change together.
    CQS_RGB_ROWS(splash, 1024, 768)
};

// ZivGridArt and i_GridArt declare both of these names too, and ZivFileArt has suvGridTmb; a new
// definition for one owner leaves the others as they are.
struct ArpPGridArt
{
    CQS_PICTURE(bankBkgrnd)
    CQS_PICTURE(suvGridTmb)
};

struct BigKnobArt
{
    CQS_PICTURE(knob_large_filmstrip)
};

struct BrushedAlArt
{
    CQS_PICTURE(topPortion_noGloss)
};

struct ChButArt
{
    CQS_PICTURE(mixLab)
};

struct Check_ButArt
{
    CQS_PICTURE(ch_dn)
    CQS_PICTURE(ch_off)
    CQS_PICTURE(ch_on)
};

// The last underscore of mvpanel_tr_ belongs to the name, so its member is mvpanel_tr__png with
// two underscores, unlike gridFrame_tr_png.
struct FeelAndLookArt
{
    CQS_PICTURE(gridFrame_b)
    CQS_PICTURE(gridFrame_bl)
    CQS_PICTURE(gridFrame_br)
    CQS_PICTURE(gridFrame_l)
    CQS_PICTURE(gridFrame_r)
    CQS_PICTURE(gridFrame_t)
    CQS_PICTURE(gridFrame_tl)
    CQS_PICTURE(gridFrame_tr)
    CQS_PICTURE(mvpanel_b)
    CQS_PICTURE(mvpanel_bl)
    CQS_PICTURE(mvpanel_br)
    CQS_PICTURE(mvpanel_gloss)
    CQS_PICTURE(mvpanel_l)
    CQS_PICTURE(mvpanel_r)
    CQS_PICTURE(mvpanel_t)
    CQS_PICTURE(mvpanel_tl)
    CQS_PICTURE(mvpanel_tr_)
    CQS_PICTURE(recessedPad)
};

struct KontrolClassArt
{
    CQS_PICTURE(controlsPanelsmall)
    CQS_PICTURE(led_ind_tiny)
    CQS_PICTURE(suv_thumb_sm)
    CQS_PICTURE(wheel_thumb)
};

// A numbered set of pictures (LCD_CompArt::lcd_cat_png[i]).
#define CQS_PICTURES(name, count)                                                                            \
    static constexpr int name##_count = count;                                                               \
    static const char* const name##_png[count];                                                              \
    static const int name##_pngSize[count];

struct LCD_CompArt
{
    // Valid indexes are 0 to 20 for pictures and sizes alike. Plain arrays do not check an index,
    // so lcd_cat_count is the bound to test against.
    CQS_PICTURES(lcd_cat, 21)
};

struct LibButArt
{
    CQS_PICTURE(cadra_button_up_l_noShadow_i)
    CQS_PICTURE(cadra_button_up_r_noShadow_i)
};

// iScrollClassArt repeats the three names ending in _ver but has none of the _hor ones.
struct LscrollClassArt
{
    CQS_PICTURE(bottom_ver)
    CQS_PICTURE(left_hor)
    CQS_PICTURE(right_hor)
    CQS_PICTURE(thumb_hor)
    CQS_PICTURE(thumb_ver)
    CQS_PICTURE(top_ver)
};

struct NameSlotArt
{
    CQS_PICTURE(mixCat)
    CQS_PICTURE(mixLab)
};

struct OctaveKeyClassArt
{
    CQS_PICTURE(uOct127)
};

struct PianoKeyArt
{
    CQS_PICTURE(keyBlackDn)
    CQS_PICTURE(keyBlackUp)
    CQS_PICTURE(keyWhiteDn)
    CQS_PICTURE(keyWhiteUp)
    CQS_PICTURE(padImg)
};

struct PrgSelClassArt
{
    CQS_PICTURE(piano_panel_w_shadow)
    CQS_PICTURE(zb5_panel_w_shadow)
};

struct RateSliderArt
{
    CQS_PICTURE(rateSlider_dn)
    CQS_PICTURE(rateSlider_up)
};

struct SwitchLEDArt
{
    CQS_PICTURE(ledXx)
};

struct VelmResArt
{
    CQS_PICTURE(button_down_l)
    CQS_PICTURE(button_down_off_r)
    CQS_PICTURE(button_down_on_orange_r)
    CQS_PICTURE(button_down_on_r)
    CQS_PICTURE(button_down_on_red_r)
    CQS_PICTURE(button_up_l)
    CQS_PICTURE(button_up_off_r)
    CQS_PICTURE(button_up_on_orange_r)
    CQS_PICTURE(button_up_on_r)
    CQS_PICTURE(button_up_on_red_r)
};

// comButUp and com_butUp are two separate members, so taking one for the other still compiles.
struct VlmContArt
{
    CQS_PICTURE(comButDn)
    CQS_PICTURE(comButUp)
    CQS_PICTURE(com_butUp)
    CQS_PICTURE(newFace_l)
    CQS_PICTURE(newFace_m)
    CQS_PICTURE(newFace_r)
};

struct Vu_MeterArt
{
    CQS_PICTURE(vuind)
};

struct WheelCntArt
{
    CQS_PICTURE(modWheelfilmstrip)
    CQS_PICTURE(wheelShadow_bevel)
};

struct WinMovCanArt
{
    CQS_PICTURE(buttonsOff_mac)
    CQS_PICTURE(buttonsOn_mac)
    CQS_PICTURE(buttons_pc)
};

// Case matters here: iLed_round_off and iLed_round_white have a capital L, iledR0 and iledR1 do
// not.
struct ZivButArt
{
    CQS_PICTURE(button_dn_l)
    CQS_PICTURE(button_dn_r)
    CQS_PICTURE(button_up_l)
    CQS_PICTURE(button_up_r)
    CQS_PICTURE(cadra_button_down_l_noShadow_i)
    CQS_PICTURE(cadra_button_down_r_noShadow_i)
    CQS_PICTURE(cadra_button_up_l_noShadow_i)
    CQS_PICTURE(cadra_button_up_r_noShadow_i)
    CQS_PICTURE(iLed_round_off)
    CQS_PICTURE(iLed_round_white)
    CQS_PICTURE(iledR0)
    CQS_PICTURE(iledR1)
};

struct ZivContArt
{
    CQS_PICTURE(comButDn)
    CQS_PICTURE(comButUp)
    CQS_PICTURE(fxslotSm)
    CQS_PICTURE(mixerOutmup)
    CQS_PICTURE(mixerOutp0)
    CQS_PICTURE(mixerOutp1)
    CQS_PICTURE(mixerOutsup)
    CQS_PICTURE(slider_ind_on)
    CQS_PICTURE(slider_led_off)
};

struct ZivFileArt
{
    CQS_PICTURE(suvGridTmb)
};

struct ZivGridArt
{
    CQS_PICTURE(bankBkgrnd)
    CQS_PICTURE(liveGrd)
    CQS_PICTURE(suvGridTmb)
    CQS_PICTURE(suv_bkgrnd)
};

struct ZivResorArt
{
    // The spelling lableGlass below carries over to the member, which is lableGlass_png.
    CQS_PICTURE(BottomEdge)
    CQS_PICTURE(RightEdge)
    CQS_PICTURE(TopEdge)
    CQS_PICTURE(ZoneOct127)
    CQS_PICTURE(boxBlue_obj_180)
    CQS_PICTURE(drawbar_black)
    CQS_PICTURE(drawbar_brown)
    CQS_PICTURE(drawbar_white)
    CQS_PICTURE(knob_50px_orange_filmstrip)
    CQS_PICTURE(knob_pan_50px_orange_filmstrip)
    CQS_PICTURE(knob_x4shadow)
    CQS_PICTURE(labelBoxL)
    CQS_PICTURE(labelBoxR)
    CQS_PICTURE(lableGlass)
    CQS_PICTURE(lcd_pic)
    CQS_PICTURE(suv_thumb_h)
    CQS_PICTURE(suv_thumb)
    CQS_PICTURE(velmoran_logo)
};

// CQS_PICTURE declares no width or height, so the numbers in these names are only text to the
// compiler; a size has to come from the decoded PNG or from ArtEntry.
struct ZoneKeyClassArt
{
    CQS_PICTURE(uOct127_341x14)
    CQS_PICTURE(uOct127_505x34)
};

struct iScrollClassArt
{
    CQS_PICTURE(bottom_ver)
    CQS_PICTURE(thumb_ver)
    CQS_PICTURE(top_ver)
};

// This padImg is a member apart from the one in PianoKeyArt.
struct i_DmPadArt
{
    CQS_PICTURE(padImg)
};

struct i_GridArt
{
    CQS_PICTURE(bankBkgrnd)
    CQS_PICTURE(suvGridTmb)
    CQS_PICTURE(suv_bkgrnd)
};

struct i_ImageArt
{
    CQS_PICTURE(Screenshadow)
    CQS_PICTURE(pianoCompbevDown)
    CQS_PICTURE(topSide)
};

#undef CQS_PICTURE
#undef CQS_RGB_ROWS
#undef CQS_PICTURES

// Every picture with the size it is drawn at, for checks over the whole set;
// rgbRows for the first frame's plain rows, PNG data otherwise; index the
// place in a numbered set, -1 for a picture of its own.
struct ArtEntry
{
    const char* owner;
    const char* name;
    // The bytes can include zeros, so the length must come from dataSize and not from a string
    // function.
    const char* data;
    int dataSize;
    int width;
    int height;
    // Decides how data is read: true means rows to copy, which an image decoder would not
    // recognise.
    bool rgbRows;
    int index;
};

// The bound is left open, so sizeof and a range-based for do not work on it; loops run from 0 to
// artEntryCount - 1.
extern const ArtEntry artEntries[];
extern const int artEntryCount;

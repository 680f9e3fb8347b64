#pragma once

#include "resources/ArtData.h"

// The nine organ drawbars, 16' to 1', as every organ screen draws them: the
// footage captioned over each and the colour of its handle (brown for the
// sub-octaves, black for the non-octave mutations, white for the octaves).
struct DrawbarLook
{
    const char* footage;
    const char* picture;
    int pictureSize;
};

inline const DrawbarLook drawbarLooks[9] = {
    {"16'", ZivResorArt::drawbar_brown_png, ZivResorArt::drawbar_brown_pngSize},
    {"5 1/3'", ZivResorArt::drawbar_brown_png, ZivResorArt::drawbar_brown_pngSize},
    {"8'", ZivResorArt::drawbar_white_png, ZivResorArt::drawbar_white_pngSize},
    {"4'", ZivResorArt::drawbar_white_png, ZivResorArt::drawbar_white_pngSize},
    {"2 2/3'", ZivResorArt::drawbar_black_png, ZivResorArt::drawbar_black_pngSize},
    {"2'", ZivResorArt::drawbar_white_png, ZivResorArt::drawbar_white_pngSize},
    {"1 3/5'", ZivResorArt::drawbar_black_png, ZivResorArt::drawbar_black_pngSize},
    {"1 1/3'", ZivResorArt::drawbar_black_png, ZivResorArt::drawbar_black_pngSize},
    {"1'", ZivResorArt::drawbar_white_png, ZivResorArt::drawbar_white_pngSize},
};

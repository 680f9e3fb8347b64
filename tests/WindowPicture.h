#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// What the X display shows of a window, its child windows of the same depth
// included (a plug-in's editor lives in one), or of the whole screen: 0xRRGGBB
// per pixel, row by row. Empty when there is no display or no such window.
struct WindowPicture
{
    static WindowPicture Take(unsigned long window);
    // The whole screen, every window on it as it lies.
    static WindowPicture Screen();

    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    // The number of pixels of the area that differ from the other picture's.
    int Differing(const WindowPicture& other, int x, int y, int w, int h) const;
    // The number of colours of the area, counted up to `enough`.
    int Colours(int x, int y, int w, int h, int enough) const;

    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

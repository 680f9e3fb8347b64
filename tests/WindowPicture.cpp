/*
 * Copies a window's pixels from the X server and compares or counts them over an area. Take opens
 * its own connection for each picture and stores the image row by row; Screen passes it the root
 * window. Differing and Colours work on that copy alone, without a display, and their loops clip
 * the area to the picture.
 */
#include "WindowPicture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <set>

WindowPicture WindowPicture::Take(unsigned long window)
{
    WindowPicture picture;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return picture;
    XWindowAttributes attributes{};
    // Reading the image of a window that is not viewable is an X error, which by default ends the
    // process.
    if (XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable)
    {
        if (XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                                      static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap))
        {
            picture.width = attributes.width;
            picture.height = attributes.height;
            picture.pixels.reserve(static_cast<size_t>(picture.width * picture.height));
            for (int y = 0; y < picture.height; ++y)
                for (int x = 0; x < picture.width; ++x)
                    picture.pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
            XDestroyImage(image);
        }
    }
    XCloseDisplay(display);
    return picture;
}

WindowPicture WindowPicture::Screen()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return {};
    const auto root = DefaultRootWindow(display);
    // The root window's id belongs to the server, so it stays valid for Take's own connection.
    XCloseDisplay(display);
    return Take(root);
}

int WindowPicture::Differing(const WindowPicture& other, int x, int y, int w, int h) const
{
    // Pictures of different sizes count as differing in the whole area, unclipped.
    if (other.width != width || other.height != height) return w * h;
    int count = 0;
    // With x = -5, w = 20 and a width of 10, columns 0 to 9 are compared.
    for (int j = std::max(0, y); j < std::min(height, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(width, x + w); ++i)
            if (At(i, j) != other.At(i, j)) ++count;
    return count;
}

int WindowPicture::Colours(int x, int y, int w, int h, int enough) const
{
    std::set<std::uint32_t> seen;
    for (int j = std::max(0, y); j < std::min(height, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(width, x + w); ++i)
        {
            seen.insert(At(i, j));
            if (static_cast<int>(seen.size()) >= enough) return enough;
        }
    return static_cast<int>(seen.size());
}

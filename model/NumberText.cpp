/*
 * Formats numbers with std::to_chars into stack buffers and builds each String from the bytes
 * written, so the texts do not follow the locale.
 */
#include "model/NumberText.h"

#include <charconv>
#include <cmath>

namespace NumberText
{
juce::String plain(long long v)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof(buf), v);
    return juce::String(buf, static_cast<size_t>(r.ptr - buf));
}

juce::String fixed(double x, int decimals)
{
    decimals = std::clamp(decimals, 0, 9);
    char buf[64];
    const double magnitude = std::abs(x);
    const auto scale = static_cast<long long>(std::pow(10.0, decimals));
    // For fixed(-1.25, 1) scale is 10 and scaled is 12.5 + 0.5 = 13, so units 13 splits into 1 and
    // 3 and gives -1.3.
    const double scaled = magnitude * static_cast<double>(scale) + 0.5;

    // Beyond what a long long holds (or not finite) the rounding rule has no
    // digits left to decide; the library's own fixed form is then exact enough.
    if (!(scaled < 9.0e18))
    {
        const auto r = std::to_chars(buf, buf + sizeof(buf), x, std::chars_format::fixed, decimals);
        // A value whose digits outgrow buf, such as 1e300, sets r.ec and gives an empty text.
        return r.ec == std::errc() ? juce::String(buf, static_cast<size_t>(r.ptr - buf)) : juce::String();
    }

    const auto units = static_cast<long long>(scaled);
    char* p = buf;
    if (x < 0) *p++ = '-';
    p = std::to_chars(p, buf + sizeof(buf), units / scale).ptr;
    if (decimals > 0)
    {
        *p++ = '.';
        char frac[16];
        const auto f = std::to_chars(frac, frac + sizeof(frac), units % scale).ptr;
        const auto digits = static_cast<int>(f - frac);
        // The remainder loses its leading zeros: 1.05 with two decimals leaves 5, so one 0 is
        // written before it.
        for (int i = digits; i < decimals; ++i) *p++ = '0';
        for (const char* c = frac; c < f; ++c) *p++ = *c;
    }
    return juce::String(buf, static_cast<size_t>(p - buf));
}

juce::String shortDecimal(double x)
{
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof(buf), x, std::chars_format::general, 9);
    return r.ec == std::errc() ? juce::String(buf, static_cast<size_t>(r.ptr - buf)) : juce::String();
}

juce::String single(double x)
{
    return shortDecimal(static_cast<double>(static_cast<float>(x)));
}
} // namespace NumberText

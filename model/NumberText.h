#pragma once

#include <juce_core/juce_core.h>

// The number forms of every value text. Integers go through long long so that
// scaled raw values near the int limits cannot overflow.
namespace NumberText
{
// Decimal integer, leading minus when negative, no padding or grouping.
juce::String plain(long long v);

// Exactly `decimals` digits after the point, rounded half away from zero on the
// magnitude (10^n |x| + 0.5, truncated), minus sign in front of negative values.
juce::String fixed(double x, int decimals);

// The shortest form of up to nine significant digits, as the C format %.9g.
juce::String shortDecimal(double x);

// x narrowed to a float and printed as shortDecimal: the instrument's FX
// parameters were computed in single precision, so their texts show its error.
juce::String single(double x);
} // namespace NumberText

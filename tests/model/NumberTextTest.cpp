/*
 * Pins the exact texts that the NumberText functions give for integers, fixed decimals, short
 * decimals and floats. Each test compares whole strings, so a change of rounding, zero padding or
 * exponent form fails here.
 */
#include <gtest/gtest.h>

#include "model/NumberText.h"

#include <climits>

TEST(NumberText, PlainIsBareDecimalWithMinusSign)
{
    EXPECT_EQ(NumberText::plain(0), "0");
    EXPECT_EQ(NumberText::plain(-5), "-5");
    EXPECT_EQ(NumberText::plain(1000000), "1000000");
    // The magnitude of LLONG_MIN does not fit a long long, so negating the value before printing
    // it would overflow.
    EXPECT_EQ(NumberText::plain(LLONG_MIN), "-9223372036854775808");
}

TEST(NumberText, FixedRoundsTiesAwayFromZero)
{
    struct Case
    {
        double x;
        int decimals;
        const char* text;
    };
    // 0.25, 0.125, 0.375 and 2.5 are exact in binary and so are real ties; rounding ties to even
    // would turn 0.25 into 0.2 and 2.5 into 2.
    const Case cases[] = {
        {0.25, 1, "0.3"},    {-0.25, 1, "-0.3"},    {2.5, 0, "3"},      {-2.5, 0, "-3"},
        {0.125, 2, "0.13"},  {-0.125, 2, "-0.13"},  {0.375, 2, "0.38"}, {1.0, 1, "1.0"},
        {0.05, 3, "0.050"},  {-0.5, 1, "-0.5"},     {0.0, 2, "0.00"},   {1234.5678, 2, "1234.57"},
        {0.001, 3, "0.001"}, {3000.0, 1, "3000.0"}, {0.04, 1, "0.0"},   {1e20, 1, "100000000000000000000.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberText::fixed(c.x, c.decimals), c.text) << c.x << " with " << c.decimals;
}

TEST(NumberText, ShortDecimalKeepsNineSignificantDigitsWithoutTrailingZeros)
{
    EXPECT_EQ(NumberText::shortDecimal(10.0), "10");
    EXPECT_EQ(NumberText::shortDecimal(1.3), "1.3");
    // The sum can miss 1.7 in its last bits; nine digits hide that.
    EXPECT_EQ(NumberText::shortDecimal(1.0 + 0.1 * 7), "1.7");
    EXPECT_EQ(NumberText::shortDecimal(-0.5), "-0.5");
    EXPECT_EQ(NumberText::shortDecimal(1.0 / 3), "0.333333333");
    EXPECT_EQ(NumberText::shortDecimal(123456789.0), "123456789");
    EXPECT_EQ(NumberText::shortDecimal(1234567891.0), "1.23456789e+09");
    EXPECT_EQ(NumberText::shortDecimal(0.0001), "0.0001");
    EXPECT_EQ(NumberText::shortDecimal(0.00001), "1e-05");
}

TEST(NumberText, SingleShowsTheFloatError)
{
    // The float nearest to 0.05 lies slightly above it, and nine digits are enough to show the
    // difference.
    EXPECT_EQ(NumberText::single(0.05), "0.0500000007");
    EXPECT_EQ(NumberText::single(0.3), "0.300000012");
    EXPECT_EQ(NumberText::single(8.92), "8.92000008");
    EXPECT_EQ(NumberText::single(0.1), "0.100000001");
    EXPECT_EQ(NumberText::single(4.0), "4");
    EXPECT_EQ(NumberText::single(450.0), "450");
    EXPECT_EQ(NumberText::single(-2.5), "-2.5");
}

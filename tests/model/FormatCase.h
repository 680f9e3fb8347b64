#pragma once

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <string>
#include <vector>

// One row of a formatter table: code (or format), value and the exact text.
struct FormatCase
{
    int code;
    int value;
    const char* text;
};

// Checks every row and names the failing ones by code and value.
template <typename Format> void expectTexts(const std::vector<FormatCase>& cases, Format format)
{
    for (const auto& c : cases)
        EXPECT_EQ(format(c.code, c.value).toStdString(), std::string(c.text))
            << "code " << c.code << ", value " << c.value;
}

// The plain number codes and the note and unit codes, which the parameter
// texts and the model's value texts give alike.
inline const std::vector<FormatCase>& numberAndUnitCodeTexts()
{
    static const std::vector<FormatCase> cases = {
        {0, -12, "-12"},    {-3, -12, "-12"},   {99, 5, "5"},      {777, 60, "C4"}, {778, 0, "OFF"},
        {778, 1, "ON"},     {778, -1, "ON"},    {779, -1, "OFF"},  {779, 0, "0"},   {780, -12, "-12 ST"},
        {781, 50, "50 ct"}, {782, 100, "100%"}, {783, -1, "NONE"}, {783, 0, "0"},   {784, -96, "-96 dB"},
    };
    return cases;
}

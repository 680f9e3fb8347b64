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

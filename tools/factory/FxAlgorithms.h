#pragma once

#include <array>
#include <string>
#include <vector>

// The FX algorithms by number and their category codes: the source of the
// 6004-byte category table the FX chain bank reads, and of the boxes the
// factory chains are made of.
namespace factory
{
constexpr int fxAlgorithmCount = 1501;
constexpr int fxCategoryTableSize = 4 * fxAlgorithmCount;

struct AlgorithmRange
{
    int first, last;
    const char* code;
};

// Numbers not named here have no category.
constexpr AlgorithmRange algorithmRanges[] = {
    {1, 20, "Rvrb"},    {21, 25, "GRvb"},   {26, 30, "Lvrb"},   {31, 35, "RMod"},   {36, 40, "Rvr "},
    {41, 45, "CRvb"},   {46, 50, "CDRv"},   {51, 70, "Dly "},   {71, 75, "FDly"},   {76, 80, "DlyR"},
    {81, 85, "CDly"},   {86, 100, "Chor"},  {101, 110, "Flng"}, {111, 115, "PchF"}, {116, 120, "FShp"},
    {121, 125, "FRvb"}, {126, 130, "FDRv"}, {131, 140, "Phsr"}, {141, 145, "PLFO"}, {146, 155, "Trem"},
    {156, 160, "Pan "}, {161, 165, "Ster"}, {166, 170, "ZB5a"}, {171, 175, "ZB5b"}, {176, 180, "ZB5 "},
    {181, 190, "Dist"}, {191, 195, "Kaos"}, {196, 200, "DstC"}, {201, 210, "Cmpr"}, {211, 215, "CmpX"},
    {216, 220, "RvCm"}, {221, 230, "Enhc"}, {231, 240, "Filt"}, {241, 245, "Freq"}, {246, 250, "PchC"},
    {251, 255, "Pchr"}, {256, 260, "GLvb"}, {261, 270, "Guit"}, {271, 285, "EQ  "}, {286, 290, "Stim"},
    {291, 295, "Shpr"}, {296, 300, "QntA"}, {301, 305, "Expd"},
};

// Four characters per algorithm, blanks where an algorithm has no category.
inline std::array<unsigned char, fxCategoryTableSize> categoryTable()
{
    std::array<unsigned char, fxCategoryTableSize> table{};
    table.fill(' ');
    for (const auto& r : algorithmRanges)
        for (int a = r.first; a <= r.last; ++a)
            for (int i = 0; i < 4; ++i)
                table[static_cast<size_t>(4 * a + i)] = static_cast<unsigned char>(r.code[i]);
    return table;
}

// The FX chain categories (1-17) whose list an algorithm of this code joins.
inline std::vector<int> categoriesOfCode(const std::string& code)
{
    struct Filing
    {
        const char* code;
        std::vector<int> categories;
    };
    static const std::vector<Filing> filing = {
        {"Rvrb", {1}},     {"GRvb", {1}},    {"Lvrb", {1}},     {"RMod", {1}},  {"Rvr ", {1}},
        {"CRvb", {2, 1}},  {"CDRv", {2, 1}}, {"Dly ", {8}},     {"FDly", {8}},  {"DlyR", {1, 8}},
        {"CDly", {2, 8}},  {"Chor", {2}},    {"Flng", {3}},     {"PchF", {3}},  {"FShp", {3}},
        {"FRvb", {3, 1}},  {"FDRv", {3, 1}}, {"Phsr", {4}},     {"PLFO", {4}},  {"Trem", {5}},
        {"Pan ", {6}},     {"Ster", {6}},    {"ZB5a", {7}},     {"ZB5b", {7}},  {"ZB5 ", {7}},
        {"Dist", {10}},    {"Kaos", {10}},   {"DstC", {10, 2}}, {"Cmpr", {11}}, {"CmpX", {11}},
        {"RvCm", {1, 11}}, {"Enhc", {12}},   {"Filt", {13}},    {"Freq", {15}}, {"PchC", {15, 2}},
        {"Pchr", {15, 2}}, {"GLvb", {16}},   {"Guit", {16}},    {"EQ  ", {17}},
    };
    for (const auto& f : filing)
        if (code == f.code) return f.categories;
    return {};
}

// Every algorithm number whose code files it into category c.
inline std::vector<int> algorithmsOfCategory(int c)
{
    std::vector<int> out;
    for (const auto& r : algorithmRanges)
        for (int cat : categoriesOfCode(r.code))
            if (cat == c)
                for (int a = r.first; a <= r.last; ++a) out.push_back(a);
    return out;
}
} // namespace factory

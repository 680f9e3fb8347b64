/*
 * Pins down the byte lists QAR_Config returns: qarMess keeps its arguments, getQAR gives an empty
 * list, and the domain builders give zeros.
 */
#include "link/QAR_Config.h"

#include <gtest/gtest.h>

TEST(QAR_Config, MessagesKeepTheirBytesInOrder)
{
    // 250 is above 127, so the values must not be cut to seven bits.
    EXPECT_EQ(QAR_Config::qarMess(1, 2, 3, 4, 250), (QAR_Config::Bytes{1, 2, 3, 4, 250}));
    EXPECT_EQ(QAR_Config::getQAR(1, 2, 3), QAR_Config::Bytes());
}

TEST(QAR_Config, EveryDomainGivesFiveZeroBytes)
{
    using Builder = QAR_Config::Bytes (*)(int, int);
    const std::pair<const char*, Builder> builders[] = {
        {"Alg", &QAR_Config::Dom_Alg},
        {"FX box", &QAR_Config::Dom_FX_Box},
        {"FX chain", &QAR_Config::Dom_FX_Chain},
        {"key map", &QAR_Config::Dom_KeyMap},
        {"master", &QAR_Config::Dom_Master},
        {"intonation", &QAR_Config::Dom_PatternInt},
        {"shift", &QAR_Config::Dom_PatternShift},
        {"velocity", &QAR_Config::Dom_PatternVel},
        {"program", &QAR_Config::Dom_Program},
        {"sample", &QAR_Config::Dom_Sample},
        {"setup", &QAR_Config::Dom_Setup},
        {"song", &QAR_Config::Dom_Song},
        {"system", &QAR_Config::Dom_System},
    };
    // The pairs include a negative and a large value, to show that the arguments do not reach the
    // result.
    for (auto [name, build] : builders)
        for (auto [a, b] : {std::pair{0, 0}, std::pair{5, 127}, std::pair{-1, 100000}})
            EXPECT_EQ(build(a, b), (QAR_Config::Bytes{0, 0, 0, 0, 0})) << name;
}

/*
 * Checks that a four-byte juce::MemoryBlock reports its size as four.
 */
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>
TEST(Placeholder, MemoryBlock) { juce::MemoryBlock b(4, true); EXPECT_EQ(b.getSize(), 4u); }

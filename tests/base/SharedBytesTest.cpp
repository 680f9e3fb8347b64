#include "base/SharedBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <thread>

namespace
{
std::string text(const SharedBytes& b)
{
    return std::string(static_cast<const char*>(b.getData()), b.getSize());
}

SharedBytes bytesOf(const std::string& s)
{
    return SharedBytes(juce::MemoryBlock(s.data(), s.size()));
}
} // namespace

// A copy reads the same block until one of the two is changed; the change is
// that one's alone, whichever way it is made.
TEST(SharedBytes, CopiesShareTheBytesUntilOneOfThemChanges)
{
    struct Change
    {
        const char* name;
        std::function<void(SharedBytes&)> make;
        const char* after;
    };
    const Change changes[] = {
        {"append", [](SharedBytes& b) { b.append("gh", 2); }, "abcdefgh"},
        {"insert", [](SharedBytes& b) { b.insert("XY", 2, 2); }, "abXYcdef"},
        {"remove", [](SharedBytes& b) { b.removeSection(1, 3); }, "aef"},
        {"write", [](SharedBytes& b) { static_cast<char*>(b.WritableData())[0] = 'Z'; }, "Zbcdef"},
        {"assign", [](SharedBytes& b) { b = juce::MemoryBlock("new", 3); }, "new"},
        {"reset", [](SharedBytes& b) { b.reset(); }, ""},
    };
    for (const auto& c : changes)
    {
        SCOPED_TRACE(c.name);
        const SharedBytes original = bytesOf("abcdef");
        SharedBytes copy = original;
        EXPECT_TRUE(copy.SharesWith(original));
        EXPECT_EQ(copy.getData(), original.getData());
        c.make(copy);
        EXPECT_EQ(text(original), "abcdef");
        EXPECT_EQ(text(copy), c.after);
        EXPECT_FALSE(copy.SharesWith(original));
    }
}

// Once every other copy is gone, a change needs no copy of its own.
TEST(SharedBytes, BytesNoOtherCopyHoldsAreChangedInPlace)
{
    SharedBytes b = bytesOf("abcdef");
    {
        const SharedBytes gone = b;
        EXPECT_TRUE(gone.SharesWith(b));
    }
    const void* before = b.getData();
    static_cast<char*>(b.WritableData())[1] = 'Q';
    EXPECT_EQ(b.getData(), before);
    EXPECT_EQ(text(b), "aQcdef");
}

TEST(SharedBytes, EqualBytesCompareEqualSharedOrNot)
{
    const SharedBytes a = bytesOf("abc"), same = a, alike = bytesOf("abc"), other = bytesOf("abd");
    EXPECT_EQ(a, same);
    EXPECT_EQ(a, alike);
    EXPECT_NE(a, other);
    EXPECT_EQ(a, juce::MemoryBlock("abc", 3));
    EXPECT_NE(juce::MemoryBlock("abd", 3), a);
    EXPECT_EQ(SharedBytes(), SharedBytes(juce::MemoryBlock()));
    EXPECT_TRUE(SharedBytes().isEmpty());
    EXPECT_EQ(static_cast<const juce::MemoryBlock&>(SharedBytes()).getSize(), 0u);
}

// Copies taken under a lock and read and dropped on another thread while the
// owner keeps changing its value: each copy keeps the bytes it was taken
// with, and the owner's changes are its own.
TEST(SharedBytesThreads, CopiesReadAndDroppedOnAnotherThreadKeepTheirBytes)
{
    std::mutex lock;
    SharedBytes owner = bytesOf(std::string(4096, 'a'));
    std::atomic<bool> done{false}, wrong{false};
    std::thread reader(
        [&]
        {
            while (!done)
            {
                SharedBytes copy;
                {
                    const std::lock_guard<std::mutex> held(lock);
                    copy = owner;
                }
                const auto* p = static_cast<const char*>(copy.getData());
                for (size_t i = 1; i < copy.getSize(); ++i)
                    if (p[i] != p[0]) wrong = true;
            }
        });
    for (int round = 0; round < 2000; ++round)
    {
        const std::lock_guard<std::mutex> held(lock);
        auto* p = static_cast<char*>(owner.WritableData());
        std::memset(p, 'a' + round % 26, owner.getSize());
    }
    done = true;
    reader.join();
    EXPECT_FALSE(wrong);
    EXPECT_EQ(text(owner), std::string(4096, 'a' + 1999 % 26));
}

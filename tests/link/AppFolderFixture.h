#pragma once

#include "TempAppFolder.h"
#include "base/AppFiles.h"
#include "tests/ByteHelpers.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace apptest
{
using cqstest::patternBytes;
using cqstest::readAll;

// Each test gets its own folder standing for the user's application-data
// folder; the application folder inside it does not exist at the start.
class AppFolderTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.root.isDirectory()); }

    juce::File appDir() const { return AppFiles::AppDirectory(); }

    static void write(const juce::File& f, const juce::MemoryBlock& bytes)
    {
        ASSERT_TRUE(f.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE(f.replaceWithData(bytes.getData(), bytes.getSize()));
    }
    static void writeText(const juce::File& f, const juce::String& text)
    {
        ASSERT_TRUE(f.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE(f.replaceWithText(text, false, false, nullptr));
    }

    cqstest::TempAppFolder folder{"cqs_state"};
    const juce::File& root = folder.root;
};
} // namespace apptest

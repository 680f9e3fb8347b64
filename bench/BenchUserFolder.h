#pragma once

#include "base/AppFiles.h"

// A fresh folder standing for the user's application-data folder while a
// benchmark runs, so that the central state reads and writes nothing of the
// user's.
struct BenchUserFolder
{
    explicit BenchUserFolder(const char* prefix = "cqs_state_bench")
    {
        root = juce::File::getSpecialLocation(juce::File::tempDirectory)
                   .getNonexistentChildFile(prefix, "", false);
        AppFiles::SetUserDataRootForTests(root);
    }
    ~BenchUserFolder()
    {
        AppFiles::SetUserDataRootForTests({});
        root.deleteRecursively();
    }
    juce::File root;
};

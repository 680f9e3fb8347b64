#pragma once

#include "app/FileMan.h"

// A fresh folder standing for the user's application-data folder while a
// benchmark runs, so that the central state reads and writes nothing of the
// user's.
struct BenchUserFolder
{
    explicit BenchUserFolder(const char* prefix = "cqs_state_bench")
    {
        root = juce::File::getSpecialLocation(juce::File::tempDirectory)
                   .getNonexistentChildFile(prefix, "", false);
        FileMan::SetUserDataRootForTests(root);
    }
    ~BenchUserFolder()
    {
        FileMan::SetUserDataRootForTests({});
        root.deleteRecursively();
    }
    juce::File root;
};

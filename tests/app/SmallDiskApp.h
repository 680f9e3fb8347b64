#pragma once

#include "SmallDisk.h"
#include "TempAppFolder.h"
#include "TestSimulator.h"
#include "base/AppFiles.h"
#include "link/MidiPortSystem.h"

#include <gtest/gtest.h>

namespace cqstest
{
// The application folder on a small disk of the test's own, which a test
// makes refuse writes (read-only, or full with a file "filler"); the
// application's own simulator stands in for the shared one. Skipped where
// the machine lets no disk be mounted.
template <typename Base = testing::Test> class OnSmallDisk : public Base
{
protected:
    void SetUp() override
    {
        if (!disk.mounted) GTEST_SKIP() << disk.whyNot.toStdString();
        AppFiles::SetUserDataRootForTests(disk.root);
        MidiPortSystem::removeVirtualDevice(simulatorPair().get());
    }
    void TearDown() override
    {
        if (!disk.mounted) return;
        MidiPortSystem::addVirtualDevice(simulatorPair());
        disk.ReadOnly(false);
        disk.root.getChildFile("filler").deleteFile();
        AppFiles::SetUserDataRootForTests({});
    }

    TempAppFolder folder{"small_disk"};
    SmallDisk disk{16 * 1024 * 1024};
};
} // namespace cqstest

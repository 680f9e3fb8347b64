#pragma once

#include <juce_core/juce_core.h>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace cqstest
{
// A small file system of the test's own (a tmpfs), so that a full disk or a
// read-only folder fails for real, also for root. Mounting needs root and a
// machine that lets it: whyNot says why there is none.
class SmallDisk
{
public:
    explicit SmallDisk(size_t bytes)
        : root(juce::File::getSpecialLocation(juce::File::tempDirectory)
                   .getChildFile("cqs_disk_" + juce::String(static_cast<int>(getpid())) + "_" +
                                 juce::String::toHexString(juce::Random::getSystemRandom().nextInt64())))
    {
        root.createDirectory();
        if (geteuid() != 0)
        {
            whyNot = "mounting a small file system needs root";
            return;
        }
        const auto options = "size=" + juce::String(static_cast<juce::int64>(bytes));
        if (mount("tmpfs", root.getFullPathName().toRawUTF8(), "tmpfs", 0, options.toRawUTF8()) != 0)
        {
            whyNot = "this machine lets no tmpfs be mounted: " + juce::String(std::strerror(errno));
            return;
        }
        mounted = true;
    }

    ~SmallDisk()
    {
        if (mounted) umount2(root.getFullPathName().toRawUTF8(), MNT_DETACH);
        root.deleteRecursively();
    }

    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool ReadOnly(bool readOnly)
    {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return mount("tmpfs", root.getFullPathName().toRawUTF8(), "tmpfs", flags, nullptr) == 0;
    }

    size_t Free() const
    {
        struct statvfs s
        {
        };
        if (statvfs(root.getFullPathName().toRawUTF8(), &s) != 0) return 0;
        return static_cast<size_t>(s.f_bavail) * s.f_bsize;
    }

    // Fills the disk until about `leave` bytes are free.
    bool Fill(size_t leave)
    {
        const size_t free = Free();
        if (free <= leave) return true;
        juce::MemoryBlock filler(free - leave, true);
        return root.getChildFile("filler").replaceWithData(filler.getData(), filler.getSize());
    }

    const juce::File root;
    bool mounted = false;
    juce::String whyNot;
};
} // namespace cqstest

#pragma once

#include "base/AppFiles.h"

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace cqstest
{
// A fresh folder standing for the user's application-data folder for as long as
// it lives. CTest runs each test in its own process, many at once, so the name
// must not depend on what another process has not created yet.
class TempAppFolder
{
public:
    explicit TempAppFolder(const juce::String& prefix)
        : root(juce::File::getSpecialLocation(juce::File::tempDirectory)
                   .getChildFile(prefix + "_" + juce::String(static_cast<int>(getpid())) + "_" +
                                 juce::String::toHexString(juce::Random::getSystemRandom().nextInt64())))
    {
        root.createDirectory();
        AppFiles::SetUserDataRootForTests(root);
    }

    ~TempAppFolder()
    {
        AppFiles::SetUserDataRootForTests({});
        root.deleteRecursively();
    }

    TempAppFolder(const TempAppFolder&) = delete;
    TempAppFolder& operator=(const TempAppFolder&) = delete;

    const juce::File root;
};

// Limits the size of any file this process writes, so that a write fails for
// real even when the tests run as root.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limited = previous;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
};
} // namespace cqstest

#pragma once

#include "base/AppFiles.h"
#include "sim/InstrumentSimulator.h"
#include "sim/SimMemory.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstdlib>

// The real application run by a script of scripts/ on a virtual X server,
// in a home folder of its own, and what its runs leave there.
namespace cqstest
{
// A fresh, empty home folder for one run of the application. Its name is
// unique across processes: the window tests run side by side, and a name
// merely unused at the moment could be taken by two of them.
struct FreshHome
{
    FreshHome()
        : folder(juce::File::getSpecialLocation(juce::File::tempDirectory)
                     .getChildFile("cqs_app_home_" + juce::Uuid().toDashedString()))
    {
        folder.createDirectory();
    }
    ~FreshHome()
    {
        AppFiles::SetUserDataRootForTests({});
        folder.deleteRecursively();
    }
    FreshHome(const FreshHome&) = delete;
    FreshHome& operator=(const FreshHome&) = delete;

    const juce::File folder;
};

// The application and a script of scripts/ that drives it, both beside the
// test binary; cannotRun says why the script cannot run here, when it cannot.
struct AppScript
{
    explicit AppScript(const char* name)
    {
        const auto build = juce::File::getSpecialLocation(juce::File::currentExecutableFile)
                               .getParentDirectory()
                               .getParentDirectory();
        app = build.getChildFile("VelmoranCadraQS");
        script = build.getChildFile("scripts").getChildFile(name);
        if (!app.existsAsFile())
            cannotRun = "the application is not built in this configuration";
        else if (std::system("command -v xvfb-run xdotool xwd convert >/dev/null 2>&1") != 0)
            cannotRun = "xvfb-run, xdotool, xwd or convert missing";
    }

    // Runs the script on the application and the arguments given, after the
    // environment's assignments when there are any; its exit status.
    int run(const juce::StringArray& args = {}, const juce::String& environment = {}) const
    {
        auto command =
            environment + " bash " + script.getFullPathName().quoted() + " " + app.getFullPathName().quoted();
        for (const auto& arg : args) command << " " << arg.quoted();
        return std::system(command.toRawUTF8());
    }

    juce::File app, script;
    juce::String cannotRun;
};

// The programs the simulator's memory file holds that the factory memory
// does not: those the user stored.
inline int ProgramsStoredIn(const juce::File& memoryFile)
{
    const auto none = [](const juce::MemoryBlock&) {};
    InstrumentSimulator factory(none);
    factory.seedFactoryBanks();
    const auto factoryObjects = factory.withMemory([](SimMemory& m) { return m.objects; });
    InstrumentSimulator kept(none);
    kept.keepMemoryIn(memoryFile);
    return kept.withMemory(
        [&](SimMemory& m)
        {
            return static_cast<int>(
                std::count_if(m.objects.begin(), m.objects.end(),
                              [&](const auto& object)
                              {
                                  const auto it = factoryObjects.find(object.first);
                                  return object.first.first == InstrumentSimulator::programType &&
                                         (it == factoryObjects.end() || it->second != object.second);
                              }));
        });
}
} // namespace cqstest

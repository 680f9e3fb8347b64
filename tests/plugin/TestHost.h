#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The project's own test host: finds a built plug-in through JUCE's hosting
// of its format and makes instances of it as a host does. The build names the
// plug-ins it made (CQS_VST3_PLUGIN, the VST3 bundle's library, CQS_LV2_BUNDLE
// and CQS_LV2_URI); a build without them finds nothing. The LV2 bundle is
// installed into the home folder, which the caller makes a fresh one.
class TestHost
{
public:
    enum class Kind
    {
        vst3,
        lv2
    };

    explicit TestHost(Kind k) : kind(k)
    {
        juce::OwnedArray<juce::PluginDescription> found;
#if defined(CQS_VST3_PLUGIN) && defined(CQS_LV2_BUNDLE) && defined(CQS_LV2_URI)
        if (kind == Kind::vst3)
        {
            format = std::make_unique<juce::VST3PluginFormat>();
            // The library lies in Contents/<architecture> of the bundle.
            const auto bundle =
                juce::File(CQS_VST3_PLUGIN).getParentDirectory().getParentDirectory().getParentDirectory();
            format->findAllTypesForFile(found, bundle.getFullPathName());
        }
        else
        {
            // Installed as a user installs it: in ~/.lv2, where the format
            // looks when it is made.
            const juce::File bundle(CQS_LV2_BUNDLE);
            const auto installed = juce::File("~/.lv2").getChildFile(bundle.getFileName());
            installed.getParentDirectory().createDirectory();
            bundle.createSymbolicLink(installed, true);
            format = std::make_unique<juce::LV2PluginFormat>();
            format->findAllTypesForFile(found, CQS_LV2_URI);
        }
#endif
        if (found.size() == 1) description = *found[0];
    }

    bool Found() const
    {
        return description.fileOrIdentifier.isNotEmpty();
    }
    const char* Name() const
    {
        return kind == Kind::vst3 ? "VST3" : "LV2";
    }

    std::unique_ptr<juce::AudioPluginInstance> Instantiate(double rate = 48000.0, int block = 256)
    {
        juce::String error;
        auto instance = format->createInstanceFromDescription(description, rate, block, error);
        lastError = error;
        return instance;
    }

    const Kind kind;
    std::unique_ptr<juce::AudioPluginFormat> format;
    juce::PluginDescription description;
    juce::String lastError;
};

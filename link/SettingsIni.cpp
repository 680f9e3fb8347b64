#include "link/SettingsIni.h"

#include "base/AppFiles.h"

namespace
{
constexpr int minimumTextLength = 6;
constexpr int minimumStrings = 3;
} // namespace

juce::String SettingsIni::OpenFileStr(const juce::File& file)
{
    if (!file.existsAsFile()) return {};
    const auto text = file.loadFileAsString();
    return text.length() < minimumTextLength ? juce::String() : text;
}

bool SettingsIni::SaveFileStr(const juce::File& file, const juce::String& text)
{
    return AppFiles::SaveFileS(file, text);
}

juce::StringArray SettingsIni::Load(const juce::File& file)
{
    if (!file.existsAsFile())
    {
        const auto defaults = INI_Defaults();
        if (!SaveFileStr(file, ArrayToString(defaults))) return defaults;
    }

    const auto text = OpenFileStr(file);
    const auto list = text.isEmpty() ? juce::StringArray() : StringToArray(text);

    juce::StringArray strings;
    if (list.size() >= minimumStrings)
        for (int i = 0; i < std::min(list.size(), fileCount); ++i) strings.add(list[i]);
    else
        strings = INI_Defaults();
    while (strings.size() < fileCount) strings.add("0");
    return strings;
}

bool SettingsIni::Save(const juce::File& file, const juce::StringArray& strings)
{
    return SaveFileStr(file, ArrayToString(strings));
}

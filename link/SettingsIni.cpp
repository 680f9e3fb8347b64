#include "link/SettingsIni.h"

#include "base/AppFiles.h"

namespace
{
constexpr int minimumTextLength = 6;
constexpr int minimumStrings = 3;

// True when the file's bytes are exactly what writing the strings gives.
bool writesBack(const juce::File& file, const juce::StringArray& strings)
{
    juce::MemoryBlock bytes;
    if (!file.loadFileAsData(bytes)) return false;
    const auto text = SettingsIni::ArrayToString(strings);
    return bytes.matches(text.toRawUTF8(), text.getNumBytesAsUTF8());
}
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
    // The system writes at least 50 strings and nothing between them: a file
    // with fewer, or with bytes the strings do not give back, is damaged.
    if (list.size() < fileCount || !writesBack(file, list)) AppFiles::KeepAside(file);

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

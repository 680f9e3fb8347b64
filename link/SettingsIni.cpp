#include "link/SettingsIni.h"

#include "app/FileMan.h"

namespace
{
constexpr const char* openMark = "^|";
constexpr const char* closeMark = "|^";
constexpr int minimumTextLength = 6;
constexpr int minimumStrings = 3;
} // namespace

juce::StringArray SettingsIni::INI_Defaults()
{
    juce::StringArray s;
    s.add("1.0.9");
    s.add("-1"); // MIDI input port
    s.add("-1"); // MIDI output port
    s.add("-1"); // second MIDI input port
    s.add("100");
    s.add("0");
    s.add({}); // main view width
    s.add({}); // main view height
    s.add("1");
    while (s.size() < fileCount) s.add("0");
    return s;
}

juce::String SettingsIni::ArrayToString(const juce::StringArray& strings)
{
    juce::String text;
    text.preallocateBytes(static_cast<size_t>(strings.size()) * 8);
    for (const auto& s : strings) text << openMark << s << closeMark;
    return text;
}

juce::StringArray SettingsIni::StringToArray(const juce::String& text)
{
    juce::StringArray list;
    int p = 0;
    while (p < text.length())
    {
        const int a = text.indexOf(p, openMark);
        const int e = text.indexOf(p, closeMark);
        if (a < 0 || e < 1) break;
        list.add(e > a + 2 ? text.substring(a + 2, e) : juce::String());
        p = e + 1;
    }
    return list;
}

juce::String SettingsIni::OpenFileStr(const juce::File& file)
{
    if (!file.existsAsFile()) return {};
    const auto text = file.loadFileAsString();
    return text.length() < minimumTextLength ? juce::String() : text;
}

bool SettingsIni::SaveFileStr(const juce::File& file, const juce::String& text)
{
    return FileMan::SaveFileS(file, text);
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

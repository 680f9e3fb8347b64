#include "link/SettingsIni.h"

#include "base/ProjectVersion.h"

// The text form alone, without file access, so that it can be exercised on
// its own.
namespace
{
constexpr const char* openMark = "^|";
constexpr const char* closeMark = "|^";
} // namespace

juce::StringArray SettingsIni::INI_Defaults()
{
    juce::StringArray s;
    s.add(projectVersion);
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

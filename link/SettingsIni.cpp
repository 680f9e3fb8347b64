#include "link/SettingsIni.h"

#include "base/AppFiles.h"

namespace
{
constexpr int minimumTextLength = 6;
constexpr int minimumStrings = 3;

// True when the bytes are exactly what writing the strings gives.
bool writesBack(const juce::MemoryBlock& bytes, const juce::StringArray& strings)
{
    const auto text = SettingsIni::ArrayToString(strings);
    return bytes.matches(text.toRawUTF8(), text.getNumBytesAsUTF8());
}

juce::String textOf(const juce::MemoryBlock& bytes)
{
    return juce::String::createStringFromData(bytes.getData(), static_cast<int>(bytes.getSize()));
}
} // namespace

juce::String SettingsIni::OpenFileStr(const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (!AppFiles::ReadWhole(file, bytes)) return {};
    const auto text = textOf(bytes);
    return text.length() < minimumTextLength ? juce::String() : text;
}

bool SettingsIni::SaveFileStr(const juce::File& file, const juce::String& text)
{
    return AppFiles::SaveFileS(file, text);
}

juce::StringArray SettingsIni::Load(const juce::File& file, bool writeMissing)
{
    if (!file.exists())
    {
        const auto defaults = INI_Defaults();
        if (!writeMissing || !SaveFileStr(file, ArrayToString(defaults))) return defaults;
    }

    // One read: what the strings are taken from is what is checked.
    juce::MemoryBlock bytes;
    if (!AppFiles::ReadWhole(file, bytes)) return INI_Defaults();
    const auto text = textOf(bytes);
    const auto list = text.length() < minimumTextLength ? juce::StringArray() : StringToArray(text);
    // The system writes at least 50 strings and nothing between them: a file
    // with fewer, or with bytes the strings do not give back, is damaged.
    if (list.size() < fileCount || !writesBack(bytes, list)) AppFiles::KeepAside(file);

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
    // A file that holds the settings already is left as it is, its time too.
    const auto text = ArrayToString(strings);
    const auto utf8 = text.toUTF8();
    juce::MemoryBlock onDisk;
    if (file.existsAsFile() && AppFiles::ReadWhole(file, onDisk) &&
        onDisk.matches(utf8.getAddress(), utf8.sizeInBytes() - 1))
        return true;
    return SaveFileStr(file, text);
}

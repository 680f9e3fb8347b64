#pragma once

#include <juce_core/juce_core.h>

// The settings file: one line of text, every setting as "^|" value "|^" in
// index order, no count and no line end. The file holds 50 settings; the
// program keeps 32 more in memory after them and writes all back, and the
// next read drops what lies beyond 50 again.
class SettingsIni
{
public:
    static constexpr int fileCount = 50;
    static constexpr int memoryExtra = 32;

    // Indexes of the settings other parts read and write.
    static constexpr int midiInPort = 1;
    static constexpr int midiOutPort = 2;
    // The editor's last width and height.
    static constexpr int editorWidth = 6;
    static constexpr int editorHeight = 7;
    static constexpr int syncMarker = 10;
    static constexpr int syncDelayFirst = 11;
    static constexpr int syncModeIndex = 17;
    static constexpr int syncDelayLast = 18;
    static constexpr int midiChannel = 42;
    static constexpr int midiClock = 43;

    static juce::StringArray INI_Defaults();

    static juce::String ArrayToString(const juce::StringArray& strings);
    // The values between each "^|" and the following "|^"; text before the
    // first pair and after the last is ignored.
    static juce::StringArray StringToArray(const juce::String& text);

    // The file's whole text; empty when the file is missing or its text has
    // fewer than 6 characters.
    static juce::String OpenFileStr(const juce::File& file);
    // Replaces the whole file, creating missing folders; on failure the old
    // file stays as it was.
    static bool SaveFileStr(const juce::File& file, const juce::String& text);

    // The settings as a start reads them: a missing file is first written
    // with the defaults (unless writeMissing is false); fewer than 3 strings
    // found give the defaults; 3 to 49 are padded with "0" to 50 and more
    // than 50 are cut to 50. A file that does not hold 50 strings or more and
    // nothing else is kept aside (AppFiles::KeepAside) before a save can
    // replace it.
    static juce::StringArray Load(const juce::File& file, bool writeMissing = true);
    // Writes the strings as they are; a missing file is simply created, and
    // a file that holds them already is not written.
    static bool Save(const juce::File& file, const juce::StringArray& strings);
};

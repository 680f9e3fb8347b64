#pragma once

#include "link/MidiCntrState.h"
#include "link/ParamChanger.h"
#include "link/RV_MidiClock.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// The system's root object and its face as an audio plug-in. It holds the
// central state, offers the rows of the host-automation table as host
// parameters (the host reads and records them; its writes are ignored) and
// the 64 arrangement slots as host programs, and carries PARAM_CHANGE, the one
// entry through which the screens change a table row. It makes no sound:
// host MIDI reaches the screens as state codes and goes no further.
//
// Locks, always taken in this order: the framework's callback lock (held by a
// host around processBlock), midiLock (the host MIDI exchange and the clock),
// then the central stateLock. Host calls that read or change the table, the
// arrangement bank or the model may come from any host thread and take
// stateLock themselves.
class PlugQSAudioProcessor : public juce::AudioProcessor,
                             public juce::ChangeBroadcaster,
                             public juce::ChangeListener,
                             public ParamChanger
{
public:
    static constexpr int numPrograms = PlugBank::numSlots;
    // Code for the plug-in editor: the host selected a program while the
    // program-slot dialog is open.
    static constexpr juce::uint8 hostProgramCode = 180;

    // Builds the central state (its whole start-up), then opens the MIDI
    // ports the settings name.
    PlugQSAudioProcessor();
    // Writes the current arrangement to the arrangement file, then the
    // central state saves and closes everything.
    ~PlugQSAudioProcessor() override;

    const juce::String getName() const override { return "Velmoran VST"; }
    void prepareToPlay(double rate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock(juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi) override;
    const juce::String getInputChannelName(int channelIndex) const override;
    const juce::String getOutputChannelName(int channelIndex) const override;
    bool isInputChannelStereoPair(int) const override { return true; }
    bool isOutputChannelStereoPair(int) const override { return true; }
    bool silenceInProducesSilenceOut() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    // Host parameters: rows 0-2311 of the host-automation table. Until the
    // host has asked for the count, every row query answers 0 or "".
    int getNumParameters() override;
    const juce::String getParameterName(int row) override;
    // (value - minimum) / (maximum - minimum), held to 0..1; 0 for a row
    // whose range is empty.
    float getParameter(int row) override;
    const juce::String getParameterText(int row) override;
    void setParameter(int, float) override {}

    int getNumPrograms() override { return numPrograms; }
    int getCurrentProgram() override;
    // A slot outside 0-63 is ignored.
    void setCurrentProgram(int n) override;
    const juce::String getProgramName(int n) override;
    void changeProgramName(int n, const juce::String& name) override;

    // Plug-in state: the whole arrangement bank. Program state: the current
    // arrangement. Blocks with a wrong tag are ignored.
    void getStateInformation(juce::MemoryBlock& dest) override;
    void getCurrentProgramStateInformation(juce::MemoryBlock& dest) override;
    void setStateInformation(const void* data, int size) override;
    void setCurrentProgramStateInformation(const void* data, int size) override;

    void changeListenerCallback(juce::ChangeBroadcaster*) override {}

    // The screens' change of a table row: local effect, host told when
    // notifyHost, value stored, row sent when send, screens told when
    // queueGui, in that order.
    void PARAM_CHANGE(int row, int value, bool send, bool, bool notifyHost, bool queueGui) override;
    // Tells the host a row's new value, normalised as getParameter does.
    void AUTO_PAR_CHANGE(int row, int value, bool = false);
    // Playing mode 1 Program, 2 Multi.
    void Vlm_Change_Mode(int mode);
    // Applies the arrangement just unpacked into the table: playing mode,
    // setup in Multi mode, every channel's program.
    void APPLY_PATCH();
    void SetSampleRate(int rate);

    // Host MIDI in and out of one block.
    void NewProcessNextMidiBuffer(juce::MidiBuffer& hostBuffer, int start, int count);
    void processNextMidiEvent_fromHost(const juce::MidiMessage& message);

    // One block of MIDI clock from the last play head, sent late by the sync
    // delay; only while the clock is on and the output is open.
    void Send_Clock(int samples);

    // The arrangement file "preset".
    void saveProgramStateInformation();
    void loadProgramStateInformation();

    // A row value as the host sees it: (value - minimum) / (maximum -
    // minimum), held to 0..1; 0 for an empty range.
    static float HostValue(int value, int minimum, int maximum);

    // Rows the host has been told about.
    std::atomic<int> numParameters{0};
    juce::AudioPlayHead::CurrentPositionInfo lastPosInfo;
    int lastUIWidth = 1028;
    int lastUIHeight = 720;
    MidiCntrState cntrState;
    RV_MidiClock clock;
    juce::MidiBuffer clockBuffer;
    juce::CriticalSection midiLock;

private:
    float normalised(int row, int value) const;
    bool isReportedRow(int row) const { return row >= 0 && row < numParameters.load(); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PlugQSAudioProcessor)
};

/*
 * Walks through the input and output pairs on a timer until the shared state reports an answer.
 * startScan clears that flag and polls the ports already open; each tick reads the flag first and
 * only then opens and polls the next pair, so an answer has a tick to arrive before the ports
 * change. When the pairs run out the component shows a notice, and either an answer or a click
 * sends the change message.
 */
#include "link/MIDI_scan.h"

#include "link/MidiCntrState.h"
#include "link/MidiPortSystem.h"
#include "link/SettingsIni.h"

MIDI_scan::MIDI_scan(MidiCntrState& state) : processor(&state)
{
    // Without a size the component covers nothing and gets no clicks while the scan runs.
    setSize(0, 0);
}

MIDI_scan::~MIDI_scan()
{
    stopTimer();
}

void MIDI_scan::startScan()
{
    noticeX = 214;
    noticeY = 79;
    noticeW = 600;
    noticeH = 100;
    // The list of the port system: the machine's ports, then the program's own.
    inputNames = MidiPortSystem::getInputDevices();
    outputNames = MidiPortSystem::getOutputDevices();
    inputCount = inputNames.size();
    outputCount = outputNames.size();
    inputIndex = outputIndex = 0;
    {
        const juce::ScopedLock sl(processor->stateLock);
        // Cleared before the poll, so an answer from earlier cannot end this scan at its first
        // tick.
        processor->deviceAnswered = false;
        processor->scanInPort = processor->SettingsStrings[SettingsIni::midiInPort].getIntValue();
        processor->scanOutPort = processor->SettingsStrings[SettingsIni::midiOutPort].getIntValue();
    }
    processor->getPOLL();
    EngageTimer(tickMs);
}

void MIDI_scan::EngageTimer(int ms)
{
    startTimer(ms);
}

void MIDI_scan::timerCallback()
{
    bool answered = false;
    {
        const juce::ScopedLock sl(processor->stateLock);
        answered = processor->deviceAnswered;
    }
    if (answered)
    {
        stopTimer();
        checkGlobals();
        return;
    }
    if (inputIndex < inputCount)
    {
        if (outputIndex < outputCount)
            ask_Ports(inputIndex, outputIndex++);
        else
        {
            // Moving to the next input takes a tick of its own. With 2 inputs and 3 outputs, six
            // ticks ask pairs and two move on, so the notice comes on the ninth, about 900 ms
            // after the start.
            outputIndex = 0;
            ++inputIndex;
        }
        return;
    }
    stopTimer();
    finished = true;
    setBounds(noticeX, noticeY, noticeW, noticeH);
    repaint();
}

void MIDI_scan::ask_Ports(int in, int out)
{
    {
        const juce::ScopedLock sl(processor->stateLock);
        // Noted before the poll goes out, so that the pair is known when its answer comes.
        processor->scanInPort = in + 1;
        processor->scanOutPort = out + 1;
    }
    // Closing the input waits for a running input callback, which takes the
    // lock: no lock held here.
    if (in < inputCount) processor->Activate_MIDI_IN(in + 1);
    if (out < outputCount) processor->Activate_MIDI_OUT(out + 1);
    processor->getPOLL();
}

void MIDI_scan::checkGlobals()
{
    stopTimer();
    sendChangeMessage();
}

void MIDI_scan::paint(juce::Graphics& g)
{
    if (!finished) return;
    const auto box = juce::Rectangle<float>(1.0f, 1.0f, static_cast<float>(getWidth() - 2),
                                            static_cast<float>(getHeight() - 2));
    g.setColour(juce::Colour(0xEE15222Au));
    g.fillRoundedRectangle(box, 10.0f);
    g.setColour(juce::Colour(0xDDFFFFFFu));
    g.drawRoundedRectangle(box, 10.0f, 3.0f);
    g.setColour(juce::Colours::white);
    g.setFont(juce::Font("Arial", 17.0f, juce::Font::bold));
    g.drawSingleLineText("NOT CONNECTED!", 10, 30);
    g.setFont(juce::Font("Arial", 15.0f, juce::Font::plain));
    g.drawSingleLineText("- Check USB/MIDI cables.", 30, 55);
    g.drawSingleLineText("- Check Cadra global setting: Destination should be set to USB.", 30, 75);
}

void MIDI_scan::mouseDown(const juce::MouseEvent&)
{
    stopTimer();
    sendChangeMessage();
}

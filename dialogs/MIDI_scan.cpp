/*
 * Searches for the answering port pair as a small state machine driven by timer ticks. startScan
 * takes the port lists and polls the pair that is already open; each tick then reads the answer
 * flag under stateLock and either steps to the next pair or, while confirmOut is 0 or more, walks
 * back over the outputs already asked. The scan ends in checkGlobals on success, or in a notice
 * that a click dismisses.
 */
#include "MIDI_scan.h"

#include "link/MidiCntrState.h"
#include "link/MidiPortSystem.h"
#include "link/SettingsIni.h"

MIDI_scan::MIDI_scan(MidiCntrState& state) : processor(&state)
{
    // The component stays without area while it scans; only the notice gives it bounds.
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
        processor->deviceAnswered = false;
        // The settings count ports from 1 and the scan from 0. A setting of 0 becomes -1, which
        // the range checks in timerCallback reject, so no such pair is confirmed.
        askedIn = processor->SettingsStrings[SettingsIni::midiInPort].getIntValue() - 1;
        askedOut = processor->SettingsStrings[SettingsIni::midiOutPort].getIntValue() - 1;
    }
    // The first try asks the pair of the settings, open since start-up.
    firstOut = askedOut;
    confirmOut = -1;
    nameNoPair();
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
    if (confirming())
    {
        if (answered)
        {
            checkGlobals();
            return;
        }
        // The unsigned difference stays right when the millisecond counter wraps: asked at
        // 4294967000 and read at 704, it is 1000, still below confirmMs.
        if (juce::Time::getMillisecondCounter() - confirmAskedAt < static_cast<juce::uint32>(confirmMs))
            return;
        // Outputs are confirmed downwards: with firstOut 0 and askedOut 2 the order is 2, 1, 0.
        if (confirmOut > firstOut)
        {
            confirm(confirmOut - 1);
            return;
        }
        // None of them answers alone: the reply came from elsewhere. The
        // pairs not yet asked are asked on.
        confirmOut = -1;
        // Outputs below outputIndex have had their turn, so a later answer on this input is traced
        // back only as far as here.
        firstOut = outputIndex;
        nameNoPair();
    }
    else if (answered && askedIn >= 0 && askedIn < inputCount && firstOut >= 0 && firstOut <= askedOut &&
             askedOut < outputCount)
    {
        confirm(askedOut);
        return;
    }
    // Using up the outputs costs a tick of its own, in which the last pair can still answer. Two
    // inputs and three outputs take eight ticks, and the ninth shows the notice.
    if (inputIndex < inputCount)
    {
        if (outputIndex < outputCount)
            ask_Ports(inputIndex, outputIndex++);
        else
        {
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
    // Output 0 opens the round of a new input; outputs asked with the previous input no longer
    // count.
    if (out == 0) firstOut = 0;
    askedIn = in;
    askedOut = out;
    ask(in, out, false);
}

void MIDI_scan::confirm(int out)
{
    confirmOut = out;
    confirmAskedAt = juce::Time::getMillisecondCounter();
    ask(askedIn, out, true);
}

void MIDI_scan::ask(int in, int out, bool named)
{
    {
        const juce::ScopedLock sl(processor->stateLock);
        // The pair is named before its ports open and the poll goes out. Ports count from 1 here,
        // and 0 names none.
        processor->scanInPort = named ? in + 1 : 0;
        processor->scanOutPort = named ? out + 1 : 0;
    }
    // Closing the input waits for a running input callback, which takes the
    // lock: no lock held here.
    if (in < inputCount) processor->Activate_MIDI_IN(in + 1);
    if (out < outputCount) processor->Activate_MIDI_OUT(out + 1);
    processor->getPOLL();
}

void MIDI_scan::nameNoPair()
{
    const juce::ScopedLock sl(processor->stateLock);
    processor->scanInPort = processor->scanOutPort = 0;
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

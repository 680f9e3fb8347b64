/*
 * Paces outgoing MIDI: senders put messages on the line or in the timed map and wake the
 * background thread, which passes them to the device one at a time. queueLock guards both queues,
 * lineFreeAt and the exit flag, and is released during each device send so that callers can go on
 * queueing. threadControlLock keeps start and stop apart and is taken before queueLock. With no
 * thread running, messages wait for a restart or for sendAllAndStop.
 */
#include "link/MidiOutPort.h"

#include <chrono>
#include <limits>

namespace
{
double nowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}

std::chrono::microseconds microsecondsUntil(double ms, double now)
{
    // The cast drops fractions, so one microsecond is added to keep the wait from ending just
    // short of its time: 1.5 ms gives 1501.
    return std::chrono::microseconds(static_cast<long long>((ms - now) * 1000.0) + 1);
}
} // namespace

MidiOutPort::MidiOutPort(juce::MidiDeviceInfo info, std::unique_ptr<Device> d)
    : deviceInfo(std::move(info)), device(std::move(d))
{
}

MidiOutPort::~MidiOutPort()
{
    sendAllAndStop();
}

void MidiOutPort::sendBlockOfMessagesNow(const juce::MidiBuffer& buffer)
{
    if (buffer.isEmpty()) return;
    {
        std::lock_guard<std::mutex> q(queueLock);
        // Timed messages already due join the line first, or this newer block would overtake them.
        moveDue(nowMs());
        line.add(buffer);
    }
    wake.notify_all();
}

void MidiOutPort::sendSysEx(const void* data, int size, int maxPieceSize)
{
    if (size <= 0) return;
    {
        std::lock_guard<std::mutex> q(queueLock);
        moveDue(nowMs());
        line.addSysEx(data, size, device->sysExPieceSize(maxPieceSize));
    }
    wake.notify_all();
}

void MidiOutPort::sendBlockOfMessages(const juce::MidiBuffer& buffer, double millisecondCounterToStartAt,
                                      double samplesPerSecondForBuffer)
{
    // A rate that is not positive has no time scale: every event is due at the start.
    const double msPerSample = samplesPerSecondForBuffer > 0 ? 1000.0 / samplesPerSecondForBuffer : 0.0;
    {
        std::lock_guard<std::mutex> q(queueLock);
        for (const auto metadata : buffer)
            timed.emplace(millisecondCounterToStartAt + msPerSample * metadata.samplePosition,
                          metadata.getMessage());
    }
    wake.notify_all();
}

int MidiOutPort::getNumPendingMessages() const
{
    std::lock_guard<std::mutex> q(queueLock);
    return static_cast<int>(timed.size()) + line.size();
}

void MidiOutPort::startBackgroundThread()
{
    std::lock_guard<std::mutex> c(threadControlLock);
    if (thread.joinable()) return;
    {
        std::lock_guard<std::mutex> q(queueLock);
        // A previous stop left the flag set, and the new thread would exit at once.
        threadShouldExit = false;
    }
    thread = std::thread([this] { run(); });
    threadRunning = true;
}

void MidiOutPort::stopBackgroundThread()
{
    std::lock_guard<std::mutex> c(threadControlLock);
    if (!thread.joinable()) return;
    {
        std::lock_guard<std::mutex> q(queueLock);
        threadShouldExit = true;
    }
    wake.notify_all();
    // queueLock must be free here, since run needs it to see the flag and return.
    thread.join();
    threadRunning = false;
}

void MidiOutPort::sendAllAndStop()
{
    stopBackgroundThread();
    std::unique_lock<std::mutex> q(queueLock);
    // Infinity makes every timed message due, so none is held back for its own time; only the
    // line's pace remains.
    moveDue(std::numeric_limits<double>::infinity());
    while (!line.isEmpty())
    {
        const double now = nowMs();
        if (now < lineFreeAt)
        {
            q.unlock();
            std::this_thread::sleep_for(microsecondsUntil(lineFreeAt, now));
            q.lock();
            continue;
        }
        sendNext(q);
    }
}

void MidiOutPort::moveDue(double now)
{
    while (!timed.empty() && timed.begin()->first <= now)
    {
        const double due = timed.begin()->first;
        // Messages of equal time go in as one block, so that the line can recognise seven
        // controllers timed together as one parameter edit.
        juce::MidiBuffer block;
        for (auto m = timed.begin(); m != timed.end() && m->first == due; m = timed.erase(m))
            block.addEvent(m->second, 0);
        line.add(block);
    }
}

void MidiOutPort::sendNext(std::unique_lock<std::mutex>& q)
{
    const auto message = line.take();
    q.unlock();
    device->sendMessageNow(message);
    // Timed from the end of the send, so that no receiver sees the next message sooner.
    const double sent = nowMs();
    q.lock();
    // The line stays busy for the message's wire time; neither run nor sendAllAndStop sends again
    // before lineFreeAt.
    lineFreeAt = sent + MidiLine::wireMs(message.getRawDataSize());
}

void MidiOutPort::run()
{
    std::unique_lock<std::mutex> q(queueLock);
    while (!threadShouldExit)
    {
        const double now = nowMs();
        moveDue(now);
        if (!line.isEmpty() && now >= lineFreeAt)
        {
            sendNext(q);
            continue;
        }
        // Sleeps until the line is free or the next timed message is due, whichever is earlier.
        // Infinity means that neither is pending, so only a notify can bring work. After any
        // wake-up the loop checks everything afresh.
        double until = line.isEmpty() ? std::numeric_limits<double>::infinity() : lineFreeAt;
        if (!timed.empty()) until = juce::jmin(until, timed.begin()->first);
        if (until == std::numeric_limits<double>::infinity())
            wake.wait(q);
        else
            wake.wait_for(q, microsecondsUntil(until, now));
    }
}

#include "app/SingleInstance.h"

namespace
{
// Tells the pipe's messages from anything else written into it.
constexpr juce::uint32 magic = 0x43515331;
constexpr char comeForwardText[] = "come forward";
// A first instance takes its lock before it listens: a later start that
// comes in between tries again for this long.
constexpr int askForMs = 5000;
constexpr int askAgainAfterMs = 50;

struct Caller : juce::InterprocessConnection
{
    Caller() : juce::InterprocessConnection(false, magic) {}
    ~Caller() override { disconnect(); }
    void connectionMade() override {}
    void connectionLost() override {}
    void messageReceived(const juce::MemoryBlock&) override {}
};
} // namespace

class SingleInstance::Listener : public juce::InterprocessConnection
{
public:
    explicit Listener(std::function<void()> forward)
        : juce::InterprocessConnection(true, magic), comeForward(std::move(forward))
    {
    }
    ~Listener() override { disconnect(); }

    void connectionMade() override {}
    void connectionLost() override {}
    void messageReceived(const juce::MemoryBlock& message) override
    {
        if (message.toString() == comeForwardText) comeForward();
    }

private:
    const std::function<void()> comeForward;
};

SingleInstance::SingleInstance(const juce::File& lockFile, const juce::File& pipeFile,
                               std::function<void()> comeForward)
    : lock(lockFile), pipe(pipeFile)
{
    if (!lock.TryEnter()) return;
    listener = std::make_unique<Listener>(std::move(comeForward));
    // Without a pipe (a file system that has none) the instance still runs
    // alone; a later start then ends without being heard.
    listener->createPipe(pipe.getFullPathName(), -1, false);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::AskTheFirstToComeForward() const
{
    const juce::MemoryBlock message(comeForwardText, sizeof(comeForwardText) - 1);
    const auto end = juce::Time::getMillisecondCounter() + askForMs;
    for (;;)
    {
        Caller caller;
        if (caller.connectToPipe(pipe.getFullPathName(), askAgainAfterMs) && caller.sendMessage(message))
            return true;
        if (juce::Time::getMillisecondCounter() >= end) return false;
        juce::Thread::sleep(askAgainAfterMs);
    }
}

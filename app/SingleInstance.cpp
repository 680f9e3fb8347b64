#include "app/SingleInstance.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace
{
// A request and its answer alike: the magic, which tells them from anything
// else written into the pipe, and the asking start's token. Eight bytes are
// written whole, never mixed with another start's.
struct Word
{
    juce::uint32 magic = 0;
    juce::uint32 token = 0;
};
constexpr juce::uint32 magic = 0x43515332;

// A first instance takes its lock before it listens, and its message thread
// may be busy for a while (its own start): a later start asks again. While
// it waits for the answer it looks every moment whether the first has let
// go of the lock.
constexpr int askWithinMs = 200;
constexpr juce::uint32 answerWithinMs = 1000;
constexpr int waitSliceMs = 50;
// A first that is ending writes the user's files before it lets go of the
// lock; one that takes longer than this is taken for hung.
constexpr juce::uint32 handOverForMs = 30000;
// The answer goes to a start that waits for it; one that has gone takes no
// answer.
constexpr int answerWriteMs = 200;

juce::uint32 now()
{
    return juce::Time::getMillisecondCounter();
}

// One word, each read waiting at most timeoutMs (-1: until the pipe
// closes). Bytes before it are skipped: the one a closed end of the pipe
// leaves behind, what a start killed while it wrote left.
bool ReadWord(juce::NamedPipe& pipe, Word& word, int timeoutMs)
{
    std::array<char, sizeof(Word)> bytes{};
    if (pipe.read(bytes.data(), static_cast<int>(bytes.size()), timeoutMs) != static_cast<int>(bytes.size()))
        return false;
    for (;;)
    {
        std::memcpy(&word, bytes.data(), sizeof word);
        if (word.magic == magic) return true;
        std::rotate(bytes.begin(), bytes.begin() + 1, bytes.end());
        if (pipe.read(&bytes.back(), 1, timeoutMs) != 1) return false;
    }
}
} // namespace

// Reads the later starts' requests on a thread of its own and answers each
// from the message thread, once the window came forward.
class SingleInstance::Listener : public std::enable_shared_from_this<Listener>, private juce::Thread
{
public:
    Listener(const juce::File& pipeFile, std::function<bool()> forward)
        : juce::Thread("Instance pipe"), comeForward(std::move(forward))
    {
        // Without a pipe (a file system that has none) the instance still
        // runs alone; a later start then waits for an answer in vain and
        // ends.
        opened = pipe.createNewPipe(pipeFile.getFullPathName(), false);
    }

    ~Listener() override
    {
        signalThreadShouldExit();
        pipe.close();
        stopThread(-1);
    }

    void Start()
    {
        if (opened) startThread();
    }

private:
    void run() override
    {
        const std::weak_ptr<Listener> self = weak_from_this();
        while (!threadShouldExit())
        {
            Word request;
            if (!ReadWord(pipe, request, -1))
            {
                wait(waitSliceMs);
                continue;
            }
            juce::MessageManager::callAsync(
                [self, token = request.token]
                {
                    if (const auto listener = self.lock()) listener->Answer(token);
                });
        }
    }

    void Answer(juce::uint32 token)
    {
        if (!comeForward()) return;
        const Word answer{magic, token};
        pipe.write(&answer, sizeof answer, answerWriteMs);
    }

    juce::NamedPipe pipe;
    bool opened = false;
    const std::function<bool()> comeForward;
};

SingleInstance::SingleInstance(const juce::File& lockFile, const juce::File& pipeFile,
                               std::function<bool()> forward)
    : lock(lockFile), pipe(pipeFile), comeForward(std::move(forward))
{
    if (lock.TryEnter()) Listen();
}

SingleInstance::~SingleInstance() = default;

void SingleInstance::Listen()
{
    listener = std::make_shared<Listener>(pipe, comeForward);
    listener->Start();
}

bool SingleInstance::HandOver()
{
    const auto giveUp = now() + handOverForMs;
    for (;;)
    {
        juce::NamedPipe first;
        const auto token = Ask(first);
        const auto askAgain = now() + answerWithinMs;
        do
        {
            if (lock.TryEnter())
            {
                Listen();
                return true;
            }
            if (!token.has_value())
                juce::Thread::sleep(waitSliceMs);
            else if (Answered(first, *token))
                return false;
        } while (now() < askAgain);
        if (now() >= giveUp) return false;
    }
}

// The request to come forward, written into the first's pipe; its token
// unless no first listens there.
std::optional<juce::uint32> SingleInstance::Ask(juce::NamedPipe& first) const
{
    if (!first.openExisting(pipe.getFullPathName())) return {};
    const Word request{magic, static_cast<juce::uint32>(juce::Random().nextInt())};
    if (first.write(&request, sizeof request, askWithinMs) != static_cast<int>(sizeof request)) return {};
    return request.token;
}

// Whether the answer to the request came within a moment; answers to
// earlier starts that stopped waiting are not this one's.
bool SingleInstance::Answered(juce::NamedPipe& first, juce::uint32 token)
{
    Word answer;
    while (ReadWord(first, answer, waitSliceMs))
        if (answer.token == token) return true;
    return false;
}

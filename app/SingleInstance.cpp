#include "app/SingleInstance.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace
{
// A request and its answer alike: the magic, which tells them from anything
// else written into the pipe, what is asked and the asking start's token.
// Twelve bytes are written whole, never mixed with another start's.
struct Word
{
    juce::uint32 magic = 0;
    juce::uint32 request = 0;
    juce::uint32 token = 0;
};
constexpr juce::uint32 magic = 0x43515333;

// A first instance takes its lock before it listens, and its message thread
// may be busy for a while (its own start): a later start asks again. While
// it waits for the answer it looks every moment whether the first has let
// go of the lock.
constexpr int askWithinMs = 200;
constexpr juce::uint32 answerWithinMs = 1000;
constexpr int waitSliceMs = 50;
// A first that came forward is asked again this long after its answer,
// once what the user did meanwhile, a quit clicked at that moment above
// all, has been handled.
constexpr int keepRunningAfterMs = 1000;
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
// from the message thread, once the application did what it asks.
class SingleInstance::Listener : public std::enable_shared_from_this<Listener>, private juce::Thread
{
public:
    Listener(const juce::File& pipeFile, std::function<bool(Request)> answerer)
        : juce::Thread("Instance pipe"), answer(std::move(answerer))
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
                [self, request]
                {
                    if (const auto listener = self.lock()) listener->Answer(request);
                });
        }
    }

    void Answer(const Word& request)
    {
        const auto asked = request.request == static_cast<juce::uint32>(Request::keepRunning)
                               ? Request::keepRunning
                               : Request::comeForward;
        if (!answer(asked)) return;
        pipe.write(&request, sizeof request, answerWriteMs);
    }

    juce::NamedPipe pipe;
    bool opened = false;
    const std::function<bool(Request)> answer;
};

SingleInstance::SingleInstance(const juce::File& folder, const juce::File& lockFile,
                               const juce::File& pipeFile, std::function<bool(Request)> answerer)
    : lock(folder, lockFile), pipe(pipeFile), answer(std::move(answerer))
{
    TakeLock();
}

SingleInstance::~SingleInstance() = default;

// Takes the lock when it is free and listens from then on.
bool SingleInstance::TakeLock()
{
    if (!lock.TryEnter()) return false;
    listener = std::make_shared<Listener>(pipe, answer);
    listener->Start();
    return true;
}

bool SingleInstance::HandOver()
{
    auto outcome = AskUntil(Request::comeForward, now() + handOverForMs);
    if (outcome == Outcome::answered)
    {
        if (TookLockWithin(keepRunningAfterMs)) return true;
        outcome = AskUntil(Request::keepRunning, now() + handOverForMs);
    }
    return outcome == Outcome::tookLock;
}

// Asks the first, again each time it leaves the question unanswered, until
// it answers, it lets go of the lock (taken then), or the time is up.
SingleInstance::Outcome SingleInstance::AskUntil(Request request, juce::uint32 until)
{
    do
    {
        juce::NamedPipe first;
        const auto token = Ask(first, request);
        const auto askAgain = now() + answerWithinMs;
        do
        {
            if (TakeLock()) return Outcome::tookLock;
            if (!token.has_value())
                juce::Thread::sleep(waitSliceMs);
            else if (Answered(first, *token))
                return Outcome::answered;
        } while (now() < askAgain);
    } while (now() < until);
    return Outcome::noAnswer;
}

// Whether the first let go of the lock within the time given; it is taken
// then.
bool SingleInstance::TookLockWithin(int ms)
{
    const auto until = now() + static_cast<juce::uint32>(ms);
    do
    {
        if (TakeLock()) return true;
        juce::Thread::sleep(waitSliceMs);
    } while (now() < until);
    return false;
}

// The request, written into the first's pipe; its token unless no first
// listens there.
std::optional<juce::uint32> SingleInstance::Ask(juce::NamedPipe& first, Request request) const
{
    if (!first.openExisting(pipe.getFullPathName())) return {};
    const Word word{magic, static_cast<juce::uint32>(request),
                    static_cast<juce::uint32>(juce::Random().nextInt())};
    if (first.write(&word, sizeof word, askWithinMs) != static_cast<int>(sizeof word)) return {};
    return word.token;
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

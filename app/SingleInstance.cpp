#include "app/SingleInstance.h"

#include "base/AppFiles.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <array>
#include <cstring>

#if !JUCE_WINDOWS
#include <sys/stat.h>
#endif

namespace
{
// A request and its answer alike: the magic, which tells them from anything
// else written into the pipe, what is asked (in an answer: what was done, or
// endingReply) and the asking start's token. Twelve bytes are written whole,
// never mixed with another start's.
struct Word
{
    juce::uint32 magic = 0;
    juce::uint32 request = 0;
    juce::uint32 token = 0;
};
constexpr juce::uint32 magic = 0x43515333;
// The answer of a first that is ending: it neither came forward nor goes on.
constexpr juce::uint32 endingReply = 0xffffffff;

// A first instance takes its lock before it listens, and its message thread
// may be busy for a while (its own start): a later start asks again. While
// it waits for the answer it looks every moment whether the first has let
// go of the lock.
constexpr int askWithinMs = 200;
constexpr juce::uint32 answerWithinMs = 1000;
constexpr int waitSliceMs = 50;
// A first that came forward is asked again this long after its answer,
// and ending meanwhile hands over: a quit clicked around the start (one
// meant to start afresh, or a start made while the quit was on its way on a
// loaded machine) leaves this start its window. It is a quit of the window
// that came forward only once that window has stood in front this long.
constexpr int keepRunningAfterMs = 3000;
// A first that is ending writes the user's files before it lets go of the
// lock; one that takes longer than this is taken for hung.
constexpr juce::uint32 handOverForMs = 30000;
// A first listens as soon as it holds the lock: one whose pipe takes no
// request for this long cannot be reached.
constexpr juce::uint32 reachWithinMs = 5000;
// A first answers as soon as its message loop runs: one that hears but has
// not answered for this long is taken for hung.
constexpr juce::uint32 answerAtAllWithinMs = 10000;
// How often the first looks whether its pipe still lies where later starts
// look for it.
constexpr int lookEveryMs = 500;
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
    Listener(juce::String pipeName, std::function<bool(Request)> answerer)
        : juce::Thread("Instance pipe"), name(std::move(pipeName)), answer(std::move(answerer))
    {
        Place();
    }

    ~Listener() override
    {
        signalThreadShouldExit();
        pipe.close();
        stopThread(-1);
    }

    void Start() { startThread(); }

private:
    // Makes the pipe in the user's private folder, closed to everyone else.
    // Without one (no private folder to be had) the instance still runs
    // alone, and a later start says it cannot reach it.
    void Place()
    {
        placedIn = juce::File();
        const auto folder = AppFiles::PrivateFolder();
        if (folder == juce::File()) return;
        const auto path = folder.getChildFile(name).getFullPathName();
        if (!pipe.createNewPipe(path, false)) return;
#if !JUCE_WINDOWS
        for (const char* end : {"_in", "_out"}) chmod((path + end).toRawUTF8(), 0600);
#endif
        placedIn = juce::File(path + "_in");
        placedAs = Identity(placedIn);
    }

    // The file's device and number; empty when it is gone.
    static juce::String Identity(const juce::File& file)
    {
#if !JUCE_WINDOWS
        struct stat st
        {
        };
        if (stat(file.getFullPathName().toRawUTF8(), &st) != 0) return {};
        return juce::String(static_cast<juce::int64>(st.st_dev)) + ":" +
               juce::String(static_cast<juce::int64>(st.st_ino));
#else
        return file.exists() ? file.getFullPathName() : juce::String();
#endif
    }

    // Whether the pipe still lies where later starts look for it: the
    // private folder in /tmp may be cleared while the application runs.
    bool InPlace() const
    {
        return placedIn != juce::File() && Identity(placedIn) == placedAs;
    }

    void run() override
    {
        const std::weak_ptr<Listener> self = weak_from_this();
        while (!threadShouldExit())
        {
            Word request;
            if (!ReadWord(pipe, request, lookEveryMs))
            {
                if (threadShouldExit()) break;
                if (!InPlace()) Place();
                if (!pipe.isOpen()) wait(lookEveryMs);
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
        auto reply = request;
        if (!answer(asked)) reply.request = endingReply;
        pipe.write(&reply, sizeof reply, answerWriteMs);
    }

    const juce::String name;
    juce::NamedPipe pipe;
    juce::File placedIn;
    juce::String placedAs;
    const std::function<bool(Request)> answer;
};

SingleInstance::SingleInstance(const juce::File& appFolder, const juce::File& lockFile,
                               std::function<bool(Request)> answerer)
    : folder(appFolder), lock(appFolder, lockFile),
      pipeName("instance-" + AppFiles::FolderIdentity(appFolder)), answer(std::move(answerer))
{
    TakeLock();
}

SingleInstance::~SingleInstance() = default;

// Takes the lock when it is free and listens from then on.
bool SingleInstance::TakeLock()
{
    if (!lock.TryEnter()) return false;
    listener = std::make_shared<Listener>(pipeName, answer);
    listener->Start();
    return true;
}

SingleInstance::Handed SingleInstance::HandOver()
{
    const auto cannot = [this](const juce::String& why)
    {
        whyNot = why + ". This start ends, as two starts on one folder would write over each other's saves.";
        return Handed::notStarted;
    };
    if (lock.WhyNone().isNotEmpty())
        return cannot("Velmoran Cadra QS cannot tell whether it runs already on the application folder " +
                      folder.getFullPathName() + ", as " + lock.WhyNone());
    auto outcome = AskUntil(Request::comeForward);
    if (outcome == Outcome::answered)
    {
        if (TookLockWithin(keepRunningAfterMs)) return Handed::tookOver;
        outcome = AskUntil(Request::keepRunning);
        if (outcome == Outcome::answered) return Handed::broughtForward;
    }
    if (outcome == Outcome::tookLock) return Handed::tookOver;
    const auto running =
        "Velmoran Cadra QS runs already on the application folder " + folder.getFullPathName();
    const juce::String then = ". Switch to its window, or end it and start again";
    if (outcome == Outcome::unreached)
        return cannot(running + ", but that start could not be reached to bring its window forward" + then);
    if (outcome == Outcome::noAnswer)
        return cannot(running + ", but that start did not answer within " +
                      juce::String(answerAtAllWithinMs / 1000) + " seconds" + then);
    return cannot(running + ", and that start, which is ending, did not end within " +
                  juce::String(handOverForMs / 1000) + " seconds" + then);
}

// Asks the first, again each time it leaves the question unanswered, until
// it answers, it lets go of the lock (taken then), or the time is up.
SingleInstance::Outcome SingleInstance::AskUntil(Request request)
{
    const auto start = now();
    bool heard = false, ending = false;
    do
    {
        juce::NamedPipe first;
        const auto token = Ask(first, request);
        heard = heard || token.has_value();
        const auto askAgain = now() + answerWithinMs;
        do
        {
            if (TakeLock()) return Outcome::tookLock;
            if (!token.has_value())
                juce::Thread::sleep(waitSliceMs);
            else if (const auto reply = Answered(first, *token); reply == Reply::done)
                return Outcome::answered;
            else if (reply == Reply::ending)
            {
                ending = true;
                // Asked again once the moment is over: it may end meanwhile.
                juce::Thread::sleep(waitSliceMs);
            }
        } while (now() < askAgain);
    } while (now() - start < (ending ? handOverForMs : heard ? answerAtAllWithinMs : reachWithinMs));
    return ending ? Outcome::notEnded : heard ? Outcome::noAnswer : Outcome::unreached;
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

// The request, written into the first's pipe, looked for in each of the
// user's private folders; its token unless no first listens in any.
std::optional<juce::uint32> SingleInstance::Ask(juce::NamedPipe& first, Request request) const
{
    const Word word{magic, static_cast<juce::uint32>(request),
                    static_cast<juce::uint32>(juce::Random().nextInt())};
    for (const auto& privateFolder : AppFiles::PrivateFolders())
    {
        const auto path = privateFolder.getChildFile(pipeName).getFullPathName();
        if (!juce::File(path + "_in").exists() || !first.openExisting(path)) continue;
        if (first.write(&word, sizeof word, askWithinMs) == static_cast<int>(sizeof word)) return word.token;
    }
    return {};
}

// Whether the answer to the request came within a moment; answers to
// earlier starts that stopped waiting are not this one's.
SingleInstance::Reply SingleInstance::Answered(juce::NamedPipe& first, juce::uint32 token)
{
    Word answer;
    while (ReadWord(first, answer, waitSliceMs))
        if (answer.token == token) return answer.request == endingReply ? Reply::ending : Reply::done;
    return Reply::none;
}

#include "sim/SharedSimulator.h"

#include "base/AppFiles.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <vector>

namespace
{
// No MIDI message the simulator takes or gives comes near it; a frame said to
// be longer is a broken peer.
constexpr juce::uint32 largestFrame = 1u << 20;
// What may wait for a peer that does not read, before it is let go.
constexpr size_t mostWaitingForPeer = size_t{16} << 20;
// How often a process that neither runs the simulator nor reaches it tries
// again, while the one that runs it starts or ends.
constexpr int retryMs = 10;
// How often the process that runs it looks whether its folder is still there.
constexpr int folderCheckMs = 1000;

bool socketAddress(const juce::File& socket, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    const auto path = socket.getFullPathName();
    if (path.isEmpty() || static_cast<size_t>(path.getNumBytesAsUTF8()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.toRawUTF8(), static_cast<size_t>(path.getNumBytesAsUTF8()));
    return true;
}

juce::MemoryBlock framed(const juce::MemoryBlock& message)
{
    const auto size = static_cast<juce::uint32>(message.getSize());
    juce::MemoryBlock frame;
    const juce::uint8 length[4] = {static_cast<juce::uint8>(size), static_cast<juce::uint8>(size >> 8),
                                   static_cast<juce::uint8>(size >> 16),
                                   static_cast<juce::uint8>(size >> 24)};
    frame.append(length, 4);
    frame.append(message.getData(), message.getSize());
    return frame;
}
} // namespace

// One connection: the frames read so far and those still to write, the
// first perhaps in part.
struct SharedSimulator::Peer
{
    explicit Peer(int f) : fd(f) {}
    ~Peer() { ::close(fd); }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // Reads what there is and hands every whole frame on; false when the
    // peer is gone or sent what no peer of this system sends.
    template <typename Handle> bool read(Handle&& handle)
    {
        juce::uint8 buffer[4096];
        for (;;)
        {
            const auto got = ::recv(fd, buffer, sizeof(buffer), 0);
            if (got == 0) return false;
            if (got < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
            in.insert(in.end(), buffer, buffer + got);
            size_t at = 0;
            while (in.size() - at >= 4)
            {
                const auto size =
                    static_cast<juce::uint32>(in[at]) | static_cast<juce::uint32>(in[at + 1]) << 8 |
                    static_cast<juce::uint32>(in[at + 2]) << 16 | static_cast<juce::uint32>(in[at + 3]) << 24;
                if (size == 0 || size > largestFrame) return false;
                if (in.size() - at - 4 < size) break;
                handle(juce::MemoryBlock(in.data() + at + 4, size));
                at += 4 + size;
            }
            in.erase(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }

    // Writes what the socket takes; false when the peer is gone. Called
    // with the owner's lock held.
    bool write()
    {
        while (!out.empty())
        {
            const auto& frame = out.front();
            const auto sent = ::send(fd, static_cast<const char*>(frame.getData()) + sentOfFirst,
                                     frame.getSize() - sentOfFirst, MSG_NOSIGNAL);
            if (sent < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
            sentOfFirst += static_cast<size_t>(sent);
            if (sentOfFirst < frame.getSize()) return true;
            outBytes -= frame.getSize();
            out.pop_front();
            sentOfFirst = 0;
        }
        return true;
    }

    void queue(juce::MemoryBlock frame)
    {
        outBytes += frame.getSize();
        out.push_back(std::move(frame));
    }

    const int fd;
    std::vector<juce::uint8> in;
    std::deque<juce::MemoryBlock> out;
    size_t sentOfFirst = 0, outBytes = 0;
    bool gone = false;
};

SharedSimulator::SharedSimulator(juce::File memory, juce::File socketFile)
    : VirtualMidiDevice(portName, true, true), memoryFile(std::move(memory)), socket(std::move(socketFile)),
      parser([this](const juce::MemoryBlock& m) { pass(m); })
{
    int ends[2];
    if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) == 0)
    {
        wakeRead = ends[0];
        wakeWrite = ends[1];
    }
    // The lock only the user can take: another user holding it would keep
    // the user's processes from running the simulator.
    juce::String why;
    if (socket != juce::File()) lockFd = AppFiles::OpenPrivateFile(socket.getFullPathName() + ".lock", why);
    thread = std::thread([this] { run(); });
}

SharedSimulator::~SharedSimulator()
{
    quit = true;
    wake();
    thread.join();
    if (lockFd >= 0) ::close(lockFd);
    if (wakeRead >= 0) ::close(wakeRead);
    if (wakeWrite >= 0) ::close(wakeWrite);
}

void SharedSimulator::receiveFromSystem(const juce::uint8* data, int size)
{
    if (size <= 0) return;
    // The sending ports' pieces become whole messages here, so that those of
    // several senders never mix in the simulator.
    std::lock_guard<std::mutex> l(parseLock);
    parser.feed(data, static_cast<size_t>(size));
}

void SharedSimulator::pass(const juce::MemoryBlock& message)
{
    {
        std::lock_guard<std::mutex> l(lock);
        if (running)
        {
            simulator->receive(message.getData(), message.getSize());
            return;
        }
        if (connected && !peers.empty())
            peers.front()->queue(framed(message));
        else
            waiting.push_back(message);
    }
    wake();
}

// On the simulator's thread: to this process's inputs and to every peer.
void SharedSimulator::answer(const juce::MemoryBlock& message)
{
    sendToSystem(juce::MidiMessage(message.getData(), static_cast<int>(message.getSize())));
    {
        std::lock_guard<std::mutex> l(lock);
        if (peers.empty()) return;
        const auto frame = framed(message);
        for (auto& peer : peers) peer->queue(frame);
    }
    wake();
}

void SharedSimulator::wake()
{
    // A full pipe rings already.
    const char ring = 1;
    if (wakeWrite >= 0 && ::write(wakeWrite, &ring, 1) < 0) return;
}

void SharedSimulator::waitForWake(int timeoutMs)
{
    pollfd one{wakeRead, POLLIN, 0};
    ::poll(&one, 1, timeoutMs);
    char drained[64];
    while (::read(wakeRead, drained, sizeof(drained)) > 0)
    {
    }
}

void SharedSimulator::run()
{
    while (!quit)
    {
        if (tryToRun())
        {
            serve();
            return;
        }
        sockaddr_un address;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd >= 0 && socketAddress(socket, address) &&
            ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0)
        {
            talkTo(fd);
            continue;
        }
        if (fd >= 0) ::close(fd);
        waitForWake(retryMs);
    }
}

// The lock file's lock, held while this process runs the simulator and until
// it has saved the memory a last time. Where there is no lock file, or no
// socket could be named, or the folder takes no lock, nothing can be
// shared: the simulator runs here.
bool SharedSimulator::tryToRun()
{
    sockaddr_un address;
    if (lockFd < 0 || !socketAddress(socket, address)) return true;
    return ::flock(lockFd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

void SharedSimulator::serve()
{
    // Listening first: peers that come while the memory is read wait in
    // the socket's queue. The user's alone may reach it.
    int listener = -1;
    sockaddr_un address;
    if (lockFd >= 0 && socketAddress(socket, address))
    {
        ::unlink(address.sun_path);
        listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (listener >= 0 &&
            (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
             ::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(listener, 16) != 0))
        {
            ::close(listener);
            listener = -1;
        }
    }

    // A folder deleted while this process runs is no folder's any more: a
    // later start on a folder made since, perhaps under the same name or
    // file number, must not reach this simulator, which keeps what it is
    // given in the deleted folder. Its socket and lock are let go; this
    // process keeps its simulator.
    const int folder = ::open(memoryFile.getParentDirectory().getFullPathName().toRawUTF8(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const auto folderGone = [folder]
    {
        struct stat st
        {
        };
        return folder >= 0 && ::fstat(folder, &st) == 0 && st.st_nlink == 0;
    };

    auto made = std::make_unique<InstrumentSimulator>([this](const juce::MemoryBlock& m) { answer(m); });
    made->keepMemoryIn(memoryFile);
    InstrumentSimulator* const sim = made.get();
    {
        std::lock_guard<std::mutex> l(lock);
        simulator = std::move(made);
        for (const auto& message : waiting) simulator->receive(message.getData(), message.getSize());
        waiting.clear();
        running = true;
    }

    while (!quit)
    {
        std::vector<pollfd> watched{{wakeRead, POLLIN, 0}};
        if (listener >= 0) watched.push_back({listener, POLLIN, 0});
        std::vector<std::shared_ptr<Peer>> now;
        {
            std::lock_guard<std::mutex> l(lock);
            now = peers;
            for (const auto& peer : now)
                watched.push_back(
                    {peer->fd, static_cast<short>(POLLIN | (peer->out.empty() ? 0 : POLLOUT)), 0});
        }
        const bool listening = listener >= 0;
        ::poll(watched.data(), watched.size(), listening ? folderCheckMs : wakeRead >= 0 ? -1 : retryMs);
        waitForWake(0);

        if (listening && folderGone())
        {
            ::close(listener);
            listener = -1;
            ::flock(lockFd, LOCK_UN);
        }
        if (listener >= 0 && (watched[1].revents & POLLIN) != 0)
            for (int fd; (fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;)
            {
                std::lock_guard<std::mutex> l(lock);
                peers.push_back(std::make_shared<Peer>(fd));
            }

        const size_t first = listening ? 2 : 1;
        for (size_t i = 0; i < now.size(); ++i)
        {
            auto& peer = *now[i];
            const auto events = watched[first + i].revents;
            if ((events & (POLLIN | POLLHUP | POLLERR)) != 0 &&
                !peer.read([sim](const juce::MemoryBlock& m) { sim->receive(m.getData(), m.getSize()); }))
                peer.gone = true;
            std::lock_guard<std::mutex> l(lock);
            if (!peer.gone && (!peer.write() || peer.outBytes > mostWaitingForPeer)) peer.gone = true;
        }
        std::lock_guard<std::mutex> l(lock);
        std::erase_if(peers, [](const auto& peer) { return peer->gone; });
    }

    // The socket goes first, then the peers; the lock file's lock only once
    // the memory is saved, so the next process reads what this one kept.
    if (listener >= 0)
    {
        ::unlink(address.sun_path);
        ::close(listener);
    }
    std::unique_ptr<InstrumentSimulator> ending;
    {
        std::lock_guard<std::mutex> l(lock);
        peers.clear();
        running = false;
        ending = std::move(simulator);
    }
    ending.reset();
    if (folder >= 0) ::close(folder);
}

void SharedSimulator::talkTo(int fd)
{
    auto peer = std::make_shared<Peer>(fd);
    {
        std::lock_guard<std::mutex> l(lock);
        for (const auto& message : waiting) peer->queue(framed(message));
        waiting.clear();
        peers = {peer};
        connected = true;
    }
    bool gone = false;
    while (!quit && !gone)
    {
        pollfd watched[2] = {{wakeRead, POLLIN, 0}, {fd, POLLIN, 0}};
        {
            std::lock_guard<std::mutex> l(lock);
            if (!peer->out.empty()) watched[1].events |= POLLOUT;
        }
        ::poll(watched, 2, wakeRead >= 0 ? -1 : retryMs);
        waitForWake(0);
        if ((watched[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0 &&
            !peer->read([this](const juce::MemoryBlock& m)
                        { sendToSystem(juce::MidiMessage(m.getData(), static_cast<int>(m.getSize()))); }))
            gone = true;
        std::lock_guard<std::mutex> l(lock);
        if (!gone && !peer->write()) gone = true;
    }
    // What the process that ran the simulator never began to take waits for
    // the next one; a message it took in part is lost, as on a line pulled
    // out.
    std::lock_guard<std::mutex> l(lock);
    connected = false;
    peers.clear();
    if (peer->sentOfFirst > 0) peer->out.pop_front();
    for (const auto& frame : peer->out)
        waiting.emplace_back(static_cast<const char*>(frame.getData()) + 4, frame.getSize() - 4);
}

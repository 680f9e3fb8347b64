/*
 * Runs a table of step lists against up to three child processes that share one application
 * folder. A Peer wraps each child and trades one line of text for one answer line over a pair of
 * pipes. The folder's memory file is filled before the first child starts, the steps then start,
 * end, kill or question the children, and the file is read back after the last has ended. Writes
 * are noted as they are acknowledged, so that later steps and the final check know which names to
 * expect.
 */
#include "TempAppFolder.h"
#include "app/UserProgramsBank.h"
#include "base/AppFiles.h"
#include "base/ObjType.h"
#include "sim/InstrumentSimulator.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

// The user's one instrument: processes of the system started on one
// application folder whose simulator memory holds the user's programs, in
// several orders of start and end, one of them killed: each shows the
// instrument's channel 1, a program one writes is found by the others and is
// in the memory file once all have ended, a receive lists the user's
// programs, and one process at a time runs the simulator.
namespace
{
constexpr int firstUser = 1025, lastUser = 1040;
// The limit holds for each byte waited for, not for a whole answer.
constexpr int answerMs = 60000;

// A process of the system on the folder (tests/SimulatorPeer.cpp), spoken to
// line by line.
class Peer
{
public:
    // If a pipe or the spawn fails, pid stays -1 and Alive() tells the caller, as nothing is
    // thrown.
    explicit Peer(const juce::File& root)
    {
        int toPeer[2], fromPeer[2];
        // Close-on-exec keeps these ends out of peers started later; the copies made on 0 and 1
        // below lack the flag and so survive the exec.
        if (::pipe2(toPeer, O_CLOEXEC) != 0 || ::pipe2(fromPeer, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toPeer[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromPeer[1], 1);
        const juce::String path(CQS_SIMULATOR_PEER);
        const auto rootPath = root.getFullPathName();
        char* argv[] = {const_cast<char*>(path.toRawUTF8()), const_cast<char*>(rootPath.toRawUTF8()),
                        nullptr};
        if (posix_spawn(&pid, path.toRawUTF8(), &actions, nullptr, argv, environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(toPeer[0]);
        ::close(fromPeer[1]);
        // With the child's ends closed here, the death of the peer ends the output pipe, and
        // ReadLine returns at once instead of waiting out its limit.
        input = toPeer[1];
        output = fromPeer[0];
    }
    // A failed ASSERT can leave the test with peers still running; they are killed and reaped
    // here.
    ~Peer()
    {
        if (pid > 0) Kill();
        if (input >= 0) ::close(input);
        if (output >= 0) ::close(output);
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // The peer's answer line; empty when none came.
    juce::String Ask(const juce::String& line)
    {
        const auto text = line + "\n";
        if (::write(input, text.toRawUTF8(), static_cast<size_t>(text.getNumBytesAsUTF8())) < 0) return {};
        return ReadLine();
    }

    // Quits as the user quits; true when it said it ended and exited well.
    bool End()
    {
        // The answer is read before the wait, and the wait itself has no time limit.
        const bool said = Ask("quit") == "ended";
        int status = 0;
        const bool exited =
            ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        // The process number may be given to another process once reaped, so it is forgotten and
        // the destructor sends no signal to it.
        pid = -1;
        return said && exited;
    }

    // Call it only while Alive(): with pid at -1, kill would signal every process the user may
    // signal.
    void Kill()
    {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }

    // Tells whether a child was started and not yet reaped here; one that died by itself still
    // counts until End or Kill.
    bool Alive() const { return pid > 0; }

private:
    // Reads byte by byte so that nothing past the newline is taken. A timeout, an error or the end
    // of the pipe gives an empty string, and a partly read line is dropped.
    juce::String ReadLine()
    {
        std::string line;
        for (;;)
        {
            pollfd one{output, POLLIN, 0};
            if (::poll(&one, 1, answerMs) <= 0) return {};
            char c = 0;
            if (::read(output, &c, 1) != 1) return {};
            if (c == '\n') return juce::String(line);
            line += c;
        }
    }

    pid_t pid = -1;
    int input = -1, output = -1;
};

// The folder's simulator memory as the user left it: programs 1025 to 1040
// stored, 1025 "Stage Piano" on channel 1.
void userMemory()
{
    InstrumentSimulator sim([](const juce::MemoryBlock&) {});
    sim.keepMemoryIn(AppFiles::SimulatorMemory());
    sim.changeOnPanel(
        [](SimMemory& m)
        {
            for (int id = firstUser; id <= lastUser; ++id)
                m.objects[{ObjType::program, id}] = cqstest::Program(
                    id == firstUser ? "Stage Piano" : ("User " + juce::String(id)).toRawUTF8());
            // Channel 1 is index 0. Its edit buffer gets the stored image as well as the number.
            m.programEdit[0] = m.objects[{ObjType::program, firstUser}];
            m.channelProgram[0] = firstUser;
        });
}

// The program's name as the memory file keeps it; empty when none is stored.
juce::String storedName(int id)
{
    InstrumentSimulator sim([](const juce::MemoryBlock&) {});
    sim.keepMemoryIn(AppFiles::SimulatorMemory());
    const auto image = sim.withMemory(
        [&](SimMemory& m)
        {
            // Looked up with find, since operator[] would add an empty program to the memory being
            // examined.
            const auto it = m.objects.find({ObjType::program, id});
            return it != m.objects.end() ? it->second : juce::MemoryBlock();
        });
    sim.reset();
    // The name is the first 20 bytes, trimmed of padding; a shorter image, such as the empty one
    // for a missing program, gives an empty name.
    return image.getSize() >= 20 ? juce::String(static_cast<const char*>(image.getData()), 20).trim() : "";
}

// One step of a case: a peer started, ended, killed, or asked.
struct Step
{
    enum Kind
    {
        start,
        end,
        kill,
        write,
        found
    } kind;
    // Index into the fixture's peers, 0 to 2; program and name matter to write steps only.
    int peer;
    int program = 0;
    const char* name = "";
};

// A peer must be started before another step names it, as its slot is null until then. The text in
// what becomes part of the test's name, so it must be unique and hold no blanks.
struct Order
{
    const char* what;
    std::vector<Step> steps;
};

class SharedSimulatorThreads : public ::testing::TestWithParam<Order>
{
protected:
    // Declared before peers, so it is destroyed after them: no child outlives the folder it works
    // on.
    cqstest::TempAppFolder folder{"cqs_shared_sim"};
    // Three empty slots, not a list holding a 3.
    std::vector<std::unique_ptr<Peer>> peers{3};
    std::vector<std::pair<int, juce::String>> written;

    // Every live process shows the instrument's channel 1, and one runs the
    // simulator.
    void expectOneInstrument()
    {
        int running = 0;
        for (size_t i = 0; i < peers.size(); ++i)
            if (peers[i] != nullptr && peers[i]->Alive())
            {
                EXPECT_EQ(peers[i]->Ask("channel"), "channel Stage Piano") << "process " << i;
                // An empty or unexpected answer counts as not running, so both no simulator and
                // two of them fail the check below.
                running += peers[i]->Ask("runs") == "runs 1" ? 1 : 0;
            }
        EXPECT_EQ(running, 1) << "processes running the simulator";
    }
};
} // namespace

TEST_P(SharedSimulatorThreads, EveryProcessOnTheFolderPlaysTheUsersOneInstrument)
{
    userMemory();
    for (const auto& step : GetParam().steps)
    {
        auto& peer = peers[static_cast<size_t>(step.peer)];
        switch (step.kind)
        {
        case Step::start:
            peer = std::make_unique<Peer>(folder.root);
            // Shows only that the process was spawned; the questions that follow show that it
            // answers.
            ASSERT_TRUE(peer->Alive());
            expectOneInstrument();
            break;
        case Step::end:
            EXPECT_TRUE(peer->End()) << "process " << step.peer << " did not end well";
            break;
        case Step::kill:
            peer->Kill();
            break;
        case Step::write:
            // An ASSERT, so that written holds only acknowledged programs. A step for 1030 sends
            // "write 1030 A Song Piano".
            ASSERT_EQ(peer->Ask("write " + juce::String(step.program) + " " + step.name), "written");
            written.emplace_back(step.program, step.name);
            break;
        case Step::found:
            // Every program written so far, by whichever process, and the
            // user's others.
            for (const auto& [id, name] : written)
                EXPECT_EQ(peer->Ask("receive " + juce::String(id) + " " + juce::String(id)),
                          "received 1 0 " + name)
                    << "process " << step.peer;
            // 1025 to 1040 are 16 programs and the writes replace some of them, so the count stays
            // 16; none touches 1025, the name expected here.
            EXPECT_EQ(peer->Ask("receive 1025 1040"), "received 16 0 Stage Piano") << "process " << step.peer;
            expectOneInstrument();
            break;
        }
    }
    // The file is checked only after the remaining peers have ended, as storedName opens it with a
    // simulator of its own.
    for (auto& peer : peers)
        if (peer != nullptr && peer->Alive())
        {
            EXPECT_TRUE(peer->End());
        }
    for (const auto& [id, name] : written) EXPECT_EQ(storedName(id), name) << "program " << id;
    EXPECT_EQ(storedName(firstUser), "Stage Piano");
}

// In TheOneRunningItIsKilled, process 1 is the only one left after the kill, so its found step
// passes only if it runs the simulator itself and still has 1034, which process 0 wrote.
INSTANTIATE_TEST_SUITE_P(Orders, SharedSimulatorThreads,
                         ::testing::Values(Order{"TheFirstEndsFirst",
                                                 {{Step::start, 0},
                                                  {Step::start, 1},
                                                  {Step::start, 2},
                                                  {Step::write, 2, 1030, "A Song Piano"},
                                                  {Step::end, 0},
                                                  {Step::found, 1},
                                                  {Step::write, 1, 1031, "B Song Pad"},
                                                  {Step::found, 2},
                                                  {Step::end, 2},
                                                  {Step::found, 1}}},
                                           Order{"TheLastEndsFirst",
                                                 {{Step::start, 0},
                                                  {Step::start, 1},
                                                  {Step::start, 2},
                                                  {Step::write, 1, 1032, "C Song Keys"},
                                                  {Step::end, 2},
                                                  {Step::end, 1},
                                                  {Step::found, 0},
                                                  {Step::write, 0, 1033, "D Song Bass"}}},
                                           Order{"TheOneRunningItIsKilled",
                                                 {{Step::start, 0},
                                                  {Step::start, 1},
                                                  {Step::write, 0, 1034, "E Song Lead"},
                                                  {Step::kill, 0},
                                                  {Step::found, 1},
                                                  {Step::start, 2},
                                                  {Step::write, 2, 1035, "F Song Brass"},
                                                  {Step::found, 1}}},
                                           Order{"OneAfterAnother",
                                                 {{Step::start, 0},
                                                  {Step::write, 0, 1036, "G Song Choir"},
                                                  {Step::end, 0},
                                                  {Step::start, 1},
                                                  {Step::found, 1},
                                                  {Step::start, 2},
                                                  {Step::end, 1},
                                                  {Step::found, 2}}}),
                         [](const ::testing::TestParamInfo<Order>& info)
                         { return std::string(info.param.what); });

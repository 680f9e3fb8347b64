/*
 * Runs two processes against one memory file, then checks the merge of two memories by itself with
 * a table. The first test forks and executes this same binary again, filtered to the second test,
 * which skips itself unless two environment variables name the file and the pipes. One byte each
 * way sets the order: the child reports that it has its file open in a simulator, the parent
 * stores, then the child is told to store and exits. The child's exit status carries its own
 * expectations back to the parent.
 */
#include "SimTestSupport.h"

#include "TempAppFolder.h"
#include "Waits.h"
#include "base/AppFiles.h"
#include "base/ObjType.h"
#include "sim/SimMemoryFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Two processes keep their simulators' memory in one file, each reaching the
// folder its own way: whatever one stored stays in the file when the other
// saves, and comes into the other's memory.
namespace
{
using simtest::storeRequest;

constexpr const char* otherFileVariable = "CQS_OTHER_SIMULATOR_FILE";
// Holds two descriptor numbers as text, such as "5,8": the end the child reads, then the end it
// writes. The numbers still hold in the new program because descriptors from pipe() stay open
// across execve.
constexpr const char* otherPipesVariable = "CQS_OTHER_SIMULATOR_PIPES";
constexpr int before = 1025, first = 1026, other = 1027, firstAgain = 1028;

extern "C" char** environ;

bool holdsProgram(const juce::File& file, int id)
{
    // Starts from an empty memory, without the factory banks, so a hit can only come from the
    // file's own records. A file that cannot be loaded or read gives false, which lets pumpUntil
    // go on polling.
    juce::MemoryBlock bytes;
    SimMemory records;
    return file.loadFileAsData(bytes) && SimMemoryFile::readOver(bytes, records) &&
           records.objects.contains({ObjType::program, id});
}

// A second road to `folder`: a bind mount on `mirror`, undone at the end.
class BindMount
{
public:
    BindMount(const juce::File& folder, const juce::File& mirror) : at(mirror)
    {
        mirror.createDirectory();
        // Mounting usually needs privileges, so a failure is kept in `made` and `why` for the test
        // to report instead of failing here.
        made = mount(folder.getFullPathName().toRawUTF8(), mirror.getFullPathName().toRawUTF8(), nullptr,
                     MS_BIND, nullptr) == 0;
        why = made ? juce::String() : juce::String(strerror(errno));
    }
    ~BindMount()
    {
        // Detaching works even while something still has a file open under the mirror, where a
        // plain unmount would fail as busy.
        if (made) umount2(at.getFullPathName().toRawUTF8(), MNT_DETACH);
    }
    // A copy would unmount the same mirror a second time.
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;

    const juce::File at;
    bool made = false;
    juce::String why;
};

// This test program run once more as the other process: it keeps its
// simulator's memory in `file`, says when it has read it, stores when told.
class OtherProcess
{
public:
    explicit OtherProcess(const juce::File& file)
    {
        // On failure pid stays -1, and started() tells the test so.
        if (pipe(toOther) != 0 || pipe(fromOther) != 0) return;
        const auto pipes = std::to_string(toOther[0]) + "," + std::to_string(fromOther[1]);
        // Its own test alone, its results nowhere near this one's.
        std::vector<std::string> env;
        // Drops the variables that begin with GTEST_. With sharding settings left in, for example,
        // the child could find that its single test belongs to another shard and run nothing.
        for (char** e = environ; *e != nullptr; ++e)
            if (std::string(*e).rfind("GTEST_", 0) != 0) env.emplace_back(*e);
        env.push_back(std::string(otherFileVariable) + "=" + file.getFullPathName().toStdString());
        env.push_back(std::string(otherPipesVariable) + "=" + pipes);
        const std::string self =
            juce::File::getSpecialLocation(juce::File::currentExecutableFile).getFullPathName().toStdString();
        const std::string filter = "--gtest_filter=SimulatorMemoryWritersThreads.OtherProcessOnTheFolder";
        std::vector<char*> argv{const_cast<char*>(self.c_str()), const_cast<char*>(filter.c_str()), nullptr};
        std::vector<char*> envp;
        // The pointers are taken once env is complete, since a further push_back could move the
        // strings and leave them dangling.
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        // The strings and arrays are built before the fork: in a process with several threads the
        // child may only make async-signal-safe calls until it executes, and close, execve and
        // _exit are such calls.
        pid = fork();
        if (pid == 0)
        {
            // If the child kept its own copy of this write end, its read would not see end of file
            // when the parent closes the pipe.
            close(toOther[1]);
            close(fromOther[0]);
            execve(self.c_str(), argv.data(), envp.data());
            // Leaves without running exit handlers or flushing buffers copied from the parent;
            // quit() then returns 127.
            _exit(127);
        }
        // With the parent's copy of the child's write end closed, a child that dies early makes
        // hasRead() return false instead of blocking for good.
        close(toOther[0]);
        close(fromOther[1]);
    }
    ~OtherProcess()
    {
        // Closing comes before waiting: a child still waiting for its byte reads end of file,
        // fails its assertion and exits, so waitpid can return. After quit() there is no child
        // left to wait for.
        close(toOther[1]);
        close(fromOther[0]);
        if (pid > 0 && !ended) waitpid(pid, nullptr, 0);
    }
    OtherProcess(const OtherProcess&) = delete;
    OtherProcess& operator=(const OtherProcess&) = delete;

    bool started() const { return pid > 0; }
    // Blocks until the other has read its memory file.
    bool hasRead()
    {
        char c = 0;
        return read(fromOther[0], &c, 1) == 1 && c == 'r';
    }
    void store() { [[maybe_unused]] const auto n = write(toOther[1], "s", 1); }
    // The other's exit status once it has quit.
    int quit()
    {
        int status = -1;
        waitpid(pid, &status, 0);
        ended = true;
        // A child ended by a signal gives -1, so it cannot pass for a success.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    int toOther[2]{-1, -1};
    int fromOther[2]{-1, -1};
    pid_t pid = -1;
    bool ended = false;
};
} // namespace

TEST(SimulatorMemoryWritersThreads, NoStoredProgramIsLostToAnotherProcessOnTheFolder)
{
    for (const bool replaced : {false, true})
    {
        SCOPED_TRACE(replaced ? "the folder replaced by a copy" : "the folder reached through a bind mount");
        cqstest::TempAppFolder folder{"sim_writers"};
        const auto home = folder.root.getChildFile("home");
        ASSERT_TRUE(home.createDirectory().wasOk());
        // The root has to be set before the file's path is asked for. Lying one level below the
        // temporary folder, it leaves room beside it for the mirror and the moved folder.
        AppFiles::SetUserDataRootForTests(home);
        const auto file = AppFiles::SimulatorMemory();

        // Declared before both simulators' owners, so the mount is undone after they are gone.
        std::optional<BindMount> mirror;
        auto otherFile = file;
        if (!replaced)
        {
            mirror.emplace(home, folder.root.getChildFile("mirror"));
            if (!mirror->made)
            {
                std::cout << "No bind mount could be made here (" << mirror->why
                          << "): that road is not tried\n";
                continue;
            }
            // The same file under another path: what is home/x for this process is mirror/x for
            // the other.
            otherFile = mirror->at.getChildFile(file.getRelativePathFrom(home));
        }

        simtest::Driven mine;
        mine.sim.keepMemoryIn(file);
        mine.send(storeRequest(2, before, 0, "Before"));
        ASSERT_TRUE(cqstest::pumpUntil([&] { return holdsProgram(file, before); }));
        if (replaced)
        {
            // As a restore or a sync tool does while the application runs.
            const auto folderNow = AppFiles::AppDirectory();
            // After the move and the copy the path is the same but the folder and file behind it
            // are new, so a lock held on the old ones would not keep the other process out.
            const auto aside = folder.root.getChildFile("aside");
            ASSERT_TRUE(folderNow.moveFileTo(aside));
            ASSERT_TRUE(aside.copyDirectoryTo(folderNow));
        }

        OtherProcess theOther(otherFile);
        ASSERT_TRUE(theOther.started());
        ASSERT_TRUE(theOther.hasRead());
        // Stored after the child has read, so the child's memory lacks this program and a plain
        // overwrite by the child would lose it.
        mine.send(storeRequest(2, first, 0, "First"));
        ASSERT_TRUE(cqstest::pumpUntil([&] { return holdsProgram(file, first); }));
        theOther.store();
        ASSERT_EQ(theOther.quit(), 0);

        for (const int id : {before, first, other}) EXPECT_TRUE(holdsProgram(file, id)) << id;
        // The first takes in what the other stored, and keeps it in the file.
        mine.send(storeRequest(2, firstAgain, 0, "Again"));
        ASSERT_TRUE(cqstest::pumpUntil([&] { return holdsProgram(file, firstAgain); }));
        for (const int id : {before, first, other}) EXPECT_TRUE(holdsProgram(file, id)) << id;
        EXPECT_TRUE(mine.sim.withMemory(
            [](SimMemory& m) {
                return m.objects.contains({ObjType::program, other});
            }));
    }
}

// The other process of the test above; the test starts it, nothing else.
TEST(SimulatorMemoryWritersThreads, OtherProcessOnTheFolder)
{
    const char* fileName = std::getenv(otherFileVariable);
    const char* pipes = std::getenv(otherPipesVariable);
    if (fileName == nullptr || pipes == nullptr) GTEST_SKIP() << "run by the test above as its other process";
    const juce::File file{juce::String(fileName)};
    const auto fds = juce::StringArray::fromTokens(pipes, ",", "");
    const int fromFirst = fds[0].getIntValue(), toFirst = fds[1].getIntValue();
    // The root is taken as two levels above the file, so the child's own paths go through the
    // mirror when it was given one.
    AppFiles::SetUserDataRootForTests(file.getParentDirectory().getParentDirectory());
    {
        // The block ends the simulator before the check below, so its store is in the file by then
        // and no polling is needed.
        simtest::Driven theirs;
        theirs.sim.keepMemoryIn(file);
        ASSERT_EQ(write(toFirst, "r", 1), 1);
        char c = 0;
        ASSERT_EQ(read(fromFirst, &c, 1), 1);
        theirs.send(storeRequest(2, other, 0, "Other"));
    }
    EXPECT_TRUE(holdsProgram(file, other));
}

// Object by object, what the other stored since this one's read comes in,
// unless this one stored there later; nothing the other left out goes.
TEST(SimulatorMemoryWriters, TakeInKeepsTheLaterStoreOfEachObject)
{
    using Text = std::optional<std::string>;
    // An empty text means no object there. Two rows share A, Y and Z and differ only in
    // mineIsNewer: true keeps Z, false takes Y. Where read and onDisk are both C, the other
    // process changed nothing, so D stays although mineIsNewer is false.
    const struct
    {
        const char* what;
        Text factory, read, onDisk, mine;
        bool mineIsNewer;
        Text kept;
    } cases[] = {
        {"the other stored over the factory's", "F", {}, "X", "F", true, "X"},
        {"the other stored a new one", {}, {}, "W", {}, true, "W"},
        {"the other stored the factory's back", "F", "X", {}, "X", true, "F"},
        {"both stored, this one later", {}, "A", "Y", "Z", true, "Z"},
        {"both stored, the other later", {}, "A", "Y", "Z", false, "Y"},
        {"only this one stored", {}, "C", "C", "D", false, "D"},
        {"the other left it out", {}, "B", {}, "B", false, "B"},
        {"the other left out one this one stored", {}, "B", {}, "E", false, "E"},
    };
    const auto block = [](const Text& t) { return juce::MemoryBlock(t->data(), t->size()); };
    std::vector<std::string> factoryBytes;
    // The factory map holds spans into these strings, and short strings keep their bytes inside
    // themselves, so growing the vector would leave the spans dangling.
    factoryBytes.reserve(std::size(cases));
    SimMemoryFile::Objects factory;
    SimMemory read, onDisk, mine;
    const auto key = [&](size_t row) { return std::pair{ObjType::program, static_cast<int>(row) + 1}; };
    for (size_t row = 0; row < std::size(cases); ++row)
    {
        const auto& c = cases[row];
        if (c.factory)
        {
            const auto& kept = factoryBytes.emplace_back(*c.factory);
            factory[key(row)] = std::span(reinterpret_cast<const juce::uint8*>(kept.data()), kept.size());
        }
        // A file holds the factory's object where it holds no record of its own.
        for (auto [memory, text] :
             {std::pair{&read, c.read ? c.read : c.factory},
              std::pair{&onDisk, c.onDisk ? c.onDisk : c.factory}, std::pair{&mine, c.mine}})
            if (text) memory->objects[key(row)] = block(text);
    }
    // Turns a key back into its row: row 0 has id 1.
    const auto mineIsNewer = [&](const SimMemoryFile::Objects::key_type& k)
    { return cases[static_cast<size_t>(k.second - 1)].mineIsNewer; };
    // The two file states go in as written bytes, while `mine` is changed in place and examined
    // below.
    const auto whole = SimMemoryFile::takeIn(mine, SimMemoryFile::write(read, factory),
                                             SimMemoryFile::write(onDisk, factory), factory, mineIsNewer);
    EXPECT_EQ(whole, std::optional<bool>(true));
    for (size_t row = 0; row < std::size(cases); ++row)
    {
        SCOPED_TRACE(cases[row].what);
        const auto it = mine.objects.find(key(row));
        ASSERT_TRUE(it != mine.objects.end());
        EXPECT_EQ(it->second, block(cases[row].kept));
    }
}

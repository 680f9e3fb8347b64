#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace cqstest
{
// A second user account of this machine, made for the test and removed after
// it; its commands run as that user (setpriv). Making one needs root with
// useradd at hand: cannotMake says why there is none.
class OtherUser
{
public:
    OtherUser()
        : name("cqs-" + juce::String(static_cast<int>(getpid())) + "-" +
               juce::String::toHexString(juce::Random::getSystemRandom().nextInt()))
    {
        if (geteuid() != 0)
        {
            cannotMake = "making a second user account needs root";
            return;
        }
        if (!Admin("useradd --no-create-home --no-user-group --shell /bin/sh " + name))
        {
            cannotMake = "useradd could not make a second user account";
            return;
        }
        made = true;
        uid = Output({"id", "-u", name}).trim();
        gid = Output({"id", "-g", name}).trim();
        if (uid.isEmpty() || gid.isEmpty()) cannotMake = "the second user account has no user id";
    }

    ~OtherUser()
    {
        held.clear();
        if (made) Admin("userdel --force " + name);
    }

    OtherUser(const OtherUser&) = delete;
    OtherUser& operator=(const OtherUser&) = delete;

    // Runs the shell command as the other user; its exit status.
    int Run(const juce::String& command) const
    {
        juce::ChildProcess process;
        if (!process.start(AsUser(command), 0)) return -1;
        process.waitForProcessToFinish(-1);
        return static_cast<int>(process.getExitCode());
    }

    // What the shell command, run as the other user, writes on its standard
    // output.
    juce::String Read(const juce::String& command) const { return Output(AsUser(command)); }

    // Starts the shell command as the other user and waits for its first
    // line of output, which says it holds what it took; it runs until this
    // account goes. False when it ended before.
    bool Hold(const juce::String& command)
    {
        auto process = std::make_unique<juce::ChildProcess>();
        if (!process->start(AsUser(command), juce::ChildProcess::wantStdOut)) return false;
        char c = 0;
        while (process->readProcessOutput(&c, 1) == 1)
            if (c == '\n')
            {
                held.emplace_back(std::move(process));
                return true;
            }
        return false;
    }

    const juce::String name;
    juce::String uid, gid;
    juce::String cannotMake;

private:
    // The shell command run as the other user, its groups none but its own.
    juce::StringArray AsUser(const juce::String& command) const
    {
        return {"setpriv", "--reuid=" + uid, "--regid=" + gid, "--clear-groups", "/bin/sh", "-c", command};
    }

    // The program's standard output.
    static juce::String Output(const juce::StringArray& args)
    {
        juce::ChildProcess process;
        if (!process.start(args, juce::ChildProcess::wantStdOut)) return {};
        return process.readAllProcessOutput();
    }

    // An account change; the accounts' files may be locked a moment by
    // another test's change, which is then waited for.
    static bool Admin(const juce::String& command)
    {
        for (int tries = 0; tries < 100; ++tries)
        {
            const int status = std::system((command + " 2>/dev/null").toRawUTF8());
            if (status == 0) return true;
            // useradd and userdel say 1 or 10 when they could not update
            // (or lock) the files.
            if (!WIFEXITED(status) || (WEXITSTATUS(status) != 1 && WEXITSTATUS(status) != 10)) return false;
            juce::Thread::sleep(50);
        }
        return false;
    }

    struct Held
    {
        explicit Held(std::unique_ptr<juce::ChildProcess> p) : process(std::move(p)) {}
        ~Held()
        {
            if (process == nullptr) return;
            process->kill();
            // Reaped, so that no process of the account is left when it goes.
            process->waitForProcessToFinish(-1);
        }
        Held(Held&&) = default;
        Held& operator=(Held&&) = default;
        std::unique_ptr<juce::ChildProcess> process;
    };
    std::vector<Held> held;
    bool made = false;
};
} // namespace cqstest

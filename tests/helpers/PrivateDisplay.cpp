#include "helpers/PrivateDisplay.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
    /** In a new child of parent: its output goes nowhere, and it gets signal when the test
        program ends, however that ends (a program killed by a test driver's time limit runs
        no destructors). */
    void detachChild (pid_t parent, int signal)
    {
        prctl (PR_SET_PDEATHSIG, signal);

        if (getppid() != parent)
            _exit (1);

        const int null = open ("/dev/null", O_WRONLY);

        if (null >= 0)
        {
            dup2 (null, STDOUT_FILENO);
            dup2 (null, STDERR_FILENO);
        }
    }

    /** Reads the display number that Xvfb writes once it accepts connections. */
    std::string readDisplayNumber (int fd)
    {
        std::string number;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (20);

        while (std::chrono::steady_clock::now() < deadline)
        {
            pollfd p { fd, POLLIN, 0 };

            if (poll (&p, 1, 200) <= 0)
                continue;

            char c = 0;

            if (read (fd, &c, 1) != 1)
                break;

            if (c == '\n')
                return number;

            number += c;
        }

        return {};
    }

    bool windowManagerIsUp()
    {
        FILE* answer = popen ("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null", "r");

        if (answer == nullptr)
            return false;

        char line[256] = {};
        const bool found = std::fgets (line, sizeof (line), answer) != nullptr && std::string (line).find ("window id") != std::string::npos;
        pclose (answer);
        return found;
    }

    /** Sends the child a signal and reaps it; a child that has not ended within the grace
        time is killed. Never waits longer than that, whatever state the child is in. */
    void stopProcess (pid_t& process, int signal, std::chrono::milliseconds grace)
    {
        if (process <= 0)
            return;

        kill (process, signal);
        const auto deadline = std::chrono::steady_clock::now() + grace;

        while (waitpid (process, nullptr, WNOHANG) == 0)
        {
            if (std::chrono::steady_clock::now() >= deadline)
            {
                kill (process, SIGKILL);
                waitpid (process, nullptr, 0);
                break;
            }

            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }

        process = -1;
    }

    /** The window manager keeps nothing worth a clean exit, and its own SIGTERM handler is
        not something to wait on: it is killed outright. The server is asked to stop, so that
        it removes its lock file and socket, and killed if it does not. */
    void stopWindowManager (pid_t& process)  { stopProcess (process, SIGKILL, std::chrono::seconds (5)); }
    void stopServer (pid_t& process)         { stopProcess (process, SIGTERM, std::chrono::seconds (5)); }
}

PrivateDisplay::PrivateDisplay()
{
    // Display numbers are spread by process id and never handed out by the server itself: a
    // number that one program's server has just given up can otherwise be taken by another
    // while the first still removes its socket, leaving the new server unreachable.
    for (int attempt = 0; attempt < 6 && ! running; ++attempt)
    {
        const int number = 200 + (int) (((unsigned) getpid() * 7919u + (unsigned) attempt * 104729u) % 30000u);
        running = start (number);

        if (! running)
        {
            stopWindowManager (windowManager);
            stopServer (server);
        }
    }
}

bool PrivateDisplay::start (int number)
{
    int fds[2];

    if (pipe (fds) != 0)
        return false;

    const pid_t parent = getpid();
    server = fork();

    if (server == 0)
    {
        close (fds[0]);
        detachChild (parent, SIGTERM);
        const auto display = ":" + std::to_string (number);
        const auto fd = std::to_string (fds[1]);
        execlp ("Xvfb", "Xvfb", display.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                "-nolisten", "tcp", "-noreset", (char*) nullptr);
        _exit (127);
    }

    close (fds[1]);
    const auto reported = server > 0 ? readDisplayNumber (fds[0]) : std::string();
    close (fds[0]);

    if (reported.empty())
        return false;

    setenv ("DISPLAY", (":" + reported).c_str(), 1);

    windowManager = fork();

    if (windowManager == 0)
    {
        detachChild (parent, SIGKILL);
        execlp ("matchbox-window-manager", "matchbox-window-manager", "-use_titlebar", "no", (char*) nullptr);
        _exit (127);
    }

    for (int check = 0; check < 200; ++check)
    {
        if (windowManagerIsUp())
            return true;

        int status = 0;

        if (waitpid (windowManager, &status, WNOHANG) == windowManager)
        {
            windowManager = -1;
            return false;
        }

        std::this_thread::sleep_for (std::chrono::milliseconds (50));
    }

    return false;
}

PrivateDisplay::~PrivateDisplay()
{
    stopWindowManager (windowManager);
    stopServer (server);
}

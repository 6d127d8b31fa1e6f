/*
 * Gives the test process an X display by way of its DISPLAY variable, which the games it starts
 * later inherit. A value already set is kept; otherwise Xvfb is forked and its display number read
 * back through a pipe. The server's pid lives in a static whose destructor stops it at exit.
 */
#include "tests/e2e/window/VirtualDisplay.h"
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace kalova::testing {
namespace {

// Ended with the test process, however the test ends.
struct OwnServer {
    pid_t pid = -1;
    ~OwnServer() {
        // A failed fork leaves -1 here, and kill would take that as every process it may signal.
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
};

OwnServer& Server() {
    static OwnServer server;
    return server;
}

} // namespace

bool EnsureDisplay(std::string& error) {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return true;
    int fds[2];
    if (pipe(fds) != 0) {
        error = "no pipe for the virtual display";
        return false;
    }
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string fd = std::to_string(fds[1]);
        // -displayfd: the server picks a free display number and writes it back.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "720x1280x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // With this copy open, the read below would not see end of file when Xvfb fails to start.
    close(fds[1]);
    Server().pid = pid;
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    for (char c; poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n';) number += c;
    close(fds[0]);
    if (pid < 0 || number.empty()) {
        error = "Xvfb did not start (is it installed? scripts/setup.sh installs it)";
        return false;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

bool EnsureDisplayOfItsOwn(std::string& error) {
    unsetenv("DISPLAY");
    return EnsureDisplay(error);
}

} // namespace kalova::testing

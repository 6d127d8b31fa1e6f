#include "engine/DesktopLinkOpener.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include "engine/Log.h"

namespace engine {
namespace {

// Everything from `first` up is closed in the opener, so the browser it may start
// never holds the game's sockets or files (a held game port would block the next host).
void CloseFrom(int first) {
#ifdef SYS_close_range
    if (syscall(SYS_close_range, unsigned(first), ~0u, 0u) == 0) return;
#endif
    long most = sysconf(_SC_OPEN_MAX);
    for (int fd = first; fd < (most > 0 ? most : 1024); ++fd) close(fd);
}

bool WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

class DesktopLinkOpener : public LinkOpener {
public:
    explicit DesktopLinkOpener(std::string program) : program_(std::move(program)) {}

    void Open(const std::string& url) override {
        if (url.empty()) return;
        // A link that begins with '-' would be read as an option of the opener.
        if (url[0] == '-') {
            Log::Write("Refused to open a link that starts with '-': " + url);
            return;
        }
        int err = Launch(url);
        if (err != 0) Log::Write("Cannot open link with " + program_ + ": " + std::strerror(err));
    }

private:
    // Double fork: the opener is adopted by init and reaped there, so no zombie is left
    // and the game never waits on the browser. A close-on-exec pipe carries back the
    // errno of a failed exec; it closes empty when the exec worked. Only
    // async-signal-safe calls happen between fork and exec.
    int Launch(const std::string& url) {
        char* argv[] = {const_cast<char*>(program_.c_str()), const_cast<char*>(url.c_str()), nullptr};
        int pipeFds[2];
        if (pipe2(pipeFds, O_CLOEXEC) != 0) return errno;
        pid_t child = fork();
        if (child < 0) {
            int err = errno;
            close(pipeFds[0]);
            close(pipeFds[1]);
            return err;
        }
        if (child == 0) {
            pid_t opener = fork();
            if (opener < 0) {
                int err = errno;
                WriteAll(pipeFds[1], &err, sizeof err);
                _exit(1);
            }
            if (opener > 0) _exit(0); // the middle process ends at once
            setsid();
            int null = open("/dev/null", O_RDWR);
            // Standard output belongs to the driver's answers; the opener must not write there.
            if (null >= 0) {
                dup2(null, STDIN_FILENO);
                dup2(null, STDOUT_FILENO);
            }
            // The pipe's write end moves to 3 (dup2 clears close-on-exec, so set it again).
            if (pipeFds[1] != 3) {
                dup2(pipeFds[1], 3);
                pipeFds[1] = 3;
            }
            fcntl(3, F_SETFD, FD_CLOEXEC);
            CloseFrom(4);
            execvp(argv[0], argv);
            int err = errno;
            WriteAll(3, &err, sizeof err);
            _exit(127);
        }
        close(pipeFds[1]);
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {}
        int err = 0;
        ssize_t n;
        while ((n = read(pipeFds[0], &err, sizeof err)) < 0 && errno == EINTR) {}
        close(pipeFds[0]);
        return n == ssize_t(sizeof err) ? err : 0;
    }

    std::string program_;
};

} // namespace

std::unique_ptr<LinkOpener> CreateDesktopLinkOpener(std::string program) {
    return std::make_unique<DesktopLinkOpener>(std::move(program));
}

} // namespace engine

// The desktop link opener starts a program with the link as its one argument,
// leaves no child behind and keeps the game's standard output and files to itself.
#include "engine/DesktopLinkOpener.h"
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include "SdlTestSupport.h"
#include "engine/Log.h"

namespace engine::test {
namespace {

std::string ReadWhenThere(const std::string& file) {
    // The opener runs on its own; give it a bounded while to finish writing.
    for (int i = 0; i < 250; ++i) {
        if (std::filesystem::exists(file + ".done")) {
            std::ifstream in(file);
            std::stringstream s;
            s << in.rdbuf();
            return s.str();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return "(opener never ran)";
}

class DesktopLinkOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A stand-in for xdg-open: records its arguments, whether it inherited the
        // test's file descriptor, and prints to standard output.
        dir.Write("opener.sh", "#!/bin/sh\n"
                               "out='" +
                                   dir.File("args") +
                                   "'\n"
                                   "printf '%s\\n' \"$#\" \"$1\" > \"$out\"\n"
                                   "if [ -e /proc/$$/fd/" +
                                   std::to_string(kProbeFd) +
                                   " ]; then echo leaked >> \"$out\"; fi\n"
                                   "echo 'opener output'\n"
                                   "touch \"$out.done\"\n");
        chmod(dir.File("opener.sh").c_str(), 0755);
        Log::SetSink([this](const std::string& line) { log += line + "\n"; });
    }
    void TearDown() override { Log::SetSink(nullptr); }

    static constexpr int kProbeFd = 77;
    ScratchDir dir;
    std::string log;
};

TEST_F(DesktopLinkOpenerTest, LinkIsOneArgumentNeverAShellCommand) {
    const std::string url = "https://example.org/a b?x=1&y='2'\";touch " + dir.File("pwned") + ";$(id)`id`";
    // A descriptor the game holds open (say, its network socket) must not reach the browser.
    int probe = open("/dev/null", O_RDONLY);
    ASSERT_EQ(dup2(probe, kProbeFd), kProbeFd);
    // The game's standard output carries the driver's answers: the opener must not write there.
    std::fflush(stdout);
    int savedOut = dup(STDOUT_FILENO);
    int captured = open(dir.File("stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(captured, STDOUT_FILENO);

    CreateDesktopLinkOpener(dir.File("opener.sh"))->Open(url);
    std::string args = ReadWhenThere(dir.File("args"));

    dup2(savedOut, STDOUT_FILENO);
    close(savedOut);
    close(captured);
    close(kProbeFd);
    close(probe);
    EXPECT_EQ(args, "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.File("pwned")));
    EXPECT_EQ(std::filesystem::file_size(dir.File("stdout")), 0u);
    EXPECT_TRUE(log.empty()) << log;
}

TEST_F(DesktopLinkOpenerTest, NoChildIsLeftToReap) {
    CreateDesktopLinkOpener(dir.File("opener.sh"))->Open("https://example.org/");
    ReadWhenThere(dir.File("args"));
    // The opener was handed to init: this process has no child, running or dead.
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(DesktopLinkOpenerTest, MissingProgramAndOptionLikeLinksAreLogged) {
    CreateDesktopLinkOpener(dir.File("no-such-opener"))->Open("https://example.org/");
    EXPECT_NE(log.find("Cannot open link"), std::string::npos) << log;
    log.clear();
    CreateDesktopLinkOpener(dir.File("opener.sh"))->Open("--help");
    EXPECT_NE(log.find("Refused"), std::string::npos) << log;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(dir.File("args")));
}

} // namespace
} // namespace engine::test

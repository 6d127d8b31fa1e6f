#pragma once
// A small disk of the test's own: the test process moves into a mount
// namespace of its own and mounts a tmpfs there, so every game it starts
// sees the disk and nothing outside the test does.
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace kalova::testing {

class SmallDisk {
public:
    // Mounts `megabytes` of tmpfs at `folder`; Ready() false when this machine allows no mount namespace.
    SmallDisk(const std::string& folder, int megabytes) : folder_(folder) {
        std::filesystem::create_directories(folder);
        ready_ = unshare(CLONE_NEWNS) == 0 && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                 mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + std::to_string(megabytes) + "m").c_str()) == 0;
    }
    ~SmallDisk() {
        if (ready_) umount2(folder_.c_str(), MNT_DETACH);
    }
    bool Ready() const { return ready_; }

    // Takes every free block with a file of its own.
    void Fill() {
        const int fd = open((folder_ + "/filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        const std::string block(4096, 'f');
        while (write(fd, block.data(), block.size()) > 0) {}
        close(fd);
    }
    void Free() { std::filesystem::remove(folder_ + "/filler"); }

private:
    std::string folder_;
    bool ready_ = false;
};

} // namespace kalova::testing

/*
 * Takes an exclusive lock on a file in the data folder without waiting, and keeps the descriptor
 * open until the object is destroyed. Only a lock held elsewhere makes acquire fail; other errors
 * are logged and the game goes on unlocked.
 */
#include "apps/longhaul/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/app/debug.h"

namespace longhaul {

bool InstanceLock::acquire(const std::string& dataDir, std::string& reason) {
    const std::string file = (std::filesystem::path(dataDir) / kFileName).string();
    // An flock belongs to the open file, so without O_CLOEXEC a program started from the game
    // could inherit the descriptor and keep the lock.
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        engine::Debug::LogWarning("Cannot make the lock file {}: {}; another game on this folder would not be noticed",
                                  file, std::strerror(errno));
        return true;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // Kept now, since pread and close may overwrite errno before it is tested.
        int err = errno;
        char pid[32] = {};
        ssize_t n = ::pread(fd_, pid, sizeof pid - 1, 0);
        std::string holder = n > 0 ? std::string(pid, static_cast<std::size_t>(n)) : "";
        while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
        ::close(fd_);
        // Keeps the destructor from closing this descriptor number a second time.
        fd_ = -1;
        if (err != EWOULDBLOCK) {
            engine::Debug::LogWarning("Cannot lock {}: {}; another game on this folder would not be noticed", file,
                                      std::strerror(err));
            return true;
        }
        reason = "another Longhaul" + (holder.empty() ? "" : " (process " + holder + ")") +
                 " is already playing with the data folder " + dataDir +
                 "; close it first, or give this one another folder with --data-dir";
        return false;
    }
    // The holder's process id, for the message a second instance shows.
    std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first, or a shorter id would leave digits of a longer one behind.
    if (::ftruncate(fd_, 0) != 0 || ::pwrite(fd_, pid.data(), pid.size(), 0) < 0) {
        // The lock holds without the note.
    }
    return true;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace longhaul

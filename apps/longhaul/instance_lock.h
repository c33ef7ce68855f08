#pragma once
// One game per data folder. Two instances on one save would each keep their own copy of
// the progress in memory and the later quit would overwrite the other's; so the game
// holds "longhaul.lock" in the data folder (flock) for as long as it runs, and a second
// instance refuses to start. The system drops the lock when the process ends in any way,
// a crash or kill -9 included, so a stale lock file never blocks the next start.
#include <string>

namespace longhaul {

class InstanceLock {
public:
    // Takes the lock in dataDir. False with the reason when another instance holds it;
    // a folder where no lock file can be made (read-only) is no reason to refuse: the
    // save there cannot be written either, and the store says so.
    bool acquire(const std::string& dataDir, std::string& reason);
    ~InstanceLock();
    InstanceLock() = default;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    static constexpr const char* kFileName = "longhaul.lock";

private:
    int fd_ = -1;
};

}  // namespace longhaul

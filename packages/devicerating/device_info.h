#pragma once
// What this machine has: processor cores and clock, memory, and the graphics renderer the
// front-end reports once its context is up. Read from Linux's /proc and /sys files.
#include <string>
#include <string_view>

namespace devicerating {

struct DeviceInfo {
    int cpuCores = 0;
    float memoryMB = 0;     // 0 when unknown
    float cpuClockMHz = 0;  // fastest core; 0 when unknown
    std::string graphicsRenderer;
};

// "MemTotal:  16329856 kB" of /proc/meminfo, in MB.
float ParseMemoryMB(std::string_view meminfo);
// The highest "cpu MHz" of /proc/cpuinfo (phones often list none).
float ParseCpuInfoClockMHz(std::string_view cpuinfo);

DeviceInfo DetectDevice(const std::string& graphicsRenderer);

}  // namespace devicerating

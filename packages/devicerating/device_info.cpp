/*
 * Reads the machine's hardware figures from text files of the Linux kernel. DetectDevice loads
 * each file whole and hands the text to parsers that walk it line by line, so the public parsers
 * work on any string. A missing file or value ends up as 0, which stands for unknown.
 */
#include "packages/devicerating/device_info.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <thread>

namespace devicerating {

namespace {

// A file that cannot be opened yields an empty string, which the parsers turn into 0.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The number after the first ':' of a "key : value" line.
float valueAfterColon(std::string_view line) {
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return 0;
    // from_chars does not skip leading blanks, so they are passed over here; it stops at the first
    // character after the number, such as the space before "kB".
    std::size_t start = line.find_first_not_of(" \t", colon + 1);
    if (start == std::string_view::npos) return 0;
    float v = 0;
    std::from_chars(line.data() + start, line.data() + line.size(), v);
    return v;
}

template <class F>
void forEachLine(std::string_view text, F&& f) {
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        // The last line needs no newline: npos makes substr take the rest.
        f(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

// The fastest core's top clock from cpufreq (kHz), where the kernel offers it.
float sysfsMaxClockMHz(int cores) {
    float best = 0;
    for (int i = 0; i < cores; ++i) {
        std::string text = readFile("/sys/devices/system/cpu/cpu" + std::to_string(i) + "/cpufreq/cpuinfo_max_freq");
        float khz = 0;
        std::from_chars(text.data(), text.data() + text.size(), khz);
        // 2800000 kHz becomes 2800 MHz; an unreadable core counts as 0.
        best = std::max(best, khz / 1000);
    }
    return best;
}

}  // namespace

float ParseMemoryMB(std::string_view meminfo) {
    float mb = 0;
    forEachLine(meminfo, [&](std::string_view line) {
        // The file counts in kB: 16329856 / 1024 = 15947.125 MB.
        if (line.starts_with("MemTotal:")) mb = valueAfterColon(line) / 1024;
    });
    return mb;
}

float ParseCpuInfoClockMHz(std::string_view cpuinfo) {
    float best = 0;
    forEachLine(cpuinfo, [&](std::string_view line) {
        if (line.starts_with("cpu MHz")) best = std::max(best, valueAfterColon(line));
    });
    return best;
}

DeviceInfo DetectDevice(const std::string& graphicsRenderer) {
    DeviceInfo d;
    d.cpuCores = static_cast<int>(std::thread::hardware_concurrency());
    d.memoryMB = ParseMemoryMB(readFile("/proc/meminfo"));
    d.cpuClockMHz = sysfsMaxClockMHz(d.cpuCores);
    if (d.cpuClockMHz <= 0) d.cpuClockMHz = ParseCpuInfoClockMHz(readFile("/proc/cpuinfo"));
    d.graphicsRenderer = graphicsRenderer;
    return d;
}

}  // namespace devicerating

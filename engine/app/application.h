#pragma once
// What the game asks of the application: platform, quitting, pausing, where files go.
#include <string>

#include "engine/core/runtime.h"

namespace engine {

class Application {
public:
    static RuntimePlatform platform();
    static void setPlatform(RuntimePlatform p);
    static bool isMobilePlatform();
    static void Quit();
    static bool isQuitting();
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    // The folder for the save and every other file the game writes.
    static const std::string& persistentDataPath();
    static void setPersistentDataPath(std::string dir);
    static const char* version() { return LONGHAUL_VERSION; }
    static bool parsePlatform(const std::string& text, RuntimePlatform& out);
};

}  // namespace engine

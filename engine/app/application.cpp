/*
 * Forwards platform, quit and frame-rate calls to the current Runtime, so those values belong to
 * the runtime in use. The data folder is the exception: one string for the whole process, worked
 * out from the environment when first asked for and kept until it is set again.
 */
#include "engine/app/application.h"

#include <cstdlib>

namespace engine {

namespace {
std::string dataPath;
}

RuntimePlatform Application::platform() { return Runtime::current()->platform; }
void Application::setPlatform(RuntimePlatform p) { Runtime::current()->platform = p; }
bool Application::isMobilePlatform() {
    auto p = platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}
void Application::Quit() { Runtime::current()->Quit(); }
bool Application::isQuitting() { return Runtime::current()->isQuitting(); }
int Application::targetFrameRate() { return Runtime::current()->targetFrameRate; }
void Application::setTargetFrameRate(int fps) { Runtime::current()->targetFrameRate = fps; }

const std::string& Application::persistentDataPath() {
    if (dataPath.empty()) {
        // Empty variables count as unset. With only HOME=/home/a the result is
        // /home/a/.local/share/longhaul. The path is only put together here; no folder is created.
        if (const char* env = std::getenv("LONGHAUL_DATA_DIR"); env && *env) dataPath = env;
        else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) dataPath = std::string(xdg) + "/longhaul";
        else if (const char* home = std::getenv("HOME"); home && *home) dataPath = std::string(home) + "/.local/share/longhaul";
        else dataPath = "./longhaul-data";
    }
    return dataPath;
}

// An empty dir makes the next persistentDataPath() consult the environment again.
void Application::setPersistentDataPath(std::string dir) { dataPath = std::move(dir); }

// The match is case-sensitive, and out keeps its value when the text is refused.
bool Application::parsePlatform(const std::string& t, RuntimePlatform& out) {
    if (t == "android") out = RuntimePlatform::Android;
    else if (t == "ios") out = RuntimePlatform::IPhonePlayer;
    else if (t == "editor") out = RuntimePlatform::Editor;
    else if (t == "desktop") out = RuntimePlatform::Desktop;
    else return false;
    return true;
}

}  // namespace engine

#pragma once
// The keys that drive a truck in the editor. Held states are set by whoever reads the
// keyboard (the front-end, or a test).
namespace vehicle {

enum class DriveKey { Throttle, Brake, Left, Right, Handbrake, Count };

class KeyboardInput {
public:
    static bool held(DriveKey key);
    static void set(DriveKey key, bool down);
    static void ReleaseAll();
};

}  // namespace vehicle

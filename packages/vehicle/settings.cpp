/*
 * Keeps one shared Settings, built on first use; Reset overwrites it in place.
 */
#include "packages/vehicle/settings.h"

namespace vehicle {

Settings& Settings::current() {
    static Settings settings;
    return settings;
}

void Settings::Reset() { current() = Settings{}; }

}  // namespace vehicle

#pragma once
// A save file that cannot be used is never deleted: it is moved aside under a timestamped
// name ("save.db.damaged-20261223-065800") so the player's progress can still be rescued.
#include <filesystem>
#include <string_view>

namespace engine {

// Moves the file and its journal files aside and logs where they went and why. False
// (logged) when the file could not be moved.
bool moveDamagedSave(const std::filesystem::path& file, std::string_view problem);
// The same for another file the game keeps; what names it in messages ("The offline
// services file"), and the moved copy gets a name no earlier copy has.
bool moveDamagedFile(const std::filesystem::path& file, std::string_view what, std::string_view problem);

}  // namespace engine

#pragma once
// Content files read and parsed on worker threads ahead of a scene load: the scene file
// first, then every resource it names (templates, materials, meshes, pictures) and the
// resources those name in turn. The main thread still builds every object and asset in its
// own order; it only finds the text already parsed (or the picture decoded) where it would
// otherwise read the file itself. A file the workers have not come to yet is read by the
// main thread as before, so nothing waits on a queue.
#include <nlohmann/json.hpp>

#include <string>

#include "engine/assets/image_file.h"

namespace engine {

namespace ReadAhead {

// Starts reading the scene file (shown as messages name it) and, as they come to light,
// the resources under resourceDir it names. A file already being read ahead is not read
// again.
void Scene(const std::string& file, const std::string& shown, const std::string& resourceDir);

// The outcome of ReadJsonFile for a file of the load being read ahead: a worker's (waiting
// while it is at it), or read here when no worker had begun it. False for any other file.
bool ReadJson(const std::string& file, const std::string& shown, nlohmann::json& out, std::string& error, bool& ok);
// The same for a picture.
bool TakePicture(const std::string& file, DecodedPicture& out);

// Forgets whatever was read ahead and not asked for (the scene is built).
void Drop();

// Frees a large document on a worker instead of the main thread.
void Discard(nlohmann::json doc);

}  // namespace ReadAhead

}  // namespace engine

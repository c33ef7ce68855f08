#pragma once
// The object tree as a developer inspects it, one line per object:
//   [Sample] Lamp/Bulb | tag Untagged | layer Default | inactive | Transform, MeshFilter, MeshRenderer
// The flag is the object's own active flag.
#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace engine {

std::vector<std::string> DescribeScene(const Scene& scene);
// Every loaded scene of the current runtime, then every loaded template.
std::vector<std::string> DescribeLoadedContent();

}  // namespace engine

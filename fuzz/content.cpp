// The content loader on hostile text: a scene, a template or an asset, chosen by the first
// byte. A refusal is fine; a crash, a sanitizer report or a hang is a finding.
#include <cstdint>
#include <string>

#include "engine/app/debug.h"
#include "engine/content/asset_file.h"
#include "engine/content/json_file.h"
#include "engine/content/scene_file.h"
#include "engine/content/template_file.h"
#include "engine/core/gameobject.h"
#include "engine/core/runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static bool quiet = (engine::Debug::setPrinting(false), true);
    (void)quiet;
    engine::Debug::clearCaptured();
    // One runtime for the whole run: real resources a file names are loaded once.
    static engine::Runtime rt;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    nlohmann::json doc;
    std::string error;
    switch (data[0] % 3) {
        case 0:
            if (engine::ParseJsonText(text, "scenes/Fuzz.json", doc, error)) {
                engine::Scene* scene = rt.createScene("Fuzz", -1, false);
                engine::LoadSceneJson(doc, "scenes/Fuzz.json", *scene, error);
                rt.unloadScene(scene);
            }
            break;
        case 1:
            if (engine::ParseJsonText(text, "resources/Fuzz.json", doc, error))
                if (engine::GameObject* root = engine::BuildTemplate(doc, "resources/Fuzz.json", "Fuzz", error))
                    engine::DestroyImmediate(root);
            break;
        default:
            if (engine::ParseJsonText(text, "resources/Fuzz.json", doc, error))
                engine::BuildAsset(doc, "resources/Fuzz.json", error);
            break;
    }
    return 0;
}

/*
 * Gives the content tests their probe components and a way to build and load scenes from files. A
 * test writes its files, calls useScenes to list them and make them the scene manager's source,
 * and only then loadScene. Components add to a shared journal as they wake, which shows what a
 * load really started.
 */
#include "tests/engine/content/content_fixture.h"

#include "engine/app/scene_manager.h"
#include "engine/assets/resources.h"
#include "engine/content/content_scenes.h"
#include "engine/core/registry.h"

namespace content_test {

using namespace engine;

std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

void ContentProbe::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("count", count);
    v("speed", speed);
    v("flag", flag);
    v("label", label);
    v("ticks", ticks);
    v("offset", offset);
    v("turn", turn);
    v("tint", tint);
    v("gear", gear);
    v("mask", mask);
    v("numbers", numbers);
    v("stops", stops);
    v("target", target);
    v("part", part);
    v("anchor", anchor);
    v("paint", paint);
    v("shape", shape);
    v("others", others);
}

void ContentProbe::Awake() {
    // Recorded now because it shows whether the handle already pointed to its object when Awake
    // ran.
    targetAtAwake = target ? target->name() : "<none>";
    journal().push_back(gameObject()->name() + ".Awake");
}

LH_REGISTER_COMPONENT(ContentProbe, t) {}
LH_REGISTER_COMPONENT(ContentPart, t) {}

// The journal is static and outlives each test, so it is emptied here.
ContentTest::ContentTest() { journal().clear(); }

void ContentTest::useScenes(const std::vector<std::string>& names) {
    std::string list;
    for (auto& n : names) list += (list.empty() ? "\"" : ", \"") + n + "\"";
    write("scenes.json", "{\"scenes\": [" + list + "]}");
    std::string error;
    auto source = ContentScenes::Open(error);
    // A failure here leaves this function before the scene manager gets a new source.
    ASSERT_TRUE(source) << error;
    SceneManager::setSource(source);
}

bool ContentTest::loadScene(const std::string& name) {
    return SceneManager::LoadSceneNow(SceneManager::source()->indexOf(name));
}

}  // namespace content_test

// Every kind of content fault names the file and the object, and the scene is refused whole.
#include "engine/app/scene_manager.h"
#include "engine/assets/resources.h"
#include "tests/engine/content/content_fixture.h"

using namespace engine;
using namespace content_test;

namespace {

// One faulty scene with the refusal it must cause.
struct BrokenScene {
    const char* fault;
    const char* objects;   // the "objects" list of scenes/Broken.json, or the whole file
    const char* message;   // expected in the refusal, after "scenes/Broken.json: "
};

// Each row holds a single fault, so the message can come from nothing else. The objects text must
// begin with its opening bracket, because the test cuts off that first character; null stands for
// the file that is not valid JSON. The message may stop short of the full text, since it is only
// looked for inside the log. It gives the object's path, then the component, then the field, with
// list entries counted from 0 as in stops[1].name.
const BrokenScene brokenScenes[] = {
    {"malformed JSON", nullptr, "malformed JSON: parse error at line 2"},
    {"unknown component", R"([{"name": "Truck", "children": [{"name": "Cab", "components": [{"Blinker": {}}]}]}])",
     "Truck/Cab: unknown component type 'Blinker'"},
    {"unknown field", R"([{"name": "Cab", "components": [{"ContentProbe": {"speeed": 3}}]}])",
     "Cab: ContentProbe: unknown field 'speeed'"},
    {"unknown field in a record", R"([{"name": "Cab", "components": [{"ContentProbe": {"stops": [{"nme": "A"}]}}]}])",
     "Cab: ContentProbe: unknown field 'stops[0].nme'"},
    {"component record of two keys", R"([{"name": "Cab", "components": [{"ContentProbe": {}, "ContentPart": {}}]}])",
     "Cab: a component is a record of one key, its type"},
    {"unknown asset type in place",
     R"([{"name": "Cab", "components": [{"MeshFilter": {"mesh": {"Meshh": {"shape": "box"}}}}]}])",
     "Cab: MeshFilter: field 'mesh': unknown asset type 'Meshh'"},
    {"unknown object key", R"([{"name": "Cab", "compnents": []}])", "Cab: unknown key 'compnents'"},
    {"text for a number", R"([{"name": "Cab", "components": [{"ContentProbe": {"speed": "fast"}}]}])",
     "Cab: ContentProbe: field 'speed': expects a number, got text"},
    {"fraction for a whole number", R"([{"name": "Cab", "components": [{"ContentProbe": {"count": 1.5}}]}])",
     "Cab: ContentProbe: field 'count': expects a whole number"},
    {"wrong kind in a list record",
     R"([{"name": "Cab", "components": [{"ContentProbe": {"stops": [{"name": "A"}, {"name": 2}]}}]}])",
     "Cab: ContentProbe: field 'stops[1].name': expects text, got a number"},
    {"short vector", R"([{"name": "Cab", "transform": {"position": [1, 2]}}])",
     "Cab: transform: field 'position': expects [x, y, z]"},
    {"missing object", R"([{"name": "Cab", "components": [{"ContentProbe": {"target": "Truck/Missing"}}]}])",
     "Cab: ContentProbe: field 'target': no object at 'Truck/Missing'"},
    {"object without the component",
     R"([{"name": "Cab", "components": [{"ContentProbe": {"part": "Cab"}}]}])",
     "Cab: ContentProbe: field 'part': 'Cab' has no component of the field's type"},
    {"missing asset", R"([{"name": "Cab", "components": [{"ContentProbe": {"paint": "Paint/Nope"}}]}])",
     "Cab: ContentProbe: field 'paint': no asset 'Paint/Nope'"},
    {"asset of another type", R"([{"name": "Cab", "components": [{"ContentProbe": {"paint": "Meshes/Crate"}}]}])",
     "Cab: ContentProbe: field 'paint': asset 'Meshes/Crate' is of another type"},
    {"unknown layer", R"([{"name": "Cab", "layer": "Trucks"}])", "Cab: unknown layer \"Trucks\""},
    {"unknown template", R"([{"template": "Truck/Nope"}])", "\"template\": no template 'Truck/Nope'"},
    {"malformed animation curve",
     R"([{"name": "Cab", "components": [{"Animation": {
         "clip": {"AnimationClip": {"curves": [{"property": "fill", "keys": [[0, 1]]}]}}}}]}])",
     "Cab: Animation: field 'clip': AnimationClip: curve property 'fill' is not"},
    {"unknown mesh shape",
     R"([{"name": "Cab", "components": [{"MeshFilter": {"mesh": {"Mesh": {"shape": "sphere"}}}}]}])",
     "Cab: MeshFilter: field 'mesh': Mesh: unknown shape 'sphere'"},
};

// GoogleTest finds this by its name and argument type and prints the fault in place of the raw
// bytes of the row.
void PrintTo(const BrokenScene& c, std::ostream* os) { *os << c.fault; }

// Joins the content folder fixture with the table, so each row runs with a folder and a journal of
// its own.
class ContentErrors : public ContentTest, public testing::WithParamInterface<BrokenScene> {};

}  // namespace

TEST_P(ContentErrors, RefuseTheSceneAndNameTheFileAndObject) {
    const BrokenScene& c = GetParam();
    // Needed by the row that names a mesh where a material belongs: the asset has to exist to be
    // refused for its type and not as missing.
    write("resources/Meshes/Crate.json", R"({"Mesh": {"shape": "box"}})");
    write("scenes/Good.json", R"({"objects": [{"name": "Keeper", "components": [{"ContentPart": {}}]}]})");
    // Early is a sound object put in front of the faulty ones; its ContentPart would write to the
    // journal if the scene were woken in part. The row's text without its opening bracket
    // continues the same list, so a row for Cab gives the objects Early and Cab. The malformed
    // file has its double comma on the second line, which is the line the expected message names.
    if (c.objects)
        write("scenes/Broken.json", std::string(R"({"objects": [{"name": "Early", "components": [{"ContentPart": {}}]}, )") +
                                        std::string(c.objects).substr(1) + "}");
    else
        write("scenes/Broken.json", "{\"objects\": [\n  {\"name\": \"Cab\",,}\n]}");
    useScenes({"Good", "Broken"});
    // A working scene has to be active first, or there would be nothing to show that the refusal
    // leaves it alone.
    ASSERT_TRUE(loadScene("Good"));
    Scene* good = SceneManager::GetActiveScene();
    // Keeper has just written its own Awake; without this the check for an empty journal would
    // fail on it.
    journal().clear();

    EXPECT_FALSE(loadScene("Broken"));
    EXPECT_TRUE(Debug::contains(std::string("scenes/Broken.json: ") + c.message))
        << c.fault << ": " << Debug::captured().back().text;
    // Nothing of it woke or stayed, and the game goes on in the scene it had.
    EXPECT_TRUE(journal().empty());
    // Compares the pointer, so loading Good afresh under the same name would not pass.
    EXPECT_EQ(SceneManager::GetActiveScene(), good);
    // Goes through all scenes the runtime holds, since a refused one could linger without being
    // the active one.
    for (auto& s : rt.scenes()) EXPECT_NE(s->name(), "Broken");
    EXPECT_TRUE(good->FindInScene("Keeper"));
}

INSTANTIATE_TEST_SUITE_P(EachFault, ContentErrors, testing::ValuesIn(brokenScenes),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores:
                             // "malformed JSON" becomes malformed_JSON. Two faults that end up
                             // with the same name would clash. The cast is there because isalnum
                             // is undefined for negative characters.
                             std::string n;
                             for (char ch : std::string(info.param.fault)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return n;
                         });

TEST_F(ContentTest, AFaultInsideATemplateNamesTheTemplateFileAndLeavesNothingBehind) {
    write("resources/Truck/Broken.json", R"({
      "components": [{"ContentPart": {}}],
      "children": [{"name": "Chassis", "components": [{"ContentProbe": {"count": "many"}}]}]})");
    // The scene calls its copy Player, yet the expected message says Broken/Chassis: the fault is
    // told in terms of the template's own file and not of the object that uses it.
    write("scenes/Yard.json", R"({"objects": [{"template": "Truck/Broken", "name": "Player"}]})");
    useScenes({"Yard"});

    EXPECT_FALSE(loadScene("Yard"));
    EXPECT_TRUE(Debug::contains(
        "resources/Truck/Broken.json: Broken/Chassis: ContentProbe: field 'count': expects a number, got text"));
    // The template's root and its Chassis come before the bad field, so this shows that nothing
    // built up to the fault is kept.
    EXPECT_EQ(rt.templates()->objectCount(), 0u);

    // Loaded on its own it is refused the same way: null and a logged reason.
    Debug::clearCaptured();
    EXPECT_EQ(Resources::Load("Truck/Broken"), nullptr);
    EXPECT_TRUE(Debug::contains("Resource 'Truck/Broken' could not be loaded: resources/Truck/Broken.json"));
    // The second request gives null again but adds no second error, which the count below
    // confirms.
    EXPECT_EQ(Resources::Load("Truck/Broken"), nullptr);
    EXPECT_EQ(errors(), 1);  // said once, however often the game asks
}

TEST_F(ContentTest, ATemplateThatContainsItselfIsRefused) {
    // A names B and B names A. Loading A reaches B, whose child asks for A while A is still being
    // built; that is where the loop closes, so the message names B's file.
    write("resources/Loop/A.json", R"({"children": [{"template": "Loop/B"}]})");
    write("resources/Loop/B.json", R"({"children": [{"template": "Loop/A"}]})");
    EXPECT_EQ(Resources::Load("Loop/A"), nullptr);
    // The refusal shows the whole loop, from the file where it closes.
    EXPECT_TRUE(Debug::contains(
        "resources/Loop/B.json: B: \"template\": 'Loop/A' contains itself: Loop/A -> Loop/B -> Loop/A"));
    // Neither of the two half-built templates may stay behind.
    EXPECT_EQ(rt.templates()->objectCount(), 0u);
}

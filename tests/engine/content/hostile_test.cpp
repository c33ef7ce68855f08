// Content a broken tool or a modder wrote: each refusal names the file, the object path and
// the field, limits are clear errors, and nothing aborts the game or exhausts the stack.
#include "engine/app/scene_manager.h"
#include "tests/engine/content/content_fixture.h"

using namespace engine;
using namespace content_test;

namespace {

// Feeds broken content files to the scene loader and checks that each load is refused with the
// expected message while the scene loaded before it stays active. The cases are rows of data: two
// small helpers build the JSON texts, each row pairs a scene with the words its refusal must
// contain, and one parameterised test runs once per row. Some rows hold only a template reference
// and rely on the resource files that the test body writes first, so those paths must match. A
// separate test takes values just inside the limits and checks that they still load.
std::string nested(const std::string& open, const std::string& inner, const std::string& close, int levels) {
    std::string out;
    out.reserve((open.size() + close.size()) * levels + inner.size());
    for (int i = 0; i < levels; ++i) out += open;
    out += inner;
    for (int i = 0; i < levels; ++i) out += close;
    return out;
}

// The argument must be a whole JSON object, since it becomes the value of "ContentProbe" on a
// single object named Cab. That is why the refusals for these rows read "Cab: ContentProbe: ...".
std::string probe(const std::string& fields) {
    return R"({"objects": [{"name": "Cab", "components": [{"ContentProbe": )" + fields + "}]}]}";
}

struct Hostile {
    // Also becomes the test's name, so no two rows may be equal once punctuation is replaced.
    const char* fault;
    std::string scene;    // scenes/Hostile.json
    // Matched as a part of the logged text, so a row may leave off the file name at the front or
    // the range at the end.
    std::string message;  // expected in the refusal
};

// gtest calls this while it registers the tests, before a fixture exists, so the rows can only be
// plain strings.
std::vector<Hostile> hostileScenes() {
    // Several numbers are chosen for what a careless narrowing would make of them: layer
    // 4294967296 cut to 32 bits is 0, a valid layer, and 18446744073709551615 read as a signed
    // 64-bit number is -1. 1e39 fits a double but not a float, so the field refuses it, while
    // 1e400 fits neither and the parser does.
    return {
        {"number beyond any double", probe(R"({"speed": 1e400})"),
         "scenes/Hostile.json: malformed JSON: a number too large at line 1"},
        {"number beyond any double in a template", R"({"objects": [{"template": "Truck/Huge"}]})",
         "resources/Truck/Huge.json: malformed JSON: a number too large at line 1"},
        {"children nested 50,000 deep",
         R"({"objects": [)" + nested(R"({"name": "A", "children": [)", "", "]}", 50000) + "]}",
         "scenes/Hostile.json: malformed JSON: nested deeper than 256 levels at objects[0].children[0]"},
        {"a template nested 20,000 deep", R"({"objects": [{"template": "Truck/Deep"}]})",
         "resources/Truck/Deep.json: malformed JSON: nested deeper than 256 levels at children[0]"},
        {"lists nested 100,000 deep in a field", probe(R"({"numbers": )" + nested("[", "1", "]", 100000) + "}"),
         "scenes/Hostile.json: malformed JSON: nested deeper than 256 levels at objects[0].components[0]"},
        {"a key given twice", R"({"objects": [{"name": "Cab", "name": "Bus"}]})",
         "scenes/Hostile.json: malformed JSON: the key 'name' is given twice in one record at objects[0]"},
        {"layer 2^32", R"({"objects": [{"name": "Cab", "layer": 4294967296}]})",
         "scenes/Hostile.json: Cab: unknown layer 4294967296 (layers are 0..31 or a layer name)"},
        {"negative layer", R"({"objects": [{"name": "Cab", "layer": -1}]})", "scenes/Hostile.json: Cab: unknown layer -1"},
        {"whole number 2^31", probe(R"({"count": 2147483648})"),
         "scenes/Hostile.json: Cab: ContentProbe: field 'count': 2147483648 is out of range: a whole number here lies "
         "within -2147483648..2147483647"},
        {"mask beyond 32 bits", probe(R"({"mask": 4294967296})"),
         "Cab: ContentProbe: field 'mask': 4294967296 is out of range: a whole number here lies within "
         "-2147483648..4294967295"},
        {"long number beyond 64 bits", probe(R"({"ticks": 18446744073709551615})"),
         "Cab: ContentProbe: field 'ticks': 18446744073709551615 is out of range"},
        {"float beyond a float", probe(R"({"speed": 1e39})"),
         "Cab: ContentProbe: field 'speed': 1e+39 is out of range: a number here lies within"},
        {"position of 1e39", R"({"objects": [{"name": "Cab", "transform": {"position": [0, 1e39, 0]}}]})",
         "scenes/Hostile.json: Cab: transform: field 'position': 1e+39 is out of range"},
        {"zero quaternion", probe(R"({"turn": [0, 0, 0, 0]})"),
         "Cab: ContentProbe: field 'turn': a quaternion of length zero is no rotation"},
        {"zero scale", R"({"objects": [{"name": "Cab", "transform": {"scale": [1, 0, 1]}}]})",
         "scenes/Hostile.json: Cab: transform: field 'scale': a scale of 0 flattens the object to nothing"},
        {"zero mass", R"({"objects": [{"name": "Cab", "components": [{"Rigidbody": {"mass": 0}}]}]})",
         "scenes/Hostile.json: Cab: Rigidbody: field 'mass': expects a mass above 0, got 0"},
        {"negative mass", R"({"objects": [{"name": "Cab", "components": [{"Rigidbody": {"mass": -5}}]}]})",
         "Cab: Rigidbody: field 'mass': expects a mass above 0, got -5"},
        {"bad resource path in a reference", probe(R"({"paint": "../../etc/passwd"})"),
         "scenes/Hostile.json: Cab: ContentProbe: field 'paint': '../../etc/passwd' is not a resource path"},
        {"bad template path", R"({"objects": [{"name": "Yard", "children": [{"template": "/abs/Truck"}]}]})",
         "scenes/Hostile.json: Yard: \"template\": '/abs/Truck' is not a resource path"},
        {"a template loop reached from a scene", R"({"objects": [{"template": "Loop/A"}]})",
         "resources/Loop/B.json: B: \"template\": 'Loop/A' contains itself: Loop/A -> Loop/B -> Loop/A"},
    };
}

class HostileContent : public ContentTest, public testing::WithParamInterface<Hostile> {};

// gtest finds this by argument lookup, so it must stay in the namespace of Hostile; without it a
// failing row would be printed as raw bytes.
void PrintTo(const Hostile& c, std::ostream* os) { *os << c.fault; }

}  // namespace

TEST_P(HostileContent, IsRefusedWithWhereAndWhyAndTheGameGoesOn) {
    const Hostile& c = GetParam();
    write("resources/Truck/Huge.json", R"({"components": [{"ContentProbe": {"speed": 1e400}}]})");
    // Each level opens a record and a list, so this text is about 40,000 levels deep against a
    // limit of 256.
    write("resources/Truck/Deep.json", nested(R"({"name": "A", "children": [)", "", "]}", 20000));
    // A asks for B and B for A. The scene row enters at A, so the loop is noticed while B is read,
    // which is why the expected message names B's file.
    write("resources/Loop/A.json", R"({"children": [{"template": "Loop/B"}]})");
    write("resources/Loop/B.json", R"({"children": [{"template": "Loop/A"}]})");
    write("scenes/Good.json", R"({"objects": [{"name": "Keeper"}]})");
    write("scenes/Hostile.json", c.scene);
    useScenes({"Good", "Hostile"});
    ASSERT_TRUE(loadScene("Good"));
    // Kept to show below that the very same scene object stays active, not a reloaded one of the
    // same name.
    Scene* good = SceneManager::GetActiveScene();

    EXPECT_FALSE(loadScene("Hostile"));
    EXPECT_TRUE(Debug::contains(c.message)) << c.fault << ": " << Debug::captured().back().text;
    EXPECT_EQ(SceneManager::GetActiveScene(), good);
    EXPECT_TRUE(good->FindInScene("Keeper"));
}

INSTANTIATE_TEST_SUITE_P(EachFault, HostileContent, testing::ValuesIn(hostileScenes()), [](const auto& info) {
    std::string n;
    // gtest takes only letters, digits and underscores here, so "layer 2^32" becomes "layer_2_32".
    // The cast is needed because isalnum is undefined for negative char values.
    for (char ch : std::string(info.param.fault)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return n;
});

// What the limits leave alone still loads: masks of every layer, big but finite numbers.
TEST_F(ContentTest, ValuesAtTheEdgeOfTheLimitsStillLoad) {
    // The mask is the largest accepted, one below the refused 4294967296; count and ticks are the
    // lowest values of their types, and 3.4e38 lies just under the largest float.
    write("scenes/Edge.json", probe(R"({"mask": 4294967295, "count": -2147483648, "speed": 3.4e38,
        "ticks": -9223372036854775808, "turn": [0, 0, 0, 2]})"));
    useScenes({"Edge"});
    ASSERT_TRUE(loadScene("Edge"));
    auto* p = SceneManager::GetActiveScene()->FindInScene("Cab")->GetComponent<ContentProbe>();
    // All 32 bits set, held in a signed int, read as -1.
    EXPECT_EQ(p->mask, -1);
    EXPECT_EQ(p->count, INT32_MIN);
    EXPECT_EQ(p->ticks, INT64_MIN);
    // The quaternion was given with length 2 and comes out normalised: w is 2 / 2 = 1.
    EXPECT_FLOAT_EQ(p->turn.w, 1.0f);
}

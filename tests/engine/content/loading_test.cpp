// Scenes and templates from content files: fields, references, lists, records, instances.
#include "engine/app/scene_manager.h"
#include "engine/assets/resources.h"
#include "engine/content/content_scope.h"
#include "engine/content/field_reader.h"
#include "engine/content/field_writer.h"
#include "engine/core/registry.h"
#include "engine/core/layers.h"
#include "engine/render/light.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_settings.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/content/content_fixture.h"

using namespace engine;
using namespace content_test;

namespace {

// A transform of another kind, as widgets use.
class Placement : public Transform {
public:
    float pivot = 0;
    // The base fields go first and share one record with pivot, so content can write "position"
    // and "pivot" side by side under "Placement". Without the base call the inherited fields would
    // not be visited.
    void Fields(FieldVisitor& v) override {
        Transform::Fields(v);
        v("pivot", pivot);
    }
};
LH_REGISTER_COMPONENT(Placement, t) {}

// Writes one red material for the tests that refer to "Paint/Red". gtest builds a new fixture for
// each test, so the file is there before any test body loads a scene.
class Loading : public ContentTest {
protected:
    Loading() {
        write("resources/Paint/Red.json",
              R"({"Material": {"shader": "Mobile/Diffuse", "colors": [{"name": "_Color", "value": "#FF0000"}]}})");
    }
    // Looks in whichever scene is active at the call, so use it only after a load. The path starts
    // at a root object's name, and inactive objects are found too.
    GameObject* find(const std::string& path) { return SceneManager::GetActiveScene()->FindInScene(path); }
};

}  // namespace

TEST_F(Loading, SceneSetsFieldsAndResolvesReferencesOnceEveryObjectExists) {
    // References are given in each form the fields take: a path to an object further down, a path
    // whose component follows from the field's type, a record naming the component, a resource
    // path, and an asset described in place. Gate is inactive, to show that references reach it
    // although it does not wake.
    write("scenes/Yard.json", R"({
      "objects": [
        {"name": "Depot", "tag": "Respawn", "layer": "Water", "active": true,
         "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
         "components": [{"ContentProbe": {
            "count": 7, "speed": 2.5, "flag": true, "label": "货运站", "ticks": 638000000000000000,
            "offset": [1, 0, -1], "turn": [0, 0, 0, 1], "tint": [0.5, 0.25, 1], "gear": 2,
            "mask": ["Default", "Water"], "numbers": [3, 1, 4],
            "stops": [{"name": "Gate", "distance": 12.5, "place": "Depot/Gate"}, {"name": "Bay"}],
            "target": "Later/Inner", "part": "Depot/Gate",
            "anchor": {"path": "/Depot/Gate", "component": "Transform"},
            "paint": "Paint/Red", "shape": {"Mesh": {"shape": "box", "size": [2, 1, 4]}},
            "others": ["Depot", null, "Later"]}}],
         "children": [{"name": "Gate", "active": false, "components": [{"ContentPart": {"id": 5}}]}]},
        {"name": "Later", "children": [{"name": "Inner"}]}
      ]})");
    useScenes({"Yard"});
    // The streamed text is evaluated only when the assertion fails, so back() is not called after
    // a good load, when the log may be empty.
    ASSERT_TRUE(loadScene("Yard")) << Debug::captured().back().text;

    GameObject* depot = find("Depot");
    ASSERT_TRUE(depot);
    EXPECT_EQ(depot->tag(), "Respawn");
    EXPECT_EQ(depot->layer(), LayerMask::NameToLayer("Water"));
    EXPECT_EQ(depot->transform()->localPosition(), Vector3(1, 2, 3));
    // The angle comes back out of a quaternion, so it is compared with a tolerance.
    EXPECT_NEAR(depot->transform()->localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(depot->transform()->localScale(), Vector3(2, 2, 2));

    auto* p = depot->GetComponent<ContentProbe>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->count, 7);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "货运站");
    EXPECT_EQ(p->ticks, 638000000000000000);
    // The content gives three numbers; alpha is filled in as 1.
    EXPECT_EQ(p->tint, Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(p->gear, Gear::Reverse);
    // A list of layer names becomes one mask with the bit of each layer set.
    EXPECT_EQ(p->mask, static_cast<int>(LayerMask::GetMask({"Default", "Water"})));
    EXPECT_EQ(p->numbers, (std::vector<int>{3, 1, 4}));
    ASSERT_EQ(p->stops.size(), 2u);
    EXPECT_EQ(p->stops[0].name, "Gate");
    EXPECT_FLOAT_EQ(p->stops[0].distance, 12.5f);
    EXPECT_EQ(p->stops[0].place.get(), find("Depot/Gate"));
    // Bay gives no place, and a reference left out stays null without failing the load.
    EXPECT_EQ(p->stops[1].place.get(), nullptr);

    // A path to an object defined further down, an inactive one, a component of the
    // field's type, a named component and assets by path or described in place.
    EXPECT_EQ(p->target.get(), find("Later/Inner"));
    EXPECT_EQ(p->targetAtAwake, "Inner");  // set before anything woke
    EXPECT_EQ(p->part.get(), find("Depot/Gate")->GetComponent<ContentPart>());
    EXPECT_EQ(p->part->id, 5);
    EXPECT_EQ(p->anchor.get(), find("Depot/Gate")->transform());
    ASSERT_TRUE(p->paint);
    EXPECT_EQ(p->paint.get(), Resources::Load<Material>("Paint/Red"));
    EXPECT_EQ(p->paint->shader(), Shader::Find("Mobile/Diffuse"));
    EXPECT_EQ(p->paint->color(), Color(1, 0, 0, 1));
    ASSERT_TRUE(p->shape);
    // The box is 2 x 1 x 4, and its bounds show that the size reached the mesh made in place.
    EXPECT_EQ(p->shape->bounds.size, Vector3(2, 1, 4));
    // The null in the list keeps its slot, so "Later" stays at index 2 and does not move up to 1.
    ASSERT_EQ(p->others.size(), 3u);
    EXPECT_EQ(p->others[0].get(), depot);
    EXPECT_EQ(p->others[1].get(), nullptr);
    EXPECT_EQ(p->others[2].get(), find("Later"));

    // The scene went live only when whole: the inactive child has not woken.
    EXPECT_EQ(journal(), (std::vector<std::string>{"Depot.Awake"}));
}

TEST_F(Loading, TemplateInstancesTakeOverridesAndKeepTheirReferencesInside) {
    // Paths in a template are relative to its root: "Chassis/Cab" is the Cab under whichever copy
    // is being made.
    write("resources/Truck/Volvo.json", R"({
      "components": [{"ContentProbe": {"count": 1, "label": "stock", "target": "Chassis/Cab",
                      "part": "Chassis"}}],
      "children": [
        {"name": "Chassis", "components": [{"ContentPart": {"id": 10}}],
         "children": [{"name": "Cab"}, {"name": "Lights", "active": true}]}
      ]})");
    // Overrides are merged, not swapped in. Components match by type, so the probe changes only
    // label and others, and the root gains a ContentPart it lacked. Children match by name, so
    // Chassis and Lights are altered in place while "Trailer Hitch", which has no match, is added.
    write("scenes/Garage.json", R"({
      "objects": [
        {"name": "Bays"},
        {"template": "Truck/Volvo", "name": "Player", "tag": "Player",
         "transform": {"position": [0, 0, 5]},
         "components": [{"ContentProbe": {"label": "mine", "others": ["Bays"]}},
                        {"ContentPart": {"id": 99}}],
         "children": [
           {"name": "Chassis", "components": [{"ContentPart": {"id": 11}}],
            "children": [{"name": "Lights", "active": false}]},
           {"name": "Trailer Hitch"}
         ]},
        {"template": "Truck/Volvo"}
      ]})");
    useScenes({"Garage"});
    ASSERT_TRUE(loadScene("Garage")) << Debug::captured().back().text;

    GameObject* player = find("Player");
    ASSERT_TRUE(player);
    EXPECT_EQ(player->tag(), "Player");
    EXPECT_EQ(player->transform()->localPosition(), Vector3(0, 0, 5));
    auto* probe = player->GetComponent<ContentProbe>();
    EXPECT_EQ(probe->label, "mine");  // overridden
    EXPECT_EQ(probe->count, 1);       // kept from the template
    // An override is written in the scene, so its path is looked up there: Bays lies outside the
    // truck.
    EXPECT_EQ(probe->others[0].get(), find("Bays"));
    // References inside the template point into this copy.
    EXPECT_EQ(probe->target.get(), find("Player/Chassis/Cab"));
    EXPECT_EQ(probe->part.get(), find("Player/Chassis")->GetComponent<ContentPart>());
    // The reference comes from the template and the value 11 from the override, so both must have
    // landed on the same Chassis. A second Chassis made beside the first would leave 10 here.
    EXPECT_EQ(probe->part->id, 11);
    EXPECT_FALSE(find("Player/Chassis/Lights")->activeSelf());
    EXPECT_TRUE(find("Player/Trailer Hitch"));
    // A component of a type the copy lacks is added.
    ASSERT_EQ(player->GetComponents<ContentPart>().size(), 1u);
    EXPECT_EQ(player->GetComponent<ContentPart>()->id, 99);

    // The plain instance keeps the template's name and values; the template is untouched.
    GameObject* plain = find("Volvo");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->GetComponent<ContentProbe>()->label, "stock");
    // Fetched after both instances were built, so a change that leaked from Player into the shared
    // template would show in the checks that follow.
    GameObject* tpl = Resources::Load("Truck/Volvo");
    ASSERT_TRUE(tpl);
    EXPECT_EQ(tpl->GetComponent<ContentProbe>()->label, "stock");
    EXPECT_EQ(tpl->GetComponent<ContentProbe>()->target.get(), tpl->transform()->Find("Chassis/Cab")->gameObject());
    EXPECT_TRUE(tpl->transform()->Find("Chassis/Lights")->gameObject()->activeSelf());
}

TEST_F(Loading, TemplatesNestAndNameTheirRootByPath) {
    write("resources/Parts/Wheel.json", R"({"components": [{"ContentPart": {"id": 4}}]})");
    // With a leading slash the path begins at the root's own name, which for a template is the
    // last part of its resource path. The wheel gives no name either, so it is called Wheel after
    // "Parts/Wheel".
    write("resources/Trailer/Flatbed.json", R"({
      "components": [{"ContentProbe": {"target": "/Flatbed/Axle/Wheel"}}],
      "children": [{"name": "Axle", "children": [{"template": "Parts/Wheel"}]}]})");
    GameObject* flatbed = Resources::Load("Trailer/Flatbed");
    ASSERT_TRUE(flatbed);
    EXPECT_EQ(flatbed->name(), "Flatbed");
    GameObject* wheel = flatbed->transform()->Find("Axle/Wheel")->gameObject();
    EXPECT_EQ(wheel->GetComponent<ContentPart>()->id, 4);
    // The target lies inside a nested template, so it can be found only once that template's copy
    // is in place.
    EXPECT_EQ(flatbed->GetComponent<ContentProbe>()->target.get(), wheel);
    // The nested copy lives in the same holding scene as the template around it, not in a scene of
    // the game.
    EXPECT_EQ(wheel->scene(), rt.templates());
}

TEST_F(Loading, SceneTakesItsRenderSettingsAndTheProjectNamesLayersAndQualityLevels) {
    // The default level is an index counted from 0, so 1 picks Mid with its antiAliasing of 2, not
    // Low.
    write("project.json", R"({
      "layers": [{"layer": 9, "name": "PlayerTruck"}],
      "qualityLevels": [{"name": "Low"}, {"name": "Mid", "antiAliasing": 2}, {"name": "Top", "antiAliasing": 8}],
      "defaultQualityLevel": 1})");
    // The settings stand before the objects in the file, yet "sun" names one of them, so it must
    // be resolved after the objects exist. The layer name "PlayerTruck" is known only through
    // project.json.
    write("scenes/Night.json", R"({
      "renderSettings": {"fog": true, "fogColor": "#102030", "fogEndDistance": 450, "reflectionIntensity": 0.3,
                         "sun": "Sun"},
      "objects": [{"name": "Sun", "layer": "PlayerTruck", "components": [{"Light": {"type": 1}}]}]})");
    useScenes({"Night"});
    ASSERT_TRUE(loadScene("Night")) << Debug::captured().back().text;

    EXPECT_EQ(LayerMask::NameToLayer("PlayerTruck"), 9);
    EXPECT_EQ(find("Sun")->layer(), 9);
    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Mid", "Top"}));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(QualitySettings::antiAliasing(), 2);
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogColor(), Color::FromBytes(0x10, 0x20, 0x30));
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 450);
    EXPECT_FLOAT_EQ(RenderSettings::reflectionIntensity(), 0.3f);
    // The content names an object, but the setting holds its Light component.
    ASSERT_TRUE(RenderSettings::sun());
    EXPECT_EQ(RenderSettings::sun()->type, LightType::Directional);
}

TEST_F(Loading, AnimationClipsFromContentPlayOnTheirObjects) {
    // A curve's property reads as child path, colon, component and field. The part before the
    // colon is empty in the second curve, which means the object that carries the Animation.
    write("resources/Dash/Slide.json", R"({"AnimationClip": {
      "curves": [{"property": "Panel:Transform.position.y", "keys": [[0, -350], [0.5, 0]]},
                 {"property": ":ContentProbe.speed", "keys": [[0, 0], [0.5, 10]]}],
      "events": [{"time": 0.5, "functionName": "Missing"}]}})");
    write("scenes/Dash.json", R"({"objects": [
      {"name": "RPM", "components": [{"ContentProbe": {}}, {"Animation": {"clip": "Dash/Slide"}}],
       "children": [{"name": "Panel"}]}]})");
    useScenes({"Dash"});
    ASSERT_TRUE(loadScene("Dash")) << Debug::captured().back().text;
    // 15 steps of 0.02 s reach 0.3 s, three fifths of the way between the keys: -350 + 350 * 0.6 =
    // -140 for the panel and 10 * 0.6 = 6 for the speed.
    step(15, 0.02f);
    EXPECT_NEAR(find("RPM/Panel")->transform()->localPosition().y, -140, 1e-3);
    EXPECT_NEAR(find("RPM")->GetComponent<ContentProbe>()->speed, 6, 1e-4);
    // Now at 0.6 s, past the last key at 0.5 s. The panel rests at 0; a looping clip would be back
    // at 0.1 s and give -280. The event at 0.5 s has been passed too, and as nothing on RPM
    // answers to "Missing" it is reported.
    step(15, 0.02f);
    EXPECT_NEAR(find("RPM/Panel")->transform()->localPosition().y, 0, 1e-3);
    EXPECT_TRUE(Debug::contains("Animation event 'Missing' of clip 'Slide' has no receiver on 'RPM'"));
}

TEST_F(Loading, ATransformKindInTheComponentsReplacesTheTransform) {
    // Position comes from the "Placement" record and scale from the "transform" record; both must
    // end up on the one transform the object has.
    write("scenes/Menu.json", R"({"objects": [
      {"name": "Panel", "components": [{"Placement": {"pivot": 0.5, "position": [4, 0, 0]}}],
       "transform": {"scale": [2, 2, 2]}, "children": [{"name": "Label"}]}]})");
    useScenes({"Menu"});
    ASSERT_TRUE(loadScene("Menu")) << Debug::captured().back().text;
    auto* placement = dynamic_cast<Placement*>(find("Panel")->transform());
    ASSERT_TRUE(placement);
    EXPECT_FLOAT_EQ(placement->pivot, 0.5f);
    EXPECT_EQ(placement->localPosition(), Vector3(4, 0, 0));
    EXPECT_EQ(placement->localScale(), Vector3(2, 2, 2));
    // The child must hang from the replacement, not from a plain transform that was there before
    // it.
    EXPECT_EQ(find("Panel/Label")->transform()->parent(), placement);
    // A count of 1 shows that Placement took the transform's place and was not added next to it.
    EXPECT_EQ(find("Panel")->components().size(), 1u);
}

TEST_F(Loading, TheRectFormPlacesAnElementByItsRectTransform) {
    // Both anchors sit at the same point, (1, 0), so the element does not stretch with its parent
    // and sizeDelta is its plain size, 160 x 85.
    write("scenes/Hud.json", R"({"objects": [
      {"name": "UI", "rect": {}, "children": [
        {"name": "Fuel", "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "sizeDelta": [160, 85],
                                   "anchoredPosition": [-294.7, 42.3]}}]}]})");
    useScenes({"Hud"});
    ASSERT_TRUE(loadScene("Hud")) << Debug::captured().back().text;
    auto* fuel = dynamic_cast<RectTransform*>(find("UI/Fuel")->transform());
    ASSERT_TRUE(fuel);
    EXPECT_EQ(fuel->sizeDelta(), Vector2(160, 85));
    EXPECT_EQ(fuel->anchorMin(), Vector2(1, 0));
    EXPECT_NEAR(fuel->anchoredPosition().x, -294.7f, 1e-4);
    EXPECT_EQ(fuel->parent(), find("UI")->transform());
}

TEST_F(Loading, WrittenFieldsReadBackTheSame) {
    // Here turn has three numbers, read as Euler angles, where the yard test above gives four for
    // a quaternion. The references cover an object, a component found by type, a named component,
    // an asset and a null in a list, so that each has to survive the round trip.
    write("scenes/Yard.json", R"({"objects": [
      {"name": "Depot", "components": [{"ContentProbe": {"count": 3, "speed": 1.25, "label": "A",
        "offset": [1, 2, 3], "turn": [0, 45, 0], "tint": "#336699", "gear": 1, "numbers": [5, 6],
        "stops": [{"name": "Gate", "place": "Depot/Gate"}], "target": "Depot/Gate", "part": "Depot/Gate",
        "anchor": {"path": "Depot", "component": "Transform"}, "paint": "Paint/Red", "others": [null, "Depot"]}}],
       "children": [{"name": "Gate", "components": [{"ContentPart": {}}]}]}]})");
    useScenes({"Yard"});
    ASSERT_TRUE(loadScene("Yard")) << Debug::captured().back().text;
    auto* original = find("Depot")->GetComponent<ContentProbe>();

    nlohmann::json written = FieldWriter::Write(*original);
    // References are written as the text content would use: a path from the root for an object,
    // the resource path for an asset.
    EXPECT_EQ(written["target"], "Depot/Gate");
    EXPECT_EQ(written["paint"], "Paint/Red");
    // A bare component that belongs to no object or scene, so it cannot resolve paths by itself;
    // the scope hands the reader the scene to look them up in.
    ContentProbe copy;
    SceneScope scope(*SceneManager::GetActiveScene());
    FieldReader(written, &scope, "copy").read(copy);
    // Comparing the written forms covers all written fields at once, but two equal paths do not
    // prove that the copy's references were resolved, so the pointers are checked one by one
    // below.
    EXPECT_EQ(FieldWriter::Write(copy), written);
    EXPECT_EQ(copy.part.get(), original->part.get());
    EXPECT_EQ(copy.anchor.get(), find("Depot")->transform());
    EXPECT_EQ(copy.stops[0].place.get(), find("Depot/Gate"));
    EXPECT_EQ(copy.paint.get(), original->paint.get());
    // Measured as the angle between the two rotations, since the components may differ by
    // rounding, or in sign for the same rotation.
    EXPECT_NEAR(Quaternion::Angle(copy.turn, original->turn), 0, 1e-3);
}

#include "apps/contentgen/vehicles.h"

#include <algorithm>

#include "apps/contentgen/trailer_look.h"
#include "apps/contentgen/truck_look.h"
#include "apps/contentgen/wheel_look.h"

namespace contentgen {

namespace {

// A switched lamp whose lit glass sits where the model's lenses are.
Json lamp(const std::string& name, const MeshBuilder& glass) {
    Json o = object(name);
    o["active"] = false;
    glass.attach(o, false);
    return o;
}

Json sound(const std::string& name, bool loop = false) {
    Json o = object(name);
    addComponent(o, "AudioSource", {{"playOnAwake", false}, {"loop", loop}, {"spatialBlend", 1}});
    return o;
}

// Truck tyres: their grip on a dry road (peak pull over load), and cornering stiffness
// (pull per load per radian of slip) lower on the steered axle's single tyres than on the
// twin tyres behind, so a rig runs a little wide at the limit instead of swinging its tail.
// Side forces act at the road, so a truck leans and tips by the height of its load.
constexpr double tyreGrip = 0.75, steeredCornering = 6, twinCornering = 8;

void wheel(Json& colliders, Json& models, const std::string& name, V3 at, double radius, bool steer, bool power) {
    Json c = object(name, at);
    addComponent(c, "WheelCollider",
                 {{"radius", radius},
                  {"suspensionDistance", 0.35},
                  {"friction", tyreGrip},
                  {"corneringStiffness", steer ? steeredCornering : twinCornering},
                  {"rollInfluence", 1}});
    addComponent(c, "Wheel", {{"steer", steer}, {"power", power}, {"handbrake", power}});
    addChild(colliders, std::move(c));
    Json m = object(name, at);
    // Driven axles look twin-tyred.
    addChild(m, TyreObject(radius, power ? 0.6 : 0.45, at.x < 0));
    addChild(models, std::move(m));
}

// The wiper blades sweep from their rest position along the bottom of the screen and are
// hidden until the weather switches them on; a second drops layer runs down the top edge.
void rigWipers(Json& wiper, const TruckModel& t) {
    for (Json& blade : wiper["children"]) {
        if (blade["name"] == "Rain") continue;
        Json arm = object("Arm", {0, t.cabHeight * 0.17, 0});
        box(arm, {0.05, t.cabHeight * 0.34, 0.03}, "Vehicles/Dark");
        blade.erase("components");
        blade["transform"]["position"] = vec({blade["transform"]["position"][0].get<double>(), -t.cabHeight * 0.2, 0.02});
        blade["transform"]["rotation"] = vec({0, 0, 75});
        blade["active"] = false;
        addComponent(blade, "Animation", {{"clip", "Weather/WiperSweep"}});
        addComponent(blade, "WiperAnim");
        addChild(blade, std::move(arm));
    }
    Json rain2 = object("Rain2", {0, t.cabHeight * 0.15, 0.005}, {-90, 0, 0});
    rain2["active"] = false;
    plane(rain2, t.width * 0.86, t.cabHeight * 0.1, "Vehicles/RainDrops");
    addChild(wiper, std::move(rain2));
}

// A mirror on each side of the cab: a housing, a glass showing what its own camera sees
// behind the truck, and that camera, which draws only when its MirrorCamera asks.
void mirrors(Json& head, const TruckModel& t) {
    for (double side : {-1.0, 1.0}) {
        const std::string name = side < 0 ? "MirrorLeft" : "MirrorRight";
        Json mirror = object(name, {side * (t.width / 2 + 0.22), t.cabHeight * 0.1, t.cabLength / 2 - 0.15});
        Json housing = object("Housing", {0, 0, 0.03});
        box(housing, {0.26, 0.5, 0.05}, "Vehicles/Dark");
        addChild(mirror, std::move(housing));
        Json glass = object("Glass", {0, 0, 0}, {-90, 0, 0});
        plane(glass, 0.22, 0.44, "Cameras/" + name + "Glass");
        addChild(mirror, std::move(glass));
        Json camera = object("Camera", {0, 0, -0.05}, {2, 180 - side * 5, 0});
        addComponent(camera, "Camera", {{"enabled", false}, {"fieldOfView", 32}, {"nearClipPlane", 0.3},
                                        {"farClipPlane", 400}, {"depth", -2}, {"targetTexture", "Cameras/" + name}});
        addComponent(camera, "MirrorCamera");
        addChild(mirror, std::move(camera));
        addChild(head, std::move(mirror));
    }
}

// The cab stands on its mounts on the frame; its origin stays its middle, where the cab view
// places the driver's eyes from. Its collider keeps the place and size it has always had.
Json cab(const TruckModel& t) {
    const double half = t.cabHeight / 2, mount = CabMountHeight(t), pivot = CabPivotHeight(t);
    Json head = object("Head", {0, mount + pivot, t.length / 2 - t.cabLength / 2});
    head["tag"] = "Player";
    MeshBuilder look;
    look.merge(TruckCabLook(t), {0, -pivot, 0});
    look.attach(head);
    boxCollider(head, {t.width, t.cabHeight, t.cabLength}, false, {0, 1.2 + half - mount - pivot, 0});
    Json glass = object("Windscreen", {0, half + half * 0.35 - pivot, t.cabLength / 2 + 0.02});
    box(glass, {t.width * 0.86, t.cabHeight * 0.4, 0.04}, "Vehicles/Glass");
    addChild(head, std::move(glass));

    Json interior = object("Interior", {0, half - pivot, 0});
    Json inside = object("Interior", {0, -0.2, 0});
    CabInteriorLook(t, {0, half - 0.2, 0}).attach(inside, false);
    addChild(interior, std::move(inside));
    Json steering = object("Wheel", {-0.55, 0.1, t.cabLength / 2 - 0.45}, {60, 0, 0});
    SteeringWheelLook(0.22).attach(steering, false);
    addChild(interior, std::move(steering));
    Json wiper = object("Wiper", {0, half * 0.35, t.cabLength / 2 + 0.03});
    Json rain = object("Rain", {}, {-90, 0, 0});
    rain["active"] = false;
    plane(rain, t.width * 0.86, t.cabHeight * 0.4, "Vehicles/RainDrops");
    addChild(wiper, std::move(rain));
    for (int i = 1; i <= 2; ++i) {
        Json blade = object("Wiper" + std::to_string(i), {i == 1 ? -0.55 : 0.45, -t.cabHeight * 0.18, 0.02});
        box(blade, {0.05, t.cabHeight * 0.36, 0.03}, "Vehicles/Dark");
        addChild(wiper, std::move(blade));
    }
    rigWipers(wiper, t);
    addChild(interior, std::move(wiper));
    addChild(head, std::move(interior));
    mirrors(head, t);

    Json upgrade = object("Upgrade");
    addChild(upgrade, object("Top", {0, t.cabHeight - pivot, 0}));
    addChild(head, std::move(upgrade));
    return head;
}

}  // namespace

Json TruckTemplate(const TruckModel& t) {
    Json root = Json::object();
    root["tag"] = "Player";
    const double rearAxle = t.axles == 3 ? -t.length / 6 : -t.length / 4;
    const double coupling = t.axles == 3 ? rearAxle - 0.65 : rearAxle;
    addComponent(root, "Rigidbody", {{"mass", t.mass}, {"angularDrag", 0.1}, {"centerOfMass", vec({0, 0.4, 0.5})}});
    addComponent(root, "CarController", {{"semiAutomaticGear", true}});

    // The parts that collide carry the player's tag, so triggers know the truck by its colliders.
    Json chassis = object("Chassis");
    chassis["tag"] = "Player";
    addComponent(chassis, "Chassis");
    Json body = object("Body", {0, 0.5, -t.cabLength / 4});
    body["tag"] = "Player";
    const V3 bodySize{t.width * 0.9, 0.7, t.length - t.cabLength / 2};
    TruckFrameLook(t, {0, 0.5, -t.cabLength / 4}, rearAxle, coupling).attach(body);
    boxCollider(body, bodySize, false);
    addChild(chassis, std::move(body));
    addChild(chassis, cab(t));

    Json upgrade = object("Upgrade");
    addChild(upgrade, object("Middle", {0, 0.9, 0}));
    addChild(upgrade, object("Bottom", {0, 0.1, t.length / 2}));
    addChild(chassis, std::move(upgrade));

    Json lights = object("Lights");
    const double front = t.length / 2 + 0.02;
    addChild(lights, lamp("IndicatorLeft", TruckLampLook(t, Lamp::IndicatorLeft, {})));
    addChild(lights, lamp("IndicatorRight", TruckLampLook(t, Lamp::IndicatorRight, {})));
    addChild(lights, lamp("Brake", TruckLampLook(t, Lamp::Brake, {})));
    addChild(lights, lamp("Reverse", TruckLampLook(t, Lamp::Reverse, {})));
    Json headLight = object("HeadLight", {0, 0.9, front});
    headLight["active"] = false;
    Json glow = object("Head");
    TruckLampLook(t, Lamp::Head, {0, 0.9, front}).attach(glow, false);
    addChild(headLight, std::move(glow));
    Json projector = object("Projector", {0, 0, 0.1});
    addComponent(projector, "Projector", {{"farClipPlane", 50}, {"fieldOfView", 70}});
    addChild(headLight, std::move(projector));
    addChild(lights, std::move(headLight));
    addChild(chassis, std::move(lights));

    Json shadow = object("Shadow", {0, -0.74, 0});
    plane(shadow, t.width + 0.4, t.length + 0.4, "Vehicles/Shadow");
    addChild(chassis, std::move(shadow));
    addChild(root, std::move(chassis));

    Json colliders = object("Wheel Colliders"), models = object("Wheel Models");
    const double x = t.width / 2 - 0.25, frontAxle = t.length / 2 - 1.0;
    wheel(colliders, models, "FL", {-x, 0, frontAxle}, 0.52, true, false);
    wheel(colliders, models, "FR", {x, 0, frontAxle}, 0.52, true, false);
    wheel(colliders, models, "RL", {-x, 0, rearAxle}, 0.52, false, true);
    wheel(colliders, models, "RR", {x, 0, rearAxle}, 0.52, false, true);
    if (t.axles == 3) {
        wheel(colliders, models, "RL2", {-x, 0, rearAxle - 1.3}, 0.52, false, true);
        wheel(colliders, models, "RR2", {x, 0, rearAxle - 1.3}, 0.52, false, true);
    }
    addChild(root, std::move(colliders));
    addChild(root, std::move(models));

    Json fifthWheel = object("Static");
    fifthWheel["active"] = false;
    Json connect = object("ConnectPoint", {0, 0.9, coupling});
    box(connect, {1.2, 0.08, 1.2}, "Vehicles/Coupling");
    addChild(fifthWheel, std::move(connect));
    addChild(root, std::move(fifthWheel));

    Json sounds = object("Sounds");
    for (const char* name : {"Stick", "AirBrake", "BrakeOff", "Horn", "Retarder", "Reverse"})
        addChild(sounds, sound(name));
    Json blinker = sound("Blinker", true);
    blinker["active"] = false;
    addChild(sounds, std::move(blinker));
    addChild(root, std::move(sounds));

    Json traffic = object("PlayerTraffic");
    traffic["tag"] = "PlayerTraffic";
    boxCollider(traffic, {t.width, 3, t.length}, true, {0, 1.2, 0});
    addChild(root, std::move(traffic));
    // The ground detail around the truck: the land pieces this volume meets wear their
    // detailed look, the rest plain grass. Its layer meets nothing but those pieces.
    Json detail = object("GroundDetail");
    detail["layer"] = DetailProbeLayer;
    boxCollider(detail, {160, 60, 160}, true);
    addComponent(detail, "CheckSplat", {{"grass", "World/Grass"}});
    addChild(root, std::move(detail));
    addChild(root, object("All Contact Particles"));
    addChild(root, object("All Audio Sources"));
    addChild(root, object("CameraPos", {0, 3.5, -9}));
    addChild(root, object("COM", {0, 0.4, 0.5}));
    return root;
}

// Height of a loaded trailer's centre of mass above its root (about 2 m above the road): a
// quarter of the way up the load space from the floor it stands on, as goods are seldom
// stacked to the roof and the heavy ones go low. Low loaders carry theirs lowest.
double loadCentreHeight(const TrailerModel& t) {
    double floor = t.shape == "box" ? -0.4 : (t.shape == "low" ? -0.55 : -0.1);
    return floor + 0.25 * t.height;
}

Json TrailerTemplate(const TrailerModel& t) {
    Json root = Json::object();
    const double half = t.length / 2, deckY = t.shape == "low" ? -0.7 : -0.25;
    const V3 connectAt{0, -0.3, half - 1.3};
    addComponent(root, "Rigidbody",
                 {{"mass", t.mass}, {"angularDrag", 0.1}, {"centerOfMass", vec({0, loadCentreHeight(t), 0})}});
    addComponent(root, "ConfigurableJoint",
                 {{"anchor", vec(connectAt)}, {"xMotion", 0}, {"yMotion", 0}, {"zMotion", 0}, {"angularXMotion", 1},
                  {"angularYMotion", 1}, {"angularZMotion", 1}, {"lowAngularXLimit", -12}, {"highAngularXLimit", 12},
                  {"angularYLimit", 85}, {"angularZLimit", 3}});
    addComponent(root, "Trailer", {{"cameraDistance", static_cast<int>(t.length + 2)}});

    Json chassis = object("Chassis");
    const bool boxed = t.shape == "box";
    const V3 bodySize{2.5, boxed ? t.height : 0.3, t.length};
    const V3 bodyAt{0, deckY + bodySize.y / 2 - 0.15, 0};
    Json body = object("Body", bodyAt);
    TrailerBodyLook(t, bodyAt, deckY).attach(body);
    // Nothing that collides hangs below the kingpin's plate, so a truck backs its fifth wheel
    // under a waiting trailer's nose; a low loader's well deck starts behind its gooseneck.
    const double bottom = bodyAt.y - bodySize.y / 2, top = bodyAt.y + bodySize.y / 2, plate = connectAt.y;
    if (t.shape != "low") {
        boxCollider(body, {bodySize.x, top - plate, bodySize.z}, false, {0, (top + plate) / 2 - bodyAt.y, 0});
    } else {
        const double neck = 3.6;
        boxCollider(body, {bodySize.x, 0.3, neck}, false, {0, plate + 0.15 - bodyAt.y, half - neck / 2});
        boxCollider(body, {bodySize.x, top - bottom, t.length - neck}, false, {0, 0, -neck / 2});
    }
    addChild(chassis, std::move(body));
    Json shadow = object("Shadow", {0, -1.95, 0});
    plane(shadow, 2.8, t.length + 0.3, "Vehicles/Shadow");
    addChild(chassis, std::move(shadow));
    Json lights = object("Lights");
    for (const char* name : {"IndicatorLeft", "IndicatorRight", "Brake", "Reverse"})
        addChild(lights, lamp(name, TrailerLampLook(t, name, deckY)));
    addChild(chassis, std::move(lights));
    addChild(root, std::move(chassis));

    Json colliders = object("Wheel Colliders"), models = object("Wheel Models");
    const char* axles[] = {"F", "M", "R"};
    for (int side = 0; side < 2; ++side)
        for (int a = 0; a < 3; ++a)
            wheel(colliders, models, std::string(side == 0 ? "L" : "R") + axles[a],
                  {side == 0 ? -1.0 : 1.0, -1.22, -half + 3.6 - 1.3 * a}, 0.5, false, false);
    addChild(root, std::move(colliders));
    addChild(root, std::move(models));

    Json kingpin = object("Static");
    kingpin["active"] = false;
    Json connect = object("ConnectPoint", connectAt);
    box(connect, {0.3, 0.3, 0.3}, "Vehicles/Coupling");
    addChild(kingpin, std::move(connect));
    addChild(root, std::move(kingpin));
    tagTree(root, "Trailer");
    return root;
}

Json PaintTexture(const std::string& colour) { return {{"Texture", {{"width", 1}, {"height", 1}, {"tint", colour}}}}; }

Json ColourMaterial(const std::string& colour, double gloss, const std::string& shader, const std::string& emission) {
    Json m = {{"shader", shader},
              {"colors", Json::array({{{"name", "_Color"}, {"value", colour}}})},
              {"floats", Json::array({{{"name", "_Glossiness"}, {"value", gloss}}})}};
    if (!emission.empty()) {
        m["colors"].push_back({{"name", "_EmissionColor"}, {"value", emission}});
        m["keywords"] = Json::array({"_EMISSION"});
    }
    return {{"Material", std::move(m)}};
}

Json ItemTemplate(const std::string& slot, int number) {
    Json root = Json::object();
    root["layer"] = "Default";
    Json part = object("Part");
    if (slot == "Top") {
        // Roof light bars; their lamps come on with the head lights.
        box(part, {1.6, 0.15, 0.25 + 0.1 * number}, "Vehicles/Chrome");
        addChild(root, std::move(part));
        Json light = object("Light", {0, 0, 0.2});
        light["active"] = false;
        box(light, {1.4, 0.1, 0.05}, "Vehicles/HeadGlow");
        addComponent(light, "Light", {{"type", 2}, {"range", 15}, {"color", "#FFE7A0"}});
        addChild(root, std::move(light));
    } else if (slot == "Middle") {
        // Side skirts and tanks behind the cab.
        cylinder(part, 0.2 + 0.05 * number, 1.0, "Vehicles/Chrome");
        addChild(root, std::move(part));
    } else {
        // Bull bars and bumper guards.
        box(part, {2.2, 0.3 + 0.1 * number, 0.12}, number == 2 ? "Vehicles/Dark" : "Vehicles/Chrome");
        addChild(root, std::move(part));
    }
    return root;
}

}  // namespace contentgen

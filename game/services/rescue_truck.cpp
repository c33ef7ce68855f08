/*
 * Moves a stuck truck and takes the price only when the move worked. ShowUI freezes time and words
 * the offer; Rescue, called directly or from the Video callback, reads Prefs::IsTrailerContacted
 * again and picks backOnRoute for a hitched rig or towToCity for a truck alone. Both look for
 * their spot first and return false before anything has moved if there is none. HideUI then closes
 * the menu and starts time again, whichever way it went. Scene objects are looked up afresh on
 * each call, so the component keeps no state between them.
 */
#include "game/services/rescue_truck.h"

#include <algorithm>
#include <cctype>

#include "engine/app/debug.h"
#include "engine/content/field_writer.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/settings/settings.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/cockpit/player_truck.h"
#include "game/cockpit/scene_calls.h"
#include "game/cockpit/scene_paths.h"
#include "game/persistence/prefs.h"
#include "game/persistence/ts_tools.h"
#include "game/services/channel_video.h"
#include "packages/spline/spline.h"
#include "packages/vehicle/settings.h"
#include "packages/vehicle/trailer.h"

namespace game {

namespace {

// Start value of the nearest searches: a candidate this far away or farther is never taken, and
// the search then ends as if there were none.
constexpr float kFarAway = 1500000;
// Measured from the route point itself, not from the lowered truck. A car is recognised by its
// "Player Sensor" collider and switched off whole through that collider's parent.
constexpr float kTrafficClearRadius = 15;
// Taken off the route point's height: a point at y = 13 puts the truck at y = 10. A city's truck
// spawn is used as it stands.
constexpr float kDropBelowRoutePoint = 3;  // route points float above the road

void setText(const char* path, const std::string& text) {
    if (auto* label = SceneComponent<engine::Text>(path)) label->text = text;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// A piece runs against the driving direction when its route component says so, or when it is
// a city's way in (laid from the city outwards).
bool runsReversed(engine::GameObject* piece) {
    // Only an explicit false decides here. A flag that is true, missing or not a boolean falls
    // through to the name test, so a piece named "CityEnter" counts as reversed even with the flag
    // true.
    if (engine::Component* path = ComponentNamed(piece, "NavigationPath")) {
        nlohmann::json fields = engine::FieldWriter::Write(*path);
        if (fields.contains("IsArrowsStraight") && fields["IsArrowsStraight"].is_boolean() &&
            !fields["IsArrowsStraight"].get<bool>())
            return true;
    }
    return lower(piece->name()).find("enter") != std::string::npos;
}

// The trailer hitched to the truck: the first coupled trailer, else the one tagged "Trailer".
engine::GameObject* hitchedTrailer() {
    for (auto* t : engine::Scene::FindObjectsOfType<vehicle::Trailer>())
        if (t->connected) return t->gameObject();
    engine::GameObject* tagged = engine::Scene::FindWithTag("Trailer");
    // The tag may sit on a part of the trailer, so the component is sought up through the parents.
    // A null result means that only the truck is moved.
    auto* t = tagged ? tagged->GetComponentInParent<vehicle::Trailer>() : nullptr;
    return t ? t->gameObject() : nullptr;
}

// Clears the motion before a teleport; otherwise the body would carry its old speed and spin to
// the new place. The caller wakes it again.
void stop(engine::Rigidbody* body) {
    if (!body) return;
    body->velocity = {};
    body->angularVelocity = {};
    body->Sleep();
}

void charge() {
    // Balance and spending total change within one transaction, so they stay in step: 500 off the
    // one, 500 onto the other.
    engine::SettingsTransaction t;
    Prefs::Money -= static_cast<float>(RescueTruck::Price);
    Prefs::MoneySpent += static_cast<float>(RescueTruck::Price);
}

}  // namespace

std::string RescueTruck::EngToCn(const std::string& city) { return TsTools::EngToCn(city); }

engine::GameObject* RescueTruck::NearestCitySpawn(engine::Vector3 position) {
    engine::GameObject* spawns = SceneObject("Areas/SpawnPoints");
    if (!spawns) return nullptr;
    engine::GameObject* best = nullptr;
    float bestDistance = kFarAway;
    for (engine::Transform* city : spawns->transform()->children()) {
        engine::Transform* trailerSpawn = city->Find("TrailerSpawn");
        // Distance is measured to TrailerSpawn, though the result is the city itself and callers
        // look up TruckSpawn under it. A city without a TrailerSpawn cannot be chosen.
        if (!trailerSpawn) continue;
        float d = engine::Vector3::Distance(trailerSpawn->position(), position);
        if (d < bestDistance) {
            bestDistance = d;
            best = city->gameObject();
        }
    }
    return best;
}

// Searches the points two levels below NavigationPath. Without a route or points the result keeps
// its null point, which backOnRoute takes as the sign to use a city instead; piece and reverse
// mean something only when point is set.
RescueTruck::RoutePoint RescueTruck::NearestRoutePoint(engine::Vector3 position) {
    RoutePoint best;
    engine::GameObject* route = engine::Scene::Find("NavigationPath");
    if (!route) return best;
    float bestDistance = kFarAway;
    for (engine::Transform* piece : route->transform()->children())
        for (engine::Transform* point : piece->children()) {
            float d = engine::Vector3::Distance(point->position(), position);
            if (d < bestDistance) {
                bestDistance = d;
                best = {point, piece->gameObject(), runsReversed(piece->gameObject())};
            }
        }
    return best;
}

void RescueTruck::ShowUI() {
    // HideUI is what undoes these two lines, so each way out of the menu has to pass through it.
    engine::Time::setTimeScale(0);
    engine::Time::setFixedDeltaTime(0);
    if (engine::GameObject* menu = SceneObject("UI/RescueMenu")) menu->SetActive(true);
    else engine::Debug::LogWarning("Rescue: no menu UI/RescueMenu in the scene");
    const std::string price = TsTools::MoneyStr(static_cast<float>(Price));
    if (Prefs::IsTrailerContacted) {
        setText("UI/RescueMenu/Window/Text", "道路救援会花费" + price +
                                                 "来将你的车辆重回正轨 \r\n\r\n 或者你可以观看视频来获得一次 "
                                                 "<color=#008000ff>免费</color> 救援");
    } else {
        vehicle::CarController* truck = PlayerTruck();
        engine::GameObject* city = truck ? NearestCitySpawn(truck->transform()->position()) : nullptr;
        setText("UI/RescueMenu/Window/Text", "道路救援会带您的车辆去 " + EngToCn(city ? city->name() : "") + " 需花费 " +
                                                 price + " \r\n\r\n 或者您观看视频获得一次 <color=#008000ff>免费</color> 的救援");
    }
    setText("UI/RescueMenu/Window/Yes/Text", "花费 " + price);
    // An earlier failed video may have left an error text and a disabled button, so both are reset
    // on each opening.
    setText("UI/RescueMenu/Window/Video/Text", "观看视频");
    if (auto* video = SceneComponent<engine::Button>("UI/RescueMenu/Window/Video")) video->interactable = true;
}

void RescueTruck::HideUI() {
    // Time goes back to 1, not to whatever scale was in force before ShowUI.
    engine::Time::setTimeScale(1);
    engine::Time::setFixedDeltaTime(vehicle::Settings::current().fixedTimeStep);
    if (engine::GameObject* ui = engine::Scene::Find("UI")) SetActiveAt(ui, "RescueMenu", false);
}

void RescueTruck::Video() {
    // The callback may come when this component is gone, so it holds a handle and checks it first.
    // If the video cannot start, the menu stays open with only the video button disabled, and
    // paying is still possible.
    engine::Handle<RescueTruck> self(this);
    if (!PlayChannelVideo([self] {
            if (self) self->Rescue(true);
        })) {
        setText("UI/RescueMenu/Window/Video/Text", "Video Error");
        if (auto* video = SceneComponent<engine::Button>("UI/RescueMenu/Window/Video")) video->interactable = false;
    }
}

void RescueTruck::Rescue(bool isRewarded) {
    const bool done = Prefs::IsTrailerContacted ? backOnRoute() : towToCity();
    // Nothing is charged for a rescue that could not be made.
    if (done && !isRewarded) charge();
    HideUI();
}

bool RescueTruck::backOnRoute() {
    vehicle::CarController* controller = PlayerTruck();
    if (!controller) {
        engine::Debug::LogWarning("Rescue: there is no truck to put back on the route");
        return false;
    }
    engine::GameObject* truck = controller->gameObject();
    RoutePoint drop = NearestRoutePoint(truck->transform()->position());
    engine::Vector3 point, at;
    engine::Quaternion facing;
    if (drop.point) {
        // The spline has to bake the orientation before the point's rotation is read below.
        if (auto* spline = drop.piece->GetComponent<spline::Spline>()) spline->BakeOrientation(drop.point);
        point = drop.point->position();
        at = point - engine::Vector3(0, kDropBelowRoutePoint, 0);
        facing = drop.point->rotation();
    } else {
        // No route laid (or none with a point): the rig is towed whole to the nearest city.
        engine::GameObject* city = NearestCitySpawn(truck->transform()->position());
        engine::Transform* target = city ? city->transform()->Find("TruckSpawn") : nullptr;
        if (!target) {
            engine::Debug::LogWarning("Rescue: no route (NavigationPath) and no city truck spawn to put the rig on");
            return false;
        }
        engine::Debug::Log("Rescue: no route to put the rig back on; towed to {}", city->name());
        // drop.point stays null on this path, so the half turn further down is skipped and traffic
        // is cleared around the spawn.
        point = at = target->position();
        facing = target->rotation();
    }

    engine::GameObject* trailer = hitchedTrailer();
    auto* truckBody = truck->GetComponent<engine::Rigidbody>();
    auto* trailerBody = trailer ? trailer->GetComponent<engine::Rigidbody>() : nullptr;
    stop(truckBody);
    stop(trailerBody);

    truck->transform()->setPosition(at);
    truck->transform()->setRotation(facing);
    if (truckBody) truckBody->WakeUp();
    if (trailerBody) trailerBody->WakeUp();
    // The turn comes before the trailer is placed, because the trailer copies the truck's rotation
    // and is set against the fifth wheel's final position. A point facing 90 degrees on a reversed
    // piece leaves the truck facing 270.
    if (drop.point && drop.reverse) truck->transform()->Rotate(engine::Vector3(0, 180, 0));

    if (trailer) {
        engine::Transform* fifthWheel = truck->transform()->Find("Static/ConnectPoint");
        engine::Transform* kingpin = trailer->transform()->Find("Static/ConnectPoint");
        trailer->transform()->setRotation(truck->transform()->rotation());
        // With no rotation, a fifth wheel at (100, 1, 50) and a kingpin at local (0, 1, 4) put the
        // trailer's origin at (100, 0, 46). localPosition is relative to Static, so the sum relies
        // on Static lying at the trailer's origin, unturned and unscaled.
        if (fifthWheel && kingpin) {
            // The kingpin lands on the fifth wheel, the trailer lined up behind the truck.
            trailer->transform()->setPosition(fifthWheel->position() -
                                              trailer->transform()->rotation() * kingpin->localPosition());
            if (auto* joint = trailer->GetComponent<engine::ConfigurableJoint>()) {
                // The anchor follows the hitch in height and length, while x is held at 0, the
                // centre line.
                engine::Vector3 hitch = fifthWheel->localPosition();
                joint->connectedAnchor = {0, hitch.y, hitch.z};
            }
        } else {
            engine::Debug::LogWarning("Rescue: no Static/ConnectPoint on the truck or the trailer; the trailer stays put");
        }
        // Forces do not move a kinematic body, so the trailer is released here to be pulled along.
        if (trailerBody) trailerBody->isKinematic = false;
    }

    // Traffic standing on the drop point would be driven into: it goes.
    for (engine::Collider* c : engine::Physics::OverlapSphere(point, kTrafficClearRadius))
        if (c && c->gameObject()->name() == "Player Sensor")
            if (engine::Transform* car = c->transform()->parent()) car->gameObject()->SetActive(false);
    // A trailer that could not be lined up still counts as a rescue made, since the truck has
    // moved, and the price is due.
    return true;
}

// Takes the spawn's position and rotation unchanged and looks for no trailer. Both failures return
// before the body is stopped, so the truck stays as it was and Rescue charges nothing.
bool RescueTruck::towToCity() {
    vehicle::CarController* controller = PlayerTruck();
    if (!controller) {
        engine::Debug::LogWarning("Rescue: there is no truck to tow");
        return false;
    }
    engine::GameObject* truck = controller->gameObject();
    engine::GameObject* city = NearestCitySpawn(truck->transform()->position());
    engine::Transform* target = city ? city->transform()->Find("TruckSpawn") : nullptr;
    if (!target) {
        engine::Debug::LogWarning("Rescue: no city truck spawn (Areas/SpawnPoints/<city>/TruckSpawn) to tow the truck to");
        return false;
    }
    auto* body = truck->GetComponent<engine::Rigidbody>();
    stop(body);
    truck->transform()->setPosition(target->position());
    truck->transform()->setRotation(target->rotation());
    if (body) body->WakeUp();
    return true;
}

LH_REGISTER_COMPONENT(RescueTruck, t) {
    t.method("ShowUI", &RescueTruck::ShowUI);
    t.method("HideUI", &RescueTruck::HideUI);
    t.method("Video", &RescueTruck::Video);
    t.method("Rescue", &RescueTruck::Rescue);
}

}  // namespace game

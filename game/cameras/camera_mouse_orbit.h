#pragma once
// The chase camera's orbit mode: the player drags on the orbit area to turn the camera round
// the truck and pinches to zoom; left alone it swings back behind the truck. With a trailer
// hitched it stands farther back while it looks along the trailer.
#include "engine/core/component.h"
#include "engine/input/input_state.h"
#include "packages/vehicle/camera_mode.h"
#include "packages/vehicle/press_area.h"

namespace game {

class CameraMouseOrbit : public engine::Component, public vehicle::CameraMode {
public:
    float distance = 10;
    float minVerticalAngle = -20;
    float maxVerticalAngle = 80;
    float horizontalSpeed = 5;
    float verticalSpeed = 2.5f;
    float orbitDamping = 4;
    float minDistance = 5;
    float maxDistance = 50;
    float distanceSpeed = 10;
    float distanceDamping = 4;
    bool orbit = true;  // cleared while the in-game menu is open
    float trailerMinDistance = 15;
    bool isTrailerAttached = true;

    engine::Handle<vehicle::PressArea> orbitArea;
    bool isEditor = false;
    // The base speeds times the screen-size divisor: touch movements come in pixels.
    float _horizontalSpeed = 0, _verticalSpeed = 0;
    float _distance = 0;  // extra distance for a hitched trailer

    float m_orbitX = 0, m_orbitY = 0;
    float m_orbitDistance = 0;
    float wantedYawRotationAngle = 0;
    float x = 0, y = 0;
    engine::Quaternion CurrentRotation = engine::Quaternion::identity();

    // Looks again for a hitched trailer and its camera distance.
    void SetTrailer();

    void Initialize(vehicle::CameraRig* rig) override;
    void UpdateCamera(engine::Transform* camera, engine::Transform* target, engine::Vector3 targetOffset,
                      float z) override;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    void readInput();
    void orbitBy(engine::Vector2 delta);
    void followTrailer(const engine::Transform* camera);

    float orjYlimit = 0;
    bool pitchBaseTaken_ = false;
    engine::Handle<engine::Transform> trailer;
    engine::Touch t;
};

}  // namespace game

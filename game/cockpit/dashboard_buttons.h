#pragma once
// The one handler behind every cockpit button: lights, indicators and hazards, wipers,
// camera, the D/R selector and manual shifting, cruise control, engine, hitching, quitting
// and the two breakdown offers. It sits on "UI/DashBoard" beside the gauges.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "packages/vehicle/car_controller.h"

namespace game {

class DashboardButtons : public engine::Component {
public:
    engine::Handle<vehicle::CarController> carController;
    engine::Handle<engine::GameObject> trailer;
    engine::Handle<engine::Image> Headlights;
    engine::Handle<engine::Image> leftIndicator, rightIndicator;
    engine::Handle<engine::Image> leftIndicatorButton, rightIndicatorButton, hazardButton, wiperButton;
    engine::Handle<engine::GameObject> truckLeftIndicator, truckRightIndicator;
    engine::Handle<engine::GameObject> trailerLeftIndicator, trailerRightIndicator;
    bool gearReverse = false;
    engine::Handle<engine::AudioSource> stick;
    engine::Handle<engine::Component> wt;  // the weather controller on "Assets/Weather"
    int wipers = 0;
    bool otherButtons = false;
    bool isWreckOrFuelOut = false;  // stranded: out of fuel or wrecked
    float ccSpeed = 0;
    std::string signal;  // "", "left", "right" or "hazard"
    int signalTime = 0;
    bool blinking = false;

    static constexpr engine::Color Active{102 / 255.0f, 1, 41 / 255.0f, 200 / 255.0f};
    static constexpr engine::Color Idle{1, 1, 1, 200 / 255.0f};
    static constexpr engine::Color CancelFlash{1, 0, 0, 200 / 255.0f};

    void SetButtons();
    void OnClick(std::string button);
    void GasService(bool isRewarded, int cost);
    void RepairService(bool isRewarded, int cost2);
    void CancelCC(bool warn);
    void SignalClick(std::string direction);
    void Signal(std::string direction, bool isOn);

    engine::Routine CheckCC();
    engine::Routine _CancelCC();
    engine::Routine LightBlinking(float blinkingTiming);

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

private:
    void click();
    void headlight();
    void wiper();
    void nextCamera();
    void selector();
    void gearUp();
    void gearDown();
    void cruiseControl();
    void startStop();
    void startEngine();
    void foldOtherButtons();
    void connectTrailer();
    void quit();
    void openOffer(bool fuel);
    void settleOffer(bool isRewarded, int cost, const char* gauge, const char* button);
    void showCameraNumber(int mode, int count);
    void reverseCue(bool on);
    engine::GameObject* trailerLights() const;

    engine::Coroutine blink_, check_, cancelFlash_;
    bool inBlinkStep_ = false;
};

}  // namespace game

#pragma once
// The driving scene's controller on the main camera. It builds the scene from the save
// when the scene starts (Awake is the first stage, Start the second: the engine wakes
// every object of a loaded scene before any Start), fades the scene in from black, saves
// the driving state on pause and quit, and tears the route down when a job ends.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/math/vector.h"
#include "engine/render/material.h"
#include "engine/routines/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "packages/posteffects/post_processing_profile.h"

namespace posteffects {
class PostProcessingBehaviour;
}
namespace sky {
class SkyController;
}
namespace vehicle {
class CameraRig;
}

namespace game {

class Init : public engine::Component {
public:
    // Progress of one route piece, kept across restarts in Prefs::NavPercentage.
    struct NavPercentage {
        std::string Name;
        bool Completed = false;
        float Lenght = 0;
    };

    // Scene settings.
    bool setMobileButtons = false;  // mobile controls also in the editor
    bool RememberPosition = true;   // restore the saved place of truck and trailer
    bool isInside = false;          // the route distance shows on the in-cab display
    engine::Vector3 animateTo;      // camera target of the engine-start flight
    float t = 10;                   // speed of that flight

    engine::Handle<sky::SkyController> sky;
    engine::Handle<vehicle::CameraRig> vcc;
    engine::Handle<engine::GameObject> truck;
    engine::Handle<engine::Transform> trailerTransform;
    bool isEngineStarted = false, isCamActivated = false;
    bool isTrailer = false;  // a hitched trailer was restored at start
    engine::Handle<engine::Material> interior, wheel;
    bool startAnimate = false;  // the engine-start sequence runs (devices)

    // Graphics: the post effects follow the settings and the time of day.
    engine::Handle<posteffects::PostProcessingBehaviour> behaviour;
    posteffects::ColorGradingModel::Settings cgm;  // working copy of the profile's grading
    bool isColorGradingOn = false, isBloomOn = false;
    float exposure = 0;                  // wanted post exposure: 0 by day, 1.5 by night
    bool daySet = false, nightSet = false;  // the exposure ramp has reached an end
    float lerp = 0;                      // the sky's day-night blend at the last adjustment
    bool isEnabled = true;               // the sun light is on
    bool isInterior = true;              // the cab glow follows the sky

    // Route guidance.
    engine::Handle<engine::GameObject> _navPath;
    std::string savedPercentage;
    std::vector<NavPercentage> navperc;
    bool _calculatePerc = false;
    float _percTotatlKm = 0, _navPercTotalLength = 0, _navPercFinishedLength = 0, _navYuzde = 0;
    engine::Handle<engine::Text> KMLeft, KMLeftInside;
    engine::Handle<engine::Image> NavPercImage;

    // Fade-in.
    bool isLoaded = false;  // the fade-in has finished
    bool isMapSet = false;  // start-up is done; the fade-in may run
    float clor = 1;         // opacity of the black overlay
    engine::Handle<engine::GameObject> Transition;

    void SaveGame();
    void FinishJob();

    // Truck and trailer assembly (init_assembly.cpp).
    void SetUpgrade();
    void SetTruck();
    void SpawnTrailer();
    // Route guidance (init_route.cpp).
    void SetNavigation(bool instantiate, bool setActive);
    engine::Routine CalculateNavigationLength();
    engine::Routine CalculateLeftLength();
    // Engine start and graphics.
    void SetResolution(float divisor);
    void LoadSettings();
    void _setPostEffects();
    void SetStartAnim();
    void StartEngine();
    engine::Routine StartAnim(float wait, engine::Handle<engine::GameObject> item);
    engine::Routine ShakeMotor();
    engine::Routine UpdateReflectionIntensity();
    void _UpdateReflectionIntensity();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void markStarterVehicles();
    void placeTruck();
    void restoreJob();
    void switchRegionsOff();
    void fadeIn();
    void showClock();
    void engineStartFrame();
    void hideForIntro(engine::Transform* widget, bool byScale, engine::Vector2 position = {});

    // Widgets cleared away for the engine-start intro, with where they were: a widget
    // without an animation of its own is put back from here.
    struct IntroWidget {
        engine::Handle<engine::GameObject> item;
        engine::Vector2 anchoredPosition;
        engine::Vector3 scale;
    };
    std::vector<IntroWidget> introWidgets_;
    int clockListener_ = 0;
    // One measurement at a time: laying the route again replaces the running one.
    void stopMeasuring();
    void measure();
    engine::Coroutine lengthRoutine_, leftRoutine_;
};

// The route records as the save keeps them: Name:Completed:Lenght| for each, the length
// in the current culture's decimal form.
std::string EncodeNavPercentage(const std::vector<Init::NavPercentage>& records);
// Reads them back, with a point or a comma before the decimals; a record of fewer than
// three fields is logged and left out, the others are kept.
std::vector<Init::NavPercentage> DecodeNavPercentage(const std::string& text);

}  // namespace game

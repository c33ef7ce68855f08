#pragma once
// The vehicle package's settings, shared by every truck, control and gauge.
namespace vehicle {

enum class ControllerType { Keyboard = 0, Mobile = 1 };
enum class DashboardType { Standard, None };
enum class SpeedUnit { Kmh, Mph };
enum class SteeringSource { None, Tilt, Wheel };

struct Settings {
    ControllerType controllerType = ControllerType::Mobile;
    DashboardType dashboardType = DashboardType::Standard;
    SpeedUnit speedUnit = SpeedUnit::Kmh;
    float fixedTimeStep = 0.02f;  // the physics step the trucks are tuned at
    SteeringSource steeringSource = SteeringSource::Wheel;

    static Settings& current();
    // Back to the values above (a fresh game, or a test).
    static void Reset();
};

}  // namespace vehicle

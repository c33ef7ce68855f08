/*
 * Builds the visible meshes of a tractor unit from simple solids sized by the model's own
 * dimensions, with x across, y up and z forward. Each function fills a fresh MeshBuilder and
 * returns it, and the paint set last applies to the shapes that follow. TruckTemplate and its cab
 * helper place the results: the cab is measured from the middle of its floor, the frame and lamps
 * from the middle of the truck's length. Parts hung on an offset object have that object's origin
 * subtracted, so they land where they were measured. The unlit lenses of the frame and the lit
 * glass of the lamps share the same heights and must move together.
 */
#include "apps/contentgen/truck_look.h"

#include <cmath>

namespace contentgen {

namespace {

// Only shifts a point, so the object at the given origin must not be turned relative to the truck
// or cab.
V3 minus(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// Front lamps sit in the bumper, rear lamps on the light bar at the back of the frame.
constexpr double LampY = 0.28;
constexpr double RearLampY = 0.32;

double frontOf(const TruckModel& t) { return t.length / 2; }

// Brands differ in the grille: slats across or a mesh of bars, a badge or none.
bool slattedGrille(const TruckModel& t) { return t.name.size() % 2 == 0; }

}  // namespace

// The exhaust stack's top is measured from this too, so raising the mount lifts cab and stack
// together, while the cab's collider takes the mount out again and stays put.
double CabMountHeight(const TruckModel&) { return 0.55; }

// The template lifts the cab object by mount plus pivot and lowers the shell by the pivot. With a
// cab 2 m high the object sits at 0.55 + 1 = 1.55 and the shell's floor comes back to 0.55.
double CabPivotHeight(const TruckModel& t) { return t.cabHeight / 2; }

MeshBuilder TruckCabLook(const TruckModel& t) {
    MeshBuilder m;
    const std::string paint = "Trucks/" + t.name + "Cab";
    const double W = t.width, H = t.cabHeight, hl = t.cabLength / 2, hw = W / 2;
    m.paint(paint);
    // The shell: upright front, a short rake over the windscreen into the roof.
    m.extrudeX({0, 0, 0}, {{-hl, 0}, {hl, 0}, {hl, 0.97 * H}, {hl - 0.1, H}, {-hl, H}}, W);
    // Both roof pieces start 1 cm below the roof line, so no gap opens between them and the shell.
    // Other cab kinds keep the bare roof.
    if (t.cab == "long") {
        m.extrudeX({0, 0, 0}, {{-hl, H - 0.01}, {hl - 0.2, H - 0.01}, {hl - 0.55, H + 0.62}, {-hl + 0.05, H + 0.62}},
                   W * 0.97);
    } else if (t.cab == "sloped") {
        // Three points make a wedge, rising from near the windscreen to its peak near the back
        // wall.
        m.extrudeX({0, 0, 0}, {{-hl + 0.15, H - 0.01}, {hl - 0.2, H - 0.01}, {-hl + 0.25, H + 0.55}}, W * 0.86);
    }
    // Sun visor over the windscreen.
    m.box({0, 0.985 * H, hl + 0.12}, {W * 0.92, 0.07, 0.3}, 0.02);
    // Corner fairings down the front edges.
    m.box({-hw + 0.05, 0.5 * H, hl - 0.05}, {0.12, H * 0.9, 0.14}, 0.04);
    m.box({hw - 0.05, 0.5 * H, hl - 0.05}, {0.12, H * 0.9, 0.14}, 0.04);

    // Glass: dark from outside; the shell and the glass face outwards only, so from inside
    // the cab the road shows through.
    m.paint("Vehicles/Window");
    // The glass stands 12 mm off the shell, since two faces in one plane would flicker.
    m.quad({-hw + 0.14, 0.5 * H, hl + 0.012}, {hw - 0.14, 0.5 * H, hl + 0.012}, {hw - 0.14, 0.95 * H, hl + 0.012},
           {-hw + 0.14, 0.95 * H, hl + 0.012}, {0, 0, 1});
    for (double s : {-1.0, 1.0}) {
        const double x = s * (hw + 0.012);
        m.quad({x, 0.5 * H, hl - 0.22}, {x, 0.5 * H, hl - 1.1}, {x, 0.93 * H, hl - 1.1}, {x, 0.93 * H, hl - 0.3},
               {s, 0, 0});
        // The sleeper's small window behind the door.
        m.quad({x, 0.62 * H, -hl + 0.25}, {x, 0.62 * H, -hl + 0.6}, {x, 0.8 * H, -hl + 0.6}, {x, 0.8 * H, -hl + 0.25},
               {s, 0, 0});
    }
    // Grille, door seams, handles and mirrors on arms.
    m.paint("Vehicles/Dark");
    m.box({0, 0.28 * H, hl + 0.01}, {W * 0.72, 0.3 * H, 0.04});
    for (double s : {-1.0, 1.0}) {
        const double x = s * (hw + 0.008);
        m.box({x, 0.46 * H, hl - 1.18}, {0.02, 0.9 * H, 0.03});
        m.box({x, 0.44 * H, hl - 1.0}, {0.03, 0.05, 0.22});
        // The arms reach from the cab's side to 0.32 m out and the housing starts at 0.30, so they
        // overlap by 2 cm.
        m.box({s * (hw + 0.16), 0.78 * H, hl - 0.12}, {0.32, 0.05, 0.05});
        m.box({s * (hw + 0.16), 0.52 * H, hl - 0.12}, {0.32, 0.05, 0.05});
        m.box({s * (hw + 0.34), 0.65 * H, hl - 0.15}, {0.08, 0.48, 0.24}, 0.02);
        // Steps up to the door.
        m.box({s * (hw - 0.12), 0.1, hl - 0.6}, {0.28, 0.06, 0.45});
    }
    m.paint("Vehicles/Chrome");
    // The choice hangs on the length of the name, even for slats and odd for bars, so renaming a
    // truck can change its grille.
    if (slattedGrille(t)) {
        // Slats from 0.16 H to 0.385 H stay on the dark panel, which spans 0.13 H to 0.43 H.
        for (int i = 0; i < 4; ++i) m.box({0, 0.16 * H + i * 0.075 * H, hl + 0.04}, {W * 0.7, 0.035, 0.03});
    } else {
        for (int i = 0; i < 7; ++i) m.box({-W * 0.3 + i * W * 0.1, 0.28 * H, hl + 0.04}, {0.035, 0.28 * H, 0.03});
    }
    m.box({0, 0.46 * H, hl + 0.035}, {0.5, 0.07, 0.03}, 0.01);
    // Amber marker lamps on the roof's front edge.
    m.paint("Vehicles/IndicatorLens");
    // Five lamps, 0.35 m apart about the middle. On a long cab they move up and back to the front
    // edge of the raised roof.
    for (int i = -2; i <= 2; ++i) m.box({i * 0.35, H + (t.cab == "long" ? 0.63 : 0.02), hl - (t.cab == "long" ? 0.56 : 0.2)}, {0.12, 0.06, 0.06});
    return m;
}

MeshBuilder TruckFrameLook(const TruckModel& t, V3 origin, double rearAxle, double coupling) {
    MeshBuilder m;
    const double W = t.width, hw = W / 2, front = frontOf(t), back = -t.length / 2;
    const double cabBack = front - t.cabLength;
    const std::string paint = "Trucks/" + t.name + "Body";
    auto at = [&](V3 p) { return minus(p, origin); };
    // Painted: the bumper and the wheel arches over the axles; side fairings behind the cab.
    m.paint(paint);
    m.box(at({0, 0.22, front - 0.06}), {W, 0.46, 0.26}, 0.06);
    // TruckTemplate places the front wheels by the same 1 m, and the second rear axle by the same
    // 1.3 m used below; change them together or the arches leave the wheels.
    const double frontAxle = front - 1.0;
    for (double s : {-1.0, 1.0}) {
        const double x = s * (hw - 0.22);
        m.box(at({x, 0.6, frontAxle}), {0.5, 0.06, 1.25}, 0.02);
        m.box(at({s * (hw - 0.02), 0.3, cabBack + 0.05}), {0.04, 0.55, 0.3});
        const double rearEnd = t.axles == 3 ? rearAxle - 1.3 : rearAxle;
        // The arch reaches 0.65 m beyond the outer axles. With three axles and rearAxle at -1,
        // rearEnd is -2.3, so it is 2.6 m long about -1.65 and ends at -2.95, where the mudflap
        // hangs.
        m.box(at({x, 0.62, (rearAxle + rearEnd) / 2}), {0.5, 0.05, rearAxle - rearEnd + 1.3}, 0.02);
    }
    // The frame rails and cross members, the light bar and mudflaps.
    m.paint("Vehicles/Dark");
    for (double s : {-1.0, 1.0}) m.box(at({s * 0.45, 0.28, (front - 0.3 + back) / 2}), {0.18, 0.3, front - 0.3 - back});
    for (double z = back + 0.3; z < front - 0.6; z += 1.2) m.box(at({0, 0.28, z}), {0.75, 0.16, 0.12});
    m.box(at({0, RearLampY, back + 0.05}), {W - 0.2, 0.16, 0.1});
    const double lastAxle = t.axles == 3 ? rearAxle - 1.3 : rearAxle;
    for (double s : {-1.0, 1.0}) m.box(at({s * (hw - 0.22), 0.1, lastAxle - 0.65}), {0.5, 0.55, 0.03});
    // Fifth wheel with its plate and ramps.
    m.box(at({0, 0.72, coupling}), {1.1, 0.1, 1.05}, 0.03);
    m.box(at({0, 0.58, coupling}), {0.9, 0.2, 0.9});
    // Fuel tank one side, air tanks the other; the exhaust stack behind the cab.
    m.paint("Vehicles/Aluminium");
    const double tankZ = (frontAxle - 0.7 + rearAxle + 0.7) / 2;
    // The tanks fill the gap between the axles less 0.75 m at each end, which clears the 0.52 m
    // wheels. Axles at 2 and -1.5 give 2 m; the floor of 0.6 keeps the length positive on a short
    // wheelbase.
    const double tankLength = std::max(0.6, frontAxle - 0.75 - (rearAxle + 0.75));
    m.cylinder(at({-(hw - 0.33), 0.22, tankZ}), Axis::Z, 0.3, tankLength, 16);
    m.cylinder(at({hw - 0.3, 0.2, tankZ}), Axis::Z, 0.16, tankLength * 0.8, 12);
    m.paint("Vehicles/Chrome");
    // Measured in the truck's coordinates, hence the mount height. The stack clears a plain roof
    // by 0.25 m but ends 0.12 m below the top of a long cab's raised roof.
    const double stackTop = CabMountHeight(t) + t.cabHeight + (t.cab == "long" ? 0.5 : 0.25);
    m.cylinder(at({hw - 0.22, (0.5 + stackTop) / 2, cabBack - 0.12}), Axis::Y, 0.08, stackTop - 0.5, 10);
    m.paint("Vehicles/Dark").box(at({hw - 0.22, stackTop - 0.35, cabBack - 0.2}), {0.14, 0.55, 0.04});
    // Lenses of the lamps while they are off.
    m.paint("Vehicles/LampLens");
    // The lens faces end 0.10 m ahead of the front, and the rear ones 0.03 m behind the back;
    // TruckLampLook sets its glass just beyond both.
    for (double s : {-1.0, 1.0}) m.box(at({s * (hw - 0.34), LampY, front + 0.08}), {0.44, 0.18, 0.04}, 0.02);
    m.paint("Vehicles/TailLens");
    for (double s : {-1.0, 1.0}) m.box(at({s * (hw - 0.32), RearLampY, back - 0.01}), {0.4, 0.14, 0.04});
    m.paint("Vehicles/IndicatorLens");
    for (double s : {-1.0, 1.0}) {
        m.box(at({s * (hw - 0.06), LampY, front + 0.08}), {0.12, 0.14, 0.04});
        m.box(at({s * (hw - 0.06), RearLampY, back - 0.01}), {0.1, 0.14, 0.04});
    }
    return m;
}

MeshBuilder CabInteriorLook(const TruckModel& t, V3 origin) {
    MeshBuilder m;
    const double W = t.width, H = t.cabHeight, hl = t.cabLength / 2, hw = W / 2;
    auto at = [&](V3 p) { return minus(p, origin); };
    m.paint("Vehicles/Interior");
    // The dashboard under the windscreen, its cluster hood before the driver.
    m.box(at({0, 0.26 * H, hl - 0.3}), {W - 0.12, 0.42 * H, 0.5}, 0.05);
    m.box(at({-0.55, 0.5 * H, hl - 0.42}), {0.6, 0.08, 0.26}, 0.03);
    // Floor, back wall, ceiling and sides are single faces with normals pointing into the cab.
    m.quad(at({-hw + 0.04, 0.03, -hl + 0.05}), at({hw - 0.04, 0.03, -hl + 0.05}), at({hw - 0.04, 0.03, hl - 0.05}),
           at({-hw + 0.04, 0.03, hl - 0.05}), {0, 1, 0});
    m.quad(at({-hw + 0.04, 0.01, -hl + 0.06}), at({hw - 0.04, 0.01, -hl + 0.06}), at({hw - 0.04, H - 0.05, -hl + 0.06}),
           at({-hw + 0.04, H - 0.05, -hl + 0.06}), {0, 0, 1});
    m.quad(at({-hw + 0.04, 0.985 * H, -hl}), at({hw - 0.04, 0.985 * H, -hl}), at({hw - 0.04, 0.985 * H, hl}),
           at({-hw + 0.04, 0.985 * H, hl}), {0, -1, 0});
    for (double s : {-1.0, 1.0}) {
        const double x = s * (hw - 0.03);
        // The sides are left open from 0.49 H to 0.94 H, a little more than the side windows' 0.5
        // H to 0.93 H, so the inside camera can see out.
        m.quad(at({x, 0, -hl}), at({x, 0, hl}), at({x, 0.49 * H, hl}), at({x, 0.49 * H, -hl}), {-s, 0, 0});
        m.quad(at({x, 0.94 * H, -hl}), at({x, 0.94 * H, hl}), at({x, 0.985 * H, hl}), at({x, 0.985 * H, -hl}), {-s, 0, 0});
    }
    // Pillars beside the windscreen, the seats.
    m.paint("Vehicles/Dark");
    for (double s : {-1.0, 1.0}) {
        m.box(at({s * (hw - 0.08), 0.72 * H, hl - 0.06}), {0.08, 0.46 * H, 0.08});
        // The seats share the 0.55 m offset of the steering wheel, which the template puts on the
        // left.
        m.box(at({s * 0.55, 0.28 * H, -0.05}), {0.55, 0.12, 0.55}, 0.04);
        m.box(at({s * 0.55, 0.45 * H, -0.35}), {0.55, 0.45 * H, 0.12}, 0.04);
    }
    return m;
}

MeshBuilder SteeringWheelLook(double radius) {
    MeshBuilder m;
    m.paint("Vehicles/SteeringWheel");
    const int segments = 18;
    // Each straight piece is 15% longer than its share of the rim, so neighbours overlap and close
    // the ring: for a radius of 0.22 that is 0.088 m instead of 0.077.
    const double piece = 2 * 3.14159265358979 * radius / segments * 1.15;
    for (int i = 0; i < segments; ++i) {
        const double a = 360.0 * i / segments, r = a * 3.14159265358979 / 180;
        // The box turns by the angle of its place on the rim, in degrees, which keeps its long
        // side along the rim; sine and cosine take the same angle in radians.
        m.turnedBox({radius * std::sin(r), 0, radius * std::cos(r)}, {piece, 0.035, 0.035}, a);
    }
    for (double a : {90.0, 210.0, 330.0}) {
        const double r = a * 3.14159265358979 / 180;
        // Centred at half the radius and one radius long, a spoke runs from the boss to the rim.
        // The quarter turn less points its long side outwards.
        m.turnedBox({radius * 0.5 * std::sin(r), 0, radius * 0.5 * std::cos(r)}, {radius, 0.02, 0.04}, a - 90);
    }
    m.cylinder({0, 0, 0}, Axis::Y, radius * 0.25, 0.06, 10);
    return m;
}

MeshBuilder TruckLampLook(const TruckModel& t, Lamp lamp, V3 origin) {
    MeshBuilder m;
    // The lit glass ends 15 mm proud of the lenses on the frame, with its back sunk into them, so
    // it covers them when switched on.
    const double hw = t.width / 2, front = frontOf(t) + 0.105, back = -t.length / 2 - 0.035;
    auto at = [&](V3 p) { return minus(p, origin); };
    switch (lamp) {
        case Lamp::Head:
            m.paint("Vehicles/HeadGlow");
            for (double s : {-1.0, 1.0}) m.box(at({s * (hw - 0.34), LampY, front}), {0.4, 0.15, 0.02});
            break;
        case Lamp::Brake:
            m.paint("Vehicles/BrakeLight");
            for (double s : {-1.0, 1.0}) m.box(at({s * (hw - 0.36), RearLampY, back}), {0.26, 0.12, 0.02});
            break;
        case Lamp::Reverse:
            m.paint("Vehicles/ReverseLight");
            // Brake and reverse glass share one tail lens side by side with 1 cm between them, so
            // both can be lit at once.
            for (double s : {-1.0, 1.0}) m.box(at({s * (hw - 0.18), RearLampY, back}), {0.08, 0.12, 0.02});
            break;
        case Lamp::IndicatorLeft:
        case Lamp::IndicatorRight: {
            const double s = lamp == Lamp::IndicatorLeft ? -1 : 1;
            m.paint("Vehicles/Indicator");
            m.box(at({s * (hw - 0.06), LampY, front}), {0.1, 0.12, 0.02});
            m.box(at({s * (hw - 0.06), RearLampY, back}), {0.08, 0.12, 0.02});
            // The side repeater has no unlit lens on the frame. It is measured from the plain
            // front, without the offset of the front glass.
            m.box(at({s * (hw + 0.01), 0.62, frontOf(t) - 1.6}), {0.02, 0.06, 0.14});
            break;
        }
    }
    return m;
}

}  // namespace contentgen

// The driving figures of the game's trucks and trailers, measured on their own templates on
// a flat road: 0–80 km/h, 80–0 km/h braking distance and top speed, solo and with the
// heaviest trailer; the sideways pull at which the solo tractor lets go or tips; and ten
// minutes flat out, hands off, with every trailer of the catalogue. Each case runs once and
// reports its figures as counters (time is what the headless physics costs).
#include <benchmark/benchmark.h>

#include "engine/app/debug.h"
#include "tests/packages/vehicle/catalogue_rig.h"

using namespace catalogue_rig;

namespace {

const char* const trailers[] = {"CurtainSide", "Container", "FoodTank", "CementTank",   "Refrigerated ", "Woods",
                                "FlatBed",     "CarTransporter", "OpenTop", "Gooseneck", "Tipper", "Overweight"};
const char* truckModel() {
    const char* t = std::getenv("LONGHAUL_FIGURES_TRUCK");
    return t && *t ? t : "Renault";
}

void Figures(benchmark::State& state, const char* trailer) {
    for (auto _ : state) {
        engine::Debug::setPrinting(false);
        float toEighty, braking, top;
        {
            engine::Runtime rt;
            Track track(rt);
            Rig r = track.Spawn(truckModel(), trailer);
            toEighty = SecondsTo(track, r, 80);
        }
        {
            engine::Runtime rt;
            Track track(rt);
            Rig r = track.Spawn(truckModel(), trailer);
            braking = BrakingDistance(track, r, 80);
        }
        {
            engine::Runtime rt;
            Track track(rt);
            Rig r = track.Spawn(truckModel(), trailer);
            top = Straight(track, r, 180).topSpeed;
        }
        state.counters["s_0_80"] = toEighty;
        state.counters["m_80_0"] = braking;
        state.counters["top_kmh"] = top;
    }
}
BENCHMARK_CAPTURE(Figures, Solo, "")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Figures, Overweight, "Overweight")->Iterations(1)->Unit(benchmark::kMillisecond);

// The most the rig pulls in a bend at each speed: as the player steers it (full lock at
// that speed), and what its tyres and height allow (the lock of a standstill at any speed).
void LimitInABend(benchmark::State& state, const char* trailer) {
    for (auto _ : state) {
        engine::Debug::setPrinting(false);
        for (bool widened : {false, true}) {
            engine::Runtime rt;
            Track track(rt);
            Rig r = track.Spawn(truckModel(), trailer);
            if (widened) r.cc->highSpeedSteerAngle = r.cc->steerAngle;
            Limit l = Circle(track, r, static_cast<float>(state.range(0)));
            std::string at = widened ? "limit_" : "play_";
            state.counters[at + "g"] = l.lateralG;
            state.counters[at + "slid"] = l.slid;
            state.counters[at + "tipped"] = l.tipped;
        }
    }
}
BENCHMARK_CAPTURE(LimitInABend, Solo, "")->Arg(30)->Arg(60)->Arg(80)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LimitInABend, Overweight, "Overweight")->Arg(30)->Arg(60)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LimitInABend, CarTransporter, "CarTransporter")->Arg(30)->Arg(60)->Iterations(1)->Unit(benchmark::kMillisecond);

void TenMinutesFlatOut(benchmark::State& state) {
    const char* trailer = trailers[state.range(0)];
    state.SetLabel(trailer);
    for (auto _ : state) {
        engine::Debug::setPrinting(false);
        engine::Runtime rt;
        Track track(rt);
        Rig r = track.Spawn(truckModel(), trailer);
        Drive run = Straight(track, r, 600);
        state.counters["top_kmh"] = run.topSpeed;
        state.counters["end_kmh"] = run.endSpeed;
        state.counters["drift_m"] = run.drift;
        state.counters["roll_deg"] = run.roll;
        state.counters["bend_deg"] = run.bend;
    }
}
BENCHMARK(TenMinutesFlatOut)->DenseRange(0, 11)->Iterations(1)->Unit(benchmark::kMillisecond);

void LaneChangeAtEighty(benchmark::State& state) {
    const char* trailer = trailers[state.range(0) % 12];
    bool hard = state.range(0) >= 12;
    state.SetLabel(std::string(trailer) + (hard ? " hard" : " smooth"));
    for (auto _ : state) {
        engine::Debug::setPrinting(false);
        engine::Runtime rt;
        Track track(rt);
        Rig r = track.Spawn(truckModel(), trailer);
        Drive run = LaneChange(track, r, 80, hard);
        state.counters["moved_m"] = run.drift;
        state.counters["lateral_g"] = run.lateralG;
        state.counters["roll_deg"] = run.roll;
        state.counters["bend_deg"] = run.bend;
    }
}
BENCHMARK(LaneChangeAtEighty)->DenseRange(0, 23)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

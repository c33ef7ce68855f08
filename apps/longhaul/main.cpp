// The game: windowed by default, headless with --headless.
#include <cstdio>

#include "engine/app/debug.h"
#include "engine/core/runtime.h"

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    engine::Runtime rt;
    rt.StepFrames(60);
    engine::Debug::Log("Longhaul {} ran {} frames", LONGHAUL_VERSION, rt.time.frameCount);
    return 0;
}

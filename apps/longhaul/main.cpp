// The game: windowed by default, headless with --headless.
#include <cstdio>

#include "apps/longhaul/options.h"
#include "apps/longhaul/run.h"

// A bad command line exits with 2, and the texts of --help and --version exit with 0 before any
// game starts; --help wins when both are given.
int main(int argc, char** argv) {
    longhaul::Options options;
    std::string error;
    if (!longhaul::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "longhaul: %s (see --help)\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(longhaul::UsageText(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("longhaul %s\n", LONGHAUL_VERSION);
        return 0;
    }
    return longhaul::RunGame(options);
}

#pragma once
// Runs the game for the command line's options; returns the exit status.
#include "apps/longhaul/options.h"

namespace longhaul {

// 0 after a clean run; otherwise non-zero after printing a one-line reason to stderr.
int RunGame(const Options& options);

}  // namespace longhaul

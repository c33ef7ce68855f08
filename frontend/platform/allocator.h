#pragma once

namespace frontend {

// Tells glibc's allocator to keep large buffers instead of handing them back to the
// kernel after every frame; without it the frame rate swings 2-3x between runs.
void keepLargeAllocations();

}  // namespace frontend

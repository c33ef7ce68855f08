/*
 * Raises glibc's mmap threshold to 32 MiB and trim threshold to 256 MiB.
 */
#include "frontend/platform/allocator.h"

#include <malloc.h>

namespace frontend {

void keepLargeAllocations() {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

}  // namespace frontend

#include "WorkingMemory.h"

#include <malloc.h>

namespace kelvara::cli {

void PrepareWorkingMemory() {
    // Blocks up to 64 MB come from the heap, and freeing never shrinks it
    // below 256 MB: memory once touched is reused, never touched afresh.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    // The heap grows 4 MB at a time (address space only until touched).
    mallopt(M_TOP_PAD, 4 << 20);
}

}  // namespace kelvara::cli

#include "WorkingMemory.h"

#include <malloc.h>

namespace kelvara::cli {

void PrepareWorkingMemory() {
    // Blocks up to 64 MB come from the heap, and the heap is handed back only
    // when more than 256 MB of it lie free: memory once touched is reused,
    // not taken afresh.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    // The heap grows 4 MB at a time (address space only until touched).
    mallopt(M_TOP_PAD, 4 << 20);
}

}  // namespace kelvara::cli

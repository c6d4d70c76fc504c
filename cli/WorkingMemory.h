// The process's working memory, set up once at start.
#pragma once

namespace kelvara::cli {

// Keeps the memory the program frees for its next allocations instead of
// handing it back to the system, and grows the heap in large steps. A
// design's large blocks (strings of a whole file, station lists, the
// report's buffers) would otherwise each be mapped, touched page by page and
// unmapped again; on a virtual machine each first touch of a page costs
// about 10 us. Only what is touched takes memory, so the peak stays the same.
void PrepareWorkingMemory();

}  // namespace kelvara::cli

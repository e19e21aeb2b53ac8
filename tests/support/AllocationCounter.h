#pragma once

namespace testing_support {

// Counts the heap allocations of the whole test program between Start and Stop, so a test can
// show that steady frames allocate nothing. Every test program has the counting allocator.
void StartCountingAllocations();
// Returns how many allocations happened since Start.
long StopCountingAllocations();

} // namespace testing_support

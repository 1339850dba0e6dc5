#pragma once

// Allocation failure on demand, for tests of what a failed allocation leaves behind: the
// test binary's operator new fails, once, with std::bad_alloc, after a given number of
// allocations succeeded.

namespace drawonme {

// From now on, `succeeding` allocations succeed and the next one fails.
void failAllocationAfter(long succeeding) noexcept;

// Lets every allocation succeed again; returns whether one failed since failAllocationAfter.
bool stopFailingAllocations() noexcept;

}  // namespace drawonme

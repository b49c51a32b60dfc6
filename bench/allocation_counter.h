#pragma once
// Counts heap allocations made by this process (the bench executable replaces operator new).

#include <cstdint>

namespace bench {

/// Allocations since the process started.
std::uint64_t AllocationCount();

}  // namespace bench

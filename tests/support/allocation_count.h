#pragma once
// Counting heap allocations in a scope, for tests that hold a steady frame to zero allocations.
//
// This header replaces the global operator new and delete of the test executable that includes it, so
// exactly one source file of an executable may include it.

// The replaced new and delete pair malloc with free; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <cstdlib>
#include <new>

namespace ks::test::allocation_detail {
inline thread_local bool counting = false;
inline thread_local int allocations = 0;
}  // namespace ks::test::allocation_detail

void* operator new(std::size_t size) {
    if (ks::test::allocation_detail::counting) ++ks::test::allocation_detail::allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (ks::test::allocation_detail::counting) ++ks::test::allocation_detail::allocations;
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace ks::test {

/// Counts the allocations this thread makes while it is alive.
class AllocationCount {
public:
    AllocationCount() {
        allocation_detail::allocations = 0;
        allocation_detail::counting = true;
    }
    ~AllocationCount() { allocation_detail::counting = false; }
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    int count() const { return allocation_detail::allocations; }
};

}  // namespace ks::test

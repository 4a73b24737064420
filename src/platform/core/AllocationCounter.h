#pragma once
// Counts heap allocations by replacing the global operator new and delete, for the programs
// that measure what a frame allocates: the game (its --perf-report), the benchmarks and the
// allocation tests. Include this header in exactly one file of a program, because the
// replacements below are definitions; a program that does not include it keeps the standard
// operators. The count is the only global it adds.

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace engine::allocation {

// Every call of operator new (plain, array, aligned and their nothrow forms) since the program
// started.
inline std::atomic<int64_t> count{0};

// The count now; take the difference around the work to measure.
inline int64_t Count() { return count.load(std::memory_order_relaxed); }

inline void* CountedAlloc(std::size_t size) {
    count.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

inline void* CountedAlignedAlloc(std::size_t size, std::align_val_t alignment) {
    count.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
    throw std::bad_alloc();
}

// The nothrow forms return null where the others throw.
inline void* CountedAllocOrNull(std::size_t size) noexcept {
    count.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}

inline void* CountedAlignedAllocOrNull(std::size_t size, std::align_val_t alignment) noexcept {
    count.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(alignment);
    const std::size_t rounded = (size + a - 1) / a * a;
    return std::aligned_alloc(a, rounded ? rounded : a);
}

} // namespace engine::allocation

void* operator new(std::size_t size) { return engine::allocation::CountedAlloc(size); }
void* operator new[](std::size_t size) { return engine::allocation::CountedAlloc(size); }
void* operator new(std::size_t size, std::align_val_t a) {
    return engine::allocation::CountedAlignedAlloc(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return engine::allocation::CountedAlignedAlloc(size, a);
}
// Every form is replaced, the nothrow ones included: the library's own (std::stable_sort's
// scratch buffer takes nothrow new) would otherwise hand the deletes below a block that they
// did not allocate.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return engine::allocation::CountedAllocOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return engine::allocation::CountedAllocOrNull(size);
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return engine::allocation::CountedAlignedAllocOrNull(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return engine::allocation::CountedAlignedAllocOrNull(size, a);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

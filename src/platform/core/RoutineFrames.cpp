#include "platform/core/RoutineFrames.h"

#include <array>
#include <cstdint>
#include <new>

// Free blocks are poisoned for the address sanitizer (a no-op in other builds), so that a
// routine frame used after its routine ended is still caught as on the heap.
#include <sanitizer/asan_interface.h>

namespace engine::routine_frames {

namespace {

// Block sizes 64, 128, ... 4096 bytes; frames of the game's routines are a few hundred.
constexpr std::size_t SMALLEST = 64;
constexpr int CLASSES = 7;
constexpr std::size_t LARGEST = SMALLEST << (CLASSES - 1);
// Blocks made at a time for a size: enough for the routines a busy frame runs at once.
constexpr std::size_t BLOCKS_PER_CHUNK = 32;

struct FreeBlock {
    FreeBlock* next;
};

// Free blocks by size class. The chunks are never given back: they serve the next routines,
// and live as long as the program (kept by their start, so that a leak check sees them held).
std::array<FreeBlock*, CLASSES> freeBlocks{};
std::array<void*, 4096> chunks{};
std::size_t chunkCount = 0;
// Blocks made so far, by size class.
std::array<std::size_t, CLASSES> made{};

int ClassOf(std::size_t size) {
    int c = 0;
    for (std::size_t s = SMALLEST; s < size; s <<= 1) ++c;
    return c;
}

void Refill(int c) {
    const std::size_t block = SMALLEST << c;
    auto* chunk = static_cast<unsigned char*>(
        ::operator new(block* BLOCKS_PER_CHUNK, std::align_val_t(alignof(std::max_align_t))));
    if (chunkCount < chunks.size()) chunks[chunkCount++] = chunk;
    made[std::size_t(c)] += BLOCKS_PER_CHUNK;
    for (std::size_t i = BLOCKS_PER_CHUNK; i-- > 0;) {
        auto* b = reinterpret_cast<FreeBlock*>(chunk + i * block);
        b->next = freeBlocks[std::size_t(c)];
        freeBlocks[std::size_t(c)] = b;
        ASAN_POISON_MEMORY_REGION(b, block);
    }
}

} // namespace

void* Allocate(std::size_t size) {
    if (size > LARGEST) return ::operator new(size);
    const int c = ClassOf(size);
    if (!freeBlocks[std::size_t(c)]) Refill(c);
    FreeBlock* b = freeBlocks[std::size_t(c)];
    ASAN_UNPOISON_MEMORY_REGION(b, SMALLEST << c);
    freeBlocks[std::size_t(c)] = b->next;
    return b;
}

void Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > LARGEST) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    const int c = ClassOf(size);
    b->next = freeBlocks[std::size_t(c)];
    freeBlocks[std::size_t(c)] = b;
    ASAN_POISON_MEMORY_REGION(b, SMALLEST << c);
}

void Reserve(std::size_t largest, std::size_t count) {
    for (int c = 0; c < CLASSES && (SMALLEST << c) / 2 < largest; ++c)
        while (made[std::size_t(c)] < count) Refill(c);
}

} // namespace engine::routine_frames

#pragma once
// Where the frames of routines (C++ coroutines) live: blocks of a few sizes kept on free lists
// and handed out again, so that starting a routine during play (a bounce, a fade, a pulse)
// takes no heap allocation once as many of its size have run at once before. Blocks come in
// chunks, and a chunk of each size is made with the first routine of that size (menus and the
// home screen start routines before a run). Frames larger than the largest block come from
// the heap. Routines run on the main thread only, and so does this.

#include <cstddef>

namespace engine::routine_frames {

// A block of at least `size` bytes, aligned for any frame.
void* Allocate(std::size_t size);
// Gives back a block from Allocate of that same `size`.
void Free(void* block, std::size_t size) noexcept;
// Makes blocks ahead, so that `count` routines of every frame size up to `largest` bytes can
// run at once without a chunk being made then.
void Reserve(std::size_t largest, std::size_t count);

} // namespace engine::routine_frames

#pragma once
// Per-frame data into a GL buffer without reallocating it every frame.

#include <algorithm>
#include <cstddef>

#include "platform/gl/GlApi.h"

namespace engine {

// Writes `bytes` into the buffer bound to `target`, growing it (doubling) only when a frame
// needs more than any frame before; `capacity` is the buffer's size in bytes.
inline void StreamBuffer(GLenum target, size_t& capacity, const void* data, size_t bytes) {
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(target, 0, GLsizeiptr(bytes), data);
}

} // namespace engine

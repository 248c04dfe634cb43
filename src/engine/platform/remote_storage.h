// Stand-in for the store platform's remote storage (cloud saves): one zero-filled memory
// buffer of 30 MiB with a cursor. The buffer is allocated on the first Start, never at
// program start-up. The cursor can never leave the buffer: Advance stops at its end.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Zorv::Platform::RemoteStorage {

constexpr size_t kBufferSize = 0x1E00000;  // 31,457,280 bytes

// Allocates the buffer when needed, fills it with zero and puts the cursor at its start.
void Start();
// The byte under the cursor (null before the first Start).
uint8_t* Cursor();
// Bytes from the cursor to the end of the buffer (0 before the first Start).
size_t Remaining();
// Moves the cursor forward by at most the bytes remaining.
void Advance(size_t bytes);
// Cursor position from the start of the buffer.
size_t Position();

}  // namespace Zorv::Platform::RemoteStorage

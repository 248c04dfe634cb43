#include "engine/platform/remote_storage.h"

#include <cstring>
#include <memory>

namespace Zorv::Platform::RemoteStorage {

namespace {
// Constant-initialised: nothing is allocated until an archive asks for the buffer.
std::unique_ptr<uint8_t[]> g_Buffer;
size_t g_Cursor = 0;
}  // namespace

void Start() {
    if (!g_Buffer) g_Buffer.reset(new uint8_t[kBufferSize]);
    std::memset(g_Buffer.get(), 0, kBufferSize);
    g_Cursor = 0;
}

uint8_t* Cursor() { return g_Buffer ? g_Buffer.get() + g_Cursor : nullptr; }

size_t Remaining() { return g_Buffer ? kBufferSize - g_Cursor : 0; }

void Advance(size_t bytes) {
    const size_t left = Remaining();
    g_Cursor += bytes < left ? bytes : left;
}

size_t Position() { return g_Cursor; }

}  // namespace Zorv::Platform::RemoteStorage

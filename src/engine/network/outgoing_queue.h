// The bytes a connection has still to write: packets are queued whole and written as the
// socket takes them, never waiting for it. The queue is bounded by its owner's limit, and it
// knows how long it has waited without moving, so that a peer that stops reading is found.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/sockets.h"

namespace Zorv {

class OutgoingQueue {
public:
    // Adds the bytes; false (nothing added) when the queue would then hold more than the limit.
    bool Push(const uint8_t* data, int size, int limit, uint32_t now);
    // Writes what the socket takes now; false when the connection is gone.
    bool Flush(Platform::Socket& socket, uint32_t now);
    bool IsEmpty() const { return begin == bytes.size(); }
    int GetSize() const { return static_cast<int>(bytes.size() - begin); }
    // How long bytes have waited without one of them written; 0 while the queue is empty.
    uint32_t GetWaitingTime(uint32_t now) const { return IsEmpty() ? 0 : now - lastMoved; }
    void Clear();

private:
    std::vector<uint8_t> bytes;
    size_t begin = 0;
    uint32_t lastMoved = 0;
};

}  // namespace Zorv

#include "engine/network/outgoing_queue.h"

namespace Zorv {

bool OutgoingQueue::Push(const uint8_t* data, int size, int limit, uint32_t now) {
    if (size < 0 || (size > 0 && data == nullptr)) return false;
    if (static_cast<int64_t>(GetSize()) + size > static_cast<int64_t>(limit)) return false;
    // An empty queue starts waiting now, not when it last moved.
    if (IsEmpty()) {
        Clear();
        lastMoved = now;
    }
    bytes.insert(bytes.end(), data, data + size);
    return true;
}

bool OutgoingQueue::Flush(Platform::Socket& socket, uint32_t now) {
    if (IsEmpty()) return true;
    const int sent = socket.Send(bytes.data() + begin, GetSize());
    if (sent == Platform::Socket::kClosed) return false;
    if (sent > 0) {
        begin += static_cast<size_t>(sent);
        lastMoved = now;
    }
    if (IsEmpty()) {
        Clear();
    } else if (begin >= bytes.size() / 2) {
        // The written half goes, so the queue never holds more than twice what waits.
        bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(begin));
        begin = 0;
    }
    return true;
}

void OutgoingQueue::Clear() {
    bytes.clear();
    begin = 0;
}

}  // namespace Zorv

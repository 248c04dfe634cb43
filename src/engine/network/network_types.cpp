#include "engine/network/network_types.h"

#include <cstddef>

#include "engine/archive/value_bytes.h"

namespace Zorv {

std::vector<uint8_t> BuildPacket(uint32_t packetId, const uint8_t* payload, int payloadSize) {
    if (payloadSize < 0 || (payloadSize > 0 && payload == nullptr)) payloadSize = 0;
    std::vector<uint8_t> packet(static_cast<std::size_t>(payloadSize) + kPacketHeaderSize);
    ArchiveBytes::Store32(packet.data(), packetId);
    ArchiveBytes::Store32(packet.data() + 4, static_cast<uint32_t>(payloadSize + kPacketHeaderSize));
    for (int i = 0; i < payloadSize; ++i) packet[static_cast<std::size_t>(i) + kPacketHeaderSize] = payload[i];
    return packet;
}

bool ParsePacket(const uint8_t* data, int size, uint32_t& packetId, const uint8_t*& payload, int& payloadSize) {
    if (data == nullptr || size < kPacketHeaderSize) return false;
    const uint32_t total = ArchiveBytes::Load32(data + 4);
    if (total != static_cast<uint32_t>(size)) return false;
    packetId = ArchiveBytes::Load32(data);
    payload = data + kPacketHeaderSize;
    payloadSize = size - kPacketHeaderSize;
    return true;
}

}  // namespace Zorv

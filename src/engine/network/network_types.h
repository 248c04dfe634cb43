// What the game's network layer shares with its users: the network player identifier that
// names a machine of a game, the packet ids, the packet frame, and the links through which
// packets leave and arrive. The sockets themselves live behind the links; without a link a
// client stays disconnected and a server is not set up.
#pragma once

#include <cstdint>
#include <vector>

namespace Zorv {

// A machine of a networked game; 0 names none.
using NetworkPlayerID = uint32_t;
constexpr NetworkPlayerID kInvalidNetworkPlayerID = 0;

namespace PacketId {
// A serialised command sent between the game client and the game server.
constexpr uint32_t GameCommand = 2;
// A serialised command sent through the lobby service's proxy.
constexpr uint32_t LobbyCommand = 102;
}  // namespace PacketId

// Every packet starts with its id and the size of the whole packet (both u32,
// little-endian), then its payload.
constexpr int kPacketHeaderSize = 8;

// The frame of a payload: {id, payload size + 8} and the payload.
std::vector<uint8_t> BuildPacket(uint32_t packetId, const uint8_t* payload, int payloadSize);

// Reads the frame of a received block. False (nothing filled) when the block is shorter
// than the header or its size field does not equal the block's size, so a truncated or
// padded packet never passes for a whole one.
bool ParsePacket(const uint8_t* data, int size, uint32_t& packetId, const uint8_t*& payload, int& payloadSize);

// Where a client, a server or the lobby client hands its framed packets: the socket layer
// implements it. connectionIndex names a server's connection; a client passes -1.
class PacketLink {
public:
    virtual void SendPacket(int connectionIndex, const uint8_t* data, int size) = 0;

protected:
    ~PacketLink() = default;
};

// Where a received packet came from. The receiver decides what it accepts by this, never by
// what the packet says about itself.
struct PacketOrigin {
    enum Kind : int {
        // Received by a client from the game server (directly or relayed by the lobby proxy).
        FromServer = 0,
        // Received by the host from one of its client connections.
        FromClient = 1,
    };
    Kind kind = FromServer;
    // The network player identifier of the sending machine for FromClient; the server's
    // (or the invalid one when unknown) for FromServer.
    NetworkPlayerID sender = kInvalidNetworkPlayerID;
};

// The game's handler of received payloads (the command system); the network layer knows
// only this interface.
class PacketHandler {
public:
    virtual void OnPacketPayload(uint32_t packetId, const uint8_t* payload, int size, const PacketOrigin& origin) = 0;

protected:
    ~PacketHandler() = default;
};

}  // namespace Zorv

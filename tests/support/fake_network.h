// A stand-in for the socket layer under a NetworkSystem: it connects this machine as a
// client, a host or a lobby-service user without sockets, records every packet sent, and
// injects packets as if they arrived from the server, from one of the host's client
// connections or through the lobby proxy. Destroying it leaves the network disconnected.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/network/network_system.h"

namespace Zorv::Testing {

class FakeNetwork {
public:
    enum class Side { Client, Server, Lobby };
    struct SentPacket {
        Side side;
        int connectionIndex;  // the server's connection; -1 for the client and the lobby
        uint32_t packetId;
        std::vector<uint8_t> payload;
    };

    explicit FakeNetwork(NetworkSystem& network);
    ~FakeNetwork();
    FakeNetwork(const FakeNetwork&) = delete;
    FakeNetwork& operator=(const FakeNetwork&) = delete;

    // This machine as a client connected to a server (connect status 2 unless given).
    void ConnectClient(NetworkPlayerID localID, NetworkPlayerID serverID, int status = GameClient::Connected);
    // This machine as the host with a set-up server; AcceptClient adds a connection whose
    // machine has joined.
    void HostServer(NetworkPlayerID localID);
    int AcceptClient(NetworkPlayerID clientID);
    // The lobby client, present and in the given state.
    void ConnectLobby(int state = QELClient::Connected);

    const std::vector<SentPacket>& Sent() const { return sent; }
    void ClearSent() { sent.clear(); }

    // Frames a payload as the given packet.
    static std::vector<uint8_t> Frame(uint32_t packetId, const std::vector<uint8_t>& payload);
    void InjectFromServer(const std::vector<uint8_t>& packet);
    void InjectFromClient(int connectionIndex, const std::vector<uint8_t>& packet);
    void InjectFromLobby(bool fromHost, NetworkPlayerID sender, const std::vector<uint8_t>& packet);

private:
    class Link : public PacketLink {
    public:
        Link(FakeNetwork& owner_, Side side_) : owner(owner_), side(side_) {}
        void SendPacket(int connectionIndex, const uint8_t* data, int size) override;

    private:
        FakeNetwork& owner;
        Side side;
    };

    NetworkSystem& network;
    Link clientLink{*this, Side::Client};
    Link serverLink{*this, Side::Server};
    Link lobbyLink{*this, Side::Lobby};
    std::vector<SentPacket> sent;
};

}  // namespace Zorv::Testing

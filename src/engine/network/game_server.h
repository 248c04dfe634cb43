// The game server of the hosting machine: its accepted connections, each with the network
// player identifier of the machine behind it. Not set up until the connection layer attaches
// a link.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/network/network_types.h"
#include "engine/string/string_library.h"

namespace Zorv {

class GameServer {
public:
    GameServer() = default;
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;
    ~GameServer();

    // Machines a server takes at most: one per normal player slot.
    static constexpr int kMaxMachines = 10;
    // Against password guessing (the defaults of `NetworkLimits`): the wrong answers one
    // address may give in one window of time, and all addresses together; the requests
    // beyond are refused unchecked and their connections closed. A wrong password closes
    // its connection too; a right one counts for nothing.
    static constexpr int kMaxJoinRequestsPerAddress = 10;
    static constexpr uint32_t kJoinRequestWindowMilliseconds = 60000;
    // The addresses the limit remembers at once; one whose window has passed makes room,
    // and the addresses beyond share one record, so new addresses never wipe a record.
    static constexpr int kMaxJoinAddresses = 64;
    // The limits of join requests; the network system's settings.
    void SetLimits(const NetworkLimits& limits_) { limits = limits_; }
    const NetworkLimits& GetLimits() const { return limits; }
    using Clock = uint32_t (*)();
    // The milliseconds of the join limit: the system's counter unless a test sets its own.
    void SetClock(Clock clock_) { clock = clock_; }

    bool IsSetup() const { return link != nullptr; }
    void Setup(PacketLink* link);
    // The game's name and the password joining machines must give (empty: none). The
    // password stays in memory only while the server runs.
    void SetGameInfo(const std::u16string& gameName, const std::u16string& password);
    const std::u16string& GetGameName() const { return gameName; }
    const std::u16string& GetPassword() const { return password; }
    // Forgets name and password and leaves the server not set up; the connection layer has
    // closed every connection before (asserted).
    void Stop();
    // Forgets every connection without telling the game (the connection layer closes them).
    void ForgetConnections();
    int GetOpenConnectionCount() const;

    // An accepted connection and the machine behind it, with its socket's id, name and peer
    // address for the logs; returns the connection's index. The connection gets a fresh nonce.
    int AddConnection(NetworkPlayerID networkPlayerID, int socketId = 0, const Char* socketName = u"",
                      uint32_t peerAddress = 0);
    // The game information a connection is told when accepted: whether a password is needed,
    // its nonce and the game's name.
    GameInfo GetGameInfo(int connectionIndex) const;
    // Closes every connection of the machine, logging
    // "Server DisconnectAcceptedSocket Id:%d Name:%s PeerIp:%s\n" for each; the game hears
    // of each as of a machine gone.
    void DisconnectPlayer(NetworkPlayerID networkPlayerID);
    void RemoveConnection(int connectionIndex);
    int GetConnectionCount() const { return static_cast<int>(connections.size()); }
    // The identifier of the machine behind a connection; the invalid one for a closed or
    // unknown connection.
    NetworkPlayerID GetConnectionNetworkPlayerID(int connectionIndex) const;
    // The open connection of a machine; -1 when none.
    int FindConnection(NetworkPlayerID networkPlayerID) const;

    // The last measured round-trip time to a machine, in seconds; 0 when the server knows no
    // such machine or has not measured it yet. The connection layer measures it.
    float GetPlayerLatency(NetworkPlayerID networkPlayerID) const;
    void SetConnectionLatency(int connectionIndex, float seconds);

    // Sends the payload as one packet on every connection whose machine has joined (one
    // that has not, has not given the password); false when not set up.
    bool Broadcast(uint32_t packetId, const uint8_t* payload, int size);

    // A block received on a connection: a well-formed packet goes to the handler as coming
    // from that connection's machine; a malformed one, or one on a closed or unknown
    // connection, is reported and dropped.
    void OnPacketReceived(int connectionIndex, const uint8_t* data, int size);
    void SetPacketHandler(PacketHandler* handler) { packetHandler = handler; }
    void SetEventHandler(NetworkEventHandler* handler) { eventHandler = handler; }
    // The connection layer's report that a connection went away.
    void OnConnectionClosed(int connectionIndex);
    // Whether the connection's machine has joined (its request was accepted).
    bool HasJoined(int connectionIndex) const;
    // Counts the connection's machine as joined without a request (a machine the game knows
    // from before, and the stand-ins of tests).
    void SetJoined(int connectionIndex);

private:
    // A join request: the password compared in constant time, the answer sent on the
    // connection, an accepted machine told to the game.
    void HandleJoinRequest(int connectionIndex, NetworkPlayerID sender, const uint8_t* payload, int size);
    // Whether a join request of the address may be checked: neither its record nor the
    // record of all addresses holds its window's share of wrong answers.
    bool MayCheckJoinRequest(uint32_t address);
    // Counts a wrong answer of the address and of all addresses.
    void CountFailedJoin(uint32_t address);
    struct JoinRequests;
    // The address's record (a new one when it has none and there is room; else the record
    // the addresses beyond share), its window renewed when it has passed.
    JoinRequests& FindJoinRequests(uint32_t address, uint32_t now);
    uint32_t Now() const;
    void SendJoinResult(int connectionIndex, int result);
    // Closes a connection at the server's own decision; the game hears of it as of a machine gone.
    void CloseAndRemove(int connectionIndex);

    struct JoinRequests {
        uint32_t address = 0;
        uint32_t windowStart = 0;
        int count = 0;
        // Renews the window once it has passed.
        void Renew(uint32_t now, uint32_t window);
    };

    struct Connection {
        NetworkPlayerID networkPlayerID = kInvalidNetworkPlayerID;
        bool isOpen = false;
        float latency = 0.0f;
        bool hasJoined = false;
        JoinNonce nonce{};
        int socketId = 0;
        const Char* socketName = u"";
        uint32_t peerAddress = 0;
    };

    PacketLink* link = nullptr;
    PacketHandler* packetHandler = nullptr;
    NetworkEventHandler* eventHandler = nullptr;
    std::vector<Connection> connections;
    std::u16string gameName;
    std::u16string password;
    std::vector<JoinRequests> joinRequests;
    JoinRequests otherAddresses;
    JoinRequests allAddresses;
    NetworkLimits limits;
    Clock clock = nullptr;
};

}  // namespace Zorv

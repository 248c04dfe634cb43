// What the game's network layer shares with its users: the network player identifier that
// names a machine of a game, the packet ids, the packet frame, and the links through which
// packets leave and arrive. The sockets themselves live behind the links; without a link a
// client stays disconnected and a server is not set up.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Zorv {

// A machine of a networked game; 0 names none.
using NetworkPlayerID = uint32_t;
constexpr NetworkPlayerID kInvalidNetworkPlayerID = 0;

namespace PacketId {
// A serialised command sent between the game client and the game server.
constexpr uint32_t GameCommand = 2;
// A machine's request to join the game: its player's name, the password, a flag and its
// theme, picture and colour indices (JoinGameRequest).
constexpr uint32_t JoinGameRequest = 6;
// The server's answer to a join request: one u32 result (JoinGameResult).
constexpr uint32_t JoinGameResult = 7;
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

// The bounds every machine keeps against its peers, each a setting of the network system
// (`NetworkSystem::SetLimits`); a test sets short ones. Times are in milliseconds.
struct NetworkLimits {
    // The bytes a connection may have waiting to be written; a peer whose queue would grow
    // beyond them is dropped. At least one largest packet.
    int maxQueuedBytes = 4 << 20;
    // A peer that has read nothing for this long is dropped: its queue has not moved, or the
    // host's round-trip request has gone unanswered.
    uint32_t unreadTimeout = 30000;
    // A connection whose machine has not joined by then is closed.
    uint32_t joinTimeout = 60000;
    // The host's round-trip requests, one per connection per period.
    uint32_t pingPeriod = 1000;
    // Wrong join answers one address may give in a window; the requests beyond are refused
    // unchecked.
    int maxFailedJoinsPerAddress = 10;
    // Wrong join answers all addresses together may give in a window.
    int maxFailedJoins = 100;
    uint32_t joinWindow = 60000;
    // The addresses whose wrong answers are remembered at once; the addresses beyond share
    // one more record.
    int maxJoinAddresses = 64;
};

// The results a server gives a join request.
namespace JoinGameResult {
constexpr int Joined = 0;
constexpr int UnknownFailure = 1;
constexpr int SessionFull = 2;
constexpr int RejectedByHost = 3;
constexpr int InvalidPassword = 4;
}  // namespace JoinGameResult

// The fresh value the server hands each accepted connection, and the digest of it a joining
// machine sends instead of the password: HMAC-SHA-256 keyed by the password's UTF-16LE bytes.
constexpr int kJoinNonceSize = 16;
constexpr int kPasswordDigestSize = 32;
using JoinNonce = std::array<uint8_t, kJoinNonceSize>;
using PasswordDigest = std::array<uint8_t, kPasswordDigestSize>;

// A nonce from the system's random source; false (left zero) when the source fails.
bool MakeJoinNonce(JoinNonce& nonce);
PasswordDigest ComputePasswordDigest(const std::u16string& password, const JoinNonce& nonce);
// Compares two digests in constant time.
bool PasswordDigestsMatch(const PasswordDigest& a, const PasswordDigest& b);

// What the server tells a machine it accepts: whether the game needs a password, the nonce
// to answer with and the game's name (at most 255 units).
struct GameInfo {
    static constexpr int kMaxGameNameLength = 255;
    bool isPasswordNeeded = false;
    JoinNonce nonce{};
    std::u16string gameName;

    // u32 flags (1: password needed), the nonce, u32 name length and its UTF-16LE units.
    void AppendTo(std::vector<uint8_t>& out) const;
    // Reads it from the bytes, all of which it must use; false (nothing kept) otherwise.
    static bool Parse(const uint8_t* data, int size, GameInfo& out);
};

// What a machine sends to join: u32 name length and that many UTF-16LE units (at most 50),
// u32 digest length (0, or 32 with the digest of the server's nonce keyed by the password),
// u8 flag, then the theme, picture and colour indices (i32 each). The password itself never
// leaves the machine and is wiped from the request's memory when the request goes.
struct JoinGameRequest {
    static constexpr int kMaxNameLength = 50;
    static constexpr int kMaxPasswordLength = 256;

    JoinGameRequest() = default;
    JoinGameRequest(const JoinGameRequest&) = default;
    JoinGameRequest& operator=(const JoinGameRequest&) = default;
    ~JoinGameRequest() { WipePassword(); }

    // With a password the digest of the nonce goes; without, none.
    std::vector<uint8_t> Serialize(const JoinNonce& nonce) const;
    // False (nothing kept) when a length is beyond its limit or the bytes left, or bytes
    // remain after the last index.
    static bool Parse(const uint8_t* data, int size, JoinGameRequest& out);
    void WipePassword();

    std::u16string name;
    // Only on the sending machine.
    std::u16string password;
    // Only on the receiving machine.
    bool hasDigest = false;
    PasswordDigest digest{};
    bool flag = false;
    int32_t themeIndex = 0;
    int32_t pictureIndex = 0;
    int32_t colorIndex = 0;
};

// Whether a request answers the server's nonce with the server's password: a server without
// a password takes any request; compared in constant time.
bool JoinPasswordMatches(const std::u16string& serverPassword, const JoinNonce& nonce, const JoinGameRequest& request);

// The game's side of the network's events: the game client reaching a server, the server's
// answer to its join request, and on the host a machine that joined or went away.
class NetworkEventHandler {
public:
    virtual void OnGameClientConnected() = 0;
    virtual void OnJoinGameResult(int result) = 0;
    virtual void OnGameServerPlayerJoined(NetworkPlayerID id, const JoinGameRequest& request) = 0;
    virtual void OnGameServerPlayerDisconnected(NetworkPlayerID id) = 0;
    // The host's game information reached this machine's client (right after the
    // connection was accepted).
    virtual void OnGameInfoReceived(const GameInfo& info) { (void)info; }

protected:
    ~NetworkEventHandler() = default;
};

// Where a client, a server or the lobby client hands its framed packets: the socket layer
// implements it. connectionIndex names a server's connection; a client passes -1.
class PacketLink {
public:
    virtual void SendPacket(int connectionIndex, const uint8_t* data, int size) = 0;
    // Closes a server's connection at the server's request; the link does not report it back.
    virtual void CloseConnection(int connectionIndex) { (void)connectionIndex; }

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

// The lobby service's client. When a game runs through the service's proxy, every command
// travels as lobby packet 102 on this client's socket. No lobby service is configured here:
// Connect reports so and the client stays disconnected; the packets it would send are built
// exactly and refused while disconnected.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/network/network_types.h"
#include "engine/string/string_library.h"

namespace Zorv {

namespace LobbyPacketId {
constexpr uint32_t MatchedGameReport = 11;
constexpr uint32_t ChangeChannel = 12;
constexpr uint32_t QuitCustomGame = 19;
constexpr uint32_t RenameAccount = 26;
constexpr uint32_t RemovePlayerFromGame = 103;
}  // namespace LobbyPacketId

class QELClient {
public:
    enum State : int { Disconnected = 0, Connecting = 1, Connected = 2 };
    enum GameStatus : int {
        None = 0,
        FindingMatchedGame,
        SettingUpMatchedGameServer,
        WaitingForMatchedGameServer,
        PlayingMatchedGame,
        PlayingCustomGame,
        GameStatusCount
    };
    // Names in packets: 20 units and a terminator.
    static constexpr int kNameUnits = 21;
    static constexpr int kMaxNameLength = 20;
    static constexpr int kGameReportSize = 736;
    // Sends a chat window allows in 60 seconds.
    static constexpr int kInGameFloodLimit = 20;
    static constexpr int kLobbyFloodLimit = 15;
    static constexpr uint32_t kFloodWindowMilliseconds = 60000;

    QELClient() = default;
    QELClient(const QELClient&) = delete;
    QELClient& operator=(const QELClient&) = delete;
    ~QELClient();

    int GetState() const { return state; }
    bool IsConnected() const { return state == Connected; }
    void Attach(PacketLink* link, int state);
    void Disconnect();

    // Asserts that the client is disconnected; reports that no lobby service is configured
    // and stays disconnected (false).
    bool Connect(uint32_t address, uint16_t port);
    static const Char* GetGameStatusName(int status);
    int GetGameStatus() const { return gameStatus; }

    // The packets, built exactly.
    static std::vector<uint8_t> BuildRemovePlayerPacket(NetworkPlayerID id);
    static std::vector<uint8_t> BuildRenamePacket(const Char* currentName, const Char* newName);
    static std::vector<uint8_t> BuildQuitCustomGamePacket();
    static std::vector<uint8_t> BuildMatchedGameReportPacket();
    // Null when the name is longer than 20.
    static std::vector<uint8_t> BuildChangeChannelPacket(const Char* channel);
    // Each asserts a connection and sends nothing (false) without one.
    bool RemovePlayerFromGame(NetworkPlayerID id);
    bool RenameAccount(const Char* newName);
    bool QuitCustomGame();
    bool ReportMatchedGame();
    bool ChangeChannel(const Char* channel);
    // At most 20 units; false otherwise or while disconnected.
    bool AddCharacter(const Char* name);
    const Char* GetAccountName() const { return accountName.CStr(); }

    // Records this send and forgets those older than 60 seconds: allowed while at most 20
    // (in game) or 15 (lobby) fall in the window; the next two refuse with the warning line;
    // beyond that the client disconnects and refuses.
    bool CheckFloodLimit(bool inGame, uint32_t nowMilliseconds);
    bool CheckFloodLimit(bool inGame);
    // The last flood warning line's text id; null when none was posted.
    const Char* GetLastFloodWarning() const { return lastFloodWarning; }

    // Sends the payload as one packet on the service's socket; false unless connected.
    bool SendPayload(uint32_t packetId, const uint8_t* payload, int size);

    // A block the proxy relayed, with the machine it came from as the service tells it: from
    // the host of the game, or from a client (its network player identifier).
    void OnPacketReceived(bool fromHost, NetworkPlayerID sender, const uint8_t* data, int size);
    void SetPacketHandler(PacketHandler* handler) { packetHandler = handler; }

private:
    bool SendPacket(const std::vector<uint8_t>& packet);

    PacketLink* link = nullptr;
    PacketHandler* packetHandler = nullptr;
    int state = Disconnected;
    int gameStatus = None;
    FixedString<kNameUnits> accountName;
    std::vector<uint32_t> floodTimes;
    const Char* lastFloodWarning = nullptr;
};

// The lobby friends to name in chat: none while no lobby service is configured.
void GetLobbyFriendNames(std::vector<std::u16string>& names);

}  // namespace Zorv

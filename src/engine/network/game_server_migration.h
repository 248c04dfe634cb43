// The record of a move of the game server to another machine: the old and the new server's
// network player identifiers and the new server's address, with this machine's flags of a
// move under way. It travels with its four values only; the flags stay on the machine.
#pragma once

#include <cstdint>

#include "engine/archive/archive.h"
#include "engine/network/network_types.h"

namespace Zorv {

// An IPv4 address (first part in the highest byte) and a port as they are archived.
struct ArchivableIpAddressAndPort : public Archivable {
    void ReadContents(Archive& archive) override {
        archive.ReadUnsignedInt(u"ipAddress", ipAddress);
        archive.ReadUnsignedInt(u"port", port);
    }
    void WriteContents(Archive& archive) override {
        archive.WriteUnsignedInt(u"ipAddress", ipAddress);
        archive.WriteUnsignedInt(u"port", port);
    }
    uint32_t ipAddress = 0;
    uint32_t port = 0;
};

class GameServerMigration : public Archivable {
public:
    // "oldServerPlayerNetworkId", "newServerPlayerNetworkId", "ipAddress", "port".
    void ReadContents(Archive& archive) override {
        archive.ReadUnsignedInt(u"oldServerPlayerNetworkId", oldServerPlayerNetworkId);
        archive.ReadUnsignedInt(u"newServerPlayerNetworkId", newServerPlayerNetworkId);
        ArchivableIpAddressAndPort address;
        address.ReadContents(archive);
        ipAddress = address.ipAddress;
        port = address.port;
    }
    void WriteContents(Archive& archive) override {
        archive.WriteUnsignedInt(u"oldServerPlayerNetworkId", oldServerPlayerNetworkId);
        archive.WriteUnsignedInt(u"newServerPlayerNetworkId", newServerPlayerNetworkId);
        ArchivableIpAddressAndPort address = GetNewServerAddress();
        address.WriteContents(archive);
    }
    ArchivableIpAddressAndPort GetNewServerAddress() const {
        ArchivableIpAddressAndPort address;
        address.ipAddress = ipAddress;
        address.port = port;
        return address;
    }

    // Back to no migration: every flag cleared, no servers, no address.
    void Reset() { *this = GameServerMigration(); }

    bool isSet = true;
    bool isMigrationInProgress = false;
    bool isWaitingForPlayers = false;
    bool isCancelRequested = false;
    bool isReconnectPending = false;
    // When the pending reconnection is due, in seconds of the network system's clock.
    double reconnectTime = 0.0;
    bool isNewServer = false;
    bool isOldServer = false;
    bool hasClientQuit = false;
    NetworkPlayerID oldServerPlayerNetworkId = kInvalidNetworkPlayerID;
    NetworkPlayerID newServerPlayerNetworkId = kInvalidNetworkPlayerID;
    // The IPv4 address with its first part in the highest byte.
    uint32_t ipAddress = 0;
    uint32_t port = 0;
};

}  // namespace Zorv

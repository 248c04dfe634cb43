// The record of a move of the game server to another machine: the old and the new server's
// network player identifiers and the new server's address. It travels with its values only.
#pragma once

#include <cstdint>

#include "engine/archive/archive.h"
#include "engine/network/network_types.h"

namespace Zorv {

class GameServerMigration : public Archivable {
public:
    // "oldServerPlayerNetworkId", "newServerPlayerNetworkId", "ipAddress", "port".
    void ReadContents(Archive& archive) override {
        archive.ReadUnsignedInt(u"oldServerPlayerNetworkId", oldServerPlayerNetworkId);
        archive.ReadUnsignedInt(u"newServerPlayerNetworkId", newServerPlayerNetworkId);
        archive.ReadUnsignedInt(u"ipAddress", ipAddress);
        archive.ReadUnsignedInt(u"port", port);
    }
    void WriteContents(Archive& archive) override {
        archive.WriteUnsignedInt(u"oldServerPlayerNetworkId", oldServerPlayerNetworkId);
        archive.WriteUnsignedInt(u"newServerPlayerNetworkId", newServerPlayerNetworkId);
        archive.WriteUnsignedInt(u"ipAddress", ipAddress);
        archive.WriteUnsignedInt(u"port", port);
    }

    bool isSet = true;
    NetworkPlayerID oldServerPlayerNetworkId = kInvalidNetworkPlayerID;
    NetworkPlayerID newServerPlayerNetworkId = kInvalidNetworkPlayerID;
    // The IPv4 address with its first part in the highest byte.
    uint32_t ipAddress = 0;
    uint32_t port = 0;
};

}  // namespace Zorv

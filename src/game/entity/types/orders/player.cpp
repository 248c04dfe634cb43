#include "game/entity/types/orders/player.h"

#include "engine/archive/archive.h"
#include "engine/debug/assert.h"
#include "game/entity/types/orders/player_def.h"

namespace Zorv {

Player::Player(const PlayerDef* def) : Entity(def), IPlayer(this, def != nullptr ? &def->player : nullptr) {}

void Player::Read(Archive& archive) {
    Error(u"The player record cannot be read yet: the player state is not built.\n");
    archive.MarkFailed();
}

void Player::Write(Archive& archive) {
    Error(u"The player record cannot be written yet: the player state is not built.\n");
    archive.MarkFailed();
}

uint32_t Player::ComputeCheckSum() const {
    Error(u"The player checksum cannot be computed yet: the player state is not built.\n");
    return 0;
}

void Player::PrintCheckSum(File*) const {
    Error(u"The player checksum cannot be printed yet: the player state is not built.\n");
}

}  // namespace Zorv

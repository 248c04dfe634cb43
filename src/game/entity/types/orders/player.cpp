/*
 * Connects the entity system's archive and checksum calls to the player state, which does the
 * work.
 */
#include "game/entity/types/orders/player.h"

#include "engine/file/file.h"
#include "game/entity/types/orders/player_def.h"

namespace Zorv {

// A null def passes null on, since taking the address of its member would dereference it.
Player::Player(const PlayerDef* def) : Entity(def), IPlayer(this, def != nullptr ? &def->player : nullptr) {}

void Player::Read(Archive& archive) { IPlayer::ReadContents(archive); }

void Player::Write(Archive& archive) { IPlayer::WriteContents(archive); }

uint32_t Player::ComputeCheckSum() const { return IPlayer::GetCheckSum(); }

void Player::PrintCheckSum(File* file) const {
    File::WriteText(file, u"Player Checksum: %d\n", static_cast<int>(ComputeCheckSum()));
}

}  // namespace Zorv

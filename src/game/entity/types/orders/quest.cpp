/*
 * Saves, loads and checksums one quest's state. A single field list, Transfer, serves both Read
 * and Write, so the two directions cannot drift apart in keys or order. The checksum adds up the
 * same fields by hand, so a new field has to be added in both places.
 */
#include "game/entity/types/orders/quest.h"

#include "engine/archive/archive_io.h"
#include "engine/archive/checksum.h"
#include "engine/file/file.h"
#include "game/entity/types/orders/quest_def.h"

namespace Zorv {

// A null def gives the quest part a null definition instead of an address computed from null.
Quest::Quest(const QuestDef* def) : Entity(def), IQuest(this, def != nullptr ? &def->quest : nullptr) {}

template <class Io>
void Quest::Transfer(Io& io) {
    io.Bool(u"isDone", isDone);
    io.Bool(u"isSuccess", isSuccess);
    io.Int(u"senderPlayerIndex", senderPlayerIndex);
    io.Int(u"receiverPlayerIndex", receiverPlayerIndex);
    io.Float(u"startTime", startTime);
    io.Int(u"targetPlayerIndex", targetPlayerIndex);
    io.Object(u"priceRemaining", priceRemaining);
    io.Float(u"valueToKillRemaining", valueToKillRemaining);
    io.Bool(u"isPlayerCreatedQuest", isPlayerCreatedQuest);
    io.Float(u"overrideDuration", overrideDuration);
    io.Object(u"overrideReward", overrideReward);
    io.Bool(u"isPirateQuest", isPirateQuest);
    io.Int(u"planetId", planetId);
    io.Float(u"cachedAIRoll", cachedAIRoll);
}

void Quest::Read(Archive& archive) { TransferRead(*this, archive); }
void Quest::Write(Archive& archive) { TransferWrite(*this, archive); }

// Unsigned addition wraps and ignores order, so terms can be rearranged without changing the
// result.
uint32_t Quest::ComputeCheckSum() const {
    using CheckSum::Fletcher32;
    uint32_t sum = Fletcher32(startTime);
    sum += Fletcher32(priceRemaining.credits) + Fletcher32(priceRemaining.metal) + Fletcher32(priceRemaining.crystal);
    sum += Fletcher32(valueToKillRemaining);
    sum += Fletcher32(overrideReward.credits) + Fletcher32(overrideReward.metal) + Fletcher32(overrideReward.crystal);
    sum += Fletcher32(overrideDuration) + Fletcher32(cachedAIRoll);
    sum += static_cast<uint32_t>(isPirateQuest) + static_cast<uint32_t>(isPlayerCreatedQuest) +
           static_cast<uint32_t>(isSuccess) + static_cast<uint32_t>(isDone);
    // A negative index converts modulo 2^32: -1 adds 0xFFFFFFFF, which lowers the sum by 1.
    sum += static_cast<uint32_t>(planetId) + static_cast<uint32_t>(targetPlayerIndex) +
           static_cast<uint32_t>(receiverPlayerIndex) + static_cast<uint32_t>(senderPlayerIndex);
    return sum;
}

void Quest::PrintCheckSum(File* file) const {
    // The cast matches %d, so a sum of 0xFFFFFFFF prints as -1.
    File::WriteText(file, u"Quest Checksum: %d\n", static_cast<int>(ComputeCheckSum()));
}

}  // namespace Zorv

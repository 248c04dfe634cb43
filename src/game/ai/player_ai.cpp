#include "game/ai/player_ai.h"

#include <algorithm>

#include "engine/archive/archive_io.h"
#include "engine/archive/checksum.h"
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/file/file.h"
#include "game/ai/player_ai_shared_def.h"
#include "game/core/checksum_functions.h"
#include "game/core/game_save_system.h"
#include "game/core/gameplay_constants_system.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

// Saves before this version kept the four faction flags instead of the faction kind, and
// the "isMadQuorath" flag from the second version on.
constexpr int kNPCTypeVersion = 193;
constexpr int kMadQuorathFlagVersion = 37;

uint32_t Bit(bool value) { return value ? 1u : 0u; }
uint32_t U(int value) { return static_cast<uint32_t>(value); }

bool ReadingOldForm() { return g_SaveGameVersion != -1 && g_SaveGameVersion < kNPCTypeVersion; }

}  // namespace

PlayerAI::PlayerAI(IPlayer* owner_)
    : owner(owner_), missionManagement(owner_), diplomacyAI(owner_) {}

void PlayerAI::Init() {
    const PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    const int count = players != nullptr ? players->allPlayers.Size() : 0;
    ZV_ASSERT_MSG(sensorInfo.GetPlayerCount() == 0, u"info.Size() == 0");
    ZV_ASSERT_MSG(count >= PlayerSetup::MaxNormalPlayerCount, u"allPlayers.Size() >= MaxNormalPlayerCount");
    sensorInfo.SetPlayerCount(count);
    ZV_ASSERT_MSG(diplomacyAI.GetPlayerCount() == 0, u"playerInfo.Size() == 0");
    ZV_ASSERT_MSG(count >= PlayerSetup::MaxNormalPlayerCount, u"allPlayers.Size() >= MaxNormalPlayerCount");
    diplomacyAI.SetPlayerCount(count);
    if (owner != nullptr) buildAI.research.PrepareResearchLists(owner->GetResearch());
    buildAI.bounty.PrepareBidLimit(*this);
    ComputeAverageShipSpeed();
    const float r = g_Core != nullptr ? g_Core->GetRandomStream(0).GetRandomFloat() : 0.0f;
    aiStyleRandomOffset = std::min(static_cast<int>(r * 6.0f), 5);
}

int PlayerAI::GetStyle() const {
    int style = PlayerAIStyle::Aggressive;
    const int index = owner != nullptr ? owner->GetIndex() : -1;
    if (index >= 0 && index < PlayerSetup::MaxNormalPlayerCount) {
        const PlayerSetupSlot* slot = owner->GetPlayerSetupSlot();
        if (slot != nullptr) style = slot->aiStyle;
        // A style the setup does not know plays Aggressive.
        if (style < PlayerAIStyle::Random || style >= PlayerAIStyle::Count) style = PlayerAIStyle::Aggressive;
        if (style == PlayerAIStyle::Random) {
            style = ((PlayerAIStyle::Random + aiStyleRandomOffset) % PlayerAIStyle::Count + PlayerAIStyle::Count) %
                    PlayerAIStyle::Count;
            if (style == PlayerAIStyle::Random) style = PlayerAIStyle::Aggressive;
        }
    }
    ZV_ASSERT_MSG(style != PlayerAIStyle::Random, u"nonRandomStyle != PlayerAIStyle::Random");
    return style;
}

float PlayerAI::GetDifficultyMultiplier(int aiDifficulty) {
    switch (aiDifficulty) {
        case PlayerAIDifficulty::Easy:
        case PlayerAIDifficulty::Medium: return 1.0f;
        case PlayerAIDifficulty::Hard: return 1.5f;
        case PlayerAIDifficulty::Unfair:
        case PlayerAIDifficulty::Nightmare: return 2.0f;
        case PlayerAIDifficulty::Impossible: return 3.0f;
        default: ZV_ASSERT_MSG(false, u"false"); return 1.0f;
    }
}

int PlayerAI::GetSpendingWeight(int spendingType) const {
    const int style = GetStyle();
    ZV_ASSERT_MSG(style != PlayerAIStyle::Random, u"style != PlayerAIStyle::Random");
    if (spendingType < 0 || spendingType >= PlayerAISpendingType::Count || g_GameplayConstants == nullptr) return 0;
    const int weight = g_GameplayConstants->playerAISharedDef.tables[style].weights[spendingType];
    const int index = owner != nullptr ? owner->GetIndex() : -1;
    if (index < 0 || index >= PlayerSetup::MaxNormalPlayerCount) return weight;
    const PlayerSetupSlot* slot = owner->GetPlayerSetupSlot();
    const float scale = GetDifficultyMultiplier(slot != nullptr ? slot->aiDifficulty : PlayerAIDifficulty::Medium);
    return static_cast<int>(static_cast<float>(weight) * scale);
}

void PlayerAI::ComputeAverageShipSpeed() {
    averageShipSpeed = 0.0f;
    const IPlayerDef* def = owner != nullptr ? owner->GetPlayerDef() : nullptr;
    const EntitySystem* registry = GetGameEntitySystem();
    if (def == nullptr || registry == nullptr) return;
    float sum = 0.0f;
    int count = 0;
    const PlayerDefEntities::Page* pages[] = {&def->entities.capitalShipInfo.page, &def->entities.frigateInfo.pages[0],
                                              &def->entities.frigateInfo.pages[1]};
    for (const PlayerDefEntities::Page* page : pages) {
        for (const EntityDefName& name : *page) {
            Entity* dummy = registry->GetDummyEntity(name, owner->GetIndex());
            const IShipPhysics* physics = dummy != nullptr ? dummy->GetIShipPhysicsPtr() : nullptr;
            const IShipPhysicsDefinition* physicsDef = physics != nullptr ? physics->GetState().GetDefinition() : nullptr;
            ZV_ASSERT_MSG(physicsDef != nullptr, u"shipPhysicsDef");
            // A ship without a definition leaves no average to take.
            if (physicsDef == nullptr) return;
            sum += physicsDef->maxSpeedLinear;
            ++count;
        }
    }
    if (count > 0) averageShipSpeed = sum / static_cast<float>(count);
}

template <class Io>
void PlayerAI::Transfer(Io& io) {
    Archive& archive = io.GetArchive();
    const bool oldForm = Io::Reading && ReadingOldForm();
    bool isPirateRaider = false, isRebel = false, isOccupation = false, isMadQuorath = false;
    io.Bool(u"isPlayerAIControlActive", isPlayerAIControlActive);
    io.Bool(u"isUnitAIControlActive", isUnitAIControlActive);
    if (oldForm) {
        io.Bool(u"isPirateRaider", isPirateRaider);
        io.Bool(u"isRebel", isRebel);
    }
    io.Float(u"averageShipSpeed", averageShipSpeed);
    io.Object(u"missionManagement", missionManagement);
    io.Object(u"allPlayerSensorInfo", sensorInfo);
    if constexpr (Io::Reading) {
        diplomacyAI.ReadContents(archive);
    } else {
        diplomacyAI.WriteContents(archive);
    }
    io.Int(u"aiStyleRandomOffset", aiStyleRandomOffset);
    io.Object(u"playerQuestAI", questAI);
    if (oldForm) {
        io.Bool(u"isOccupation", isOccupation);
        if (g_SaveGameVersion >= kMadQuorathFlagVersion) io.Bool(u"isMadQuorath", isMadQuorath);
        if (isPirateRaider) {
            npcType = 0;
        } else if (isRebel) {
            npcType = 1;
        } else if (isOccupation) {
            npcType = 2;
        } else if (isMadQuorath) {
            npcType = 3;
        }
    } else {
        if constexpr (Io::Reading) npcType = -1;
        io.Int(u"npcType", npcType);
    }
}

void PlayerAI::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void PlayerAI::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

uint32_t PlayerAI::GetCheckSum() const {
    uint32_t sum = Bit(isPlayerAIControlActive) + Bit(isUnitAIControlActive) + CheckSum::Fletcher32(averageShipSpeed) +
                   CheckSum::FromEntityList(missionManagement.GetMissions()) + sensorInfo.ComputeCheckSum() +
                   diplomacyAI.ComputeCheckSum() + questAI.ComputeCheckSum() + U(aiStyleRandomOffset);
    if (ReadingOldForm()) {
        sum += Bit(npcType == 0) + Bit(npcType == 1) + Bit(npcType == 2);
        if (g_SaveGameVersion >= kMadQuorathFlagVersion) sum += Bit(npcType == 3);
    } else {
        sum += U(npcType);
    }
    return sum;
}

void PlayerAI::WriteDebugLine(File* file) const {
    // The build and minor-faction ability planners keep no state yet: their terms are 0.
    File::WriteText(file, u"PlayerAI: AI-%d:%d NPC[%d] MM[%d] B[%d] P[%d] M[%d] ASS[%d]\n",
                    isPlayerAIControlActive ? 1 : 0, isUnitAIControlActive ? 1 : 0, npcType,
                    static_cast<int>(CheckSum::FromEntityList(missionManagement.GetMissions())), 0,
                    static_cast<int>(diplomacyAI.ComputeCheckSum()), 0,
                    static_cast<int>(CheckSum::Fletcher32(averageShipSpeed)));
}

}  // namespace Zorv

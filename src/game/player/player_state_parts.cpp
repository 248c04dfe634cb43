/*
 * Keeps a player's running records beside the player itself: the best level of each lost capital
 * ship or titan type, statistics, trade network and ranking. Ship losses and statistics are fed in
 * through an entity and reach the records of the player that owns it. The archive methods read and
 * write their fields in the same order, which is the saved format. The trade bonus combines the
 * partners' trade chains with a shared definition and the player's own research.
 */
#include "game/player/player_state_parts.h"

#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "game/core/checksum_functions.h"
#include "game/entity/support/entity_archive.h"
#include "engine/string/string_library.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/research/research_enums.h"

namespace Zorv {

PlayerShipResurrection::DeadShipLevelInfo* PlayerShipResurrection::FindDeadShipLevelInfo(
    const EntityDefName& shipType) {
    for (DeadShipLevelInfo& info : deadShipLevelInfo) {
        // Indices are compared only when both names have one; if either is still -1, the names
        // themselves are compared, so an unresolved entry can be found too.
        if (info.shipType.GetIndex() != -1 && shipType.GetIndex() != -1) {
            if (info.shipType.GetIndex() == shipType.GetIndex()) return &info;
        } else if (StringLibrary::Compare(info.shipType.GetName(), shipType.GetName()) == 0) {
            return &info;
        }
    }
    return nullptr;
}

// Records a lost ship only if it is a capital ship or titan and belongs to this very player.
// Missing links on the way, such as no owner, player system or definition, end the call without a
// record.
void PlayerShipResurrection::RecordDeadShip(const Entity* entity, bool skip) {
    if (skip || entity == nullptr || player == nullptr) return;
    Entity* ship = const_cast<Entity*>(entity);
    const ICapitalShip* capitalShip = ship->GetICapitalShipPtr();
    const ITitan* titan = ship->GetITitanPtr();
    if (capitalShip == nullptr && titan == nullptr) return;
    // The owner by its index, in the entity's galaxy (the game's without one).
    const int ownerIndex = IPlayerOwned::GetEntityPlayerOwnerIndex(entity);
    if (ownerIndex == -1) return;
    const Galaxy* galaxy = entity->GetGalaxy();
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem()
                                                    : (g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr);
    const Entity* owner = players != nullptr ? players->GetPlayer(ownerIndex) : nullptr;
    // The owner is resolved to its player interface and compared by address, so a ship of another
    // player cannot enter this list.
    if (owner == nullptr || owner->GetIPlayerPtr() != player) return;
    const EntityDef* def = entity->GetDef();
    if (def == nullptr) return;
    if (capitalShip != nullptr) RecordDeadShipLevel(def->name, capitalShip->GetExperienceLevel(), capitalShip->ExperiencePoints);
    if (titan != nullptr) RecordDeadShipLevel(def->name, titan->GetExperienceLevel(), titan->ExperiencePoints);
}

// Keeps one entry per ship type with the highest values seen. Returns false only when the type is
// new and the list is full; types already listed can still improve.
bool PlayerShipResurrection::RecordDeadShipLevel(const EntityDefName& shipType, int level, float experiencePoints) {
    DeadShipLevelInfo* info = FindDeadShipLevelInfo(shipType);
    if (info == nullptr) {
        if (deadShipLevelInfo.IsFull()) return false;
        info = deadShipLevelInfo.Add();
        *info = DeadShipLevelInfo();
        info->shipType = shipType;
    }
    // Level and experience are raised independently: after level 4 with 900 points, a loss at
    // level 3 with 950 leaves level 4 with 950, a pair no single ship had.
    if (level > info->level) info->level = level;
    if (experiencePoints > info->experiencePoints) info->experiencePoints = experiencePoints;
    return true;
}

namespace {

// The archive form of the resource totals: per resource "resourceChangeContextCount" (32),
// that many "context", then "totalGained" and "totalLost".
class ResourceChangeTotalsRecord : public Archivable {
public:
    // Holds a reference and no copy, so reading fills the caller's totals directly and they must
    // outlive the record.
    explicit ResourceChangeTotalsRecord(ResourceChangeTotals& totals_) : totals(totals_) {}
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        // Reading and writing share this one loop, so the order of resources and fields is the
        // format; changing it changes what older saves are read as.
        for (int resource = 0; resource < Resource::Count; ++resource) {
            io.FixedArray(u"resourceChangeContextCount", totals.perContext[resource],
                          [](auto& inner, float& v) { inner.Float(u"context", v); });
            io.Float(u"totalGained", totals.totalGained[resource]);
            io.Float(u"totalLost", totals.totalLost[resource]);
        }
    }

private:
    ResourceChangeTotals& totals;
};

}  // namespace

void PlayerStats::AddMiscStatForPlayer(int miscStatIndex, float amount) {
    // Amounts that arrive before the simulation has started are dropped.
    if (g_Game == nullptr || !g_Game->IsSimulationStarted()) return;
    ZV_ASSERT_MSG(miscStatIndex >= 0, u"i >= 0");
    ZV_ASSERT_MSG(miscStatIndex < PlayerMiscStats::kCount, u"i < MAX_SIZE");
    // The asserts above report a bad index; this test keeps it from writing outside the array.
    if (miscStatIndex < 0 || miscStatIndex >= PlayerMiscStats::kCount) return;
    playerMiscStats.values[miscStatIndex] += amount;
}

// Credits the amount to the stats of the player owning the entity, reached through the entity and
// not through this object. Entities of minor factions, outlaws and those without an owner index
// are not counted.
void PlayerStats::AddMiscStat(const Entity* entity, int miscStatIndex, float amount) {
    if (g_Game == nullptr || !g_Game->IsSimulationStarted()) return;
    if (IsMinorFactionOwned(entity) || IsOutlaw(entity)) return;
    if (IPlayerOwned::GetEntityPlayerOwnerIndex(entity) == -1) return;
    Entity* owner = GetPlayerOwner(entity);
    IPlayer* player = owner != nullptr ? owner->GetIPlayerPtr() : nullptr;
    if (player != nullptr) player->GetStats().AddMiscStatForPlayer(miscStatIndex, amount);
}

void PlayerStats::ReadContents(Archive& archive) {
    ResourceChangeTotals scratch;
    // Without attached totals the values are read into a scratch object and discarded, so the
    // archive still moves on to the counts that follow.
    ResourceChangeTotalsRecord record(totals != nullptr ? *totals : scratch);
    archive.ReadObject(u"resourceChangeTotals", record);
    archive.ReadObject(u"playerEntityCounts", playerEntityCounts);
    archive.ReadObject(u"playerMiscStats", playerMiscStats);
}

void PlayerStats::WriteContents(Archive& archive) {
    ResourceChangeTotals scratch;
    // The totals section is written even without attached totals, so the layout ReadContents
    // expects does not change.
    ResourceChangeTotalsRecord record(totals != nullptr ? *totals : scratch);
    archive.WriteObject(u"resourceChangeTotals", record);
    archive.WriteObject(u"playerEntityCounts", playerEntityCounts);
    archive.WriteObject(u"playerMiscStats", playerMiscStats);
}

void PlayerTradeNetwork::ReadContents(Archive& archive) {
    // Emptied first so that the path from the archive does not add to the one already held.
    longestPath.Clear();
    ArchivableEntityPtrList<EntityList>(u"longestPath", &longestPath).ReadContents(archive);
}

void PlayerTradeNetwork::WriteContents(Archive& archive) {
    const EntityList* list = &longestPath;
    ArchivableEntityPtrList<EntityList>(u"longestPath", list).WriteContents(archive);
}

namespace {
// One definition shared by all trade networks and not owned here; it must stay alive while it is
// set. While it is null, the bonus per node is 0.
const PlayerTradeNetworkDef* g_TradeNetworkDef = nullptr;
}

void PlayerTradeNetwork::SetDefinition(const PlayerTradeNetworkDef* definition) { g_TradeNetworkDef = definition; }

float PlayerTradeNetwork::GetIncomeRateBonusPerLongestNode() {
    return g_TradeNetworkDef != nullptr ? g_TradeNetworkDef->incomeRateBonusPerLongestNodeDistanceNode : 0.0f;
}

// Adds up a bonus over the trade partners: their chain length counts, not this player's own. With
// 0.5 per node, partners with chains of 4 and 1 nodes give 1.5 and 0.
float PlayerTradeNetwork::GetTradeIncomeRateBonus() const {
    if (player == nullptr) return 0.0f;
    const float perNode = g_TradeNetworkDef != nullptr ? g_TradeNetworkDef->incomeRateBonusPerLongestNodeDistanceNode : 0.0f;
    float bonus = 0.0f;
    for (Entity* partnerEntity : player->GetAlliance().tradePartnerPlayers) {
        IPlayer* partner = partnerEntity != nullptr ? partnerEntity->GetIPlayerPtr() : nullptr;
        if (partner == nullptr) continue;
        const int chain = partner->GetTradeNetwork().longestPath.Size();
        // The first node earns nothing, and the lower limit of 0 keeps an empty chain from
        // subtracting.
        bonus += static_cast<float>(chain - 1 > 0 ? chain - 1 : 0) * perNode;
        // The partner is asked for its treaty with this player, while the modifier comes from this
        // player's research and is added once for each partner without one.
        if (!partner->GetAlliance().GetAllianceStatus(player->GetIndex(), AllianceType::PeaceTreaty).GetValue(false)) {
            bonus += player->GetResearch().GetResearchFloatModifier(
                ResearchFloatModifierType::TradeGoodsValueAdjustmentWithNonAlliedPlayers);
        }
    }
    return bonus;
}

uint32_t PlayerTradeNetwork::GetCheckSum() const { return CheckSum::FromEntityList(longestPath); }

uint32_t PlayerRanking::GetCheckSum() const {
    uint32_t sum = 0;
    for (const PlayerRankingInfo& info : rankingInfo) {
        // The sum is unsigned, so negative numbers and overflow simply wrap and give the same
        // result on each machine: -1 counts as 4294967295.
        sum += CheckSum::Fletcher32(info.value) + static_cast<uint32_t>(info.number) +
               static_cast<uint32_t>(info.lowestNumber);
    }
    return sum;
}

}  // namespace Zorv

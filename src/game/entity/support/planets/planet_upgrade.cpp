/*
 * Runs the upgrade paths of one planet: a stage is paid for when it is queued, is built over time,
 * and then feeds values such as the population cap, module slots and income. Commands enter
 * through IncreaseQueuedLevel and DecreaseQueuedLevel, which check the sender before the path
 * queues or cancels a stage. Update moves one path forward per call and, at full progress, raises
 * its stage and sets off the completion effects. Paths reach the planet, its owner, bonuses and
 * buffs through a back pointer to PlanetUpgrade, and these are looked up at the time of use, so a
 * change of owner or modifier shows at once.
 */
#include "game/entity/support/planets/planet_upgrade.h"

#include "game/entity/support/planets/orbit_body_culture_info.h"

#include <algorithm>

#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "engine/time/time_system.h"
#include "game/core/game_session.h"
#include "game/core/game_event_id.h"
#include "game/core/game_event_sink.h"
#include "game/entity/entity.h"
#include "game/entity/support/entity_display_name.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_bonus_definition.h"
#include "game/core/game_save_system.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/research/research_debug_toggles.h"

namespace Zorv {

namespace {

using Ctx = UISimulationContext;
using PT = PlanetUpgradePathType;
using Status = PlanetUpgradePath::CanQueueNextStageStatus;
using BF = PlanetBonusFloatModifierType;
using BI = PlanetBonusIntModifierType;
using RF = ResearchFloatModifierType;

float Factor(float x) { return x >= 0.0f ? 1.0f + x : 1.0f / (1.0f - x); }
float Now() { return g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f; }

// The planet's own galaxy decides which player system is used; the running session is asked only
// when there is no planet or it has no galaxy. Null is a possible result.
const PlayerSystem* PlayersOfPlanet(const Entity* planet) {
    if (planet != nullptr && planet->GetGalaxy() != nullptr) return planet->GetGalaxy()->GetPlayerSystem();
    return g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr;
}

IPlayer* PlayerOfIndex(const Entity* planet, int index) {
    const PlayerSystem* players = PlayersOfPlanet(planet);
    Entity* entity = players != nullptr && index != -1 ? players->GetPlayer(index) : nullptr;
    return entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
}

// The -1 test keeps an unowned planet from matching an active player index of -1.
bool IsActive(const Entity* planet, int index) {
    const PlayerSystem* players = PlayersOfPlanet(planet);
    return players != nullptr && index != -1 && players->GetActivePlayerIndex() == index;
}

// Null for an entity that is not a planet, so callers can pass any entity.
PlanetUpgrade* FindPlanetUpgrade(Entity* planet) {
    IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    return part != nullptr ? part->planetUpgrade : nullptr;
}


}  // namespace

bool IsPlanetUpgradePathEnabled(int pathType, const PlayerEconomyOptions& options) {
    return PlanetUpgradePathType::IsEnabled(pathType, options.hollowreachDLCEnabled, options.driftmarchDLCEnabled);
}

const Char* PlanetUpgradePath::CanQueueNextStageStatus::GetStringID(int value) {
    // The entries follow the order of the enum, since the value is used directly as the index. A
    // new status needs its string at the same position.
    static const Char* const kIds[Count] = {
        u"IDS_PLANETUPGRADEPATHCANQUEUENEXTSTAGESTATUS_CANQUEUE",
        u"IDS_PLANETUPGRADEPATHCANQUEUENEXTSTAGESTATUS_NOTOWNEDBYPLAYER",
        u"IDS_PLANETUPGRADEPATHCANQUEUENEXTSTAGESTATUS_NOTENOUGHCREDITS",
        u"IDS_PLANETUPGRADEPATHCANQUEUENEXTSTAGESTATUS_NOTENOUGHMETAL",
        u"IDS_PLANETUPGRADEPATHCANQUEUENEXTSTAGESTATUS_NOTENOUGHCRYSTAL",
        u"IDS_PLANETUPGRADEPATHCANQUEUENEXTSTAGESTATUS_LASTSTAGEUPGRADED",
        u"IDS_PLANETUPGRADEPATHCANQUEUENEXTSTAGESTATUS_LASTSTAGEQUEUED",
        u"IDS_PLANETUPGRADEPATHCANQUEUENEXTSTAGESTATUS_CANTCHANGEHOMEWORLDINLASTHOMEWORLDSTANDING",
        u"IDS_PLANETUPGRADEPATHCANQUEUENEXTSTAGESTATUS_CANTCHANGEHOMEWORLDTOOCCUPATIONPLANET",
        u"IDS_PLANETUPGRADEPATHCANQUEUENEXTSTAGESTATUS_SOCIALALREADYCHOSEN",
        u"IDS_PLANETUPGRADEPATHCANQUEUENEXTSTAGESTATUS_INDUSTRYALREADYCHOSEN",
        u"IDS_PLANETUPGRADEPATHCANQUEUENEXTSTAGESTATUS_SMUGGLERALREADYCHOSEN",
        u"IDS_PLANETUPGRADEPATHCANQUEUENEXTSTAGESTATUS_DLCNOTAVAILABLE"};
    return value >= 0 && value < Count ? kIds[value] : nullptr;
}

// ---- A path ----

int PlanetUpgradePath::GetPathType() const { return def != nullptr ? def->pathType : PT::Invalid; }
int PlanetUpgradePath::GetStageCount() const { return def != nullptr ? static_cast<int>(def->stages.size()) : 0; }

std::u16string PlanetUpgradePath::PlanetName() const {
    return GetEntityDisplayName(upgrade != nullptr ? upgrade->GetPlanet() : nullptr);
}

IPlayer* PlanetUpgradePath::Owner() const { return upgrade != nullptr ? upgrade->GetOwner() : nullptr; }

// Returns the first reason that applies, so the order of the tests decides which one the player
// sees. The context selects whether queued counts and resources are taken as the simulation or the
// interface sees them; post allows the helpers to send messages.
Status::Enum PlanetUpgradePath::GetCanQueueNextStageStatus(bool post, Ctx::Enum context) const {
    const int type = GetPathType();
    const Entity* planet = upgrade != nullptr ? upgrade->GetPlanet() : nullptr;
    const PlayerSystem* players = PlayersOfPlanet(planet);
    const PlayerEconomyOptions defaults;
    // Without a player system the default options apply. The local object must outlive the
    // reference, so it is declared in the function's own scope.
    const PlayerEconomyOptions& options = players != nullptr ? players->economyOptions : defaults;
    if (type == PT::Home && options.homeworldVictoryEnabled) return Status::CantChangeHomeworldInLastHomeworldStanding;
    if (type == PT::Home && upgrade != nullptr && upgrade->context.isOccupationVictoryPlanet) {
        return Status::CantChangeHomeworldToOccupationPlanet;
    }
    if (!IsPlanetUpgradePathEnabled(type, options)) return Status::DLCNotAvailable;
    if (upgrade != nullptr && (type == PT::Social || type == PT::Industry || type == PT::Smuggler)) {
        // Social, Industry and Smuggler exclude one another. A rival path counts as chosen as soon
        // as a stage is queued on it, not only once one is built; cancelling that stage at stage 0
        // frees the choice again.
        const auto chosen = [&](int other) {
            const PlanetUpgradePath& path = upgrade->GetPath(other);
            return path.currentStage > 0 || path.currentStage + path.GetQueuedStageCount(context) > 0;
        };
        if (type == PT::Social) {
            if (chosen(PT::Industry)) return Status::IndustryAlreadyChosen;
            if (chosen(PT::Smuggler)) return Status::SmugglerAlreadyChosen;
        } else if (type == PT::Industry) {
            if (chosen(PT::Social)) return Status::SocialAlreadyChosen;
            if (chosen(PT::Smuggler)) return Status::SmugglerAlreadyChosen;
        } else {
            if (chosen(PT::Social)) return Status::SocialAlreadyChosen;
            if (chosen(PT::Industry)) return Status::IndustryAlreadyChosen;
        }
    }
    const IPlayer* owner = Owner();
    if (owner == nullptr) return Status::NotOwnedByPlayer;
    // This test has to come before the queued one: at the last stage with nothing queued, current
    // plus queued also equals the last index, and the status would wrongly read as
    // LastStageQueued.
    if (IsAtLastStage(post)) return Status::LastStageUpgraded;
    if (IsLastStageQueued(post, context)) return Status::LastStageQueued;
    const Price price = GetNextStagePrice(context);
    if (owner->CanAfford(price, post, context)) return Status::CanQueue;
    // CanAfford has already refused; these comparisons only find which resource to name, credits
    // first, then metal, then crystal.
    if (price.credits > owner->GetResource(Resource::Credits, context)) return Status::NotEnoughCredits;
    if (price.metal > owner->GetResource(Resource::Metal, context)) return Status::NotEnoughMetal;
    if (price.crystal > owner->GetResource(Resource::Crystal, context)) return Status::NotEnoughCrystal;
    // The economy refused without a short resource (a price component of exactly the amount
    // held): the refusal stands, as the first resource's.
    ZV_ASSERT_MSG(false, u"false");
    return Status::NotEnoughCredits;
}

// The whole price is taken now, not when building starts. The check above is only an assertion, so
// callers must test CanQueueNextStage themselves.
void PlanetUpgradePath::QueueNextStage() {
    ZV_ASSERT_MSG(CanQueueNextStage(false, Ctx::Simulation), u"CanQueueNextStage(false, UISimulationContext::Simulation)");
    const int stageCount = GetStageCount();
    if (stageCount == 0) return;
    // The price must be worked out before the count goes up. At stage 1 with one stage queued, the
    // new one is 1 + 1 + 1 = stage 3.
    const Price price = GetStagePrice(std::min(currentStage + 1 + queuedStageCount, stageCount - 1));
    if (IPlayer* owner = Owner()) owner->SpendPrice(price, ResourceChangeContext::LostToPlanetUpgradePurchase);
    ++queuedStageCount;
    // The first queued stage starts from zero progress. The reset also clears the queue times, so
    // it has to run before the new time is stored below.
    if (queuedStageCount == 1) ResetProgress();
    // The time for stage s is kept in slot s - 1. At stage 1 with the count now 2, the slot is 2,
    // which belongs to stage 3. Update relies on this when it reads the slot at currentStage.
    const int slot = currentStage + queuedStageCount - 1;
    ZV_ASSERT_MSG(slot >= 0 && slot < kQueuedTimeCount, u"i >= 0 && i < MAX_SIZE");
    if (slot >= 0 && slot < kQueuedTimeCount) queuedTime[slot] = Now();
}

// Removes the stage queued last and refunds it to the given player. If no such player exists, the
// stage is still removed but nothing is paid back.
void PlanetUpgradePath::CancelQueue(int playerIndex) {
    ZV_ASSERT_MSG(CanCancelQueue(false, Ctx::Simulation), u"CanCancelQueue(false, UISimulationContext::Simulation)");
    if (queuedStageCount <= 0) return;
    // The last queued stage: at stage 1 with two queued, stage 3. The result is -1 for a path
    // without stages, which then refunds an empty price.
    const int stage = std::min(currentStage + queuedStageCount, GetStageCount() - 1);
    const Price price = stage >= 0 ? GetStagePrice(stage) : Price();
    float progress = 0.0f;
    // Only when a single stage is left is the cancelled stage the one being built; otherwise it
    // has not started and its progress is 0. The progress must be read before the reset clears it
    // and before the count drops, because GetQueuedPerc interpolates only while something is
    // queued.
    if (queuedStageCount == 1) {
        progress = GetQueuedPerc();
        ResetProgress();
    }
    const Entity* planet = upgrade != nullptr ? upgrade->GetPlanet() : nullptr;
    IPlayer* player = PlayerOfIndex(planet, playerIndex);
    const PlayerSystem* players = PlayersOfPlanet(planet);
    const float fraction = players != nullptr ? players->economyOptions.defaultSalvageRefundPercent : 0.0f;
    if (player != nullptr) player->Refund(price, nullptr, fraction, std::clamp(progress, 0.0f, 1.0f));
    --queuedStageCount;
}

// Interpolates between the last two recorded points. With 0.2 at second 10 and 0.3 at second 12,
// second 11 gives 0.25, and from second 12 on the value holds at 0.3. Right after a reset both
// times are equal, so the division is skipped.
float PlanetUpgradePath::GetQueuedPerc() const {
    const float d = nextQueuedTime - prevQueuedTime;
    if (queuedStageCount > 0 && d > 0.0f) {
        return prevQueuedPerc + (nextQueuedPerc - prevQueuedPerc) * std::min((Now() - prevQueuedTime) / d, 1.0f);
    }
    return prevQueuedPerc;
}

// An index outside the path's stages is reported and gives an empty price, which also covers a
// path without a definition.
Price PlanetUpgradePath::GetStagePrice(int stage) const {
    const int stageCount = GetStageCount();
    ZV_ASSERT_MSG(stage >= 0 && stage < stageCount, u"i >= 0 && i < MAX_SIZE");
    if (stage < 0 || stage >= stageCount) return Price();
    const Price& base = def->stages[static_cast<size_t>(stage)].price;
    float r = 0.0f;
    float b = 0.0f;
    if (upgrade != nullptr && upgrade->GetOwnerIndex() != -1) {
        const IPlayer* owner = Owner();
        r = owner != nullptr ? owner->GetResearch().GetPlanetUpgradeModifier(RF::PlanetUpgradeCostAdjustment, GetPathType())
                             : 0.0f;
        b = upgrade->BonusFloat(BF::PlanetUpgradeBuildCostPerc);
    }
    const float m = upgrade != nullptr ? upgrade->BuffSum(BuffEntityModifierType::PlanetUpgradeCost) : 0.0f;
    // The adjustments are added together, not multiplied, and the scale cannot go below zero.
    // Research of 0.1 lowers the price, while a bonus of 0.05 and a buff of -0.2 are added: -0.2 +
    // (1 - 0.1 + 0.05) = 0.75, so 400 credits become 300. An unowned planet still gets the buff
    // part.
    const float scale = std::max(0.0f, m + (1.0f - r + b));
    return Price(base.credits * scale, base.metal * scale, base.crystal * scale);
}

Price PlanetUpgradePath::GetNextStagePrice(Ctx::Enum context) const {
    const int stageCount = GetStageCount();
    if (stageCount == 0) return Price();
    // The index is held at the last stage, so a full queue still yields a price instead of a
    // reported error.
    return GetStagePrice(std::min(currentStage + 1 + GetQueuedStageCount(context), stageCount - 1));
}

float PlanetUpgradePath::GetStageUpgradeTime(int stage) const {
    const int stageCount = GetStageCount();
    ZV_ASSERT_MSG(stage >= 0 && stage < stageCount, u"i >= 0 && i < MAX_SIZE");
    if (stage < 0 || stage >= stageCount) return 0.0f;
    float t = def->stages[static_cast<size_t>(stage)].upgradeTime;
    // An unowned planet uses the plain time of the definition, without buffs, unlike the price.
    if (upgrade == nullptr || upgrade->GetOwnerIndex() == -1) return t;
    const IPlayer* owner = Owner();
    const float research =
        owner != nullptr ? owner->GetResearch().GetPlanetUpgradeModifier(RF::PlanetUpgradeBuildRateAdjustment, GetPathType())
                         : 0.0f;
    // These are build rates, so they divide the time. With 60 seconds, research of 0.5 and a bonus
    // of -0.25, 60 / 1.5 / 0.8 gives 50 seconds; a buff scalar of 2 then halves that to 25.
    t = t / Factor(research) / Factor(upgrade->BonusFloat(BF::PlanetUpgradeBuildRatePerc));
    return t / upgrade->BuffScalar(BuffEntityModifierType::PlanetUpgradeBuildRateAdjustment);
}

// The pointer leads into the bound definition and is good only as long as that definition lives.
// Callers test GetStageCount first, because asking a path without stages is reported as an error.
const PlanetUpgradePathStageDef* PlanetUpgradePath::GetCurrentStageDef() const {
    const int stageCount = GetStageCount();
    ZV_ASSERT_MSG(currentStage >= 0 && currentStage < stageCount, u"i >= 0 && i < MAX_SIZE");
    if (currentStage < 0 || currentStage >= stageCount) return nullptr;
    return &def->stages[static_cast<size_t>(currentStage)];
}

bool PlanetUpgradePath::IsAtLastStage(bool post) const {
    // A path without stages has nothing to build: it counts as at its last stage.
    const bool atLast = currentStage >= GetStageCount() - 1;
    if (atLast && post) PostGameEvent(u"PlanetUpgradeAlreadyMaxLevel", u"IDS_GAMEMESSAGE_PLANETUPGRADEALREADYMAXLEVEL", PlanetName());
    return atLast;
}

bool PlanetUpgradePath::IsLastStageQueued(bool post, Ctx::Enum context) const {
    const bool queued = currentStage + GetQueuedStageCount(context) == GetStageCount() - 1;
    if (queued && post) PostGameEvent(u"PlanetUpgradeMaxLevelQueued", u"IDS_GAMEMESSAGE_PLANETUPGRADEMAXLEVELQUEUED", PlanetName());
    return queued;
}

// Both times are set to the present so that the next update measures from here, and the shown
// progress reads 0 until then. The queue itself is not touched.
void PlanetUpgradePath::ResetProgress() {
    prevQueuedPerc = nextQueuedPerc = 0.0f;
    prevQueuedTime = nextQueuedTime = Now();
    for (float& t : queuedTime) t = 0.0f;
}

// Steps beyond the last stage are dropped. The queued count is left to the caller, and the records
// are kept only for an owner within the normal player range.
void PlanetUpgradePath::AdvanceStages(int n) {
    const int owner = upgrade != nullptr ? upgrade->GetOwnerIndex() : -1;
    for (int i = 0; i < n; ++i) {
        if (currentStage >= GetStageCount() - 1) continue;
        ++currentStage;
        if (owner >= 0 && owner < kNormalPlayerCount) {
            highestLevelReachedPerPlayer[owner] = std::max(highestLevelReachedPerPlayer[owner], currentStage);
            UpdateHomePlanet(owner);
        }
    }
}

void PlanetUpgradePath::SetStage(int stage) {
    const int count = GetStageCount();
    if (count <= 0) return;
    currentStage = std::clamp(stage, 0, count - 1);
    const int owner = upgrade != nullptr ? upgrade->GetOwnerIndex() : -1;
    if (owner >= 0 && owner < kNormalPlayerCount) {
        // The record can only rise: moving a path from stage 3 back to 1 leaves the owner's
        // highest at 3.
        highestLevelReachedPerPlayer[owner] = std::max(highestLevelReachedPerPlayer[owner], currentStage);
        UpdateHomePlanet(owner);
    }
}

// Keeps a player's home planet in step with the Home path; other path types return at once. A
// stage above 0 makes this planet the home, and stage 0 withdraws it if it was the home.
void PlanetUpgradePath::UpdateHomePlanet(int playerIndex) {
    if (GetPathType() != PT::Home || playerIndex == -1 || upgrade == nullptr) return;
    Entity* planet = upgrade->GetPlanet();
    IPlayer* player = PlayerOfIndex(planet, playerIndex);
    if (player == nullptr) return;
    PlayerEntities& entities = player->GetEntities();
    if (currentStage == 0) {
        if (entities.homePlanet == planet) entities.SetHomePlanet(nullptr, IsActive(planet, playerIndex));
        return;
    }
    // Further Home stages on the current home change nothing here, so the other planets are set
    // back only when the home moves.
    if (entities.homePlanet == planet) return;
    entities.SetHomePlanet(planet, IsActive(planet, playerIndex));
    // A player has one home, so the Home path of the player's other planets falls to stage 0. The
    // stage is written directly: their queues and highest records stay as they are. Entries that
    // report another owner are skipped.
    for (Entity* other : entities.ownedPlanets) {
        if (other == planet || IPlayerOwned::GetEntityPlayerOwnerIndex(other) != playerIndex) continue;
        PlanetUpgrade* otherUpgrade = FindPlanetUpgrade(other);
        if (otherUpgrade != nullptr) otherUpgrade->GetPath(PT::Home).currentStage = 0;
    }
}

// Expects currentStage to be raised already, as Update does, since the discoveries are asked for
// the level just reached.
void PlanetUpgradePath::OnStageCompleted() {
    const Entity* planet = upgrade != nullptr ? upgrade->GetPlanet() : nullptr;
    const int owner = upgrade != nullptr ? upgrade->GetOwnerIndex() : -1;
    if (GetPathType() == PT::ArtifactLevel) {
        IPlanetDiscoveries* discoveries = upgrade != nullptr ? upgrade->context.discoveries : nullptr;
        bool found = false;
        if (discoveries != nullptr) {
            found = discoveries->DiscoverArtifact(owner);
            // The call stands to the left of the || on purpose: the other way round, a found
            // artifact would skip the search for bonuses at this level.
            found = discoveries->DiscoverBonusesAtLevel(currentStage) || found;
        }
        // On this path only an empty result is announced here, and only to the active player.
        if (!found && IsActive(planet, owner)) {
            PostGameEventWithFocus(u"NothingDiscovered", u"IDS_GAMEMESSAGE_NOTHINGDISCOVERED", PlanetName(),
                                   const_cast<Entity*>(planet));
        }
        return;
    }
    if (IsActive(planet, owner)) {
        PostGameEventWithFocus(u"PlanetUpgradeComplete", u"IDS_GAMEMESSAGE_PLANETUPGRADECOMPLETE", PlanetName(),
                               const_cast<Entity*>(planet));
    }
}

// Runs once the planet already reports its new owner, which is why the previous one is passed in.
// The queue is refunded first, because the steps below clear the counts the refund is worked out
// from.
void PlanetUpgradePath::OnPlanetOwnerChanged(int previous) {
    // Each pass cancels one stage. The test of the raw count is needed to end the loop, since
    // CancelQueue returns without a change when that count is 0.
    if (previous != -1) {
        while (GetQueuedStageCount(Ctx::Simulation) > 0 && queuedStageCount > 0) CancelQueue(previous);
    }
    const Entity* planet = upgrade != nullptr ? upgrade->GetPlanet() : nullptr;
    const int now = upgrade != nullptr ? upgrade->GetOwnerIndex() : -1;
    const IMinorFactionOwned* minor = planet != nullptr ? planet->GetIMinorFactionOwnedPtr() : nullptr;
    const int faction = minor != nullptr ? minor->minorFactionPlayerIndex : -1;
    // The stage survives only when the planet's minor faction is the old or the new owner. Without
    // the -1 test, a planet with no faction that was unowned before would match -1 with -1 and
    // keep its stage.
    if (!(faction != -1 && (faction == previous || faction == now))) currentStage = 0;
    if (now >= 0 && now < kNormalPlayerCount) {
        // The record starts at -1, meaning the player never held the planet; owning it raises that
        // to 0.
        highestLevelReachedPerPlayer[now] = std::max(highestLevelReachedPerPlayer[now], 0);
        // Exploration belongs to the player, not the planet: an owner who once reached level 2
        // here resumes at 2 rather than 0. This has to follow the reset of the stage above.
        if (GetPathType() == PT::ArtifactLevel) currentStage = highestLevelReachedPerPlayer[now];
    }
    queuedStageCount = 0;
    ResetProgress();
    // Comes after the stage is set back, because a Home stage of 0 is what makes this call
    // withdraw the planet as the previous owner's home.
    UpdateHomePlanet(previous);
}

// The answer is -1 both for an index outside the normal players and for a player who never held
// the planet.
int PlanetUpgradePath::GetHighestLevelReachedByPlayer(int playerIndex) const {
    return playerIndex >= 0 && playerIndex < kNormalPlayerCount ? highestLevelReachedPerPlayer[playerIndex] : -1;
}

// For the owner, queued levels count as reached; for others the record is used. With five stages,
// an owner at level 1 with two queued gets 3 / 4 = 0.75.
float PlanetUpgradePath::GetArtifactLevelPerc(int playerIndex) const {
    const int owner = upgrade != nullptr ? upgrade->GetOwnerIndex() : -1;
    const int level = playerIndex == owner && owner != -1 ? currentStage + queuedStageCount
                                                          : GetHighestLevelReachedByPlayer(playerIndex);
    ZV_ASSERT_MSG(GetPathType() == PT::ArtifactLevel, u"def->pathType == PlanetUpgradePathType::ArtifactLevel");
    // Tested before the single-stage case, so a player who never held the planet gets 0 even where
    // one stage would otherwise count as complete.
    if (level < 0) return 0.0f;
    const int last = GetStageCount() - 1;
    if (last <= 0) return 1.0f;
    return static_cast<float>(level) / static_cast<float>(last);
}

// Names and order must match WriteContents. The definition has to be bound beforehand, because the
// stage is brought into range only when one is present. The pending requests are not part of the
// saved form.
void PlanetUpgradePath::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    io.Int(u"currentStage", currentStage);
    io.Int(u"queuedStageCount", queuedStageCount);
    io.Float(u"prevQueuedPerc", prevQueuedPerc);
    io.Float(u"prevQueuedTime", prevQueuedTime);
    io.Float(u"nextQueuedPerc", nextQueuedPerc);
    io.Float(u"nextQueuedTime", nextQueuedTime);
    io.FixedArray(u"queuedTimesCount", queuedTime, [](auto& inner, float& v) { inner.Float(u"queuedTime", v); }, 4);
    io.Object(u"highestLevelReachedPerPlayer", highestLevelReachedPerPlayer);
    // A stage outside the path's stages is read as the first or the last stage.
    const int stageCount = GetStageCount();
    if (def != nullptr && (currentStage < 0 || currentStage >= std::max(stageCount, 1))) {
        currentStage = std::clamp(currentStage, 0, std::max(stageCount - 1, 0));
    }
    if (queuedStageCount < 0) queuedStageCount = 0;
}

void PlanetUpgradePath::WriteContents(Archive& archive) {
    ArchiveWriter io(archive);
    io.Int(u"currentStage", currentStage);
    io.Int(u"queuedStageCount", queuedStageCount);
    io.Float(u"prevQueuedPerc", prevQueuedPerc);
    io.Float(u"prevQueuedTime", prevQueuedTime);
    io.Float(u"nextQueuedPerc", nextQueuedPerc);
    io.Float(u"nextQueuedTime", nextQueuedTime);
    io.FixedArray(u"queuedTimesCount", queuedTime, [](auto& inner, float& v) { inner.Float(u"queuedTime", v); });
    io.Object(u"highestLevelReachedPerPlayer", highestLevelReachedPerPlayer);
}

// Covers the state that the simulation changes. The pending requests stay out because they belong
// to the local player. Unsigned addition wraps on overflow, which is harmless here.
uint32_t PlanetUpgradePath::GetCheckSum() const {
    using CheckSum::Fletcher32;
    uint32_t sum = static_cast<uint32_t>(currentStage) + static_cast<uint32_t>(queuedStageCount) +
                   Fletcher32(prevQueuedPerc) + Fletcher32(nextQueuedPerc) + Fletcher32(prevQueuedTime) +
                   Fletcher32(nextQueuedTime);
    for (float t : queuedTime) sum += Fletcher32(t);
    return sum + highestLevelReachedPerPlayer.GetCheckSum();
}

// ---- The planet's paths ----

PlanetUpgrade::PlanetUpgrade(Entity* planet_, const PlanetUpgradeDef* def_) : planet(planet_), def(def_) {
    // The path type doubles as the index in both arrays. Each path stores a pointer to this
    // object, so the object must stay at its address.
    for (int i = 0; i < PT::Count; ++i) paths[i].Bind(this, def != nullptr ? &def->paths[i] : nullptr);
}

// Stages are not brought into the range of the new definition. A path beyond a shorter one's end
// makes GetCurrentStageDef report and return null.
void PlanetUpgrade::Rebind(const PlanetUpgradeDef* def_) {
    def = def_;
    for (int i = 0; i < PT::Count; ++i) paths[i].Bind(this, def != nullptr ? &def->paths[i] : nullptr);
}

int PlanetUpgrade::GetOwnerIndex() const { return IPlayerOwned::GetEntityPlayerOwnerIndex(planet); }
IPlayer* PlanetUpgrade::GetOwner() const { return PlayerOfIndex(planet, GetOwnerIndex()); }

float PlanetUpgrade::ResearchModifier(int type) const {
    const IPlayer* owner = GetOwnerIndex() != -1 ? GetOwner() : nullptr;
    return owner != nullptr ? owner->GetResearch().GetResearchFloatModifier(type) : 0.0f;
}

float PlanetUpgrade::BonusFloat(int type) const {
    return context.bonuses != nullptr ? context.bonuses->GetFloatModifier(type) : 0.0f;
}

int PlanetUpgrade::BonusInt(int type) const { return context.bonuses != nullptr ? context.bonuses->GetIntModifier(type) : 0; }

float PlanetUpgrade::BuffSum(int type) const {
    const IBuffContainer* buffs = planet != nullptr ? planet->GetIBuffContainerPtr() : nullptr;
    return buffs != nullptr ? buffs->GetFloatModifierSum(type) : 0.0f;
}

// The neutral value is 1, not 0 as for the sum, because callers multiply or divide by it.
float PlanetUpgrade::BuffScalar(int type) const {
    const IBuffContainer* buffs = planet != nullptr ? planet->GetIBuffContainerPtr() : nullptr;
    return buffs != nullptr ? buffs->GetFloatModifierScalar(type) : 1.0f;
}

// Builds one path at a time: the one with the smallest time in the slot of its next stage. Other
// queued paths keep the progress they have. On equal times the lower path type wins, because the
// comparison is strict.
void PlanetUpgrade::Update(float elapsedSeconds) {
    PlanetUpgradePath* chosen = nullptr;
    float earliest = 3.402823e38f;
    for (PlanetUpgradePath& path : paths) {
        if (path.GetQueuedStageCount(Ctx::Simulation) <= 0) continue;
        ZV_ASSERT_MSG(path.queuedStageCount > 0, u"queuedStageCount > 0");
        const int slot = path.currentStage;
        const float time = slot >= 0 && slot < PlanetUpgradePath::kQueuedTimeCount ? path.queuedTime[slot] : 0.0f;
        if (time < earliest) {
            earliest = time;
            chosen = &path;
        }
    }
    if (chosen == nullptr) return;
    const float t = chosen->GetStageUpgradeTime(std::min(chosen->currentStage + 1, chosen->GetStageCount() - 1));
    ZV_ASSERT_MSG(t > 0.0f, u"upgradeTime > 0.f");
    // The time is worked out anew on each call, so a changed modifier affects only the progress
    // still to come. At 40 seconds, a step of 2 seconds adds 0.05. A time of 0 or less finishes
    // the stage at once.
    float increment = t > 0.0f ? elapsedSeconds / t : 1.0f;
    if (GetInstantBuildTimesToggle().value) increment = 1.0f;
    chosen->prevQueuedPerc = chosen->nextQueuedPerc;
    chosen->prevQueuedTime = chosen->nextQueuedTime;
    chosen->nextQueuedPerc += increment;
    chosen->nextQueuedTime = Now();
    // At most one stage completes per call, and progress beyond 1 is dropped by the reset below
    // instead of passing to the next stage.
    if (chosen->nextQueuedPerc < 1.0f) return;
    chosen->AdvanceStages(1);
    --chosen->queuedStageCount;
    chosen->ResetProgress();
    // Indexed by path type; -1 records nothing. A new type needs its own entry, since an omitted
    // one would be 0 and count as a statistic.
    static const int kStat[PT::Count] = {37, 38, 39, 40, 41, 42, -1, -1, -1};
    const int type = chosen->GetPathType();
    const int stat = type >= 0 && type < PT::Count ? kStat[type] : -1;
    if (stat != -1) PlayerStats::AddMiscStat(planet, stat, 1.0f);
    chosen->OnStageCompleted();
    // A new stage may change what the planet spreads of culture.
    if (OrbitBodyCultureInfo* culture = GetOrbitBodyCultureInfo(const_cast<Entity*>(planet))) culture->UpdateCultureRate();
}

void PlanetUpgrade::OnPlanetOwnerChanged(int previousOwnerIndex) {
    for (PlanetUpgradePath& path : paths) path.OnPlanetOwnerChanged(previousOwnerIndex);
}

namespace {

// The path the sender may change: null for a path type outside 0..8 or a sender that does not
// own the planet.
PlanetUpgradePath* SenderPath(FixedArray<PlanetUpgradePath, PT::Count>& paths, int owner, int senderPlayerIndex,
                              int pathType) {
    if (pathType < 0 || pathType >= PT::Count) return nullptr;
    // Without the test for -1, a sender index of -1 would pass as the owner of an unowned planet.
    if (owner == -1 || senderPlayerIndex != owner) return nullptr;
    return &paths[pathType];
}

}  // namespace

bool PlanetUpgrade::IncreaseQueuedLevel(int senderPlayerIndex, int pathType) {
    PlanetUpgradePath* path = SenderPath(paths, GetOwnerIndex(), senderPlayerIndex, pathType);
    // This test is what stops a refused stage from being paid for, as QueueNextStage merely
    // asserts it. No messages are posted from here.
    if (path == nullptr || !path->CanQueueNextStage(false, Ctx::Simulation)) return false;
    path->QueueNextStage();
    return true;
}

bool PlanetUpgrade::DecreaseQueuedLevel(int senderPlayerIndex, int pathType) {
    const int owner = GetOwnerIndex();
    PlanetUpgradePath* path = SenderPath(paths, owner, senderPlayerIndex, pathType);
    if (path == nullptr || path->GetQueuedStageCount(Ctx::Simulation) <= 0) return false;
    // The sender equals the owner at this point, so the refund goes to whoever gave the command.
    path->CancelQueue(owner);
    return true;
}

float PlanetUpgrade::GetMaxModuleSlotCount(int slotType, bool includeQueued) const {
    int pathType = PT::Invalid;
    if (slotType == PlanetUpgradeModuleSlotType::Civilian) pathType = PT::CivilianModules;
    if (slotType == PlanetUpgradeModuleSlotType::Tactical) pathType = PT::TacticalModules;
    if (pathType == PT::Invalid) {
        ZV_ASSERT_MSG(false, u"false");
        return 0.0f;
    }
    const PlanetUpgradePath& path = paths[pathType];
    int stage = path.currentStage + (includeQueued ? path.queuedStageCount : 0);
    // Brings stage plus queue into range; for a path without stages this gives 0, and the return
    // below prevents the array from being read. Such a path gives no slots at all, not even those
    // from bonuses or research.
    stage = std::clamp(stage, 0, std::max(path.GetStageCount() - 1, 0));
    if (path.GetStageCount() == 0) return 0.0f;
    float v = path.def->stages[static_cast<size_t>(stage)].GetMaxModuleSlotCount(slotType);
    if (GetOwnerIndex() != -1) {
        const bool civilian = slotType == PlanetUpgradeModuleSlotType::Civilian;
        v += BonusFloat(civilian ? BF::AdditiveSlotsCivilian : BF::AdditiveSlotsTactical);
        v += ResearchModifier(civilian ? RF::PlanetSlotsCivilianIncrease : RF::PlanetSlotsTacticalIncrease);
    }
    return v;
}

namespace {

// The stage count is checked first so that a planet type without this path yields 0 quietly
// instead of an assertion.
float StageMaxPopulation(const PlanetUpgradePath& path) {
    const PlanetUpgradePathStageDef* stage = path.GetStageCount() > 0 ? path.GetCurrentStageDef() : nullptr;
    return stage != nullptr ? stage->maxPopulation : 0.0f;
}

}  // namespace

// Research scales only the base; the Social and Industry stages and the flat bonus are added
// unscaled, and the buffs then scale the whole. A base of 100 with research 0.2 gives 120, a
// Social stage of 30 and a bonus of 10 make 160, and a buff of -0.25 leaves 120.
float PlanetUpgrade::GetMaxPopulation(float base) const {
    float a = base;
    if (GetOwnerIndex() != -1) {
        const IPlayer* owner = GetOwner();
        const float p =
            owner != nullptr ? owner->GetResearch().GetPlanetPopulationCapAdjustment(context.planetTypeForResearch) : 0.0f;
        a = base * Factor(p);
    }
    float sum = StageMaxPopulation(paths[PT::Industry]) + (a + StageMaxPopulation(paths[PT::Social]));
    sum += BonusFloat(BF::AdditivePopulation);
    const float result = std::max(0.0f, 1.0f + BuffSum(BuffEntityModifierType::PlanetMaxPopulation)) * sum;
    return result > 0.0f ? result : 0.0f;
}

void PlanetUpgrade::GetPopulationInfo(PlanetPopulationInfo& out) const {
    const PlanetUpgradePath& population = paths[PT::Population];
    const PlanetUpgradePathStageDef* stage = population.GetStageCount() > 0 ? population.GetCurrentStageDef() : nullptr;
    out.baseMaxPopulation = stage != nullptr ? stage->GetMaxPopulation() : 0.0f;
    out.maxPopulation = GetMaxPopulation(out.baseMaxPopulation);
    out.baseGrowthRate = stage != nullptr ? stage->GetPopulationGrowthRate() : 0.0f;
    out.growthRate = out.baseGrowthRate * BuffScalar(BuffEntityModifierType::PlanetPopulationGrowthRate);
    if (GetOwnerIndex() != -1) {
        out.growthRate *= Factor(ResearchModifier(RF::PopulationGrowthRateAdjustment)) *
                          Factor(BonusFloat(BF::PopulationGrowthPerc));
    }
}

// Both module paths contribute their current stage, and queued stages do not count. The bonus is
// added only for an owned planet.
int PlanetUpgrade::GetMaxModuleConstructorCount() const {
    int count = 0;
    for (int type : {PT::CivilianModules, PT::TacticalModules}) {
        const PlanetUpgradePathStageDef* stage = paths[type].GetStageCount() > 0 ? paths[type].GetCurrentStageDef() : nullptr;
        if (stage != nullptr) count += stage->GetMaxModuleConstructorCount();
    }
    if (GetOwnerIndex() != -1) count += BonusInt(BI::ModuleConstructors);
    return count;
}

int PlanetUpgrade::GetMaxStarBaseCount() const { return GetOwnerIndex() != -1 ? BonusInt(BI::MaxStarbases) : 0; }

// Credits add the Home and Population stages, while metal and crystal come from Home alone. Any
// other resource is reported and gives 0.
float PlanetUpgrade::GetIncomeBonus(int resource) const {
    const auto stageOf = [&](int type) {
        return paths[type].GetStageCount() > 0 ? paths[type].GetCurrentStageDef() : nullptr;
    };
    const PlanetUpgradePathStageDef* home = stageOf(PT::Home);
    if (resource == Resource::Credits) {
        const PlanetUpgradePathStageDef* population = stageOf(PT::Population);
        return (home != nullptr ? home->GetIncomeBonus(resource) : 0.0f) +
               (population != nullptr ? population->GetIncomeBonus(resource) : 0.0f);
    }
    if (resource == Resource::Metal || resource == Resource::Crystal) {
        return home != nullptr ? home->GetIncomeBonus(resource) : 0.0f;
    }
    ZV_ASSERT_MSG(false, u"false");
    return 0.0f;
}

// Goes by the flag of the current Home stage, not by the player's record of a home planet, so it
// needs no owner.
bool PlanetUpgrade::IsHomePlanet() const {
    const PlanetUpgradePathStageDef* stage = paths[PT::Home].GetStageCount() > 0 ? paths[PT::Home].GetCurrentStageDef() : nullptr;
    return stage != nullptr && stage->isHomePlanet;
}

void PlanetUpgrade::ReadContents(Archive& archive) {
    for (int i = 0; i < PT::Count; ++i) {
        // An older save has no such object, so the path keeps the state it had before loading. A
        // version of -1 is not treated as old, and the path is read.
        if (i == PT::Smuggler && g_SaveGameVersion != -1 && g_SaveGameVersion < kSmugglerPathVersion) continue;
        FixedString<64> label;
        // The text from PT::ToString is part of the saved form: changing it would break the match
        // with existing saves, and WriteContents must build the same label.
        label.Format(u"path:%s", PT::ToString(i));
        archive.ReadObject(label.CStr(), paths[i]);
    }
}

void PlanetUpgrade::WriteContents(Archive& archive) {
    for (int i = 0; i < PT::Count; ++i) {
        FixedString<64> label;
        label.Format(u"path:%s", PT::ToString(i));
        archive.WriteObject(label.CStr(), paths[i]);
    }
}

uint32_t PlanetUpgrade::GetCheckSum() const {
    uint32_t sum = 0;
    for (const PlanetUpgradePath& path : paths) sum += path.GetCheckSum();
    return sum;
}

}  // namespace Zorv

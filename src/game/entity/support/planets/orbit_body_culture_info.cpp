/*
 * Works out how strongly each player's culture spreads from one orbit body into its phase lanes,
 * and what the culture on those lanes means for the body's owner and the other players.
 * UpdateCultureRate gathers the sources, applies the modifiers, splits the result per lane and
 * then reduces it to one leading player. The penalty and average updates instead read the leaders
 * that each connected lane holds for its two directions. These results are stored and archived, so
 * they are as fresh as the last update or load, while the repel rate is summed anew on each call.
 */
#include "game/entity/support/planets/orbit_body_culture_info.h"

#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/culture_repel.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_bonus_definition.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/planets/star.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/planets/planet_bonuses.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/entity/support/planets/planet_upgrade_def.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"
#include "game/research/research_enums.h"

namespace Zorv {
namespace {

// A summed percentage modifier as a multiplier.
float Multiplier(float p) { return p >= 0.0f ? 1.0f + p : 1.0f / (1.0f - p); }

// The game's player system is used only when the entity is null or has no galaxy; a galaxy without
// a player system gives null.
const PlayerSystem* PlayersOf(const Entity* entity) {
    if (entity != nullptr && entity->GetGalaxy() != nullptr) return entity->GetGalaxy()->GetPlayerSystem();
    return g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr;
}

// The index test turns away -1, the value of an unowned entity, before the player system is asked.
IPlayer* PlayerAt(const PlayerSystem* players, int index) {
    if (players == nullptr || index < 0) return nullptr;
    Entity* entity = players->GetPlayer(index);
    return entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
}

// A missing player gives 0, which adds nothing to a sum and becomes a factor of 1 in Multiplier.
float Research(const IPlayer* player, int type) {
    return player != nullptr ? player->GetResearch().GetResearchFloatModifier(type) : 0.0f;
}

// An entity without a damage part counts as not destroyed.
bool IsMarkedDestroyed(Entity* entity) {
    IDamage* damage = entity != nullptr ? entity->GetIDamagePtr() : nullptr;
    return damage != nullptr && damage->IsDead;
}

int PhaseLaneCount(Entity* body) {
    IOrbitBody* orbitBody = body != nullptr ? body->GetIOrbitBodyPtr() : nullptr;
    return orbitBody != nullptr ? static_cast<int>(orbitBody->GetPhaseLaneConnections().Size()) : 0;
}

}  // namespace

// A null body is accepted: the three updates then leave their per-player arrays at zero.
OrbitBodyCultureInfo::OrbitBodyCultureInfo(Entity* orbitBody) : owner(orbitBody) {}

// The planet part is tried before the star part; a body with neither has no culture info. For a
// planet the pointer leads into the part itself and must not outlive it.
OrbitBodyCultureInfo* GetOrbitBodyCultureInfo(Entity* orbitBody) {
    if (orbitBody == nullptr) return nullptr;
    if (IPlanet* planet = orbitBody->GetIPlanetPtr()) return &planet->cultureInfo;
    if (IStar* star = orbitBody->GetIStarPtr()) return &star->GetCultureInfo(orbitBody);
    return nullptr;
}

// The second step rewrites the array that the first one fills, so the order can't be swapped.
void OrbitBodyCultureInfo::UpdateCultureRate() {
    ComputeRatePerConnection();
    KeepStrongestPlayer();
}

// Flat amounts are added first, then the factors are applied, then the lanes divide the result;
// moving an addition below a factor would leave it unscaled. With modules giving 2, a starbase 1,
// a flat buff 1, a buff modifier of 0.5 and two lanes, a player gets (2 + 1 + 1) * 1.5 / 2 = 3 per
// lane.
void OrbitBodyCultureInfo::ComputeRatePerConnection() {
    FloatPerNormalPlayerArray& rate = cultureRatePerConnectionPerPlayer;
    rate.Clear();
    if (owner == nullptr) return;
    const PlayerSystem* players = PlayersOf(owner);
    const int ownerIndex = IPlayerOwned::GetEntityPlayerOwnerIndex(owner);
    IPlanet* planet = owner->GetIPlanetPtr();

    // The working culture modules of the planet, the minor faction's included.
    if (planet != nullptr && planet->modules != nullptr) {
        Galaxy::EntityList modules;
        PlanetModules::GetModulesOfRole(modules, planet->modules->allModules, PlanetModuleRoleType::CULTURE, true, true);
        for (Entity* module : modules) {
            if (IsMarkedDestroyed(module) || module->GetIPlayerOwnedPtr() == nullptr) continue;
            const int index = IPlayerOwned::GetEntityPlayerOwnerIndex(module);
            // Such an owner, -1 included, has no entry in the array and would index outside it.
            if (index < 0 || index >= kPlayerCount) continue;
            const IPlanetModule* part = module->GetIPlanetModulePtr();
            const IPlanetModuleDefinition* def = part != nullptr ? part->GetDefinition() : nullptr;
            rate[index] += GetSourceCultureSpreadRate(module, def != nullptr ? def->cultureSpreadRate : 0.0f);
        }
    }

    // The starbases each player's record of the body lists as its own there, and the owner's
    // research base rate.
    const IOrbitBody* body = owner->GetIOrbitBodyPtr();
    for (int i = 0; i < kPlayerCount; ++i) {
        const PlayerOrbitBodyInfo* record = body != nullptr ? body->GetPlayerOrbitBodyInfos().Find(i) : nullptr;
        if (record != nullptr) {
            for (Entity* starBase : record->ownedStarBases) {
                const IStarBase* part = starBase != nullptr ? starBase->GetIStarBasePtr() : nullptr;
                if (part == nullptr) continue;
                rate[i] += GetSourceCultureSpreadRate(
                    starBase, part->GetUpgradePropertyValue(StarBaseUpgradePropertyType::CultureSpreadRate));
            }
        }
        const IPlayer* player = PlayerAt(players, i);
        // Only the body's owner gets this amount, and it needs no module or starbase there to get
        // it.
        if (player != nullptr && player->GetIndex() == ownerIndex) {
            rate[i] += Research(player, ResearchFloatModifierType::CultureSpreadRateBaseAdjustment);
        }
    }

    // Buffs on the body.
    if (IBuffContainer* buffs = owner->GetIBuffContainerPtr()) {
        // Gives 0 for an index without a player, so an addition changes nothing and a multiplier
        // is 1.
        auto fromPlayer = [&](int type, int index) {
            const Entity* player = players != nullptr && index >= 0 ? players->GetPlayer(index) : nullptr;
            return player != nullptr ? buffs->GetEntityModifierTotalForPlayer(type, player, false) : 0.0f;
        };
        if (buffs->FindBuffWithEntityModifier(BuffEntityModifierType::CultureSpread) != nullptr) {
            for (int i = 0; i < kPlayerCount; ++i) rate[i] += fromPlayer(BuffEntityModifierType::CultureSpread, i);
        }
        if (buffs->FindBuffWithEntityModifier(BuffEntityModifierType::EnemyCultureSpread) != nullptr) {
            IPlayer* ownerPlayer = PlayerAt(players, ownerIndex);
            if (ownerPlayer != nullptr) {
                for (int i = 0; i < kPlayerCount; ++i) {
                    IPlayer* other = PlayerAt(players, i);
                    if (other == nullptr) continue;
                    const int otherIndex = other->GetIndex();
                    if (otherIndex != -1 && !ownerPlayer->GetAlliance().IsFriendlyToPlayer(otherIndex)) {
                        // The amount is looked up for the body's owner but added to the others:
                        // each player not friendly to the owner gets the full total. A total of 2
                        // with three such players adds 2 to each of them, not a third of it.
                        rate[i] += fromPlayer(BuffEntityModifierType::EnemyCultureSpread, ownerIndex);
                    }
                }
            }
        }
        // Comes after both additions so that their amounts are scaled as well.
        if (buffs->FindBuffWithEntityModifier(BuffEntityModifierType::CultureSpreadModifier) != nullptr) {
            for (int i = 0; i < kPlayerCount; ++i) {
                // A total of 0.5 gives a factor of 1.5, and -0.5 gives 1 / 1.5, about 0.67. A
                // negative total therefore shrinks the rate without turning its sign.
                rate[i] *= Multiplier(fromPlayer(BuffEntityModifierType::CultureSpreadModifier, i));
            }
        }
        // The player lookup rules out an owner index of -1, and the upper bound rules out players
        // beyond the array; both are needed before indexing with ownerIndex.
        if (buffs->FindBuffWithEntityModifier(BuffEntityModifierType::CultureSpreadRateForOwner) != nullptr &&
            PlayerAt(players, ownerIndex) != nullptr && ownerIndex < kPlayerCount) {
            rate[ownerIndex] *= buffs->GetFloatModifierScalar(BuffEntityModifierType::CultureSpreadRateForOwner);
        }
    }

    // The planet's bonuses and its owner's Social and Industry stages.
    if (planet != nullptr) {
        const float bonus = planet->bonuses != nullptr
                                ? planet->bonuses->GetFloatModifier(PlanetBonusFloatModifierType::AdditiveCultureSpreadPerc)
                                : 0.0f;
        // The planet's bonus scales the rate of each player, not just the owner's.
        for (int i = 0; i < kPlayerCount; ++i) rate[i] *= Multiplier(bonus);
        if (PlayerAt(players, ownerIndex) != nullptr && ownerIndex < kPlayerCount) {
            float x = 0.0f;
            if (planet->planetUpgrade != nullptr) {
                // The stages of both paths are summed before they become one factor: 0.2 and 0.3
                // give 1.5, not 1.2 * 1.3 = 1.56.
                for (int type : {static_cast<int>(PlanetUpgradePathType::Social), static_cast<int>(PlanetUpgradePathType::Industry)}) {
                    const PlanetUpgradePathStageDef* stage = planet->planetUpgrade->GetPath(type).GetCurrentStageDef();
                    if (stage != nullptr) x += stage->GetCultureSpreadRateModifier();
                }
            }
            rate[ownerIndex] = rate[ownerIndex] * Multiplier(x);
            // Written as a negation so that NaN, for which the comparison is false, ends as 0
            // along with negative values.
            if (!(rate[ownerIndex] > 0.0f)) rate[ownerIndex] = 0.0f;
        }
    }

    const int lanes = PhaseLaneCount(owner);
    // Each lane gets an equal share; without lanes the rate stays whole, as dividing by 0 must be
    // avoided.
    if (lanes > 0) {
        for (int i = 0; i < kPlayerCount; ++i) rate[i] /= static_cast<float>(lanes);
    }
}

// Leaves one player with a rate: the highest, less the rates of players not friendly to it. With
// rates 5, 2 and 1, where player 1 is friendly to player 0 and player 2 is not, player 0 keeps 5 -
// 1 = 4 and the others get 0. Friendly rates are dropped, not added, and several rivals together
// can push the result below zero: 5 against 4 and 4 gives -3.
void OrbitBodyCultureInfo::KeepStrongestPlayer() {
    FloatPerNormalPlayerArray& rate = cultureRatePerConnectionPerPlayer;
    int& best = highestCultureRatePlayerIndex;
    best = 0;
    for (int i = 0; i < kPlayerCount; ++i) {
        // The strict comparison lets the lower index win a tie, so index 0 also results when all
        // the rates are zero.
        if (rate[i] > rate[best]) best = i;
    }
    // If no player has this index, nobody counts as friendly and all the other rates are
    // subtracted.
    const IPlayer* strongest = PlayerAt(PlayersOf(owner), best);
    for (int i = 0; i < kPlayerCount; ++i) {
        if (i == best) continue;
        const bool friendly = strongest != nullptr && strongest->GetAlliance().IsFriendlyToPlayer(i);
        // Has to read the other player's rate before the next line clears it.
        if (!friendly) rate[best] -= rate[i];
        rate[i] = 0.0f;
    }
}

float OrbitBodyCultureInfo::GetSourceCultureSpreadRate(Entity* source, float baseRate) const {
    // The starbase loop in ComputeRatePerConnection has no test for destroyed entities and relies
    // on this one.
    if (source == nullptr || IsMarkedDestroyed(source)) return 0.0f;
    float v = baseRate;
    if (IBuffContainer* buffs = source->GetIBuffContainerPtr()) {
        // The flat buff amount joins the base rate before any scaling, so the modifiers act on
        // both.
        const float r = baseRate + buffs->GetFloatModifierSum(BuffEntityModifierType::CultureSpread);
        const float m = buffs->GetFloatModifierScalar(BuffEntityModifierType::CultureSpreadModifier);
        v = r * (1.0f + m);
    }
    // The owner's research scales the already buffed rate; a source without an owner returns it as
    // it is.
    if (Entity* player = GetPlayerOwner(source)) {
        return v * Multiplier(Research(player->GetIPlayerPtr(), ResearchFloatModifierType::CultureSpreadRateAdjustment));
    }
    return v;
}

void OrbitBodyCultureInfo::UpdateEnemyCultureBuildRatePenalty() {
    // The helper adds to the entries, so without this the penalties of earlier updates would pile
    // up. For an unowned body the array stays cleared and the cached sum becomes 0.
    enemyCultureBuildRatePenalty.Clear();
    IOrbitBody* body = owner != nullptr ? owner->GetIOrbitBodyPtr() : nullptr;
    if (body != nullptr && owner->GetIPlayerOwnedPtr() != nullptr && IPlayerOwned::GetEntityPlayerOwnerIndex(owner) != -1) {
        for (Entity* connection : body->GetPhaseLaneConnections()) {
            const IPlanetConnection* lane = connection != nullptr ? connection->GetIPlanetConnectionPtr() : nullptr;
            if (lane == nullptr) continue;
            // The two directions of a lane have separate leaders, so a player leading both is
            // charged twice for that lane.
            AddEnemyCultureBuildRatePenalty(IPlanetConnection::GetLeaderInfo(lane->playerCultureInfoFromA));
            AddEnemyCultureBuildRatePenalty(IPlanetConnection::GetLeaderInfo(lane->playerCultureInfoFromB));
        }
    }
    float sum = 0.0f;
    for (int i = 0; i < kPlayerCount; ++i) sum += enemyCultureBuildRatePenalty[i];
    cachedEnemyCultureBuildRatePenalty = sum;
}

// Charges one lane direction to its leader. With 50 culture points, a research modifier of 0.2 and
// four lanes the charge is 0.5 * 0.2 / 4 = 0.025; the same leader in both directions of all four
// lanes adds up to 0.2.
void OrbitBodyCultureInfo::AddEnemyCultureBuildRatePenalty(const IPlanetConnection::PlayerCultureInfo& leader) {
    // -1 means that this direction has no leader.
    if (leader.playerIndex == -1) return;
    Entity* ownerPlayer = GetPlayerOwner(owner);
    const IPlayer* player = ownerPlayer != nullptr ? ownerPlayer->GetIPlayerPtr() : nullptr;
    // Friendliness is judged by the alliance of the body's owner, so without an owning player
    // nothing is charged.
    if (player == nullptr || player->GetAlliance().IsFriendlyToPlayer(leader.playerIndex)) return;
    // A leader outside the normal players has no entry to charge.
    if (leader.playerIndex < 0 || leader.playerIndex >= kPlayerCount) return;
    // The research modifier is the leader's, not that of the player who suffers the penalty.
    float penalty = (leader.culturePoints / 100.0f) *
                    Research(PlayerAt(PlayersOf(ownerPlayer), leader.playerIndex),
                             ResearchFloatModifierType::CultureEnemyBuildRateAdjustment);
    const int lanes = PhaseLaneCount(owner);
    if (lanes > 0) penalty /= static_cast<float>(lanes);
    enemyCultureBuildRatePenalty[leader.playerIndex] += penalty;
}

// For each player, culture led by a friendly player counts as positive and other culture as
// negative, averaged over the lanes. With friendly 60 and hostile 20 points on one lane and
// friendly 30 in both directions of another, the result is (0.4 + 0.6) / 2 = 0.5.
void OrbitBodyCultureInfo::UpdateAverageCulturePercFromAllConnections() {
    IOrbitBody* body = owner != nullptr ? owner->GetIOrbitBodyPtr() : nullptr;
    const PlayerSystem* players = PlayersOf(owner);
    for (int i = 0; i < kPlayerCount; ++i) {
        float& avg = averageCulturePercFromAllConnectionsPerPlayer[i];
        avg = 0.0f;
        // The average is zeroed before this test, so a body without lanes reports 0 and the
        // division below has no zero divisor.
        if (body == nullptr || body->GetPhaseLaneConnections().Size() == 0) continue;
        const IPlayer* player = PlayerAt(players, i);
        auto term = [&](const IPlanetConnection::PlayerCultureInfo& leader) {
            if (player == nullptr) return 0.0f;
            const float share = leader.culturePoints / 100.0f;
            return player->GetAlliance().IsFriendlyToPlayer(leader.playerIndex) ? share : -share;
        };
        for (Entity* connection : body->GetPhaseLaneConnections()) {
            const IPlanetConnection* lane = connection != nullptr ? connection->GetIPlanetConnectionPtr() : nullptr;
            if (lane == nullptr) continue;
            const float first = term(IPlanetConnection::GetLeaderInfo(lane->playerCultureInfoFromA));
            const float second = term(IPlanetConnection::GetLeaderInfo(lane->playerCultureInfoFromB));
            // Float sums depend on their order, so regrouping these additions can change the last
            // digits.
            avg = (second + first) + avg;
        }
        // Divides by the number of connections, not of directions: one lane with a friendly 100
        // points each way gives 2, which the limits below bring back to 1. Connections skipped
        // above still count in the divisor.
        avg /= static_cast<float>(body->GetPhaseLaneConnections().Size());
        if (avg < -1.0f) avg = -1.0f;
        if (avg > 1.0f) avg = 1.0f;
    }
}

// An index outside the array gives 0, the same value as evenly balanced culture.
float OrbitBodyCultureInfo::GetAverageCulturePercFromAllConnections(int playerIndex) const {
    if (playerIndex < 0 || playerIndex >= kPlayerCount) return 0.0f;
    return averageCulturePercFromAllConnectionsPerPlayer[playerIndex];
}

// Adds the repel rate of the body itself to those of the titans, capital ships and starbases in
// its parent part's lists; no other children are asked. Each source gets the same player index and
// rate and answers for itself, so their order has no bearing on what each is asked.
float OrbitBodyCultureInfo::GetCultureRepelRate(int playerIndex, float rate) const {
    float total = 0.0f;
    if (owner == nullptr) return total;
    if (const ICultureRepel* repel = owner->GetICultureRepelPtr()) total = repel->GetCultureRepelRate(playerIndex, rate) + 0.0f;
    if (const IParent* parent = owner->GetIParentPtr()) {
        // Holds the addresses of the parent's own lists, so nothing is copied and the lists must
        // stay unchanged during the walk.
        for (const Galaxy::EntityList* list : {&parent->GetTitans(), &parent->GetCapitalShips(), &parent->GetStarBases()}) {
            for (Entity* child : *list) {
                const ICultureRepel* repel = child != nullptr ? child->GetICultureRepelPtr() : nullptr;
                if (repel != nullptr) total += repel->GetCultureRepelRate(playerIndex, rate);
            }
        }
    }
    return total;
}

// Fields are read under the same names and in the same order as WriteContents writes them; a
// change to one needs the same change in the other. The owner isn't archived and stays as the
// constructor set it.
void OrbitBodyCultureInfo::ReadContents(Archive& archive) {
    archive.ReadObject(u"cultureRatePerConnectionPerPlayer", cultureRatePerConnectionPerPlayer);
    archive.ReadObject(u"enemyCultureBuildRatePenalty", enemyCultureBuildRatePenalty);
    archive.ReadFloat(u"cachedEnemyCultureBuildRatePenalty", cachedEnemyCultureBuildRatePenalty);
    archive.ReadObject(u"doesPlayerHaveFullCultureConnectionArray", doesPlayerHaveFullCultureConnectionArray);
    archive.ReadInt(u"highestCultureRatePlayerIndex", highestCultureRatePlayerIndex);
    archive.ReadObject(u"averageCulturePercFromAllConnectionsPerPlayer", averageCulturePercFromAllConnectionsPerPlayer);
}

// Stores the computed results, the cached sum included, so a loaded body has its rates and
// averages before the next update runs.
void OrbitBodyCultureInfo::WriteContents(Archive& archive) {
    archive.WriteObject(u"cultureRatePerConnectionPerPlayer", cultureRatePerConnectionPerPlayer);
    archive.WriteObject(u"enemyCultureBuildRatePenalty", enemyCultureBuildRatePenalty);
    archive.WriteFloat(u"cachedEnemyCultureBuildRatePenalty", cachedEnemyCultureBuildRatePenalty);
    archive.WriteObject(u"doesPlayerHaveFullCultureConnectionArray", doesPlayerHaveFullCultureConnectionArray);
    archive.WriteInt(u"highestCultureRatePlayerIndex", highestCultureRatePlayerIndex);
    archive.WriteObject(u"averageCulturePercFromAllConnectionsPerPlayer", averageCulturePercFromAllConnectionsPerPlayer);
}

}  // namespace Zorv

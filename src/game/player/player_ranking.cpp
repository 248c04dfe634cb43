/*
 * Ranks the players against each other in detail types, then in groups built from three details
 * each. Update drives it: it fills the research cache, computes each detail value, turns the
 * values into numbers with AssignNumbers, and then scores the groups from those numbers and ranks
 * them the same way. Values and numbers are stored in each player's own PlayerRanking, from which
 * GetNumberText and GetNumberColor read them. They show the state of the last Update, not the
 * present one.
 */
#include "game/player/player_ranking.h"

#include "engine/debug/assert.h"
#include "engine/string/string_system.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/planets/planet_upgrade_def.h"
#include "game/player/player_state_parts.h"
#include "game/player/player_system.h"
#include "game/research/research_vocabulary.h"
#include "game/player/hud_color.h"

namespace Zorv {

namespace {

using PRT = PlayerRankingType;

// Indexed directly by type in GetStringID, so the order here must follow the order of the type
// values.
constexpr const Char* kStringIDs[PRT::Count] = {
    u"IDSPlayerRankingNameMilitary",        u"IDSPlayerRankingNameCivilian",
    u"IDSPlayerRankingNameEconomy",         u"IDSPlayerRankingNameDiplomacy",
    u"IDSPlayerRankingNameCapitalShip",     u"IDSPlayerRankingNameFleet",
    u"IDSPlayerRankingNameTacticalModule",  u"IDSPlayerRankingNameCulture",
    u"IDSPlayerRankingNamePlanetsOwned",    u"IDSPlayerRankingNameResearch",
    u"IDSPlayerRankingNameCreditIncome",    u"IDSPlayerRankingNameMetalIncome",
    u"IDSPlayerRankingNameCrystalIncome",   u"IDSPlayerRankingNameRelationship",
    u"IDSPlayerRankingNameDiplomaticPoints", u"IDSPlayerRankingNameEnvoyBonuses",
};

// The row is the group's type and its entries are the detail types that score it. A row with fewer
// than three entries would be filled up with 0, which is itself a group type and not a detail.
constexpr int kSubTypes[PRT::kGroupCount][3] = {
    {PRT::Fleet, PRT::TacticalModule, PRT::CapitalShip},
    {PRT::PlanetsOwned, PRT::Research, PRT::Culture},
    {PRT::CreditIncome, PRT::MetalIncome, PRT::CrystalIncome},
    {PRT::DiplomaticPoints, PRT::Relationship, PRT::EnvoyBonuses},
};

// The statistics' culture share.
constexpr int kMiscStatCulture = 29;
// An artifact subject counts as this many levels, all or nothing, whatever its own maximum level
// is.
constexpr int kArtifactLevels = 10;
constexpr float kStarBaseTacticalValue = 30.0f;

// The players' own diplomacy parts: the relationship as each computes it (never below 0),
// and the diplomatic points it gathered.
class PlayersRankingDiplomacy final : public IPlayerRankingDiplomacy {
public:
    float GetRelationship(const IPlayer& from, int towardsPlayerIndex) const override {
        return from.GetDiplomacyAI().GetRelationship(towardsPlayerIndex, false);
    }
    float GetDiplomaticPoints(const IPlayer& player) const override { return player.GetDiplomacyAI().diplomaticPoints; }
};
const PlayersRankingDiplomacy g_PlayersRankingDiplomacy;
// Not owned: an object set here must outlive its use by the rankings. Null selects the players'
// own diplomacy parts.
const IPlayerRankingDiplomacy* g_SetDiplomacy = nullptr;

const IPlayerRankingDiplomacy& Diplomacy() {
    return g_SetDiplomacy != nullptr ? *g_SetDiplomacy : g_PlayersRankingDiplomacy;
}

IPlayer* PlayerOf(Entity* entity) { return entity != nullptr ? entity->GetIPlayerPtr() : nullptr; }

}  // namespace

const Char* PlayerRankingType::GetStringID(int type) { return type >= 0 && type < Count ? kStringIDs[type] : nullptr; }

// The list is cleared before the type is checked, so a type that isn't a group leaves it empty and
// not with the entries of an earlier call.
void PlayerRankingType::GetSubTypes(int type, SubTypes& subTypes) {
    subTypes.Clear();
    if (type < 0 || type >= kGroupCount) {
        ZV_ASSERT_MSG(false, u"false");
        return;
    }
    for (int sub : kSubTypes[type]) subTypes.Add(sub);
}

void SetPlayerRankingDiplomacy(const IPlayerRankingDiplomacy* diplomacy) { g_SetDiplomacy = diplomacy; }
const IPlayerRankingDiplomacy& GetPlayerRankingDiplomacy() { return Diplomacy(); }

void PlayerRanking::GetNumberText(FixedString<64>& text, int type) const {
    if (type < 0 || type >= kTypeCount) {
        ZV_ASSERT_MSG(false, u"false");
        text = u"";
        return;
    }
    const PlayerRankingInfo& info = rankingInfo[type];
    // A lowest number of 1 means that all ranked players share first place, as when every value is
    // 0 or only one player is ranked. A number would tell nothing then, so a fixed text is shown.
    if (info.lowestNumber == 1) {
        text = g_StringSystem != nullptr ? g_StringSystem->GetString(u"IDSPlayerRankingNumberInvalid")
                                         : u"IDSPlayerRankingNumberInvalid";
        return;
    }
    text.Format(u"%d", info.number);
}

Color PlayerRanking::GetNumberColor(int type, float alpha) const {
    if (type < 0 || type >= kTypeCount) {
        ZV_ASSERT_MSG(false, u"false");
        return Color{};
    }
    if (g_HUDColor == nullptr) return Color{};
    const PlayerRankingInfo& info = rankingInfo[type];
    if (info.lowestNumber == 1) {
        Color color = g_HUDColor->subValue;
        // Scales the alpha the colour already has: 0.8 with an alpha of 0.5 gives 0.4.
        color.a *= alpha;
        return color;
    }
    // Maps first place to 1 and last place to 0. With a lowest number of 4, number 1 gives 1,
    // number 2 gives about 0.67 and number 4 gives 0. The test keeps a lowest number below 1 from
    // giving a wrong fraction.
    const float fraction =
        info.lowestNumber > 1
            ? 1.0f - static_cast<float>(info.number - 1) / static_cast<float>(info.lowestNumber - 1)
            : 1.0f;
    return g_HUDColor->GetHullColor(fraction, alpha);
}

// Takes the occupied slots in slot order and keeps only entities with a player part. Update and
// AssignNumbers dereference PlayerOf without a check and rely on this. The set is taken once, at
// construction.
PlayerRankings::PlayerRankings(PlayerSystem& players_) : playerSystem(players_) {
    for (int slot = 0; slot < PlayerSetup::MaxNormalPlayerCount; ++slot) {
        if (!playerSystem.IsSlotOccupied(slot)) continue;
        Entity* player = playerSystem.GetPlayer(slot);
        if (PlayerOf(player) != nullptr) players.PushBack(player);
    }
}

void PlayerRankings::FillResearchCache(IPlayer& player) {
    const int index = player.GetIndex();
    if (index < 0 || index >= researchCache.Size()) return;
    PlayerRankingValueCache& cache = researchCache[index];
    // Starts again from zero before the lost check, so a player who has lost keeps no levels from
    // an earlier pass and ranks with a research value of 0.
    cache = PlayerRankingValueCache();
    if (player.GetVictoryStatus() == IPlayer::kVictoryStatusLost) return;
    for (Entity* entity : player.GetResearch().researchSubjects) {
        const IResearchSubject* subject = entity != nullptr ? entity->GetIResearchSubjectPtr() : nullptr;
        const IResearchSubjectDefinition* definition = subject != nullptr ? subject->GetDefinition() : nullptr;
        if (definition == nullptr) continue;
        // One reached artifact and one ordinary subject at level 1 of 3 give 11 reached of 13
        // possible levels, so a research value of about 0.85.
        if (definition->m_ResearchField == ResearchField::Artifact) {
            cache.possibleLevels += kArtifactLevels;
            if (subject->GetEffectiveLevel(true) > 0) cache.reachedLevels += kArtifactLevels;
        } else {
            cache.possibleLevels += definition->m_MaxNumResearchLevels;
            cache.reachedLevels += subject->GetEffectiveLevel(true);
        }
    }
}

// Gives the raw value, where higher is better, for one detail type; a type without a case, groups
// included, gives 0. Research reads the cache, so FillResearchCache must have run for the player
// first.
float PlayerRankings::ComputeDetailValue(IPlayer& player, int type) const {
    const PlayerEntities& owned = player.GetEntities();
    switch (type) {
        case PRT::CapitalShip: {
            float sum = 0.0f;
            for (Entity* ship : owned.ownedCapitalShips) {
                const ICapitalShip* part = ship != nullptr ? ship->GetICapitalShipPtr() : nullptr;
                if (part != nullptr) sum += static_cast<float>(part->GetExperienceLevel());
            }
            return sum;
        }
        case PRT::Fleet: {
            // Measures the supply slots in use, not the number of ships, so one large ship can
            // outweigh several small ones.
            const PlayerEconomyShipSlots& slots = player.shipSlots;
            return slots.supplySlotsUsedByCapitalShips + slots.supplySlotsUsedByFrigates + slots.supplySlotsUsedByTitans;
        }
        case PRT::TacticalModule: {
            float sum = 0.0f;
            for (Entity* module : owned.ownedPlanetModules) {
                const IPlanetModule* part = module != nullptr ? module->GetIPlanetModulePtr() : nullptr;
                const IPlanetModuleDefinition* definition = part != nullptr ? part->GetDefinition() : nullptr;
                if (definition != nullptr && definition->planetUpgradeSlotType == PlanetUpgradeModuleSlotType::Tactical) {
                    sum += definition->planetUpgradeSlotCount;
                }
            }
            // Only modules of the tactical slot type count, by the slots they take, and each star
            // base adds a fixed value. Modules of 4 and 6 slots with one star base give 4 + 6 + 30
            // = 40.
            return sum + kStarBaseTacticalValue * static_cast<float>(owned.ownedStarBases.Size());
        }
        case PRT::Culture:
            return player.GetStats().playerMiscStats.values[kMiscStatCulture];
        case PRT::PlanetsOwned:
            return static_cast<float>(owned.ownedPlanets.Size());
        case PRT::Research: {
            const int index = player.GetIndex();
            if (index < 0 || index >= researchCache.Size()) return 0.0f;
            const PlayerRankingValueCache& cache = researchCache[index];
            // The share of possible levels, between players with different sets of subjects;
            // without a possible level it is 0, which avoids a division by zero.
            return cache.possibleLevels > 0
                       ? static_cast<float>(cache.reachedLevels) / static_cast<float>(cache.possibleLevels)
                       : 0.0f;
        }
        case PRT::CreditIncome:
            return player.GetRates().GetIncomeRate(Resource::Credits, true);
        case PRT::MetalIncome:
            return player.GetRates().GetIncomeRate(Resource::Metal, true);
        case PRT::CrystalIncome:
            return player.GetRates().GetIncomeRate(Resource::Crystal, true);
        case PRT::Relationship: {
            float sum = 0.0f;
            for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
                if (i == player.GetIndex() || !playerSystem.IsSlotOccupied(i)) continue;
                const IPlayer* other = PlayerOf(playerSystem.GetPlayer(i));
                if (other == nullptr || other->GetVictoryStatus() == IPlayer::kVictoryStatusLost) continue;
                // Sums how the others regard this player, not how this player regards them. The
                // player itself, empty slots and players who have lost are left out: two others at
                // 3 and 4.5 give 7.5.
                sum += Diplomacy().GetRelationship(*other, player.GetIndex());
            }
            return sum;
        }
        case PRT::DiplomaticPoints:
            return Diplomacy().GetDiplomaticPoints(player);
        case PRT::EnvoyBonuses: {
            float count = 0.0f;
            for (Entity* frigate : owned.ownedFrigates) count += IsFrigateWithRole(frigate, FrigateRoleType::Envoy) ? 1.0f : 0.0f;
            return count;
        }
        default:
            return 0.0f;
    }
}

// Equal values share a number and the next lower value takes the next number without a gap: 50,
// 30, 30, 10 become 1, 2, 2, 3, with 3 as the lowest number. The type's values must be stored for
// all players beforehand, since the sort reads them from the rankings.
void PlayerRankings::AssignNumbers(int type) {
    if (type < 0 || type >= PRT::Count) return;
    List<Entity*> sorted;
    for (Entity* player : players) sorted.PushBack(player);
    // Highest first; equal values keep slot order.
    sorted.Sort([type](Entity* a, Entity* b) {
        return PlayerOf(a)->GetRanking().rankingInfo[type].value > PlayerOf(b)->GetRanking().rankingInfo[type].value;
    });
    int number = 0;
    float previous = 0.0f;
    for (Entity* player : sorted) {
        PlayerRanking::PlayerRankingInfo& info = PlayerOf(player)->GetRanking().rankingInfo[type];
        // The test for 0 gives the first player number 1 even when its value is 0 and so equals
        // the starting "previous". Values are compared exactly, so even a tiny difference
        // separates two players.
        if (number == 0 || info.value != previous) ++number;
        info.number = number;
        previous = info.value;
    }
    // Needs a second pass because the lowest number is known only once the whole list has been
    // numbered.
    for (Entity* player : players) PlayerOf(player)->GetRanking().rankingInfo[type].lowestNumber = number;
}

// The order matters: research levels, then the details, then the groups, which are scored from the
// details' numbers and not from their raw values.
void PlayerRankings::Update() {
    for (Entity* player : players) FillResearchCache(*PlayerOf(player));
    for (int type = PRT::kFirstDetail; type < PRT::Count; ++type) {
        for (Entity* player : players) {
            IPlayer& part = *PlayerOf(player);
            part.GetRanking().rankingInfo[type].value = ComputeDetailValue(part, type);
        }
        AssignNumbers(type);
    }
    const float rankedCount = static_cast<float>(players.Size());
    for (Entity* player : players) {
        PlayerRanking& ranking = PlayerOf(player)->GetRanking();
        for (int group = 0; group < PRT::kGroupCount; ++group) {
            float value = 0.0f;
            // Each detail gives as many points as the player's number lies below the count of
            // ranked players, so details of very different scale weigh the same. With 4 players,
            // numbers 1, 2 and 4 give 3 + 2 + 0 = 5.
            for (int sub : kSubTypes[group]) value += rankedCount - static_cast<float>(ranking.rankingInfo[sub].number);
            ranking.rankingInfo[group].value = value;
        }
    }
    // Runs after the loop above has stored the group values of all players, because each ranking
    // compares every player's value.
    for (int group = 0; group < PRT::kGroupCount; ++group) AssignNumbers(group);
}

}  // namespace Zorv

/*
 * Sums the modifiers of a planet's bonus entities and handles the finding of its bonuses and its
 * artifact. Both records read the ArtifactLevel path of a shared upgrade object, but differently:
 * the bonus sums follow the path's current stage, while the artifact is tested against the highest
 * level a given player has reached. Bonuses therefore need no stored discovered state, whereas an
 * artifact keeps a flag and changes a count in the player's research, which must happen before
 * that research is recomputed.
 */
#include "game/entity/support/planets/planet_bonuses.h"

#include "engine/archive/checksum.h"
#include "game/entity/support/planets/planet_records.h"

#include "engine/debug/assert.h"
#include "game/core/game_session.h"
#include "game/core/game_event_sink.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/planets/planet_bonus.h"
#include "game/entity/interfaces/planets/planet_bonus_definition.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/support/entity_display_name.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

// The planet's own galaxy comes first; the running game's player system is used only when the
// planet or its galaxy is missing.
const PlayerSystem* PlayersOf(const Entity* planet) {
    if (planet != nullptr && planet->GetGalaxy() != nullptr) return planet->GetGalaxy()->GetPlayerSystem();
    return g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr;
}

int ActiveIndex(const Entity* planet) {
    const PlayerSystem* players = PlayersOf(planet);
    return players != nullptr ? players->GetActivePlayerIndex() : -1;
}

// The text of a research subject's name (an artifact's, whether found or not).
std::u16string SubjectName(const Entity* subjectEntity) {
    const IResearchSubject* subject = subjectEntity != nullptr ? subjectEntity->GetIResearchSubjectPtr() : nullptr;
    const IResearchSubjectDefinition* def = subject != nullptr ? subject->GetDefinition() : nullptr;
    return def != nullptr ? GetLocalizedText(def->nameStringID.CStr()) : std::u16string();
}

}  // namespace

// The record owns its bonus entities: each goes back through its own galaxy, and one without a
// galaxy is only dropped from the list.
PlanetBonuses::~PlanetBonuses() {
    for (Entity* bonus : bonuses) {
        if (bonus != nullptr && bonus->GetGalaxy() != nullptr) bonus->GetGalaxy()->ReleaseEntity(bonus);
    }
    bonuses.Clear();
}

void PlanetBonuses::AddBonus(Entity* bonus) {
    ZV_ASSERT_MSG(bonus != nullptr && bonus->GetIPlanetBonusPtr() != nullptr, u"bonus->GetIPlanetBonusPtr() != NULL");
    bonuses.PushBack(bonus);
}

// Without an upgrade object the level is 0, so bonuses that need level 0 or less still count.
int PlanetBonuses::ReachedLevel() const {
    return upgrade != nullptr ? upgrade->GetPath(PlanetUpgradePathType::ArtifactLevel).currentStage : 0;
}

float PlanetBonuses::GetFloatModifier(int type) const {
    ZV_ASSERT_MSG(type >= 0, u"i >= 0");
    ZV_ASSERT_MSG(type < PlanetBonusFloatModifierType::Count, u"i < MAX_SIZE");
    // The range is tested again after the assertions because type indexes the definition's table
    // directly.
    if (type < 0 || type >= PlanetBonusFloatModifierType::Count) return 0.0f;
    const int level = ReachedLevel();
    float sum = 0.0f;
    for (const Entity* entity : bonuses) {
        const IPlanetBonus* bonus = entity != nullptr ? entity->GetIPlanetBonusPtr() : nullptr;
        // Reached means at or below the current stage: at stage 2, bonuses needing 1 and 2 are
        // summed and one needing 3 is left out.
        if (bonus == nullptr || bonus->GetDefinition() == nullptr || bonus->upgradeLevelNeeded > level) continue;
        sum += bonus->GetDefinition()->floatBonus[type];
    }
    return sum;
}

// Turns the sum into a factor that stays positive: 0.25 gives 1.25, and -0.25 gives 1 / 1.25 =
// 0.8. A sum of -1 halves the value instead of bringing it to 0.
float PlanetBonuses::GetFloatModifierScalar(int type) const {
    const float s = GetFloatModifier(type);
    return s >= 0.0f ? 1.0f + s : 1.0f / (1.0f - s);
}

int PlanetBonuses::GetIntModifier(int type) const {
    ZV_ASSERT_MSG(type >= 0, u"i >= 0");
    ZV_ASSERT_MSG(type < PlanetBonusIntModifierType::Count, u"i < MAX_SIZE");
    if (type < 0 || type >= PlanetBonusIntModifierType::Count) return 0;
    const int level = ReachedLevel();
    int sum = 0;
    for (const Entity* entity : bonuses) {
        const IPlanetBonus* bonus = entity != nullptr ? entity->GetIPlanetBonusPtr() : nullptr;
        if (bonus == nullptr || bonus->GetDefinition() == nullptr || bonus->upgradeLevelNeeded > level) continue;
        sum += bonus->GetDefinition()->intBonus[type];
    }
    return sum;
}

bool PlanetBonuses::DiscoverBonusesAtLevel(int level) {
    bool found = false;
    for (const Entity* entity : bonuses) {
        const IPlanetBonus* bonus = entity != nullptr ? entity->GetIPlanetBonusPtr() : nullptr;
        // Equality makes each stage announce only its own bonuses; those of lower levels are not
        // announced again.
        if (bonus == nullptr || bonus->upgradeLevelNeeded != level) continue;
        found = true;
        const int active = ActiveIndex(planet);
        // The result is true whoever owns the planet; only the message depends on the local
        // player. The test for -1 keeps a missing active player from matching an owner index of
        // -1.
        if (planet != nullptr && active != -1 && active == IPlayerOwned::GetEntityPlayerOwnerIndex(planet)) {
            const IPlanetBonusDefinition* def = bonus->GetDefinition();
            PostGameEventWithFocus(u"BonusDiscovered", u"IDS_GAMEMESSAGE_BONUSDISCOVERED",
                                   {GetLocalizedText(def != nullptr ? def->nameStringID.CStr() : u""),
                                    GetEntityDisplayName(planet)},
                                   planet);
        }
    }
    return found;
}

void PlanetBonuses::ReadContents(Archive& archive) {
    bonuses.Clear();
    ArchivableEntityPtrList<EntityList>(u"bonusesCount", &bonuses).ReadContents(archive);
}

void PlanetBonuses::WriteContents(Archive& archive) {
    const EntityList* source = &bonuses;
    ArchivableEntityPtrList<EntityList>(u"bonusesCount", source).WriteContents(archive);
}

void PlanetArtifacts::ChangeArtifactOwnership(int playerIndex, bool gained) {
    if (playerIndex == -1 || !artifactDefName.IsValid() || upgrade == nullptr) return;
    // The same gate serves gain and loss: with the artifact at level 3, a player whose highest
    // level is 2 is left unchanged either way. A player who did reach it keeps passing even if the
    // current stage is lower.
    if (artifactLevel > upgrade->GetPath(PlanetUpgradePathType::ArtifactLevel).GetHighestLevelReachedByPlayer(playerIndex)) {
        return;
    }
    const PlayerSystem* players = PlayersOf(planet);
    Entity* playerEntity = players != nullptr ? players->GetPlayer(playerIndex) : nullptr;
    IPlayer* player = playerEntity != nullptr ? playerEntity->GetIPlayerPtr() : nullptr;
    if (player == nullptr) return;
    Entity* subject = player->GetResearch().FindResearchSubject(artifactDefName);
    IResearchSubject* research = subject != nullptr ? subject->GetIResearchSubjectPtr() : nullptr;
    if (research != nullptr) research->ChangeArtifactOwnershipCount(gained);
}

bool PlanetArtifacts::DiscoverArtifact(int playerIndex, bool force, bool counted) {
    if (playerIndex == -1 || !artifactDefName.IsValid()) return false;
    const int highest =
        upgrade != nullptr ? upgrade->GetPath(PlanetUpgradePathType::ArtifactLevel).GetHighestLevelReachedByPlayer(playerIndex)
                           : -1;
    // Equality limits an unforced find to the one stage that uncovers the artifact: level 2 is
    // found while the highest level is 2, not again at 3.
    if (!force && artifactLevel != highest) return false;
    // The count changes before the two recomputations below, so that they run with the new
    // ownership.
    if (!counted) ChangeArtifactOwnership(playerIndex, true);
    const PlayerSystem* players = PlayersOf(planet);
    Entity* playerEntity = players != nullptr ? players->GetPlayer(playerIndex) : nullptr;
    IPlayer* player = playerEntity != nullptr ? playerEntity->GetIPlayerPtr() : nullptr;
    if (player != nullptr) {
        player->GetResearch().RecomputeModifiers(false);
        player->GetResearch().RecomputeModifiers(true);
    }
    const EntitySystem* registry = g_Game != nullptr ? g_Game->GetEntitySystem() : nullptr;
    const Entity* dummy = registry != nullptr ? registry->GetDummyEntity(artifactDefName, -1) : nullptr;
    if (dummy != nullptr) {
        if (playerIndex == ActiveIndex(planet)) {
            PostGameEventWithFocus(u"ArtifactDiscovered", u"IDS_GAMEMESSAGE_ARTIFACTDISCOVERED",
                                   {SubjectName(dummy), GetEntityDisplayName(planet)}, planet);
        } else if (!hasArtifactBeenDiscoveredByAnyPlayer) {
            // Another player's find is told without naming the artifact, and only the first time.
            PostGameEventWithFocus(u"ArtifactDiscoveredOther", u"IDS_GAMEMESSAGE_ARTIFACTDISCOVEREDOTHER",
                                   GetEntityDisplayName(planet), planet);
        }
    }
    PlayerStats::AddMiscStat(planet, 35, 1.0f);
    // Set after the messages, since the branch for other players reads the old value; setting it
    // earlier would silence that message.
    hasArtifactBeenDiscoveredByAnyPlayer = true;
    return true;
}

uint32_t PlanetBonuses::GetCheckSum() const { return CheckSumOfEntities(bonuses); }

uint32_t PlanetArtifacts::GetCheckSum() const {
    // Unsigned addition wraps, so the default level of -1 simply lowers the sum by 1.
    return CheckSum::FromString(artifactDefName.GetName()) + static_cast<uint32_t>(artifactLevel) +
           (hasArtifactBeenDiscoveredByAnyPlayer ? 1u : 0u);
}

}  // namespace Zorv

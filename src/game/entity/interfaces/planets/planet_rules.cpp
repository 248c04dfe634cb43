// The planet's rules: colonisation and ownership, health and bombing, allegiance and culture
// take-over, planetary envoys and its culture repel.
#include <algorithm>
#include <string>

#include "engine/debug/assert.h"
#include "engine/string/string_system.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/taunt_type.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/random_event_system.h"
#include "game/entity/support/entity_display_name.h"
#include "game/core/local_view_notices.h"
#include "game/core/hud_chat_window.h"
#include "engine/time/time_system.h"
#include "game/entity/support/combat/damage_data.h"
#include "game/core/game_session.h"
#include "game/core/game_event_sink.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/motion/orbit_body_search.h"
#include "game/entity/interfaces/motion/parent.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/entity/interfaces/planets/game_planet_services.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/player/player_alliance.h"
#include "game/player/player_orbit_body_info.h"
#include "game/entity/interfaces/planets/planet_bonus_definition.h"
#include "game/entity/interfaces/planets/planet_definition.h"
#include "game/entity/interfaces/planets/planet_services.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/planets/planet_bonuses.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/player/player_system.h"
#include "game/research/player_research.h"
#include "game/research/research_vocabulary.h"
#include "game/research/research_enums.h"
#include "game/player/hud_color.h"

namespace Zorv {
namespace {

// A planet passes from colonisation to ownership to loss here, by bombs or by culture.
// StartColonization stores the colonist, OnColonized makes it the owner, and OnPlayerOwnerChanged
// carries a change of owner to modules, asteroids, artifacts, culture and diplomacy. It also sets
// homePlanetDistance, from which the allegiance methods read their base level. OnUnderAttack
// lowers health and population, and tells the planet services when health reaches zero.
// UpdateAllegiance has to run before CheckCultureTakeOver with the same time step, because the
// second rebuilds the earlier allegiance from the rate that the first leaves behind.
float GameNow() { return g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f; }

// The entity's own galaxy comes first, and the running game is asked only when there is no entity
// or it is in no galaxy. A galaxy without a player system gives null and does not fall back to the
// game.
const PlayerSystem* PlayersOf(const Entity* entity) {
    if (entity != nullptr && entity->GetGalaxy() != nullptr) return entity->GetGalaxy()->GetPlayerSystem();
    return g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr;
}

const OrbitBodyKnowledge* KnowledgeOf(const Entity* entity) {
    return entity != nullptr && entity->GetGalaxy() != nullptr ? entity->GetGalaxy()->GetOrbitBodyKnowledge() : nullptr;
}

// The result is -1 when there is no player system, which is also the index of an unowned planet.
// Rule out -1 before comparing it with an owner, or a missing local player would seem to own every
// free planet.
int LocalPlayerIndex(const Entity* entity) {
    const PlayerSystem* players = PlayersOf(entity);
    return players != nullptr ? players->GetActivePlayerIndex() : -1;
}

// The planet's name as the local player reads it.
std::u16string NameOf(const Entity* entity) { return GetEntityDisplayName(entity); }

float BuffSum(Entity* entity, int type) {
    IBuffContainer* buffs = entity != nullptr ? entity->GetIBuffContainerPtr() : nullptr;
    return buffs != nullptr ? buffs->GetFloatModifierSum(type) : 0.0f;
}

// A missing player gives 0, which changes nothing where the value is added to a sum or to a factor
// of 1.
float Research(const IPlayer* player, int type) {
    return player != nullptr ? player->GetResearch().GetResearchFloatModifier(type) : 0.0f;
}

bool ResearchFlag(const IPlayer* player, int type) {
    return player != nullptr && player->GetResearch().current.boolModifiers[type];
}

// Nothing is counted before the simulation has started, so changes of owner made while a game is
// being set up leave the statistics alone. A null player, as for an unowned side, is ignored too.
void AddStat(IPlayer* player, int stat, float amount) {
    if (player == nullptr || g_Game == nullptr || !g_Game->IsSimulationStarted()) return;
    player->GetStats().AddMiscStatForPlayer(stat, amount);
}

// The treaty has to stand on both sides: if a holds one with b but b holds none with a, the answer
// is false.
bool HoldPeaceTreatyBothWays(const IPlayer* a, const IPlayer* b) {
    if (a == nullptr || b == nullptr) return false;
    return a->GetAlliance().HasAlliance(b->GetIndex(), AllianceType::PeaceTreaty, false) &&
           b->GetAlliance().HasAlliance(a->GetIndex(), AllianceType::PeaceTreaty, false);
}

// A string-table text with the planet's name in place of its first "%s" (the table's text is
// never used as a format); the identifier itself without a string table.
std::u16string FormatPlanetNotice(const Char* textStringId, const Char* name) {
    const StringSystem::StringInfo* info = g_StringSystem != nullptr ? g_StringSystem->FindStringInfo(textStringId) : nullptr;
    std::u16string text(info != nullptr ? info->Value.CStr() : textStringId);
    const size_t at = text.find(u"%s");
    if (at != std::u16string::npos) text.replace(at, 2, name != nullptr ? name : u"");
    return text;
}

}  // namespace

// A player's own planet is not an allied one, so equal indices give false, as does an index of -1
// on either side. Friendship alone is not enough either, since the local player must also detect
// the entity. This keeps notices from telling of events the player cannot see.
bool IsVisibleAlliedEntity(const Entity* entity, int ownerIndex, int localIndex) {
    const OrbitBodyKnowledge* knowledge = KnowledgeOf(entity);
    if (knowledge == nullptr || ownerIndex == -1 || localIndex == -1 || ownerIndex == localIndex) return false;
    return knowledge->IsFriendlyToPlayer(localIndex, ownerIndex) && knowledge->IsEntityDetected(localIndex, entity);
}

// Ok has no event name and falls to the default, so a caller must be ready for null.
const Char* ColonizeStatus::GetGameEventName(Enum status) {
    switch (status) {
        case NotColonizable: return u"ColonizePlanetNotColonizable";
        case AlreadyOwned: return u"ColonizePlanetAlreadyOwned";
        case AlreadyBeingColonized: return u"ColonizePlanetAlreadyBeingColonized";
        case NeedPrerequisiteResearch: return u"ColonizeNeedPrerequisiteResearch";
        case HasTakeoverCulture: return u"ColonizePlanetHasTakeoverCulture";
        case HasDebuff: return u"ColonizePlanetHasDebuff";
        case BlockedByEnemyStarBase: return u"ColonizePlanetBlockedByEnemyStarBase";
        default: return nullptr;
    }
}

int IPlanet::GetOwnerIndex() const { return IPlayerOwned::GetEntityPlayerOwnerIndex(m_entity); }

// Null comes back for -1, for an empty player slot and for an entity without a player part, so
// callers test the pointer and not only the index.
IPlayer* IPlanet::GetPlayerOfIndex(int playerIndex) const {
    const PlayerSystem* players = PlayersOf(m_entity);
    Entity* entity = players != nullptr && playerIndex != -1 ? players->GetPlayer(playerIndex) : nullptr;
    return entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
}

IPlayer* IPlanet::GetOwnerPlayer() const { return GetPlayerOfIndex(GetOwnerIndex()); }

// An entity with a child part answers with its orbit-body parent, even if that is null. Only one
// without a child part can be its own well, and then only if it has an orbit body. Callers
// therefore have to handle null.
Entity* IPlanet::GetGravityWell() const {
    if (m_entity == nullptr) return nullptr;
    if (IChild* child = m_entity->GetIChildPtr()) return child->GetParentOfKind(ParentKind::OrbitBody, true);
    return m_entity->GetIOrbitBodyPtr() != nullptr ? m_entity : nullptr;
}

float IPlanet::GetOwnerCulture() const {
    const int owner = GetOwnerIndex();
    // Culture is asked for only for indices 0 to 9. Others, such as the -1 of an unowned planet,
    // read as 0, which UpdateAllegiance treats as no culture pressure either way.
    if (owner < 0 || owner >= 10) return 0.0f;
    return PlanetServices::PlayerCulture(GetGravityWell(), owner);
}

// --- Colonisation and ownership ---------------------------------------------------------

bool IPlanet::HasColonizeResearch(int playerIndex) const {
    const IPlayer* player = GetPlayerOfIndex(playerIndex);
    // An index with no player behind it is not held back by research, so the other tests in
    // CanColonize decide.
    if (player == nullptr) return true;
    const int type = planetDefinition != nullptr ? planetDefinition->planetTypeForResearch : -1;
    // This also guards the array index below: a planet without a definition has type -1 and counts
    // as not researched.
    if (type < 0 || type >= ResearchPlanetType::Count) return false;
    return player->GetResearch().current.colonizablePlanetTypes[type];
}

// Both the modifier type and the linked planet type must match, because a subject can carry
// entries for other modifiers or other planets. The first match in the player's list is returned,
// whether or not it has been researched.
Entity* IPlanet::FindColonizeResearchSubject(int playerIndex) const {
    const IPlayer* player = GetPlayerOfIndex(playerIndex);
    const int type = planetDefinition != nullptr ? planetDefinition->planetTypeForResearch : -1;
    if (player == nullptr) return nullptr;
    for (Entity* entity : player->GetResearch().researchSubjects) {
        const IResearchSubject* subject = entity != nullptr ? entity->GetIResearchSubjectPtr() : nullptr;
        const IResearchSubjectDefinition* def = subject != nullptr ? subject->GetDefinition() : nullptr;
        if (def == nullptr) continue;
        for (const ResearchBoolModifierTable& entry : def->boolModifierTables) {
            if (entry.modifierType == ResearchBoolModifierType::PlanetIsColonizable && entry.linkedPlanetType == type) {
                return entity;
            }
        }
    }
    return nullptr;
}

// The order of the tests decides which reason is reported when several apply. With useKnowledge
// the answer rests on what player p knows: an unexplored planet skips the definition and research
// tests, and an undetected one skips culture, a rival colonist and enemy starbases. Ok can
// therefore mean only that the player knows of no obstacle. Without a knowledge object both flags
// are false and the owner is -1, which leaves the debuff as the only test.
ColonizeStatus::Enum IPlanet::CanColonize(int p, bool useKnowledge) const {
    int owner = GetOwnerIndex();
    bool explored = true;
    bool detected = true;
    if (useKnowledge) {
        const OrbitBodyKnowledge* knowledge = KnowledgeOf(m_entity);
        const Entity* well = GetGravityWell();
        explored = knowledge != nullptr && knowledge->IsExplored(well, p);
        detected = knowledge != nullptr && knowledge->IsEntityDetected(p, m_entity);
        // This is the owner last seen by p, which can differ from the present one. A planet that
        // has since changed hands is still judged by the old sighting.
        owner = knowledge != nullptr ? knowledge->GetLastDetectedPlayerOwnerIndex(well, p) : -1;
    }
    if (explored && planetDefinition != nullptr && !planetDefinition->isColonizable) return ColonizeStatus::NotColonizable;
    if (owner != -1) return ColonizeStatus::AlreadyOwned;
    if (explored && !HasColonizeResearch(p)) return ColonizeStatus::NeedPrerequisiteResearch;
    float culture = 0.0f;
    if (p >= 0 && p < 10) culture = PlanetServices::PlayerCulture(GetGravityWell(), p);
    if (detected) {
        // The limit itself passes: culture of -0.5 still allows colonising, while -0.6 does not.
        // An index outside 0 to 9 keeps the culture at 0 and passes as well.
        if (culture < -0.5f) return ColonizeStatus::HasTakeoverCulture;
        if (colonizingPlayerIndex != -1) return ColonizeStatus::AlreadyBeingColonized;
    }
    // This test stands outside the detected block, so the debuff is reported even when p does not
    // detect the planet.
    IBuffContainer* buffs = m_entity != nullptr ? m_entity->GetIBuffContainerPtr() : nullptr;
    if (buffs != nullptr && buffs->GetBoolModifier(BuffEntityBoolModifierType::CannotBeColonized)) {
        return ColonizeStatus::HasDebuff;
    }
    if (!detected) return ColonizeStatus::Ok;
    return IsBlockedByEnemyStarBase(p) ? ColonizeStatus::BlockedByEnemyStarBase : ColonizeStatus::Ok;
}

// One starbase with the property is enough to block. Friendship is read from the colonist's side
// only, and if p has no player behind it, no other player counts as friendly. Without a gravity
// well there are no records to search and nothing blocks.
bool IPlanet::IsBlockedByEnemyStarBase(int p) const {
    const Entity* well = GetGravityWell();
    const IOrbitBody* body = well != nullptr ? well->GetIOrbitBodyPtr() : nullptr;
    const IPlayer* colonist = GetPlayerOfIndex(p);
    if (body == nullptr) return false;
    const AllPlayerOrbitBodyInfo& records = body->GetPlayerOrbitBodyInfos();
    for (int q = 0; q < 10; ++q) {
        if (q == p || !records.IsIndexValid(q)) continue;
        // Starbases of players friendly to the colonist never block.
        if (colonist != nullptr && colonist->GetAlliance().IsFriendlyToPlayer(q)) continue;
        for (const Entity* starBase : records.Get(q)->ownedStarBases) {
            const IStarBase* part = starBase != nullptr ? starBase->GetIStarBasePtr() : nullptr;
            if (part != nullptr && part->HasUpgradeBoolProperty(StarBaseUpgradeBoolPropertyType::CanPreventEnemyColonize)) {
                return true;
            }
        }
    }
    return false;
}

bool IPlanet::IsProtectedFromLossByBombing() const {
    const Entity* well = GetGravityWell();
    const IOrbitBody* body = well != nullptr ? well->GetIOrbitBodyPtr() : nullptr;
    if (body == nullptr) return false;
    const int owner = GetOwnerIndex();
    const AllPlayerOrbitBodyInfo& records = body->GetPlayerOrbitBodyInfos();
    // The planet is expected to have an owner with a record in this well. If not, the assertion
    // fires and the planet counts as unprotected, while a planet without a well gives the same
    // answer quietly.
    if (!records.IsIndexValid(owner)) {
        ZV_ASSERT_MSG(false, u"IsIndexValid(i)");
        return false;
    }
    for (const Entity* starBase : records.Get(owner)->ownedStarBases) {
        const IStarBase* part = starBase != nullptr ? starBase->GetIStarBasePtr() : nullptr;
        if (part != nullptr && part->HasUpgradeBoolProperty(StarBaseUpgradeBoolPropertyType::CanPreventPlanetLossByBombing)) {
            return true;
        }
    }
    return false;
}

namespace {

// A sighting in the present sensor pass: the detection state rebuilt, and the pass's frame
// taken with the present owner noted when the record has not yet seen this pass.
void TakeSighting(PlayerOrbitBodyInfo& record, int frame) {
    record.RebuildDetectedState();
    // RefreshPlayerKnowledge can reach the same record twice, once as a vision sharer and once in
    // the list of all players. The stored frame lets the detection be recorded once for each
    // sensor pass, while the state above is rebuilt on both visits.
    if (record.sensorSystemLastDetectedFrame != frame) {
        record.sensorSystemLastDetectedFrame = frame;
        record.RecordDetection();
    }
}

}  // namespace

// Brings the well's records up to date without waiting for another sensor pass. The owner's record
// is refreshed in full, the players who share its internal vision take a sighting, and then so
// does each player whose record already counts as detected. Players who do not detect the well
// learn nothing. The frame comes from the last sensor update, so these sightings belong to that
// pass.
void IPlanet::RefreshPlayerKnowledge() {
    Entity* well = GetGravityWell();
    IOrbitBody* body = well != nullptr ? well->GetIOrbitBodyPtr() : nullptr;
    const Galaxy* galaxy = well != nullptr ? well->GetGalaxy() : nullptr;
    if (body == nullptr || galaxy == nullptr) return;
    AllPlayerOrbitBodyInfo& records = body->GetPlayerOrbitBodyInfos();
    const int frame = galaxy->m_SensorSystem.lastUpdateFrame;
    if (IPlayer* owner = GetOwnerPlayer()) {
        if (records.IsIndexValid(owner->GetIndex())) records.Get(owner->GetIndex())->Refresh();
        for (const Entity* sharer : owner->GetAlliance().shareInternalVisionPlayers) {
            const IPlayer* player = sharer != nullptr ? sharer->GetIPlayerPtr() : nullptr;
            if (player != nullptr && records.IsIndexValid(player->GetIndex())) TakeSighting(*records.Get(player->GetIndex()), frame);
        }
    }
    const PlayerSystem* players = PlayersOf(m_entity);
    if (players == nullptr) return;
    for (const Entity* entity : players->allPlayers) {
        const IPlayer* player = entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
        if (player == nullptr || !records.IsIndexValid(player->GetIndex())) continue;
        PlayerOrbitBodyInfo& record = *records.Get(player->GetIndex());
        if (record.IsDetected()) TakeSighting(record, frame);
    }
}

bool IPlanet::StartColonization(int playerIndex, float delaySeconds) {
    // The real state is tested here and not the player's knowledge, so a planet that looked free
    // to the player can still be refused. A refusal leaves the fields and the timer untouched.
    if (CanColonize(playerIndex, false) != ColonizeStatus::Ok) return false;
    // While this index is set, CanColonize turns down further attempts on the true state, by the
    // same player too. OnColonized sets it back to -1.
    colonizingPlayerIndex = playerIndex;
    timeUntilColonized = delaySeconds;
    beingColonizedTimer.Start();
    return true;
}

void IPlanet::OnColonized(bool spawnConstructors) {
    // The index is copied because the field is cleared a few lines below, while the notices, the
    // buff, research, the victory timer and the constructor still need to know the colonist.
    const int c = colonizingPlayerIndex;
    if (IPlayerOwned* owned = m_entity != nullptr ? m_entity->GetIPlayerOwnedPtr() : nullptr) {
        // The owner is set before the rest, since later steps depend on it: the research buffs go
        // to a planet that is already owned, and the empire window test at the end reads the owner
        // index again.
        owned->SetPlayerOwner(c, IPlayerOwned::kReasonOrdinary, true);
    }
    colonizedRealTimeTimer.Start();
    colonizingPlayerIndex = -1;
    const int local = LocalPlayerIndex(m_entity);
    if (c != -1 && c == local) {
        PostGameEventWithFocus(u"PlayerPlanetColonized", u"IDS_GAMEMESSAGE_PLAYERPLANETCOLONIZED",
                               NameOf(m_entity).c_str(), m_entity);
    }
    IPlayer* colonist = GetPlayerOfIndex(c);
    if (IBuffContainer* buffs = m_entity != nullptr ? m_entity->GetIBuffContainerPtr() : nullptr) {
        const EntityDefName name(u"BuffRecentlyColonized");
        buffs->AddBuff(name, nullptr, colonist != nullptr ? colonist->GetEntity() : nullptr, nullptr, nullptr, 0, 0.0f,
                       0.0f, Vector3());
    }
    if (c != -1) {
        if (colonist != nullptr) colonist->GetResearch().ApplyBuffsToColonizedPlanet(m_entity);
        Galaxy* galaxy = m_entity != nullptr ? m_entity->GetGalaxy() : nullptr;
        const bool option = galaxy != nullptr && galaxy->GetGalaxySetup().gameOptions.occupationVictoryEnabled;
        // The timer starts only if the game option is on, this planet is marked for it and the
        // colonist's index is within 0 to 9. The option can be true only with a galaxy, so the
        // pointer needs no further test inside.
        if (option && isOccupationVictoryPlanet && c >= 0 && c < 10) {
            occupationVictoryTimer.Start();
            galaxy->SetOccupationVictoryPlanet(m_entity);
            if (c == local) {
                PostGameEvent(u"OccupationVictoryStarted", u"IDS_GAMEMESSAGE_OCCUPATIONVICTORYSTARTED", u"");
            } else if (local != -1) {
                const IPlayer* localPlayer = GetPlayerOfIndex(local);
                // Only the offer seen from the local player's side counts here, not a treaty held
                // both ways. It chooses the event name, while the text and the colonist's name are
                // the same for ally and enemy.
                const bool ally = localPlayer != nullptr && localPlayer->GetAlliance().HasOfferedAlliance(c, AllianceType::PeaceTreaty);
                PostGameEvent(ally ? u"AllyOccupationVictoryStarted" : u"EnemyOccupationVictoryStarted",
                              u"IDS_GAMEMESSAGE_ALLYOCCUPATIONVICTORYSTARTED",
                              colonist != nullptr ? colonist->name.CStr() : u"");
            }
        }
    }
    if (spawnConstructors && modules != nullptr && PlanetModuleServices::Get() != nullptr) {
        PlanetModuleServices::Get()->SpawnModuleConstructor(m_entity, c, -1);
    }
    // Allegiance starts exactly at its base level. With no culture pressure UpdateAllegiance then
    // finds a rate of 0 and holds it there, so a new planet neither gains nor loses until culture
    // acts on it.
    allegiance = GetBaseAllegianceAtDistance(homePlanetDistance);
    // Found at once when it lies at the level the colonist has reached here (a deeper one waits
    // for the planet's artifact upgrades); the owner change has counted it already.
    if (artifacts != nullptr && c != -1) artifacts->DiscoverArtifact(c, false, true);
    // The local player finds its new planet pinned in the empire window when the user asks so.
    if (local != -1 && GetOwnerIndex() == local && EmpireWindowAutoPin::IsOn(EmpireWindowAutoPin::kPlanetsSetting)) {
        PinInEmpireWindow(m_entity);
    }
}

// Expects the entity to carry its new owner already, as the new index is read from it and only the
// old one is passed in. Either index can be -1: a fresh colony has no old owner, and a planet lost
// to culture has no new one. The player pointers are then null, and each step below tests for
// that.
void IPlanet::OnPlayerOwnerChanged(int oldIndex, int reason) {
    const int newIndex = GetOwnerIndex();
    ZV_ASSERT_MSG(newIndex != oldIndex, u"newPlayerOwnerIndex != oldPlayerOwnerIndex");
    // The elevators take the new owner race's meshes.
    elevators.ReleaseMeshes();
    elevators.LoadMeshes();
    Entity* well = GetGravityWell();
    if (IOrbitBody* body = well != nullptr ? well->GetIOrbitBodyPtr() : nullptr) {
        // An unowned planet's well goes back to the default colour, as it does when no player
        // colours are loaded.
        Color target = IOrbitBody::GetDefaultGravityWellColor();
        if (newIndex != -1 && g_HUDColor != nullptr) target = g_HUDColor->GetPlayerColor(newIndex, 1.0f);
        body->StartGravityWellColorChange(target);
    }
    PlanetServices* services = PlanetServices::Get();
    if (oldIndex != -1) {
        for (const PlanetaryEnvoyBonusInfo& info : planetaryEnvoyInfo) {
            // The old owner loses exactly what each envoy had brought: a stored bonus of 3 is sent
            // as -3. This has to come before the list is cleared, or the relationship would keep a
            // bonus that nothing could take back.
            if (services != nullptr) services->ChangeRelationship(oldIndex, info.playerIndex, kRelationshipEnvoyBonus, -info.bonus);
        }
        planetaryEnvoyInfo.clear();
    }
    // Statistics, transfers and notices from here on belong to a real change of owner, so an equal
    // index must not reach them.
    if (newIndex == oldIndex) return;
    lastTimePlayerOwnerChanged = GameNow();
    IPlayer* newOwner = GetPlayerOfIndex(newIndex);
    IPlayer* oldOwner = GetPlayerOfIndex(oldIndex);
    AddStat(newOwner, 6, 1.0f);
    AddStat(oldOwner, 8, 1.0f);
    // Noted before the modules, asteroids and artifacts change hands, and used further down to
    // choose between the capital and the ordinary loss notices.
    const bool capital = oldOwner != nullptr && oldOwner->GetEntities().homePlanet == m_entity;
    if (modules != nullptr) modules->OnPlanetOwnerChanged(oldIndex);
    // The asteroids follow the planet in both directions, so they become unowned when newIndex is
    // -1.
    for (Entity* asteroid : resources.resourceAsteroids) {
        if (IPlayerOwned* owned = asteroid != nullptr ? asteroid->GetIPlayerOwnedPtr() : nullptr) {
            owned->SetPlayerOwner(newIndex, IPlayerOwned::kReasonOrdinary, true);
        }
    }
    if (planetUpgrade != nullptr) planetUpgrade->OnPlanetOwnerChanged(oldIndex);
    // The culture the planet spreads is now the new owner's.
    cultureInfo.UpdateCultureRate();
    if (artifacts != nullptr) {
        // The loser gives up the artifact before the winner receives it. A planet that becomes
        // unowned runs only the first call, a newly colonised one only the second.
        if (oldOwner != nullptr) artifacts->ChangeArtifactOwnership(oldIndex, false);
        if (newOwner != nullptr) artifacts->ChangeArtifactOwnership(newIndex, true);
        // What the artifact gives goes with it at once: both players' modifiers are recomputed,
        // so the old owner no longer holds the bonus until its next research level.
        if (artifacts->artifactDefName.IsValid()) {
            for (IPlayer* player : {oldOwner, newOwner}) {
                if (player == nullptr) continue;
                player->GetResearch().RecomputeModifiers(false);
                player->GetResearch().RecomputeModifiers(true);
            }
        }
    }
    // The capital is the new owner's, because GetOwnerCapitalPlanet reads the present owner. With
    // no owner the result is -1, which the allegiance table takes as the farthest distance.
    // OnColonized reads this field when it sets the starting allegiance.
    homePlanetDistance = ComputeHomePlanetDistance(GetOwnerCapitalPlanet(), newIndex);
    // Both empires' distances to the others follow the planet.
    if (newOwner != nullptr) newOwner->GetDiplomacyAI().UpdateEmpireDistances();
    if (oldOwner != nullptr) oldOwner->GetDiplomacyAI().UpdateEmpireDistances();

    // The local player hears of the change.
    const auto notify = [&]() {
        const int local = LocalPlayerIndex(m_entity);
        if (local == -1) return;
        const IPlayer* localPlayer = GetPlayerOfIndex(local);
        const std::u16string displayName = NameOf(m_entity);
        const Char* name = displayName.c_str();
        // The first case that fits wins, so a local player who takes an ally's planet gets the
        // ally notice and no acquisition line. With oldIndex -1 both the ally and the hostile case
        // are false, and a fresh colony of the local player reaches the chat line. That line waits
        // until the galaxy has started up, which keeps starting planets out of the chat.
        if (oldIndex != local) {
            const bool ally = IsVisibleAlliedEntity(m_entity, oldIndex, local) && HoldPeaceTreatyBothWays(localPlayer, oldOwner);
            const OrbitBodyKnowledge* knowledge = KnowledgeOf(m_entity);
            const bool hostile = oldIndex != -1 && localPlayer != nullptr &&
                                 !localPlayer->GetAlliance().IsFriendlyToPlayer(oldIndex) && knowledge != nullptr &&
                                 knowledge->IsEntityDetected(local, m_entity);
            // The new owner taunts about the gravity well it took: to an ally that lost it, or to
            // the local player whose bombing brought it down.
            const Galaxy* galaxy = m_entity->GetGalaxy();
            const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
            if (ally) {
                PostGameEventWithFocus(capital ? u"AllyCapitalPlanetLost" : u"AllyPlanetLost",
                                       u"IDS_GAMEMESSAGE_ALLYPLANETLOST", name, m_entity);
                PlayerDiplomacyAI::TrySendTauntFromPlayer(players, newIndex, TauntType::AllyPlanetLost, name);
            } else if (hostile && lastBomberPlayerIndex == local) {
                PostGameEventWithFocus(capital ? u"EnemyCapitalPlanetLost" : u"HostilePlanetDestroyed",
                                       u"IDS_GAMEMESSAGE_HOSTILEPLANETDESTROYED", name, m_entity);
                PlayerDiplomacyAI::TrySendTauntFromPlayer(players, newIndex, TauntType::HostilePlanetDestroyed, name);
            } else if (newIndex == local && galaxy != nullptr && galaxy->IsStartedUp()) {
                AddChatTextLine(FormatPlanetNotice(u"IDS_NOTIFY_PLANET_ACQUIRED", name).c_str());
            }
        } else if (reason == IPlayerOwned::kReasonCultureLoss) {
            PostGameEventWithFocus(u"PlayerPlanetLostToCulture", u"IDS_GAMEMESSAGE_PLAYERPLANETLOSTTOCULTURE", name, m_entity);
        } else if (capital && !ResearchFlag(oldOwner, ResearchBoolModifierType::CapitalShipsTitansAndStarBasesCountAsPlanetForNoGameLoss)) {
            PostGameEventWithFocus(u"PlayerCapitalPlanetLost", u"IDS_GAMEMESSAGE_PLAYERPLANETLOST", name, m_entity);
        } else {
            PostGameEventWithFocus(u"PlayerPlanetLost", u"IDS_GAMEMESSAGE_PLAYERPLANETLOST", name, m_entity);
        }
    };
    notify();

    // A planet lost to culture may start a random event there, aimed at the loser's race.
    if (reason == IPlayerOwned::kReasonCultureLoss && oldOwner != nullptr) {
        if (Galaxy* galaxy = m_entity->GetGalaxy()) {
            const int race = RandomEventSystem::RaceIndexOf(oldOwner->GetEntity());
            galaxy->GetRandomEventSystem().OnCultureFlipped(m_entity, race);
        }
    }
}

// --- Health and bombing -----------------------------------------------------------------

float IPlanet::GetMaxHealth() const {
    float base = 0.0f;
    if (planetUpgrade != nullptr) {
        const PlanetUpgradePath& path = planetUpgrade->GetPath(PlanetUpgradePathType::Infrastructure);
        ZV_ASSERT_MSG(path.GetPathType() == PlanetUpgradePathType::Infrastructure,
                      u"pathType == PlanetUpgradePathType::Infrastructure");
        if (const PlanetUpgradePathStageDef* stage = path.GetCurrentStageDef()) base = stage->maxHealth;
    }
    // Buffs count only while the planet is owned, but planet bonuses count in both cases. With a
    // stage of 3000, a buff of 500 and a bonus of 200, an owned planet has 3700 and an unowned one
    // 3200. Without an infrastructure stage the sum starts from 0.
    if (GetOwnerIndex() != -1) base += BuffSum(m_entity, BuffEntityModifierType::PlanetHealthMaxAdjustment);
    if (bonuses != nullptr) base += bonuses->GetFloatModifier(PlanetBonusFloatModifierType::AdditivePlanetHealth);
    return base;
}

bool IPlanet::OnUnderAttack(Entity* attacker, float h, float p) {
    IPlayer* owner = GetOwnerPlayer();
    // Bombs do nothing to an unowned planet or while damage is switched off: no timer starts and
    // no bomber is noted. The return value is false on this path and at the end alike, so it does
    // not tell a caller whether damage was done.
    if (GetOwnerIndex() == -1 || owner == nullptr || GetDamageDisabledToggle().value) return false;
    const float absorb = BuffSum(m_entity, BuffEntityModifierType::PlanetBombingDamageAbsorption);
    const float popResist = Research(owner, ResearchFloatModifierType::BombingPopulationKilledPercAsDamageTarget);
    // Absorption and the owner's research are added and capped at 1, so together they can stop the
    // loss but not turn it into growth. With 0.25 from each and p of 10, the population falls by
    // 5.
    resources.population = std::max(0.0f, resources.population - (1.0f - std::min(1.0f, absorb + popResist)) * p);
    const float healthScale = std::max(0.0f, 1.0f + Research(owner, ResearchFloatModifierType::BombingDamageAsDamageTargetAdjustment));
    // For health, absorption and research are applied one after the other. With h of 100,
    // absorption of 0.25 and research of -0.2, unabsorbed is 75 and dealt is 60. Health and the
    // bomber's credits use the 60, while the two bombing statistics below use the 75.
    const float unabsorbed = (1.0f - std::min(1.0f, absorb)) * h;
    const float dealt = healthScale * unabsorbed;
    hasBeenBombed = true;
    health = std::max(0.0f, health - dealt);
    hasBeenBombedTimer.Start();
    // Without an attacker the previous bomber stays on record. The statistic and the call at zero
    // health below then still name that player.
    if (attacker != nullptr) {
        lastBomberPlayerIndex = IPlayerOwned::GetEntityPlayerOwnerIndex(attacker);
        lastBomberEntityId = attacker->GetEntityID();
        IPlayer* bomber = GetPlayerOfIndex(lastBomberPlayerIndex);
        const float g = Research(bomber, ResearchFloatModifierType::CreditsGainedPerPointOfBombingDamageDealt);
        if (g > 0.0f && bomber != nullptr) bomber->GetEconomy().AddResource(0, 9, g * dealt);
    }
    AddStat(owner, 14, unabsorbed);
    AddStat(GetPlayerOfIndex(lastBomberPlayerIndex), 13, unabsorbed);
    // The planet is each notice's place, so the events' throttles and view rules apply to it.
    const int local = LocalPlayerIndex(m_entity);
    const std::u16string name = NameOf(m_entity);
    if (local != -1 && GetOwnerIndex() == local) {
        PostGameEventWithFocus(u"PlayerPlanetUnderAttack", u"IDS_GAMEMESSAGE_PLAYERPLANETUNDERATTACK", name.c_str(),
                               m_entity);
    } else if (local != -1 && IsVisibleAlliedEntity(m_entity, GetOwnerIndex(), local) &&
               HoldPeaceTreatyBothWays(GetPlayerOfIndex(local), owner)) {
        PostGameEventWithFocus(u"AllyPlanetUnderAttack", u"IDS_GAMEMESSAGE_ALLYPLANETUNDERATTACK", name.c_str(), m_entity);
        // The ally says so itself, as often as its taunt throttle lets it.
        const Galaxy* galaxy = m_entity->GetGalaxy();
        PlayerDiplomacyAI::TrySendTauntFromPlayer(galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr,
                                                  GetOwnerIndex(), TauntType::AllyPlanetUnderAttack, name.c_str());
    }
    // Ownership is not changed here; that is left to the services. The test runs on each hit, so a
    // bomb on a planet already at zero calls them again while it still has an owner.
    if (health <= 0.0f) {
        if (PlanetServices* services = PlanetServices::Get()) services->OnPlanetBombedDown(m_entity, lastBomberPlayerIndex);
    }
    return false;
}

bool IPlanet::IsUnderAttack() const {
    // The flag is needed beside the timer, as it tells a planet that was never bombed from one
    // whose bombing is still recent.
    if (hasBeenBombed && hasBeenBombedTimer.GetElapsedTime() < GetPlanetRuleConstants().considerBeingBombedTimeForHealthRegen) {
        return true;
    }
    const int owner = GetOwnerIndex();
    Entity* well = GetGravityWell();
    if (IParent* parent = well != nullptr ? well->GetIParentPtr() : nullptr) {
        for (Entity* child : parent->GetChildren()) {
            // Only the owner's own units count, so enemies fighting each other in this well do not
            // put the planet under attack. For an unowned planet the owner is -1, and unowned
            // children are the ones looked at.
            if (child == nullptr || IPlayerOwned::GetEntityPlayerOwnerIndex(child) != owner) continue;
            const IAttacker* attacker = child->GetIAttackerPtr();
            if (attacker != nullptr && attacker->IsInCombat()) return true;
        }
    }
    if (modules != nullptr) {
        const float now = GameNow();
        for (Entity* module : modules->allModules) {
            if (module == nullptr || IPlayerOwned::GetEntityPlayerOwnerIndex(module) != owner) continue;
            // A module that can attack is judged by combat alone, and its damage time is not
            // looked at. The damage test serves modules without an attacker part.
            if (const IAttacker* attacker = module->GetIAttackerPtr()) {
                if (attacker->IsInCombat()) return true;
            } else if (const IDamage* damage = module->GetIDamagePtr()) {
                // A time of 0 stands for never damaged. Without the first condition, an untouched
                // module would look freshly hit in the opening seconds of a game: at time 3 the
                // difference is 3, which can lie below the limit.
                if (damage->lastTimeDamaged > 0.0f && now - damage->lastTimeDamaged < GetDamageData().considerBeingDamagedTime) {
                    return true;
                }
            }
        }
    }
    return false;
}

// --- Allegiance ---------------------------------------------------------------------------

float IPlanet::GetBaseAllegianceAtDistance(int d) const {
    const std::vector<float>& table = GetPlanetRuleConstants().baseAllegianceAtDistance;
    if (table.size() != 11) ZV_ASSERT_MSG(false, u"planetBaseAllegianceAtDistanceCount == 11");
    if (table.empty()) return 0.0f;
    const int last = static_cast<int>(table.size()) - 1;
    // A negative distance means no known path and takes the last entry, the same as a planet far
    // away. With 11 entries, -1 and 15 both give index 10, while 3 gives index 3. A table of
    // another size trips the assertion but is still read within its bounds.
    const int index = d < 0 ? last : std::min(d, last);
    return table[static_cast<size_t>(index)];
}

float IPlanet::GetMaxAllegiance() const {
    // This is the ceiling for gains from friendly culture, not a hard limit. Allegiance can stand
    // above it, for instance after a bonus ends, and UpdateAllegiance then brings it down step by
    // step.
    float m = GetBaseAllegianceAtDistance(homePlanetDistance) + GetPlanetRuleConstants().allegianceGainFromCultureMax;
    const IPlayer* owner = GetOwnerPlayer();
    if (owner != nullptr) {
        m += Research(owner, ResearchFloatModifierType::AllegianceFromCultureMaxPerc);
        // The starbases the owner's record of this well counts as its own.
        Entity* well = GetGravityWell();
        const IOrbitBody* body = well != nullptr ? well->GetIOrbitBodyPtr() : nullptr;
        const int ownerIndex = GetOwnerIndex();
        if (body != nullptr && body->GetPlayerOrbitBodyInfos().IsIndexValid(ownerIndex)) {
            for (Entity* starBase : body->GetPlayerOrbitBodyInfos().Get(ownerIndex)->ownedStarBases) {
                if (const IStarBase* part = starBase != nullptr ? starBase->GetIStarBasePtr() : nullptr) {
                    // The bonuses add up over all starbases in the owner's record, so losing one
                    // lowers the ceiling at once.
                    m += part->GetUpgradePropertyValue(StarBaseUpgradePropertyType::MaxAllegianceBonus);
                }
            }
        }
        if (GetOwnerIndex() != -1 && bonuses != nullptr) {
            m += bonuses->GetFloatModifier(PlanetBonusFloatModifierType::MaxAllegiancePercBonus);
        }
    }
    return m;
}

void IPlanet::UpdateAllegiance(float dt) {
    if (GetOwnerIndex() == -1) return;
    const PlanetRuleConstants& k = GetPlanetRuleConstants();
    const float base = GetBaseAllegianceAtDistance(homePlanetDistance);
    const float max = GetMaxAllegiance();
    allegianceRate = 0.0f;
    const float c = GetOwnerCulture();
    float r = 0.0f;
    if (c > 0.0f) r = c * k.allegianceFriendlyMaxGainRate;
    // The loss rates are used with their own sign and must be negative to lower allegiance.
    // Culture of -0.5 with a rate of -2 gives r = 0.5 * -2 = -1. The tests below read the sign of
    // r as the direction of the pressure.
    if (c < 0.0f) r = -c * k.allegianceEnemyMaxLossRate;
    bool clampAbove = false;
    bool clampBelow = false;
    // Hostile pressure comes first and has no lower clamp, since allegiance must be able to fall
    // through the base to zero for the planet to be lost. Above the ceiling the passive loss is
    // added to it.
    if (r < 0.0f) {
        allegianceRate = r + (allegiance > max ? k.allegiancePassiveLossRate : 0.0f);
    } else if (allegiance < base) {
        allegianceRate = k.allegiancePassiveGainRate + r;
    } else if ((r > 0.0f && allegiance > max) || (r == 0.0f && allegiance > base)) {
        allegianceRate = k.allegiancePassiveLossRate;
        // Without culture the decline ends at the base. With friendly culture it is meant for
        // allegiance above the ceiling, so no stop at the base is set; once below the ceiling, the
        // last branch lets it rise again.
        clampBelow = r == 0.0f;
    } else {
        // Two cases remain: friendly culture lifting allegiance toward the ceiling, or no culture
        // with allegiance exactly at the base, where the rate is 0 and it stays put.
        allegianceRate = r;
        clampAbove = true;
        clampBelow = r == 0.0f;
    }
    allegiance += allegianceRate * dt;
    if (clampAbove) allegiance = std::min(max, allegiance);
    if (clampBelow) allegiance = std::max(allegiance, base);
}

void IPlanet::CheckCultureTakeOver(float dt) {
    const int owner = GetOwnerIndex();
    if (owner == -1) return;
    const float warning = GetPlanetRuleConstants().planetCultureTakeOverPercWarning;
    // Undoing the last step shows whether the warning level was crossed just now, so the notice is
    // sent once and not on each update. With a warning of 10, allegiance of 9.5, a rate of -1 and
    // dt of 1, previous is 10.5 and the notice goes out. On the next step previous is 9.5 and it
    // does not.
    const float previous = allegiance - allegianceRate * dt;
    const int local = LocalPlayerIndex(m_entity);
    if (allegiance <= warning && warning < previous && owner == local) {
        PostGameEventWithFocus(u"PlayerPlanetSoonLostToCulture", u"IDS_GAMEMESSAGE_PLAYERPLANETSOONLOSTTOCULTURE",
                               NameOf(m_entity).c_str(), m_entity);
    }
    if (allegiance > 0.0f) return;
    if (IPlayerOwned* owned = m_entity != nullptr ? m_entity->GetIPlayerOwnedPtr() : nullptr) {
        // The planet becomes unowned; it does not pass to the player whose culture won. The reason
        // is what lets OnPlayerOwnerChanged choose the culture notice and offer the planet for a
        // random event.
        owned->SetPlayerOwner(-1, IPlayerOwned::kReasonCultureLoss, true);
    }
    if (local != -1 && PlanetServices::PlayerLeadsLaneCulture(GetGravityWell(), local)) {
        // The notice points at the planet only while the local player sees its well.
        Entity* well = GetGravityWell();
        const IOrbitBody* body = well != nullptr ? well->GetIOrbitBodyPtr() : nullptr;
        const IPlayer* localPlayer = GetPlayerOfIndex(local);
        const PlayerOrbitBodyInfo* record =
            body != nullptr && localPlayer != nullptr ? body->GetPlayerOrbitBodyInfo(localPlayer->GetEntity()) : nullptr;
        PostGameEventWithFocus(u"PlayerCultureFlippedEnemyPlanet", u"IDS_GAMEMESSAGE_PLAYERCULTUREFLIPPEDENEMYPLANET",
                               NameOf(m_entity).c_str(), record != nullptr && record->IsDetected() ? m_entity : nullptr);
    }
}

// Low allegiance alone is not enough, because a planet recovering from below the warning level has
// a positive rate. The rate is the one left by the latest UpdateAllegiance.
bool IPlanet::IsBeingLostToCulture() const {
    return GetOwnerIndex() != -1 && allegianceRate < 0.0f && allegiance <= GetPlanetRuleConstants().planetCultureTakeOverPercWarning;
}

Entity* IPlanet::GetOwnerCapitalPlanet() const {
    const IPlayer* owner = GetOwnerIndex() != -1 ? GetOwnerPlayer() : nullptr;
    return owner != nullptr ? owner->GetEntities().homePlanet : nullptr;
}

// A minor faction without a capital gets 0, so its planet uses the first and nearest entry of the
// allegiance table. Others without a capital get -1 and use the last one.
int IPlanet::ComputeHomePlanetDistance(const Entity* capital, int ownerIndex) const {
    if (capital == nullptr) {
        const IPlayer* owner = GetPlayerOfIndex(ownerIndex);
        return owner != nullptr && owner->GetNPCType() == NPCType::MinorFaction ? 0 : -1;
    }
    const PlanetServices* services = PlanetServices::Get();
    return services != nullptr ? services->GetPathLength(ownerIndex, m_entity, capital) : -1;
}

// --- Envoys -------------------------------------------------------------------------------

void IPlanet::AddPlanetaryEnvoyBonus(int q, float amount) {
    const int owner = GetOwnerIndex();
    // A player's envoys bring nothing on its own planet, and an unowned planet has no one to
    // improve relations with.
    if (owner == -1 || GetOwnerPlayer() == nullptr || q == owner) return;
    const float now = GameNow();
    PlanetServices* services = PlanetServices::Get();
    auto found = std::find_if(planetaryEnvoyInfo.begin(), planetaryEnvoyInfo.end(),
                              [q](const PlanetaryEnvoyBonusInfo& info) { return info.playerIndex == q; });
    if (found == planetaryEnvoyInfo.end()) {
        if (services != nullptr) services->OnEnvoyReachedPlanet(q, owner);
        PlanetaryEnvoyBonusInfo info;
        info.lastUpdateTime = now;
        info.lastDecayTime = now;
        info.bonus = 0.0f;
        info.playerIndex = q;
        planetaryEnvoyInfo.push_back(info);
        // Adding to the vector can move its storage and make the old iterator invalid, so it is
        // taken again from the end.
        found = planetaryEnvoyInfo.end() - 1;
    }
    float next = found->bonus + amount;
    next = next < 0.0f ? 0.0f : std::min(GetPlanetRuleConstants().planetaryEnvoyBonusMax, next);
    // Only the difference is passed on, so that the relationship's share from this planet equals
    // the stored bonus. With a maximum of 5, a bonus of 4 and an amount of 3, next is 5 and the
    // relationship rises by 1. The removal on a change of owner relies on this.
    if (services != nullptr) services->ChangeRelationship(owner, q, kRelationshipEnvoyBonus, next - found->bonus);
    found->bonus = next;
    // Setting both times alike marks the bonus as not yet decaying, which
    // DecayPlanetaryEnvoyBonuses checks.
    found->lastUpdateTime = found->lastDecayTime = now;
}

void IPlanet::DecayPlanetaryEnvoyBonuses() {
    const int owner = GetOwnerIndex();
    if (owner == -1 || GetOwnerPlayer() == nullptr) return;
    const PlanetRuleConstants& k = GetPlanetRuleConstants();
    const float now = GameNow();
    PlanetServices* services = PlanetServices::Get();
    size_t i = 0;
    while (i < planetaryEnvoyInfo.size()) {
        PlanetaryEnvoyBonusInfo& info = planetaryEnvoyInfo[i];
        if (!(now - info.lastUpdateTime > k.planetaryEnvoyBonusTimeout)) {
            ++i;
            continue;
        }
        // Equal times mean this is the first pass after the timeout. It counts no elapsed time, so
        // the waiting period is not charged afterwards. With a timeout of 60 and an update at 100,
        // a pass at 165 takes nothing and one at 170 decays for 5 seconds.
        const float elapsed = info.lastUpdateTime == info.lastDecayTime ? 0.0f : now - info.lastDecayTime;
        // The decay rate is added as it stands, so it has to be negative for the bonus to shrink.
        const float next = std::min(k.planetaryEnvoyBonusMax, std::max(0.0f, info.bonus + elapsed * k.planetaryEnvoyBonusDecayRate));
        if (services != nullptr) services->ChangeRelationship(owner, info.playerIndex, kRelationshipEnvoyBonus, next - info.bonus);
        info.bonus = next;
        info.lastDecayTime = now;
        if (next == 0.0f) {
            // The last entry fills the gap, so the list's order is not kept. The index stays where
            // it is, because the entry moved here has not been looked at yet.
            planetaryEnvoyInfo[i] = planetaryEnvoyInfo.back();
            planetaryEnvoyInfo.pop_back();
            continue;
        }
        ++i;
    }
}

// --- Culture repel ------------------------------------------------------------------------

float IPlanet::GetPlanetCultureRepelRateAdditive(float x) const {
    // Buffs count with or without an owner. Research scales the x passed in, so x of 2 with a
    // resistance of 0.25 adds 0.5, and the minor faction bonus is a fixed amount on top.
    float r = BuffSum(m_entity, BuffEntityModifierType::CultureRepelRateAdditive);
    const IPlayer* owner = GetOwnerIndex() != -1 ? GetOwnerPlayer() : nullptr;
    if (owner != nullptr) r += x * Research(owner, ResearchFloatModifierType::CultureResistPercent);
    if (IsMinorFactionOwned(m_entity)) r += GetPlanetRuleConstants().planetCultureRepelAdditiveBonus;
    return r;
}

void IPlanet::RemoveIncomingEntryVehicle(Entity* entryVehicle) {
    // Read before the removal, since afterwards the list could no longer tell whether the vehicle
    // had been in it.
    const bool listed = incomingEntryVehicles.Contains(entryVehicle);
    incomingEntryVehicles.RemoveIfPresent(entryVehicle);
    ZV_ASSERT_MSG(listed, u"iEntryVehicle != incomingEntryVehicles.End()");
    // Released either way: a vehicle the planet does not know would otherwise linger.
    Galaxy* galaxy = m_entity != nullptr ? m_entity->GetGalaxy() : nullptr;
    if (galaxy != nullptr && entryVehicle != nullptr) galaxy->ReleaseEntity(entryVehicle);
}

PlanetServices* g_PlanetServices = nullptr;
// An installed object takes precedence, otherwise one built on first use and shared from then on
// is returned. Either way the result is not null.
PlanetServices* PlanetServices::Get() {
    static GamePlanetServices game;
    return g_PlanetServices != nullptr ? g_PlanetServices : &game;
}
// Only the pointer is kept, so the object must outlive its use here and remains the caller's to
// destroy. Passing null brings back the built-in services.
void PlanetServices::Install(PlanetServices* services) { g_PlanetServices = services; }

float PlanetServices::PlayerCulture(const Entity* orbitBody, int playerIndex) {
    return Get()->GetPlayerCulture(orbitBody, playerIndex);
}

bool PlanetServices::PlayerLeadsLaneCulture(const Entity* orbitBody, int playerIndex) {
    return Get()->LeadsLaneCulture(orbitBody, playerIndex);
}

}  // namespace Zorv

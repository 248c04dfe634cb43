// Galaxy creation: the players. Ten normal players (one per setup slot), the scenario's NPC
// players after them, the slots' scenario players (mapped at random when the scenario asks
// so), the first aggressiveness, the teams' alliances and the computer players' names.
#include <cstdlib>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/math/random_stream.h"
#include "engine/string/string_system.h"
#include "game/ai/player_ai.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/core/game_session.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/core/name_system.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/entity/types/orders/player_def.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_generator.h"
#include "game/player/player_system.h"
#include "game/research/player_research.h"

namespace Zorv {
namespace {

using Players = FixedVector<GalaxyScenarioPlayer, 10>;
using IndexList = FixedVector<int, 10>;

// One choice of the mappings: a value 0 to 9.
int DrawChoice(RandomStream& stream) {
    // The product can convert to 10 when the draw is close to 1, so the next line folds that case
    // into 9. Callers reduce the result with a modulo to fit shorter lists.
    const int v = Math::FloatToInt(stream.GetRandomFloat() * 10.0f);
    return v < 9 ? v : 9;
}

// Erases the first match and keeps the order of the rest; a value that is not in the list changes
// nothing. It returns straight after the erase, because the later entries have moved down by one.
void RemoveFirst(IndexList& list, int value) {
    for (int i = 0; i < list.Size(); ++i) {
        if (list[i] == value) {
            list.Erase(list.Begin() + i);
            return;
        }
    }
}

// Gives an index from 0 to length - 1: with length 4, a draw of 0.5 gives 2, and a product that
// converts to 4 is pulled back to 3. A length of 0 would give -1, so callers test for an empty
// list first.
int RandomIndex(RandomStream& stream, int length) {
    int index = Math::FloatToInt(stream.GetRandomFloat() * static_cast<float>(length));
    return index > length - 1 ? length - 1 : index;
}

// Only texts that start with IDS go through the string system; others, and all texts while there
// is no string system, come back as the same pointer. The comparisons stop at the first mismatch,
// so a short text is not read past its terminator, but text must not be null.
const Char* LookUp(const Char* text) {
    if (text[0] == u'I' && text[1] == u'D' && text[2] == u'S' && g_StringSystem != nullptr) {
        return g_StringSystem->GetString(text);
    }
    return text;
}

}  // namespace

// Pairs setup teams with scenario teams of similar size, then gives each occupied slot a scenario
// player from its paired team (pass 0), and last fills the slots still open from whatever is left
// (pass 1). Each scenario player is handed out at most once. All choices come from the generator's
// stream, so the order of the draws is part of the result: adding, removing or moving one changes
// the mapping for a given seed.
Players GalaxyGenerator::CreatePlayerMappings(const Players& scenarioPlayers, const PlayerSetup& playerSetup) {
    RandomStream& stream = Stream();
    ZV_LOG(u"Creating player mappings ... (rand seed:%d)\n", stream.GetState());
    FixedArray<IndexList, 10> scenarioTeams;
    // Holds each scenario team that has players once, in order of first appearance. Teams are
    // taken out as they are matched, so it is also the list of teams still free.
    IndexList scenarioTeamList;
    IndexList validScenarioPlayerIndices;
    for (int i = 0; i < scenarioPlayers.Size(); ++i) validScenarioPlayerIndices.Add(i);
    for (int i = 0; i < scenarioPlayers.Size(); ++i) {
        const int t = scenarioPlayers[i].teamIndex;
        // A scenario player with a team outside 0 to 9 joins no team list. It stays in
        // validScenarioPlayerIndices, so only pass 1 can hand it out.
        if (t >= 0 && t < 10) {
            scenarioTeams[t].Add(i);
            bool listed = false;
            for (int k = 0; k < scenarioTeamList.Size(); ++k) listed = listed || scenarioTeamList[k] == t;
            if (!listed) scenarioTeamList.Add(t);
        }
        ZV_LOG(u"scenario player %d -> scenario team %d\n", i, t);
    }
    FixedArray<IndexList, 10> playerSetupTeams;
    for (int s = 0; s < 10; ++s) {
        const PlayerSetupSlot& slot = playerSetup.slots[s];
        if (!slot.IsPlayer()) continue;
        const int t = slot.teamIndex;
        ZV_ASSERT_MSG(t >= 0 && t < playerSetupTeams.Size(),
                      u"playerSetupTeamIndex >= 0 && playerSetupTeamIndex < playerSetupTeams.Size()");
        // The range is tested again after the assertion, so a slot with a bad team is left out
        // here and waits for pass 1 instead of indexing outside the array.
        if (t >= 0 && t < 10) playerSetupTeams[t].Add(s);
        ZV_LOG(u"setup player %d -> setup team %d\n", s, t);
    }
    FixedArray<int, 10> teamMap;
    for (int t = 0; t < 10; ++t) {
        int best = -1, bestDiff = -1;
        const int size = playerSetupTeams[t].Size();
        // A setup team without players takes no draw and keeps -1 in teamMap.
        if (size > 0) {
            // The random start only rotates the order in which the free teams are looked at. Since
            // a later team must be strictly closer in size to replace the best one, the start
            // decides ties: with free teams {0, 1} of two players each, a setup team of two and
            // start 3, the first candidate is at (0 + 3) % 2 = 1, and team 1 wins.
            const int start = DrawChoice(stream);
            const int length = scenarioTeamList.Size();
            for (int k = 0; k < length; ++k) {
                const int candidate = scenarioTeamList[(k + start) % length];
                // The measure is the difference in player count: for a setup team of three,
                // scenario teams of two and three players score 1 and 0, so the second is taken.
                const int diff = std::abs(scenarioTeams[candidate].Size() - size);
                if (bestDiff == -1 || diff < bestDiff) {
                    best = candidate;
                    bestDiff = diff;
                }
            }
            ZV_LOG(u"setup team %d -> scenario team %d (diff: %d)\n", t, best, bestDiff);
        }
        teamMap[t] = best;
        // Taking the team off the list keeps two setup teams from sharing it. When there are more
        // setup teams than scenario teams, the later ones find the list empty, keep -1 and are
        // served in pass 1.
        if (best != -1) RemoveFirst(scenarioTeamList, best);
    }
    FixedArray<int, 10> playerMap;
    for (int s = 0; s < 10; ++s) {
        int m = -1;
        const PlayerSetupSlot& slot = playerSetup.slots[s];
        if (slot.IsPlayer()) {
            const int t = slot.teamIndex;
            ZV_ASSERT_MSG(t >= 0 && t < 10, u"playerSetupTeamIndex >= 0 && playerSetupTeamIndex < playerSetupTeams.Size()");
            const int st = t >= 0 && t < 10 ? teamMap[t] : -1;
            // The emptiness test also protects the modulo below from a zero size.
            if (st != -1 && !scenarioTeams[st].IsEmpty()) {
                // With three players left in the team, a choice of 7 picks entry 7 % 3 = 1.
                const int k = DrawChoice(stream) % scenarioTeams[st].Size();
                m = scenarioTeams[st][k];
                // The player leaves the team list here and the list of valid players below; both
                // are needed, as the first serves the rest of pass 0 and the second serves pass 1.
                RemoveFirst(scenarioTeams[st], m);
            }
        }
        playerMap[s] = m;
        if (m != -1) {
            RemoveFirst(validScenarioPlayerIndices, m);
            ZV_LOG(u"pass 0: setup player %d -> scenario player %d\n", s, m);
        }
    }
    // Pass 1 serves the slots whose team found no scenario team or ran out of players in it. A
    // setup team of three matched with a scenario team of two leaves one slot for this loop.
    for (int s = 0; s < 10; ++s) {
        if (!playerSetup.slots[s].IsPlayer() || playerMap[s] != -1) continue;
        ZV_ASSERT_MSG(validScenarioPlayerIndices.Size() > 0, u"validScenarioPlayerIndices.Size() > 0");
        // With more occupied slots than scenario players the list runs dry; the slot then keeps -1
        // and adds nothing to the result.
        if (validScenarioPlayerIndices.IsEmpty()) continue;
        const int k = DrawChoice(stream) % validScenarioPlayerIndices.Size();
        const int m = validScenarioPlayerIndices[k];
        playerMap[s] = m;
        RemoveFirst(validScenarioPlayerIndices, m);
        ZV_LOG(u"pass 1: setup player %d -> scenario player %d\n", s, m);
    }
    // The result is packed in slot order, without entries for unmapped slots. CreatePlayers relies
    // on that order when it hands the entries out one after the other.
    Players resultScenarioPlayers;
    for (int s = 0; s < 10; ++s) {
        if (playerMap[s] != -1) resultScenarioPlayers.Add(scenarioPlayers[playerMap[s]]);
    }
    ZV_ASSERT_MSG(resultScenarioPlayers.Size() <= scenarioPlayers.Size(),
                  u"resultScenarioPlayers.Size() <= scenarioPlayers.Size()");
    return resultScenarioPlayers;
}

// Does nothing without a player system, a scenario or an entity system. The steps build on each
// other: the players must exist before BuildAllPlayers, their AI control must be set before names
// are given, and the team alliances come before the final refresh of relationships.
void GalaxyGenerator::CreatePlayers() {
    PlayerSystem* playerSystem = m_galaxy.GetPlayerSystem();
    if (playerSystem == nullptr || scenario == nullptr) return;
    RandomStream& stream = Stream();
    EntitySystem* registry = GetGameEntitySystem();
    if (registry == nullptr) return;
    ZV_ASSERT_MSG(playerSystem->allPlayers.Size() == 0, u"playerSystem->GetAllPlayers().Size() == 0");
    for (int i = 0; i < playerSystem->triggerBounties.Size(); ++i) playerSystem->triggerBounties[i] = 0.0f;

    // 2. The scenario players of the occupied slots.
    Players normal = scenario->GetNormalPlayers();
    // Without the random option the scenario's own order stands, and the mapping takes no draws
    // from the stream.
    if (scenario->randomizeStartingPositions) normal = CreatePlayerMappings(normal, playerSystem->playerSetup);

    // 3. Normal players.
    int nextScenarioPlayer = 0;
    // An entity is created for every slot, occupied or not, so that a normal player's index equals
    // its slot number.
    for (int i = 0; i < 10; ++i) {
        const PlayerSetupSlot& slot = playerSystem->playerSetup.slots[i];
        const GalaxyScenarioPlayer* scenarioPlayer = nullptr;
        // Only occupied slots use up a scenario player: with slots 0 and 2 occupied, slot 2 gets
        // normal[1]. The pointer refers to the local list, which must not change during this loop.
        if (slot.IsPlayer() && nextScenarioPlayer < normal.Size()) scenarioPlayer = &normal[nextScenarioPlayer++];
        Entity* entity = m_galaxy.CreateEntity(slot.actualRace);
        IPlayer* part = entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
        if (part == nullptr) continue;
        ZV_ASSERT_MSG(playerSystem->normalPlayers[i] == nullptr, u"normalPlayers.At(playerIndex) == NULL");
        playerSystem->normalPlayers[i] = entity;
        ZV_ASSERT_MSG(part->GetIndex() == -1, u"index == -1");
        part->SetIndex(i);
        part->SetupFromRace(slot.name.CStr(), scenarioPlayer != nullptr ? scenarioPlayer->nameInfo.designName.CStr() : u"",
                            slot.themeIndex, slot.pictureIndex);
        // The flag is the inverse of the scenario option: when the first capital ship is not to be
        // the flagship, the player starts as if that ship had already been built.
        part->GetEconomy().hasBuiltFirstCapitalShip = !scenario->isFirstCapitalShipIsFlagship;
        if (scenarioPlayer != nullptr) {
            PlayerEconomy& economy = part->GetEconomy();
            economy.AddResource(Resource::Credits, ResourceChangeContext::GainedFromGameSetup,
                                static_cast<float>(scenarioPlayer->startingCredits));
            economy.AddResource(Resource::Metal, ResourceChangeContext::GainedFromGameSetup,
                                static_cast<float>(scenarioPlayer->startingMetal));
            economy.AddResource(Resource::Crystal, ResourceChangeContext::GainedFromGameSetup,
                                static_cast<float>(scenarioPlayer->startingCrystal));
            EntityDefName race;
            // The override replaces the race after the entity was created and set up from the
            // slot's race. When the name or its definition is not found, the slot's race stays.
            if (scenario->FindPlayerTypeEntityDefName(scenarioPlayer->overrideRaceName.CStr(), &race)) {
                const PlayerDef* def = registry->GetPlayerDefByName(race);
                if (def != nullptr) {
                    // Both the entity and its player part hold a definition, so they are changed
                    // together; otherwise the two would describe different races.
                    entity->SetDef(def);
                    part->SetPlayerDef(&def->player);
                }
            }
        }
    }

    // 4. NPC players, from index 10.
    int npcCount = 0;
    for (const GalaxyScenarioPlayer& npc : scenario->GetNpcPlayers()) {
        EntityDefName race;
        bool found = scenario->FindPlayerTypeEntityDefName(npc.overrideRaceName.CStr(), &race);
        // The manifest is checked before any entity is created. Clearing found leads to the null
        // part below, so a missing definition ends in the same error and skip as an unknown race
        // name.
        if (found && registry->FindEntityManifestIndex(race.GetName()) < 0) {
            if (race.IsValid()) {
                ZV_ERROR_AT(u"Required EntityDef not found: %s. This could eventually crash the game.\n", race.GetName());
            }
            found = false;
        }
        Entity* entity = found ? m_galaxy.CreateEntity(race) : nullptr;
        IPlayer* part = entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
        if (part == nullptr) {
            ZV_ERROR_AT(u"Failed to create NPC player! RaceName not found.\n\nDesign Name: %s\nRace Name: %s\n",
                        npc.nameInfo.designName.CStr(), npc.overrideRaceName.CStr());
            continue;
        }
        playerSystem->npcPlayers.PushBack(entity);
        ZV_ASSERT_MSG(part->GetIndex() == -1, u"index == -1");
        // Counting only the players that were really created keeps the indices dense: the first
        // gets 9 + 1 = 10, the next 11, and a record that failed leaves no gap.
        part->SetIndex(9 + ++npcCount);
        const Char* displayName = LookUp(npc.nameInfo.inGameName.CStr());
        part->SetupWithThemeGroups(displayName, npc.nameInfo.designName.CStr(), npc.themeGroup.CStr(), npc.themeIndex,
                                   npc.pictureGroup.CStr(), npc.pictureIndex);
        // The NPC type is the scenario's player type shifted down by one; a record that is not an
        // NPC is reported and treated as Normal.
        const int npcType = npc.IsNpc() ? static_cast<int>(npc.playerType) - 1 : NPCType::Normal;
        ZV_ASSERT_MSG(npc.IsNpc(), u"false");
        part->SetNPCType(npcType);
        if (npcType == NPCType::MinorFaction && g_GameplayConstants != nullptr) {
            const auto& defs = g_GameplayConstants->lesserholdsData.minorFactionPlayerDefs;
            for (size_t k = 0; k < defs.size(); ++k) {
                // The record names its minor faction, while the player keeps the position in the
                // constants' list. The first match counts; without a match the index stays as it
                // was.
                if (StringLibrary::Compare(defs[k].name.CStr(), npc.minorFactionPlayerDefName.CStr()) == 0) {
                    part->minorFactionPlayerDefIndex = static_cast<int>(k);
                    break;
                }
            }
        }
    }

    // 5.-6. Every player's parts.
    playerSystem->BuildAllPlayers();
    // Read only now, because allPlayers is expected to be empty when this method starts. The same
    // count goes to normal and NPC players.
    const int playerCount = playerSystem->allPlayers.Size();
    for (Entity* entity : m_galaxy.GetEntityListOfType(EntityType::Player)) {
        IPlayer* part = entity->GetIPlayerPtr();
        if (part == nullptr) continue;
        part->GetAlliance().SetPlayerCount(playerCount);
        part->GetResearch().CreateResearchSubjects(m_galaxy);
        part->GetEconomy().ComputeHighestPurchasePrices();
        part->GetEconomy().ComputeHighestSlotCosts();
        PlayerEntities& entities = part->GetEntities();
        entities.capitalShipRandomNameIndex.Clear();
        entities.starBaseRandomNameIndex.Clear();
        if (const IPlayerDef* def = part->GetPlayerDef()) {
            NameSystem::CollectNameStringIndices(entities.capitalShipRandomNameIndex, def->randomCapitalShipNamePrefix.CStr());
            NameSystem::CollectNameStringIndices(entities.starBaseRandomNameIndex, def->randomStarBaseNamePrefix.CStr());
        }
        // An empty name list takes no draw and leaves the stored index alone, which also keeps
        // RandomIndex away from a length of 0.
        if (!entities.capitalShipRandomNameIndex.IsEmpty()) {
            entities.capitalShipNameIndex = RandomIndex(stream, entities.capitalShipRandomNameIndex.Size());
        }
        if (!entities.starBaseRandomNameIndex.IsEmpty()) {
            entities.starBaseNameIndex = RandomIndex(stream, entities.starBaseRandomNameIndex.Size());
        }
        part->GetPlayerAI().Init();
        const int index = part->GetIndex();
        // Only indices 0 to 9 have a setup slot, so the test guards the array access. NPC players
        // fall to the other branch, where their units are always under AI control.
        if (index >= 0 && index < 10) {
            const bool ai = playerSystem->playerSetup.slots[index].status == PlayerSetupSlotStatus::AI;
            // AssignAIPlayerNames reads this flag later to decide who gets a computer player's
            // name.
            part->SetPlayerAIControlActive(ai);
            part->SetUnitAIControlActive(ai);
        } else {
            part->SetUnitAIControlActive(true);
        }
    }

    // 7. The first aggressiveness of each player towards every other.
    for (Entity* b : m_galaxy.GetEntityListOfType(EntityType::Player)) {
        IPlayer* part = b->GetIPlayerPtr();
        if (part == nullptr) continue;
        const PlayerDiplomacyAIDef* def = part->GetDiplomacyAI().GetDefinition();
        // A player without a diplomacy definition still sets its aggressiveness, to 0.
        float value = 0.0f;
        if (def != nullptr) {
            const float minimum = def->aggressivenessModifierMin;
            const float maximum = def->aggressivenessModifierMax;
            const float increment = def->aggressivenessModifierIncrement;
            value = minimum;
            if (maximum != minimum) {
                if (!(increment > 0.0f)) {
                    // No steps to draw from: the minimum, without a division by the step.
                    ZV_ASSERT_MSG(false, u"aggressivenessModifierIncrement > 0");
                } else {
                    // The range is cut into n steps, which gives n + 1 values with both ends
                    // included. From 1 to 3 by 0.5, n is 4; a draw of 0.6 gives k = 0.6 * 5 = 3
                    // and a value of 1 + 0.5 * 3 = 2.5.
                    const int n = Math::FloatToInt((maximum - minimum) / increment);
                    ZV_ASSERT_MSG(n >= 0, u"maxV >= minV");
                    int k = Math::FloatToInt(stream.GetRandomFloat() * static_cast<float>(n + 1));
                    // Keeps a draw near 1 from stepping past the last value.
                    if (k > n) k = n;
                    value = minimum + increment * static_cast<float>(k);
                }
            }
        }
        // One value is drawn per player and used towards all the others, NPC players included; it
        // is not drawn again for each pair.
        for (Entity* a : m_galaxy.GetEntityListOfType(EntityType::Player)) {
            if (a == b || a->GetIPlayerPtr() == nullptr) continue;
            part->GetDiplomacyAI().ChangeRelationship(a->GetIPlayerPtr()->GetIndex(), RelationshipChangeType::SetAggressiveness,
                                                      value);
        }
    }

    // 8.-9. Teams, then every pair of normal players.
    auto normalPart = [&](int i) -> IPlayer* {
        Entity* e = playerSystem->normalPlayers[i];
        return e != nullptr ? e->GetIPlayerPtr() : nullptr;
    };
    for (int i = 0; i < 10; ++i) {
        // Starting at i + 1 visits each pair once and never pairs a player with itself, so both
        // directions are set in the body.
        for (int j = i + 1; j < 10; ++j) {
            if (playerSystem->playerSetup.slots[i].teamIndex != playerSystem->playerSetup.slots[j].teamIndex) continue;
            IPlayer* pi = normalPart(i);
            IPlayer* pj = normalPart(j);
            if (pi == nullptr || pj == nullptr) continue;
            pi->GetDiplomacyAI().ChangeRelationship(j, RelationshipChangeType::MaximizeRelationship, 0.0f);
            pj->GetDiplomacyAI().ChangeRelationship(i, RelationshipChangeType::MaximizeRelationship, 0.0f);
            for (int t = 0; t <= 4; ++t) {
                pi->GetAlliance().ChangeAlliance(j, t, true);
                pj->GetAlliance().ChangeAlliance(i, t, true);
            }
        }
    }
    // A loop of its own, so that no pair is refreshed until all the team relationships and
    // alliances above are in place. It covers players of different teams as well.
    for (int i = 0; i < 10; ++i) {
        for (int j = i + 1; j < 10; ++j) {
            IPlayer* pi = normalPart(i);
            IPlayer* pj = normalPart(j);
            if (pi == nullptr || pj == nullptr) continue;
            pi->GetDiplomacyAI().ChangeRelationship(j, RelationshipChangeType::Refresh, 0.0f);
            pj->GetDiplomacyAI().ChangeRelationship(i, RelationshipChangeType::Refresh, 0.0f);
        }
    }

    // 10.
    AssignAIPlayerNames();
}

// Must run after the AI control flags and the player definitions are set, since players lacking
// either are passed over.
void GalaxyGenerator::AssignAIPlayerNames() {
    PlayerSystem* playerSystem = m_galaxy.GetPlayerSystem();
    if (playerSystem == nullptr) return;
    IndexList order;
    for (int i = 0; i < 10; ++i) order.Add(i);
    // The shuffle covers all ten indices whatever the number of computer players, so that number
    // does not change how the stream is used. Distinct entries spread the names: with ten or more
    // names, players sharing a list get different ones, while with four names the entries 1 and 5
    // both give name 1.
    const IndexList perm = Stream().Shuffle(order);
    for (int i = 0; i < 10; ++i) {
        Entity* entity = playerSystem->normalPlayers[i];
        IPlayer* part = entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
        if (part == nullptr || !part->IsPlayerAIControlActive() || part->GetPlayerDef() == nullptr) continue;
        const auto& names = part->GetPlayerDef()->aiNameData.names;
        // Also keeps the modulo below from dividing by zero.
        if (names.IsEmpty()) continue;
        const Char* text = g_StringSystem != nullptr ? g_StringSystem->GetString(names[perm[i] % names.Size()].CStr())
                                                     : names[perm[i] % names.Size()].CStr();
        // The name goes to the player and to both copies of the setup, so that all three agree.
        part->name = text;
        playerSystem->playerSetup.slots[i].name = text;
        playerSystem->startPlayerSetup.slots[i].name = text;
    }
}

}  // namespace Zorv

/*
 * Ties the parts of a player together and gives them one life cycle. Construction links the parts
 * to the player, a setup method then fills in names, theme and picture, and SetDefeated closes the
 * player's game. The computer player's state lives in a separate PlayerAI object, to which a group
 * of accessors forwards. One Transfer template serves both reading and writing, so the order of
 * its calls is the layout of the save. GetCheckSum adds up the player's state for comparison. The
 * index must be set before either setup method runs.
 */
#include "game/entity/interfaces/orders/player.h"

#include "engine/archive/checksum.h"
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/file/file.h"
#include "engine/math/math.h"
#include "game/ai/player_ai.h"
#include "game/core/checksum_functions.h"
#include "game/core/game_session.h"
#include "game/core/game_save_system.h"
#include "game/core/hud_chat_window.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/order.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_systems.h"
#include "game/player/name_registries.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

uint32_t Bit(bool value) { return value ? 1u : 0u; }
// The conversion wraps modulo 2^32, so an index of -1 adds 0xFFFFFFFF, which is the same as taking
// one off the sum.
uint32_t U(int value) { return static_cast<uint32_t>(value); }

}  // namespace

// The base class is built before the members, so it receives the address of totals that do not
// exist yet; it may keep the pointer but must not read through it. PlayerAI is likewise built
// before entity and def are set, because members follow their declaration order in the class. Its
// constructor must not ask this player for them.
IPlayer::IPlayer(Entity* entity_, const IPlayerDef* def_)
    : PlayerEconomy(&resourceChangeTotals, this),
      alliance(this),
      rates(this),
      research(this),
      stats(&resourceChangeTotals),
      playerAI(std::make_unique<PlayerAI>(this)),
      entity(entity_),
      def(def_) {
    // An index of -1 stands until one of the setup methods chooses a theme and a picture.
    themeRef.themeIndex = -1;
    pictureRef.pictureIndex = -1;
    shipResurrection.SetPlayer(this);
    tradeNetwork.SetPlayer(this);
    stats.SetPlayer(this);
    playerAI->sensorInfo.SetOwner(entity_);
}

// Defined here because the header has PlayerAI as a forward declaration, and the unique_ptr needs
// the complete type to delete it.
IPlayer::~IPlayer() = default;

// These accessors sit outside the header for the same reason as the destructor. They do not test
// playerAI, which the constructor creates and no method here replaces.
PlayerDiplomacyAI& IPlayer::GetDiplomacyAI() { return playerAI->diplomacyAI; }
const PlayerDiplomacyAI& IPlayer::GetDiplomacyAI() const { return playerAI->diplomacyAI; }
PlayerQuestAI& IPlayer::GetQuestAI() { return playerAI->questAI; }
AllPlayerSensorInfo& IPlayer::GetSensorInfo() { return playerAI->sensorInfo; }
const AllPlayerSensorInfo& IPlayer::GetSensorInfo() const { return playerAI->sensorInfo; }
MissionManagement& IPlayer::GetMissionManagement() { return playerAI->missionManagement; }
const MissionManagement& IPlayer::GetMissionManagement() const { return playerAI->missionManagement; }
int IPlayer::GetNPCType() const { return playerAI->npcType; }
void IPlayer::SetNPCType(int type) { playerAI->npcType = type; }
bool IPlayer::IsPlayerAIControlActive() const { return playerAI->isPlayerAIControlActive; }
void IPlayer::SetPlayerAIControlActive(bool active) { playerAI->isPlayerAIControlActive = active; }
bool IPlayer::IsUnitAIControlActive() const { return playerAI->isUnitAIControlActive; }
void IPlayer::SetUnitAIControlActive(bool active) { playerAI->isUnitAIControlActive = active; }
int IPlayer::GetNonRandomStyle() const { return playerAI->GetStyle(); }
BuildResearchAI& IPlayer::GetBuildResearchAI() { return playerAI->buildAI.research; }
const BuildResearchAI& IPlayer::GetBuildResearchAI() const { return playerAI->buildAI.research; }

// The first source that applies decides. An entity within a galaxy returns that galaxy's player
// system even if it is null, without trying the other two.
PlayerSystem* IPlayer::GetPlayerSystem() const {
    if (entity != nullptr && entity->GetGalaxy() != nullptr) return entity->GetGalaxy()->GetPlayerSystem();
    if (playerSystem != nullptr) return playerSystem;
    return g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr;
}

// The group names are copied from def at this moment, so a race override through SetPlayerDef must
// come first or the earlier race's groups stay in place.
void IPlayer::SetupFromRace(const Char* name_, const Char* scenarioName_, int themeIndex, int pictureIndex) {
    ZV_ASSERT_MSG(index != -1, u"index != -1");
    name = name_;
    scenarioName = scenarioName_;
    themeRef.themeIndex = themeIndex;
    themeRef.groupName = def != nullptr ? def->playerThemeGroupName.CStr() : u"";
    pictureRef.pictureIndex = pictureIndex;
    pictureRef.groupName = def != nullptr ? def->playerPictureGroupName.CStr() : u"";
    isThemeSelfColored = false;
    playerAI->npcType = NPCType::Normal;
}

// Unlike SetupFromRace this leaves npcType alone, so the NPC type may be set before or after the
// call.
void IPlayer::SetupWithThemeGroups(const Char* name_, const Char* scenarioName_, const Char* themeGroupName,
                                   int themeIndex, const Char* pictureGroupName, int pictureIndex) {
    ZV_ASSERT_MSG(index != -1, u"index != -1");
    name = name_;
    scenarioName = scenarioName_;
    themeRef.themeIndex = themeIndex;
    themeRef.groupName = themeGroupName;
    pictureRef.pictureIndex = pictureIndex;
    pictureRef.groupName = pictureGroupName;
    isThemeSelfColored = true;
}

bool IPlayer::IsActivePlayer() const {
    const PlayerSystem* players = GetPlayerSystem();
    if (players == nullptr) return false;
    const int active = players->GetActivePlayerIndex();
    // The range test must precede the array access below, as the active index can lie outside the
    // normal players.
    if (active < 0 || active >= PlayerSetup::MaxNormalPlayerCount) return false;
    return entity != nullptr && players->normalPlayers[active] == entity;
}

// An index of 10 or -1 gives true without asking the player system, while an index in range gives
// false when there is no player system.
bool IPlayer::HasOccupiedSlot() const {
    if (index < 0 || index >= PlayerSetup::MaxNormalPlayerCount) return true;
    const PlayerSystem* players = GetPlayerSystem();
    return players != nullptr && players->IsSlotOccupied(index);
}

const PlayerSetupSlot* IPlayer::GetPlayerSetupSlot() const {
    ZV_ASSERT_MSG(index >= 0 && index < PlayerSetup::MaxNormalPlayerCount, u"i >= 0 && i < MAX_SIZE");
    const PlayerSystem* players = GetPlayerSystem();
    // Repeats the asserted range so that a bad index still returns null where the assertion lets
    // execution go on.
    if (players == nullptr || index < 0 || index >= PlayerSetup::MaxNormalPlayerCount) return nullptr;
    return &players->GetPlayerSetup().slots[index];
}

const Char* IPlayer::GetFactionName() const {
    const int researched = research.current.factionIndex;
    // A researched faction takes precedence and -1 means none. With a researched index of 2 and a
    // default of 0, entry 2 is used. A researched index beyond the table gives the empty text; it
    // does not fall back to the default.
    const int factionNameIndex = researched != -1 ? researched : (def != nullptr ? def->defaultFactionNameIndex : -1);
    const NameRegistry& factions = GetFactionNameRegistry();
    const bool valid = factionNameIndex > -1 && factionNameIndex < factions.Size();
    ZV_ASSERT_MSG(valid, u"factionNameIndex > -1 && factionNameIndex < factions.Size()");
    return valid ? factions.Get(factionNameIndex) : u"";
}

void IPlayer::SetDefeated(int victoryType_) {
    victoryType = victoryType_;
    // The status is set before orders are cleared and triggers run, so code called from here on
    // already sees the player as lost.
    victoryStatus = kVictoryStatusLost;
    for (const PlayerEntities::EntityList* list :
         {&entities.ownedTitans, &entities.ownedCapitalShips, &entities.ownedFrigates}) {
        for (Entity* ship : *list) {
            IOrder* order = ship != nullptr ? ship->GetIOrderPtr() : nullptr;
            if (order != nullptr) order->ClearOrders(0, true);
        }
    }
    TriggerSystem::HandleEventOfEntity(TriggerEventType::ON_PLAYER_DEFEATED, entity, nullptr);
    // The local player's grid loses what a defeated player may no longer do.
    const PlayerSystem* players = GetPlayerSystem();
    if (players != nullptr && players->GetActivePlayerIndex() == index) SetupActionGridSlots();
    // A player who has lost keeps no alliance, in either direction.
    for (int other = 0; other < PlayerSetup::MaxNormalPlayerCount; ++other) {
        if (other == index) continue;
        playerAI->diplomacyAI.EnforceBreakThresholds(other);
    }
}

// The pair is ordered: factions 1 and 2 are a different entry from 2 and 1. The first entry for
// the race settles the answer, and if it lacks the pair the result is (0, 0) with no look at later
// entries.
IPlayer::Range IPlayer::GetFactionRelationsModifierRange(int raceIndex, int factionIndex, int otherFactionIndex) const {
    if (def == nullptr) return {};
    for (int i = 0; i < def->raceRelationsModifiers.Size(); ++i) {
        const RaceRelationsModifier& race = def->raceRelationsModifiers[i];
        if (race.raceNameIndex != raceIndex) continue;
        for (int j = 0; j < race.factionRelationsModifiers.Size(); ++j) {
            const FactionRelationsModifier& pair = race.factionRelationsModifiers[j];
            if (pair.factionNameIndex == factionIndex && pair.otherFactionNameIndex == otherFactionIndex) {
                return {pair.modifierMin, pair.modifierMax};
            }
        }
        return {};
    }
    return {};
}

// Equal bounds return without touching the random stream, so the number of draws depends on the
// ranges. Adding or dropping a draw would shift the values that later users of the stream receive.
float IPlayer::DrawRelationsValue(float minV, float maxV, float increment) {
    if (minV == maxV) return minV;
    ZV_ASSERT_MSG(increment > 0.0f, u"increment > 0");
    // Written as a negation so that a NaN increment is caught as well as zero and negative ones.
    if (!(increment > 0.0f)) return minV;
    const int steps = Math::FloatToInt((maxV - minV) / increment);
    ZV_ASSERT_MSG(maxV >= minV, u"maxV >= minV");
    // A reversed range is kept at its minimum rather than drawn below it.
    if (steps < 0) return minV;
    // From -1 to 1 in increments of 0.5 there are 4 steps and so 5 possible values, hence the
    // factor steps + 1. A random value of 0.4 gives k = 2 and a result of 0.
    int k = Math::FloatToInt(g_Core->GetRandomStream(0).GetRandomFloat() * static_cast<float>(steps + 1));
    // Keeps the result within the range at the top end: with 4 steps, a random value of 1.0 would
    // give k = 5 and a result above the maximum.
    if (k > steps) k = steps;
    return minV + static_cast<float>(k) * increment;
}

void IPlayer::CacheRaceFactionRelations() {
    // A second run would replace the drawn values and use up more of the random stream. The flag
    // is saved along with the values, so a loaded game keeps them.
    if (raceFactionRelationsCached) return;
    const int factionCount = GetFactionNameRegistry().Size();
    const int raceCount = def != nullptr ? def->raceRelationsModifiers.Size() : 0;
    raceFactionRelationsMod.Resize(raceCount);
    const PlayerSystem* players = GetPlayerSystem();
    // Without a player system the values are drawn in whole steps of 1.
    const float raceIncrement = players != nullptr ? players->economyOptions.raceRelationsIncrement : 1.0f;
    const float factionIncrement = players != nullptr ? players->economyOptions.factionRelationsIncrement : 1.0f;
    for (int race = 0; race < raceCount; ++race) {
        RaceFactionRelationsModifier& entry = raceFactionRelationsMod[race];
        entry.factionMod.Resize(factionCount * factionCount);
        for (int a = 0; a < factionCount; ++a) {
            for (int b = 0; b < factionCount; ++b) {
                const Range range = GetFactionRelationsModifierRange(race, a, b);
                // The faction pairs form a flat square table, row a and column b. With 3 factions,
                // the pair a = 1, b = 2 is stored at 1 * 3 + 2 = 5. Readers must use the same
                // faction count.
                entry.factionMod[a * factionCount + b] = DrawRelationsValue(range.min, range.max, factionIncrement);
            }
        }
        // Starts at (0, 0), so a race index that no entry carries gets the value 0 and costs no
        // draw. The loop matches on raceNameIndex, not on the position in the list.
        Range raceRange;
        for (int i = 0; i < def->raceRelationsModifiers.Size(); ++i) {
            if (def->raceRelationsModifiers[i].raceNameIndex == race) {
                raceRange = {def->raceRelationsModifiers[i].modifierMin, def->raceRelationsModifiers[i].modifierMax};
                break;
            }
        }
        entry.raceMod = DrawRelationsValue(raceRange.min, raceRange.max, raceIncrement);
    }
    raceFactionRelationsCached = true;
}

// Reading and writing share this sequence, so a field that is moved, added or removed changes the
// layout for both. A new field needs a version test like the one for minorFactionPlayerDefIndex if
// older saves are still to load.
template <class Io>
void IPlayer::Transfer(Io& io) {
    Archive& archive = io.GetArchive();
    io.Int(u"index", index);
    io.String(u"name", name);
    io.String(u"scenarioName", scenarioName);
    // Cleared first so that an earlier value cannot survive a read that does not fill the field.
    if constexpr (Io::Reading) victoryStatus = -1;
    io.Int(u"victoryStatus", victoryStatus);
    if constexpr (Io::Reading) {
        alliance.ReadContents(archive);
        // The class name is required here: an unqualified call would reach this class's own
        // override, which reads the whole record again.
        PlayerEconomy::ReadContents(archive);
        rates.ReadContents(archive);
        research.ReadContents(archive);
    } else {
        alliance.WriteContents(archive);
        PlayerEconomy::WriteContents(archive);
        rates.WriteContents(archive);
        research.WriteContents(archive);
    }
    // The computer player's part, at this level.
    if constexpr (Io::Reading) {
        playerAI->ReadContents(archive);
    } else {
        playerAI->WriteContents(archive);
    }
    shipResurrection.Transfer(io);
    if constexpr (Io::Reading) {
        stats.ReadContents(archive);
        entities.ReadContents(archive);
        tradeNetwork.ReadContents(archive);
    } else {
        stats.WriteContents(archive);
        entities.WriteContents(archive);
        tradeNetwork.WriteContents(archive);
    }
    ranking.Transfer(io);
    io.Bool(u"isThemeSelfColored", isThemeSelfColored);
    io.Object(u"themeRef", themeRef);
    io.Object(u"pictureRef", pictureRef);
    io.Int(u"nextFleetIconIndex", nextFleetIconIndex);
    io.Bool(u"hasBeenVictimOfEnvoyEspionage", hasBeenVictimOfEnvoyEspionage);
    // Writing includes the field in every case. Reading takes it from version 193 on, or when the
    // version is -1; a save of version 192 skips it and the member keeps the value it had.
    if (!Io::Reading || g_SaveGameVersion == -1 || g_SaveGameVersion >= kMinorFactionDefIndexVersion) {
        io.Int(u"minorFactionPlayerDefIndex", minorFactionPlayerDefIndex);
    }
    // Each entry holds at least a float and a count.
    io.DynamicArray(
        u"raceFactionRelationsModCount", raceFactionRelationsMod,
        [](auto& inner, RaceFactionRelationsModifier& entry) { inner.Object(u"raceFactionRelationsMod", entry); }, 8);
    io.Bool(u"raceFactionRelationsCached", raceFactionRelationsCached);
    if constexpr (Io::Reading) victoryType = -1;
    io.Int(u"victoryType", victoryType);
}

void IPlayer::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void IPlayer::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

// The terms are added as unsigned numbers, so overflow wraps and the order of the additions does
// not matter. State counts towards the result when it has a term here or in one of the parts
// called.
uint32_t IPlayer::GetCheckSum() const {
    using CheckSum::Fletcher32;
    using CheckSum::FromEntityList;
    using CheckSum::FromString;
    uint32_t sum = U(index) + FromString(name.CStr()) + FromString(scenarioName.CStr()) + U(victoryStatus);
    for (int i = 0; i < alliance.perPlayer.Size(); ++i) {
        for (const PlayerAlliance::AllianceStatus& status : alliance.perPlayer[i].statuses) {
            sum += Fletcher32(status.lastBrokenAllianceTime) + Bit(status.isAllied) +
                   Bit(status.forceHandleAllianceChangedWhenTimeExpired);
        }
    }
    sum += FromEntityList(alliance.tradePartnerPlayers) + FromEntityList(alliance.shareExternalVisionPlayers) +
           FromEntityList(alliance.shareInternalVisionPlayers) + FromEntityList(alliance.peaceTreatyPlayers);
    // Without the qualifier this would call the method it stands in and never return.
    sum += PlayerEconomy::GetCheckSum();
    // The rates are listed one by one, so a newly added rate has to be entered here to be part of
    // the sum.
    for (float rate : {rates.planetTaxIncomeRate, rates.planetUpkeepRate, rates.tradeNetworkIncomeRate,
                       rates.smugglingIncomeRate, rates.smugglingLossRate, rates.starBaseTaxIncomeRate,
                       rates.capitalShipIncomeRate, rates.metalExtractionRate, rates.crystalExtractionRate,
                       rates.metalRefineryIncomeRate, rates.crystalRefineryIncomeRate}) {
        sum += Fletcher32(rate);
    }
    sum += research.GetCheckSum();
    // The computer player's share: flags, missions, diplomacy, quests, style and faction kind.
    sum += GetPlayerAICheckSum();
    for (const PlayerShipResurrection::DeadShipLevelInfo& info : shipResurrection.deadShipLevelInfo) {
        sum += FromString(info.shipType.GetName()) + Fletcher32(info.experiencePoints) + U(info.level);
    }
    sum += entities.ComputeCheckSum();
    sum += tradeNetwork.GetCheckSum() + ranking.GetCheckSum();
    sum += Bit(isThemeSelfColored) + U(themeRef.themeIndex) + FromString(themeRef.groupName.CStr()) +
           U(pictureRef.pictureIndex) + FromString(pictureRef.groupName.CStr()) + Bit(hasBeenVictimOfEnvoyEspionage) +
           U(minorFactionPlayerDefIndex) + U(nextFleetIconIndex);
    // The sizes of both lists are not added themselves; their elements are.
    for (int i = 0; i < raceFactionRelationsMod.Size(); ++i) {
        const RaceFactionRelationsModifier& entry = raceFactionRelationsMod[i];
        sum += Fletcher32(entry.raceMod);
        for (int j = 0; j < entry.factionMod.Size(); ++j) sum += Fletcher32(entry.factionMod[j]);
    }
    sum += Bit(raceFactionRelationsCached) + U(victoryType);
    return sum;
}

uint32_t IPlayer::GetPlayerAICheckSum() const { return playerAI->GetCheckSum(); }

void IPlayer::WriteAIDebugLine(File* file) const { playerAI->WriteDebugLine(file); }

int GetPlayerIndex(const Entity* entity) {
    const IPlayer* player = entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
    return player != nullptr ? player->GetIndex() : -1;
}

const Char* GetPlayerDebugName(StringLibrary::Buffer buffer, int playerIndex) {
    const Char* playerName = u"???";
    if (playerIndex != -1 && g_Game != nullptr && g_Game->GetPlayerSystem() != nullptr) {
        const Entity* player = g_Game->GetPlayerSystem()->GetPlayer(playerIndex);
        if (player != nullptr && player->GetIPlayerPtr() != nullptr) playerName = player->GetIPlayerPtr()->name.CStr();
    }
    StringLibrary::Format(buffer, u"%d-%-20s", playerIndex, playerName);
    return buffer.m_Buffer;
}

}  // namespace Zorv

/*
 * Holds one galaxy map, moves it between archive and memory, and answers questions about it. A
 * single templated Transfer walks the keys for both directions, so reader and writer cannot drift
 * apart. The catalogue behind scenarioDef is borrowed, not owned: lookups fall back to it, and
 * BuildAvailableTypes keeps pointers into it, so it has to outlive the scenario. Type names go
 * through BuildAvailableTypes first and are then drawn by ResolveTypeName, while trigger names are
 * only gathered here together with the places their identifiers belong. The free functions at the
 * end pick the shown names of stars and planets from a shuffled pool.
 */
#include "game/galaxy/galaxy_scenario.h"

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/math/random_stream.h"
#include "engine/string/string_system.h"
#include "game/core/game_session.h"
#include "game/core/name_system.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/support/content_id.h"
#include "game/entity/support/planets/planet_upgrade_def.h"
#include "game/galaxy/galaxy_scenario_io.h"

namespace Zorv {

namespace {

// Comparing the match position with text accepts a prefix only: "IDSName" matches at offset 0 and
// passes, "MyIDS" matches at offset 2 and does not.
bool BeginsWithIds(const Char* text) { return StringLibrary::Find(text, u"IDS") == text; }

// The home-planet levels of the stored upgrade paths, under "<prefix>:<path name>".
template <class Io>
void TransferUpgradeLevels(Io& io, const Char* format, FixedArray<int, 9>& levels) {
    // Only slots 0 to 5 of the nine are transferred, so a read leaves slots 6 to 8 as they were.
    // The format must hold exactly one %s, which takes the path's name.
    for (int path = 0; path < GalaxyScenario::kStoredUpgradePathCount; ++path) {
        FixedString<256> key;
        key.Format(format, PlanetUpgradePathType::ToString(path));
        io.Int(key.CStr(), levels[path]);
    }
}

}  // namespace

// Without a catalogue the scenario still works: FindPlayerTypeEntityDefName finds nothing,
// BuildAvailableTypes adds nothing and FindPlanetItemsTemplate searches the scenario's own
// templates alone.
GalaxyScenario::GalaxyScenario() { Reset(nullptr); }

GalaxyScenario::GalaxyScenario(const GalaxyScenarioDef* def) { Reset(def); }

void GalaxyScenario::Reset(const GalaxyScenarioDef* def) {
    scenarioDef = def;
    isValid = false;
    // The member initializer is 0, but the value that counts is this one. Files of version 4 and 5
    // carry no dlcID, so after a reset they keep the base content id and GetRequiredContentIds
    // adds nothing for them.
    dlcID = static_cast<uint32_t>(kBaseContentDlcId);
    isBrowsable = false;
    useRandomGenerator = false;
    randomizeStartingPositions = true;
    isFirstCapitalShipIsFlagship = true;
    planetArtifactDensity = 0.0f;
    planetBonusDensity = 0.0f;
    galaxyWidth = 0.0f;
    galaxyHeight = 0.0f;
    metersPerGalaxyUnit = 0.0f;
    pixelsPerGalaxyUnit = 0.0f;
    nextStarNameUniqueId = 0;
    nextPlanetNameUniqueId = 0;
    fileChecksum = 0;
}

// The order of the calls is the same for both directions and has to stay so. A key that older
// files lack is asked for by version on reading and written unconditionally, as dlcID does at the
// end.
template <class Io>
void GalaxyScenario::Transfer(Io& io) {
    // A file without the key counts as too old to read.
    int version = Io::Reading ? 0 : kCurrentVersion;
    io.Int(u"versionNumber", version);
    if constexpr (Io::Reading) {
        // Settled before the body is read, so isValid speaks of the version alone, and there is no
        // upper limit. Version 3 gives false and returns with the remaining fields untouched;
        // version 4 goes on.
        isValid = version >= 4;
        if (!isValid) {
            ZV_LOG(u"Ignoring old GalaxyScenario File - has old version...\n");
            return;
        }
    }
    io.Bool(u"isBrowsable", isBrowsable);
    io.String(u"browsePictureName", browsePictureName);
    io.String(u"browseName", browseName);
    io.String(u"browseDescription", browseDescription);
    io.Bool(u"isFirstCapitalShipIsFlagship", isFirstCapitalShipIsFlagship);
    io.Bool(u"randomizeStartingPositions", randomizeStartingPositions);
    io.Float(u"planetArtifactDensity", planetArtifactDensity);
    io.Float(u"planetBonusDensity", planetBonusDensity);
    TransferUpgradeLevels(io, u"normalStartHomePlanetUpgradeLevel:%s", normalStartHomePlanetUpgradeLevels);
    TransferUpgradeLevels(io, u"quickStartHomePlanetUpgradeLevel:%s", quickStartHomePlanetUpgradeLevels);

    // When writing, this is the number sent; when reading, the file's count replaces it.
    int gameTypeCount = recommendedGameTypes.Size();
    io.ListCount(u"recommendedGameTypeCount", gameTypeCount, ScenarioIo::kMinStringBytes);
    if constexpr (Io::Reading) {
        recommendedGameTypes.Clear();
        // The failure test ends the loop at the first broken entry, so a damaged file with a huge
        // count does not run through all of it.
        for (int i = 0; i < gameTypeCount && !io.GetArchive().HasFailed(); ++i) {
            // Starts as Invalid on each pass, so an entry never inherits the value of the one
            // before it.
            GalaxyScenarioGameType::Enum gameType = GalaxyScenarioGameType::Invalid;
            io.Enum(u"recommendedGameType", gameType, GalaxyScenarioGameType::kNames);
            // More than ten is reported by the list and the rest dropped.
            recommendedGameTypes.Add(gameType);
        }
    } else {
        for (GalaxyScenarioGameType::Enum& gameType : recommendedGameTypes) {
            io.Enum(u"recommendedGameType", gameType, GalaxyScenarioGameType::kNames);
        }
    }

    io.Float(u"metersPerGalaxyUnit", metersPerGalaxyUnit);
    io.Float(u"pixelsPerGalaxyUnit", pixelsPerGalaxyUnit);
    io.Bool(u"useRandomGenerator", useRandomGenerator);
    // The flag transferred just above picks the branch, so it must come before both. With the
    // generator on, the sizes, name counters and map lists are not written, even if the object
    // holds some.
    if (!useRandomGenerator) {
        io.Float(u"galaxyWidth", galaxyWidth);
        io.Float(u"galaxyHeight", galaxyHeight);
        io.Int(u"nextStarNameUniqueId", nextStarNameUniqueId);
        io.Int(u"nextPlanetNameUniqueId", nextPlanetNameUniqueId);
        ScenarioIo::Records(io, u"triggerCount", u"trigger", triggers);
        // The nested records get the file's version when reading and kCurrentVersion when writing.
        ScenarioIo::VersionedRecords(io, u"starCount", u"star", stars, version);
        ScenarioIo::Records(io, u"interStarConnectionCount", u"interStarConnection", interStarConnections);
        ScenarioIo::VersionedRecords(io, u"playerCount", u"player", players, version);
        ScenarioIo::Records(io, u"templates", u"template", templates);
    } else {
        // The map lists keep what they hold.
        io.VersionedObject(u"randomizerParams", randomizerParams, version);
    }
    // Stands outside the branch above, so fixed and randomized scenarios both carry it.
    if (!Io::Reading || version >= 6) io.UnsignedInt(u"dlcID", dlcID);
}

void GalaxyScenario::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void GalaxyScenario::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

// The players are copied, so changing the result does not change the scenario.
FixedVector<GalaxyScenarioPlayer, GalaxyScenario::kMaxNormalPlayers> GalaxyScenario::GetNormalPlayers() const {
    FixedVector<GalaxyScenarioPlayer, kMaxNormalPlayers> result;
    for (const GalaxyScenarioPlayer& player : players) {
        if (player.playerType != GalaxyScenarioPlayer::PlayerType::Normal) continue;
        // Tested before adding, so exactly ten normal players pass without a log line; the
        // eleventh logs and ends the search.
        if (result.IsFull()) {
            ZV_LOG(u"Error - Too many normal players in GalaxyScenario - %s\n", browseDescription.CStr());
            break;
        }
        result.Add(player);
    }
    return result;
}

// A player that is neither normal nor an NPC trips the assert and is left out of the result.
GalaxyScenarioPlayerVector GalaxyScenario::GetNpcPlayers() const {
    GalaxyScenarioPlayerVector result;
    for (const GalaxyScenarioPlayer& player : players) {
        if (player.playerType == GalaxyScenarioPlayer::PlayerType::Normal) continue;
        if (player.IsNpc()) {
            result.Add(player);
        } else {
            ZV_ASSERT_MSG(false, u"false");
        }
    }
    return result;
}

// A randomized scenario reads no player list, hence the count from the parameters. A fixed map
// counts the capped result: twelve normal players give 10, with the log line on every call.
int GalaxyScenario::GetNormalPlayerCount() const {
    if (useRandomGenerator) return randomizerParams.GetMaxPlayerCount();
    return GetNormalPlayers().Size();
}

// On false, out is left untouched. Passing null for out merely asks whether the type exists; with
// duplicate design names the first one wins.
bool GalaxyScenario::FindPlayerTypeEntityDefName(const Char* name, EntityDefName* out) const {
    if (scenarioDef == nullptr || name == nullptr) return false;
    for (const GalaxyScenarioDef::SingleEntityTypeInfo& type : scenarioDef->playerTypes) {
        if (StringLibrary::Compare(type.designName.CStr(), name) != 0) continue;
        if (out != nullptr) *out = type.entityDefName;
        return true;
    }
    return false;
}

// The stored places are addresses inside triggers. Call this once the list is complete, on the
// very object whose triggers are to be filled in: growing the list may move its elements, and a
// copied scenario's references still point into the source. A second call appends every name
// again.
void GalaxyScenario::CollectTriggerNameReferences() {
    const auto add = [](DynamicVector<GalaxyScenarioNameReference>& list, const FixedString<256>& name, int* place) {
        GalaxyScenarioNameReference reference;
        reference.first = name;
        reference.second = place;
        list.Add(reference);
    };
    for (GalaxyScenarioTrigger& trigger : triggers) {
        GalaxyScenarioEvent& event = trigger.event;
        // The slot does not follow the letters in the enumerator's name: ON_ENTITY_A_DEATH keeps
        // its entity in name1, ON_ENTITY_A_GAINING_BUFF_X in name2. Check the slot for each type
        // rather than deriving it.
        switch (event.type) {
            case TriggerEventType::ON_PLAYER_DEFEATED: add(playerNameReferences, event.name1, &event.resolvedId); break;
            case TriggerEventType::ON_RESEARCH_X_FINISHED_BY_A:
                add(playerNameReferences, event.name2, &event.resolvedId);
                break;
            case TriggerEventType::ON_ENTITY_A_DEATH: add(entityNameReferences, event.name1, &event.resolvedId); break;
            case TriggerEventType::ON_ENTITY_A_GAINING_BUFF_X:
            case TriggerEventType::ON_ENTITY_A_LOSING_BUFF_X:
                add(entityNameReferences, event.name2, &event.resolvedId);
                break;
            // A new event type that names a player or entity needs its own case, or its resolvedId
            // is never reached through these lists. The same holds for the actions below.
            default: break;
        }
        for (GalaxyScenarioAction& action : trigger.actions) {
            switch (action.type) {
                case TriggerActionType::DEFEAT_PLAYER_A:
                case TriggerActionType::ADD_BOUNTY_X_TO_PLAYER_A:
                    add(playerNameReferences, action.name1, &action.resolvedId1);
                    break;
                case TriggerActionType::SEND_MESSAGE_X_TO_PLAYER_A:
                    add(playerNameReferences, action.name2, &action.resolvedId1);
                    add(playerNameReferences, action.name3, &action.resolvedId2);
                    break;
                case TriggerActionType::APPLY_BUFF_X_TO_TARGET_UNIT_A:
                    add(entityNameReferences, action.name2, &action.resolvedId1);
                    break;
                case TriggerActionType::ADD_X_XP_TO_TARGET_UNIT_A:
                    add(entityNameReferences, action.name1, &action.resolvedId1);
                    break;
                // One action can feed both lists: name1 goes to the entities and name3 to the
                // players, while name2 is not collected.
                case TriggerActionType::SPAWN_UNITTYPE_A_NEAR_B:
                    add(entityNameReferences, action.name1, &action.resolvedId1);
                    add(playerNameReferences, action.name3, &action.resolvedId2);
                    break;
                default: break;
            }
        }
    }
}

// An empty name returns before the search, so it can never match a template without a name. The
// result points into one of the two lists and is good only while that list stays unchanged.
const GalaxyScenarioPlanetItemsTemplate* GalaxyScenario::FindPlanetItemsTemplate(const Char* name) const {
    if (name == nullptr || name[0] == 0) return nullptr;
    for (const GalaxyScenarioPlanetItemsTemplate& found : templates) {
        if (StringLibrary::Compare(found.templateName.CStr(), name) == 0) return &found;
    }
    if (scenarioDef == nullptr) return nullptr;
    for (const GalaxyScenarioPlanetItemsTemplate& found : scenarioDef->planetItemsTemplates) {
        if (StringLibrary::Compare(found.templateName.CStr(), name) == 0) return &found;
    }
    return nullptr;
}

// Nothing is cleared first, so a second call doubles the entries. The orbit-body types must be
// added before the reduction, because isAvailable searches the list just filled.
void GalaxyScenario::BuildAvailableTypes() {
    if (scenarioDef == nullptr) return;
    for (const GalaxyScenarioDef::OrbitBodyTypeInfo& type : scenarioDef->orbitBodyTypes) {
        availableOrbitBodyTypes.Add(&type);
    }
    const auto isAvailable = [this](const FixedString<256>& name) {
        for (const GalaxyScenarioDef::OrbitBodyTypeInfo* type : availableOrbitBodyTypes) {
            if (StringLibrary::Compare(type->typeName.CStr(), name.CStr()) == 0) return true;
        }
        return false;
    };
    // Builds reduced copies and leaves the catalogue alone. A type listing three bodies, one of
    // them unknown, keeps two, and later draws choose between those two. Dropping empty types
    // keeps ResolveTypeName from drawing out of nothing.
    const auto reduce = [&isAvailable](const DynamicVector<GalaxyScenarioDef::MultipleOrbitBodyTypeInfo>& from,
                                       DynamicVector<GalaxyScenarioDef::MultipleOrbitBodyTypeInfo>& into) {
        for (const GalaxyScenarioDef::MultipleOrbitBodyTypeInfo& type : from) {
            GalaxyScenarioDef::MultipleOrbitBodyTypeInfo entry;
            entry.designName = type.designName;
            entry.designStringId = type.designStringId;
            for (const FixedString<256>& name : type.orbitBodyTypes) {
                if (isAvailable(name)) entry.orbitBodyTypes.Add(name);
            }
            if (!entry.orbitBodyTypes.IsEmpty()) into.Add(entry);
        }
    };
    reduce(scenarioDef->starTypes, availableStarTypes);
    reduce(scenarioDef->planetTypes, availablePlanetTypes);
}

// Expects the reduced lists from BuildAvailableTypes. The number of draws matters as much as their
// values: one draw more or less shifts everything later taken from the same stream.
EntityDefName GalaxyScenario::ResolveTypeName(
    RandomStream& stream, const Char* typeName, const DynamicVector<GalaxyScenarioDef::MultipleOrbitBodyTypeInfo>& types,
    const DynamicVector<const GalaxyScenarioDef::OrbitBodyTypeInfo*>& orbitBodyTypes) {
    EntityDefName result;
    const Char* name = typeName != nullptr ? typeName : u"";
    for (const GalaxyScenarioDef::MultipleOrbitBodyTypeInfo& type : types) {
        if (StringLibrary::Compare(type.designName.CStr(), name) != 0) continue;
        const int count = type.orbitBodyTypes.Size();
        // Drawn before the count is checked, so a matching type costs one draw even when its list
        // is empty.
        const float r = stream.GetRandomFloat();
        ZV_ASSERT_MSG(count > 0, u"rangeSize > 0");
        if (count > 0) {
            int index = Math::FloatToInt(r * static_cast<float>(count));
            // A draw at the top of the range can land on count itself: with three bodies, 1.0
            // gives 3, which becomes 2, the last valid index.
            if (index > count - 1) index = count - 1;
            const FixedString<256>& chosen = type.orbitBodyTypes[index];
            for (const GalaxyScenarioDef::OrbitBodyTypeInfo* body : orbitBodyTypes) {
                if (body != nullptr && StringLibrary::Compare(body->typeName.CStr(), chosen.CStr()) == 0) {
                    result = body->entityDefName;
                    break;
                }
            }
        }
        // Only the first type of that design name is used; going on would add a second draw.
        break;
    }
    // The registry is asked only while no index is set. CheckEntries already sets it on the
    // catalogue names it finds.
    if (result.GetIndex() == -1) {
        const EntitySystem* registry = GetGameEntitySystem();
        result.SetIndex(registry != nullptr ? registry->FindEntityManifestIndex(result.GetName()) : -1);
        if (result.GetIndex() == -1) {
            // A named definition that the registry lacks produces both messages, an unset name
            // only the second. The result is returned either way, so a caller has to check its
            // index.
            if (result.IsValid()) {
                Error(u"Required EntityDef not found: %s. This could eventually crash the game.\n", result.GetName());
            }
            Error(u"GalaxyScenario type name is not valid. The EntityDefName is not available. TypeName:'%s' -> "
                  u"EntityDefName:'%s'.\n",
                  name, result.GetName());
        }
    }
    return result;
}

// Returns out itself so the call can be used inside an expression. Without a string system an
// "IDS" name is shown as it stands.
FixedString<256>& GalaxyScenario::GetDisplayName(FixedString<256>& out) const {
    out.Clear();
    if (BeginsWithIds(browseName.CStr()) && g_StringSystem != nullptr) {
        out = g_StringSystem->GetString(browseName.CStr());
    } else {
        out = browseName.CStr();
    }
    // Runs after both branches, so an identifier whose text is empty also falls back to the file
    // name.
    if (out.IsEmpty()) out = fileName.CStr();
    return out;
}

// A list that is already full stays as it is, and the id is not added.
void GalaxyScenario::GetRequiredContentIds(FixedVector<int32_t, kMaxRequiredContentIds>& out) const {
    if (dlcID != static_cast<uint32_t>(kBaseContentDlcId) && !out.IsFull()) out.Add(static_cast<int32_t>(dlcID));
}

int GalaxyScenario::GetPlanetCount() const {
    int count = 0;
    for (const GalaxyScenarioStar& star : stars) count += star.GetPlanetCount();
    return count;
}

// With width 100, height 60 and 2 metres per unit, point (0, 0) gives x = -100 and z = 60, the
// centre (50, 30) gives 0 and 0, and (100, 60) gives x = 100 and z = -60. The height above the
// plane is always 0.
GalaxyPosition GalaxyScenario::ToGalaxyPosition(const Point& pos) const {
    const float m = metersPerGalaxyUnit;
    const float x = galaxyWidth * -0.5f * m + static_cast<float>(pos.x) * m;
    const float z = -(galaxyHeight * -0.5f * m + static_cast<float>(pos.y) * m);
    return GalaxyPosition(GalaxyPosition(), Vector3(x, 0.0f, z));
}

// Both shuffles draw from one stream, so swapping them would change both orders. Without a game or
// core the lists stay empty, and GetInGameName then returns the in-game name as it is.
NamePool::NamePool() {
    if (g_Game == nullptr || g_Core == nullptr) return;
    RandomStream& stream = g_Core->GetRandomStream(0);
    g_Game->GetNameSystem().GetShuffledNames(starNameIndices, stream, NameSystem::StarNames);
    g_Game->GetNameSystem().GetShuffledNames(planetNameIndices, stream, NameSystem::PlanetNames);
}

const Char* GetInGameName(int& counter, const FixedVector<int, 512>& nameIndices, const GalaxyScenarioNameInfo& nameInfo) {
    if (nameInfo.inGameName.IsEmpty() && !nameIndices.IsEmpty()) {
        const int size = nameIndices.Size();
        // With three names, counter 4 gives position 1. The remainder of a negative counter is
        // negative in C++, so -1 gives -1 and the next line turns it into 2.
        int position = counter % size;
        if (position < 0) position += size;
        ++counter;
        const Char* text = g_StringSystem != nullptr ? g_StringSystem->GetStringByIndex(nameIndices[position]) : nullptr;
        return text != nullptr ? text : u"";
    }
    if (BeginsWithIds(nameInfo.inGameName.CStr()) && g_StringSystem != nullptr) {
        return g_StringSystem->GetString(nameInfo.inGameName.CStr());
    }
    // Points into nameInfo, so the text lives no longer than that object.
    return nameInfo.inGameName.CStr();
}

}  // namespace Zorv

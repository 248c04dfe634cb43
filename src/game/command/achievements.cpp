/*
 * Keeps which achievements are unlocked and turns their ids into names, descriptions and threshold
 * texts for display. LoadDef fills the definition from the data file and resolves the player
 * definitions; until it has run, the names and descriptions have no loaded texts to draw on. The
 * id is the shared key: it indexes the name table, the loaded texts and the unlocked flags, and is
 * searched for in the threshold table. Unlock sets a flag and passes the news to the platform's
 * service.
 */
#include "game/command/achievements.h"

#include "game/entity/game_entity_services.h"

#include <cmath>

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "engine/platform/achievement_service.h"
#include "engine/string/safe_text_format.h"
#include "engine/string/string_system.h"
#include "game/core/game_session.h"
#include "game/entity/entity_system.h"

namespace Zorv {

Achievements* g_Achievements = nullptr;

namespace {

// Indexed by achievement id, and also the keys under which the data file's records are read, so
// renaming an entry changes what the file must contain. The array is sized by Count: a name too
// many does not compile, but a name too few would leave a null at the end.
constexpr const Char* kNames[AchievementId::Count] = {
    u"HasWonAsTech", u"HasWonAsPsi", u"HasWonAsPhase", u"HasWonAsRandom", u"HasWonAgainst1AI",
    u"HasWonAgainst2AI", u"HasWonAgainst3AI", u"HasWonAgainst4AI", u"HasWonWithNoCapitalShips",
    u"HasWonWithNoSquads", u"HasWonWithNoTacticalModules", u"HasWonWithNoFrigates", u"HasResearchedAllCombatTech",
    u"HasResearchedAllCombatPsi", u"HasResearchedAllCombatPhase", u"HasResearchedAllNonCombatTech",
    u"HasResearchedAllNonCombatPsi", u"HasResearchedAllNonCombatPhase", u"HasFoundEveryArtifact",
    u"HasBuiltEveryCapitalShipTypeTech", u"HasBuiltEveryCapitalShipTypePsi", u"HasBuiltEveryCapitalShipTypePhase",
    u"HasReachedMaxCapitalShipLevel", u"HasBuiltSquads", u"HasMaxedCapitalShipSlots", u"HasMaxedShipSlots",
    u"HasDoneQuests", u"HasTravelledStarLane", u"HasTravelledWormHole", u"HasGivenCredits", u"HasGivenMetal",
    u"HasGivenCrystal", u"HasFormedAllianceCeaseFire", u"HasFormedAlliancePeaceTreaty", u"HasFormedAllianceTrade",
    u"HasFormedAllianceInternalVision", u"HasFormedAllianceExternalVision", u"HasPopulation", u"HasMadeTaxIncome",
    u"HasMadeTradeIncome", u"HasMadeMetalIncome", u"HasMadeCrystalIncome", u"HasMadeRefineryIncome",
    u"HasUsedCulture", u"HasBombedPlanet", u"HasKilledFrigates", u"HasKilledCapitalShips", u"HasKilledModules",
    u"HasKilledFighters", u"HasKilledPirates", u"HasKilledTradeShips", u"HasKilledRefineryShips",
    u"HasKilledModuleConstructors", u"HasColonizedPiratePlanet", u"HasFoundSpacePonies", u"HasColonizedPlanets",
    u"HasBoughtMetal", u"HasSoldMetalToMarket", u"HasBoughtCrystal", u"HasSoldCrystalToMarket",
    u"HasSoldResourcesToPlayers", u"HasIncreasedBounty", u"HasPreviewedRandomGalaxy", u"HasAllPlanetTypes",
    u"HasFerrusPlanetWithFullIndustry", u"HasOceanicPlanetWithFullSocial", u"HasDestroyedPlanets",
    u"HasDifferentPlanetBonuses",
};

// The order matters: LoadDef resolves the first six by position and leaves out the seventh, the
// pirate base.
constexpr const Char* kDefinitionNames[7] = {u"PlayerTechRebel",  u"PlayerTechLoyalist", u"PlayerPsiRebel",
                                             u"PlayerPsiLoyalist", u"PlayerPhaseRebel",  u"PlayerPhaseLoyalist",
                                             u"PlanetPirateBase"};

// The range is tested again after the assertions, so that callers can rely on the result even
// where an assertion lets execution go on.
bool IsValidId(int id) {
    ZV_ASSERT_MSG(id >= 0, u"i >= 0");
    ZV_ASSERT_MSG(id < AchievementId::Count, u"i < MAX_SIZE");
    return id >= 0 && id < AchievementId::Count;
}

// The loaded texts are string ids; without a string system the id itself is shown.
const Char* Localized(const Char* id) { return g_StringSystem != nullptr ? g_StringSystem->GetString(id) : id; }

}  // namespace

// Found by searching for the id, so the order is free, as the last four entries show (55, 50, 51,
// 52). The flag chooses only how the value is printed. An id that is not listed, such as 24, has
// no threshold.
const AchievementsDef::Threshold AchievementsDef::kThresholds[28] = {
    {23, true, 100.0f},    {26, true, 30.0f},      {29, false, 25000.0f}, {30, false, 20000.0f},
    {31, false, 20000.0f}, {37, false, 6000.0f},   {38, false, 200000.0f}, {39, false, 20000.0f},
    {40, false, 35000.0f}, {41, false, 35000.0f},  {42, false, 20000.0f}, {43, false, 0.75f},
    {44, false, 15750.0f}, {45, true, 1000.0f},    {46, true, 30.0f},     {47, true, 200.0f},
    {48, true, 2500.0f},   {49, true, 1000.0f},    {56, false, 10000.0f}, {57, false, 10000.0f},
    {58, false, 10000.0f}, {59, false, 10000.0f},  {60, false, 15000.0f}, {61, false, 66000.0f},
    {55, true, 30.0f},     {50, true, 100.0f},     {51, true, 50.0f},     {52, true, 50.0f},
};

void AchievementsDef::AchievementsUIInfo::ReadContents(Archive& archive) {
    // The limit of 256 matches the size of the fixed strings and must change along with them.
    archive.ReadString(u"name", name.GetBuffer().m_Buffer, 256);
    archive.ReadString(u"desc", desc.GetBuffer().m_Buffer, 256);
    archive.ReadSingleLine(u"icon", icon);
}

void AchievementsDef::AchievementsUIInfo::WriteContents(Archive&) { ZV_ASSERT_MSG(false, u"false"); }

void AchievementsDef::AchievementsUIInfoArray::ReadContents(Archive& archive) {
    // Each record goes to the entry of its id, so the texts line up with the flags and thresholds.
    for (int id = 0; id < AchievementId::Count; ++id) archive.ReadObject(kNames[id], entries[id]);
}

void AchievementsDef::AchievementsUIInfoArray::WriteContents(Archive&) { ZV_ASSERT_MSG(false, u"false"); }

// Sets the names only; the registry indices are filled in by LoadDef.
AchievementsDef::AchievementsDef() {
    for (int i = 0; i < definitionNames.Size(); ++i) definitionNames[i] = EntityDefName(kDefinitionNames[i]);
}

void AchievementsDef::ReadContents(Archive& archive) { archive.ReadObject(u"uiInfo", uiInfo); }

void AchievementsDef::WriteContents(Archive&) { ZV_ASSERT_MSG(false, u"false"); }

const Char* Achievements::ToString(int id) {
    if (id < 0 || id >= AchievementId::Count) {
        ZV_ASSERT_MSG(false, u"false");
        return nullptr;
    }
    return kNames[id];
}

// Takes the first table entry with the id and formats its value; the text is cleared first, so an
// id without an entry gives an empty one. Id 26 has 30.0 with the integer flag and gives "30".
void Achievements::GetThresholdText(FixedString<64>& text, int id) {
    text = u"";
    for (const AchievementsDef::Threshold& threshold : AchievementsDef::kThresholds) {
        if (threshold.achievementId != id) continue;
        // Must come before the other cases: the value is the fraction 0.75, not flagged as an
        // integer, and would otherwise be rounded to a whole number.
        if (id == AchievementId::HasUsedCulture) {
            text = StringFormat::FormatNumber(StringFormat::Percent, threshold.value);
        } else if (threshold.isInteger) {
            text.Format(u"%d", static_cast<int>(threshold.value));
        } else {
            text = StringFormat::FormatNumber(StringFormat::IntegerRounded, threshold.value);
        }
        return;
    }
}

void Achievements::GetName(FixedString<256>& text, int id) const {
    text = u"";
    if (!IsValidId(id)) return;
    text = Localized(def.uiInfo.entries[id].name.CStr());
}

// An id out of range leaves the text empty. For an achievement without a threshold the value
// handed to the formatter is an empty string.
void Achievements::GetDescription(FixedString<512>& text, int id) const {
    text = u"";
    if (!IsValidId(id)) return;
    FixedString<64> threshold;
    GetThresholdText(threshold, id);
    FormatTextSafely(text, Localized(def.uiInfo.entries[id].desc.CStr()), {threshold.CStr()});
}

// Works in two independent steps, first the file and then the names. The result speaks of the file
// alone, so false does not mean that the definitions are unresolved.
bool Achievements::LoadDef() {
    bool read = false;
    DataFileSystem* files = g_Core != nullptr ? g_Core->GetDataFileSystem() : nullptr;
    FileArchiveSystem* archives = g_Core != nullptr ? g_Core->GetFileArchiveSystem() : nullptr;
    FixedString<260> path;
    if (files != nullptr && archives != nullptr &&
        files->FindDataFile(path.GetBuffer(), u"AchievementsDef.AchievementsDef",
                            Directories::GetPath(Directories::GameInfo), true, false)) {
        if (Archive* archive = archives->OpenReadArchive(path.CStr(), false)) {
            def.ReadContents(*archive);
            archives->CloseArchive(archive);
            read = true;
        }
    }
    // The registry the game's names resolve against (the game object's own while it runs).
    const EntitySystem* entities = GetGameEntitySystem();
    // The game's own registry is asked only when the general lookup gives none; with neither, the
    // loop below does not run and the indices stay as they are.
    if (entities == nullptr && g_Game != nullptr) entities = g_Game->GetEntitySystem();
    for (int i = 0; i < 6 && entities != nullptr; ++i) {
        const EntityDefName& name = def.definitionNames[i];
        // An index of -1 means not resolved yet, so a repeated call looks up only the names still
        // open.
        if (name.GetIndex() == -1) name.SetIndex(entities->FindEntityManifestIndex(name.GetName()));
    }
    return read;
}

bool Achievements::IsUnlocked(int id) const { return IsValidId(id) && unlocked[id]; }

// An id already unlocked returns before the service is reached, so repeated calls do not report it
// again. The flag is set first and stays set when there is no service.
void Achievements::Unlock(int id) {
    if (!IsValidId(id) || unlocked[id]) return;
    unlocked[id] = true;
    if (IAchievementService* service = GetAchievementService()) service->ReportUnlocked(id);
}

}  // namespace Zorv

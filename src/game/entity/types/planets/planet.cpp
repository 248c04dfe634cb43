/*
 * Runs the planet entity: its mesh, its records, its owner changes, its saved state and what a
 * camera draws of it. One mesh index, picked at random from the definition and then saved, selects
 * the mesh, icons, type name and colours through GetMeshInfo. BindRecords ties the planet to its
 * module, bonus, artifact and upgrade records and has to run again whenever the definition
 * changes, as in ApplyDefinition. IsMeshShown decides between mesh and icon, so the two do not
 * appear together. ComputeCheckSum and PrintCheckSum work from the same set of terms.
 */
#include "game/entity/types/planets/planet.h"

#include "game/player/hud_color.h"

#include <algorithm>
#include <vector>

#include "engine/render/texture/file_texture.h"
#include "engine/render/texture/texture_system.h"
#include "engine/archive/archive.h"
#include "engine/archive/checksum.h"
#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/file/file.h"
#include "engine/math/math.h"
#include "engine/network/network_system.h"
#include "engine/render/mesh/mesh_system.h"
#include "game/core/checksum_functions.h"
#include "game/core/game_session.h"
#include "game/core/game_save_system.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/ships/module_constructor.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/entity/types/planets/planet_def.h"
#include "game/entity/types/ships/large_ship_entity.h"
#include "game/player/hud_color.h"
#include "game/player/hud_skin_race.h"
#include "game/render/main_view_overlay_def.h"

namespace Zorv {
namespace {

uint32_t IdOf(const Entity* e) { return e != nullptr ? static_cast<uint32_t>(e->GetEntityID()) : 0u; }

// A minor-faction unit among the planet's children changes hands with the planet.
void HandOverMinorFactionUnits(const Galaxy::EntityList& list, const Entity* planet, int target) {
    // The units are gathered before the first is handed over, so the walk over the list does not
    // depend on what SetPlayerOwner does to it.
    std::vector<Entity*> units;
    for (Entity* child : list) {
        if (child != nullptr && AreOwnedBySameMinorFaction(child, planet)) units.push_back(child);
    }
    for (Entity* unit : units) {
        if (IPlayerOwned* owned = unit->GetIPlayerOwnedPtr()) owned->SetPlayerOwner(target, IPlayerOwned::kReasonOrdinary, false);
    }
}

}  // namespace

// Picks an entry for r between 0 and 1. With prefer, a preferred entry is listed twice and so has
// double the chance: three entries with the second preferred give 0, 1, 1, 2, and r = 0.6 lands on
// place 2, which is entry 1. Returns -1 without entries.
int Planet::PickMeshCandidate(const IPlanetDefinition& definition, bool prefer, float r) {
    // Five entries, each possibly doubled: room for ten candidates.
    int indices[2 * IPlanetDefinition::kMaxMeshInfos];
    int count = 0;
    // Entries past the maximum are never picked; this bound keeps the writes inside the array.
    const int entries = std::min(static_cast<int>(definition.meshInfo.size()), IPlanetDefinition::kMaxMeshInfos);
    for (int i = 0; i < entries; ++i) {
        if (prefer && definition.meshInfo[static_cast<size_t>(i)].shouldPrefer) indices[count++] = i;
        indices[count++] = i;
    }
    if (count == 0) return -1;
    // r = 1 would give count, one past the last candidate, so the place is held to count - 1.
    const int at = std::min(Math::FloatToInt(r * static_cast<float>(count)), count - 1);
    return indices[std::max(at, 0)];
}

int Planet::ChooseMeshIndex(const IPlanetDefinition& definition, bool prefer) {
    const bool any = !definition.meshInfo.empty();
    ZV_ASSERT_MSG(any, u"indices.Size() > 0");
    if (!any) return -1;
    // Each choice takes one number from random stream 0, so an added or dropped call shifts what
    // later users of that stream get. Without a core the first candidate is taken.
    const float r = g_Core != nullptr ? g_Core->GetRandomStream(0).GetRandomFloat() : 0.0f;
    return PickMeshCandidate(definition, prefer, r);
}

// The HUD part gets no definition because the icon getters take their brushes from the mesh entry.
// Only the mesh index is settled here; the mesh itself waits for SetupMesh.
Planet::Planet(const PlanetDef* def)
    : Entity(def),
      IAbilityContainer(this, def != nullptr ? &def->abilities : nullptr),
      IBuffContainer(this, this),
      IChild(this),
      ICollidable(this),
      ICultureRepel(this),
      IEmpireWindow(this),
      IHUD(nullptr),
      IMinorFactionOwned(this),
      IMovingSound(this),
      IName(this),
      IOrbitBody(this, def != nullptr ? &def->orbitBody : nullptr),
      IOrder(this),
      IParent(this),
      IPlanet(this),
      IPlayerOwned(this),
      IRender(this, def != nullptr ? &def->render : nullptr),
      IScuttle(this),
      IShield(def != nullptr ? &def->shield : nullptr),
      IShipBuilder(this),
      ISpatialModification(this),
      planetModules(this, &upgrade),
      planetBonuses(this, &upgrade),
      planetArtifacts(this, &upgrade),
      upgrade(this, def != nullptr ? &def->planet.planetUpgradeDef : nullptr),
      m_pPlanetDef(def),
      m_Discoveries(planetArtifacts, planetBonuses),
      m_AmbienceSound(def != nullptr ? def->planet.ambienceSoundID : SoundID()) {
    IPing::lastPingTime = IPing::kNoPingTime;
    // Must be set before BindRecords, which reads the planet type for research from it.
    planetDefinition = def != nullptr ? &def->planet : nullptr;
    BindRecords();
    if (def != nullptr) m_MeshNameIndex = ChooseMeshIndex(def->planet, GameSession::PreferNewAssets());
}

Planet::~Planet() {
    // Sounds and mesh are given up here, while the members they use still exist.
    IMovingSound::StopSounds();
    ReleaseMesh();
}

// Points the planet part and the upgrade context at this planet's own records. The research type
// and the victory flag are copied by value, so a later change to either must be copied again, as
// Read does for the flag.
void Planet::BindRecords() {
    modules = &planetModules;
    bonuses = &planetBonuses;
    artifacts = &planetArtifacts;
    planetUpgrade = &upgrade;
    upgrade.context.bonuses = &planetBonuses;
    upgrade.context.discoveries = &m_Discoveries;
    upgrade.context.planetTypeForResearch = planetDefinition != nullptr ? planetDefinition->planetTypeForResearch : -1;
    upgrade.context.isOccupationVictoryPlanet = isOccupationVictoryPlanet;
}

// Null without a definition, with an index of -1 or with an index past the list, as a saved index
// 3 would be for a type with two entries. The result points into the definition, so do not keep it
// across ApplyDefinition.
const IPlanetDefinition::MeshInfo* Planet::GetMeshInfo() const {
    if (planetDefinition == nullptr || m_MeshNameIndex < 0) return nullptr;
    if (m_MeshNameIndex >= static_cast<int>(planetDefinition->meshInfo.size())) return nullptr;
    return &planetDefinition->meshInfo[static_cast<size_t>(m_MeshNameIndex)];
}

const Char* Planet::GetAsteroidTemplateName() const {
    const IPlanetDefinition::MeshInfo* entry = GetMeshInfo();
    return entry != nullptr ? entry->asteroidTemplate.GetName() : u"";
}

const Char* Planet::GetDustCloudTemplateName() const {
    const IPlanetDefinition::MeshInfo* entry = GetMeshInfo();
    return entry != nullptr ? entry->dustCloudTemplate.GetName() : u"";
}

// A missing entry gives null here, not the empty string that the template names give, so callers
// must test for it.
const Char* Planet::GetTypeNameStringID() const {
    const IPlanetDefinition::MeshInfo* entry = GetMeshInfo();
    return entry != nullptr ? entry->typeNameStringID.CStr() : nullptr;
}

Color Planet::GetCloudColor() const {
    const IPlanetDefinition::MeshInfo* entry = GetMeshInfo();
    return entry != nullptr ? entry->cloudColor : Color{};
}

void Planet::SetupMesh() {
    const IPlanetDefinition::MeshInfo* entry = GetMeshInfo();
    if (entry == nullptr) return;
    const Char* cloudLayerName = planetDefinition->cloudLayerTextureName.CStr();
    // Comes before the mesh name test, so a planet without a mesh still gets its cloud layer. A
    // texture already held is kept.
    if (cloudLayerTexture == nullptr && g_TextureSystem != nullptr && cloudLayerName[0] != 0) {
        FileTexture::LoadParams textureParams;
        textureParams.option = true;
        textureParams.qualitySettingIndex = 25;  // "TextureQualityForPlanetColor"
        cloudLayerTexture = g_TextureSystem->FindTextureFile(cloudLayerName, textureParams, false);
    }
    // An entry without a mesh name is drawn as a particle effect. Its nullMeshRadius takes the
    // place of the mesh radius, and at 0 the zoom and icon distances derived from it would be 0 as
    // well.
    if (entry->meshName.CStr()[0] == 0) {
        ZV_ASSERT_MSG(entry->nullMeshRadius > 0.0f,
                      u"IPlanet::GetDefinition().meshInfo.At(m_MeshNameIndex).nullMeshRadius > 0.f");
        // At the planet's centre, unturned, kept running while the planet is drawn.
        m_NullMeshEffect.m_pEntity = this;
        m_NullMeshEffect.m_EntityOffset = GalaxyPositionOffset();
        m_NullMeshEffect.m_Orientation = GalaxyOrientation();
        m_NullMeshEffect.m_NeedsToBeKeptAlive = true;
        return;
    }
    ZV_ASSERT_MSG(m_pMesh == nullptr, u"m_pMesh == NULL");
    // A mesh already held is kept, since overwriting the pointer would lose it without giving it
    // back. To change meshes, call ReleaseMesh first.
    if (m_pMesh != nullptr || g_MeshSystem == nullptr) return;
    MeshCreationParams params;
    params.textureLoadOption = true;
    params.secondFlag = false;
    params.diffuseQualitySettingIndex = 25;
    params.selfIlluminationQualitySettingIndex = 25;
    params.normalQualitySettingIndex = 25;
    m_pMesh = g_MeshSystem->GetMesh(entry->meshName.CStr(), params);
    ZV_ASSERT_MSG(m_pMesh != nullptr, u"m_pMesh != NULL");
    if (m_pMesh != nullptr && m_pPlanetDef != nullptr) m_Flair.Setup(&const_cast<PlanetDef*>(m_pPlanetDef)->flairSetup, this);
}

void Planet::ReleaseMesh() {
    // The flairs go first and give the type's shared flair points up.
    m_Flair.Release();
    // Handled before the mesh test, because a planet without a mesh can still hold this texture.
    // Both pointers are cleared after release, so a second call gives neither back twice.
    if (cloudLayerTexture != nullptr && g_TextureSystem != nullptr) g_TextureSystem->ReleaseTexture(cloudLayerTexture);
    cloudLayerTexture = nullptr;
    if (m_pMesh == nullptr) return;
    if (g_MeshSystem != nullptr) g_MeshSystem->ReleaseMesh(m_pMesh);
    m_pMesh = nullptr;
}

int Planet::GetMeshRenderKind() const { return planetDefinition != nullptr && planetDefinition->isAsteroid ? 1 : 3; }

float Planet::GetMeshBoundingRadius() const {
    if (m_pMesh != nullptr) return m_pMesh->GetData().GetBoundingRadius();
    const IPlanetDefinition::MeshInfo* entry = GetMeshInfo();
    return entry != nullptr ? entry->nullMeshRadius : 0.0f;
}

Color Planet::GetNameColor(float alpha) const {
    // Without the HUD colour table the empire window part supplies the colour.
    return g_HUDColor != nullptr ? g_HUDColor->GetEntityDisplayColor(this, alpha) : IEmpireWindow::GetNameColor(alpha);
}

// The camera distance at which IsMeshShown switches between the mesh and the icon with its pip
// clouds.
float Planet::GetPipCloudCameraDistance() const {
    const PlanetRuleConstants& k = GetPlanetRuleConstants();
    const bool asteroid = planetDefinition != nullptr && planetDefinition->isAsteroid;
    return GetMeshBoundingRadius() * (asteroid ? k.asteroidRadiusMultiplier : k.planetRadiusMultiplier);
}

// Turns the planet into its ruin type. The definition pointers change first, then mesh, sound and
// upgrades are rebuilt from the new type, and the owner is removed last.
void Planet::ApplyDefinition() {
    if (planetDefinition == nullptr) return;
    EntitySystem* registry = GetGameEntitySystem();
    EntityDef* found = registry != nullptr ? registry->GetEntityDefByName(planetDefinition->planetRuinDef.ruinPlanetType) : nullptr;
    // The type tag is checked first, which is what makes the static_cast valid; a missing or
    // different definition becomes null.
    const PlanetDef* newDef = found != nullptr && found->type == EntityType::Planet ? static_cast<const PlanetDef*>(found) : nullptr;
    ZV_ASSERT_MSG(newDef != nullptr, u"dynamic_cast<const PlanetDef*>(entityDef) != NULL");
    // A ruin type that is no planet definition keeps the planet as it is.
    if (newDef == nullptr) return;
    // The entity, m_pPlanetDef and planetDefinition each hold the definition and must change
    // together, or later lookups would mix the old and the new type.
    SetDef(newDef);
    m_pPlanetDef = newDef;
    planetDefinition = &newDef->planet;
    m_MeshNameIndex = ChooseMeshIndex(newDef->planet, GameSession::PreferNewAssets());
    ZV_ASSERT_MSG(m_MeshNameIndex != -1, u"m_MeshNameIndex != -1");
    // The index now refers to the new type's list, so the old mesh must go before SetupMesh, which
    // refuses to load over a held one. With no entry to choose, the old mesh stays.
    if (m_MeshNameIndex != -1) {
        ReleaseMesh();
        SetupMesh();
    }
    // The new type's ambience replaces the old one (a playing instance stops).
    m_AmbienceSound.SetSound(newDef->planet.ambienceSoundID);
    upgrade.Rebind(&newDef->planet.planetUpgradeDef);
    // Runs after the definition pointer has changed, so that the upgrade context takes the new
    // type's research type.
    BindRecords();
    // The owner's research is recomputed while the planet still has that owner; the next line
    // takes it away.
    if (IPlayer* owner = GetOwnerPlayer()) owner->GetResearch().RecomputeModifiers(false);
    if (playerOwnerIndex != -1) SetPlayerOwner(-1, IPlayerOwned::kReasonOrdinary, true);
}

void Planet::OnPlayerOwnerChanged(int prev, int reason) {
    // Must come before the minor faction part handles the change, as that can alter the index that
    // these units are matched and handed over by.
    if (minorFactionPlayerIndex != -1) {
        // The units follow the new player owner, or go to the minor faction when the planet is
        // left without one.
        const int target = GetOwnerPlayer() != nullptr ? playerOwnerIndex : minorFactionPlayerIndex;
        HandOverMinorFactionUnits(GetCapitalShipsAndFrigatesAndStarBases(), this, target);
        HandOverMinorFactionUnits(GetSpaceMines(), this, target);
    }
    IPlanet::OnPlayerOwnerChanged(prev, reason);
    OnBuilderOwnerChanged();
    // The index is read on both sides of the call, since the health and ability steps below depend
    // on how it changed.
    const int oldMinor = minorFactionPlayerIndex;
    IMinorFactionOwned::OnPlayerOwnerChanged(reason);
    const int newMinor = minorFactionPlayerIndex;
    RefreshPlayerKnowledge();
    // An unowned planet has no health. An owned one starts at the colonizing health if it has no
    // minor faction, or has one that is neither its previous nor its present owner. If minor
    // faction 9 held the planet and player 3 now owns it with 9 still set, the health is kept.
    if (playerOwnerIndex == -1) {
        health = 0.0f;
    } else if (newMinor == -1 || (newMinor != prev && newMinor != playerOwnerIndex)) {
        // Capped, as a planet's maximum can be below the colonizing health.
        health = std::min(GetPlanetRuleConstants().healthOnColonize, GetMaxHealth());
    }
    // True only when a minor faction is gained or lost. A change from faction 8 to 9 keeps the
    // abilities; from 8 to -1 they are released and created anew from the other source.
    if ((oldMinor == -1) != (newMinor == -1)) {
        ReleaseAbilities();
        CreateAbilities(true, newMinor != -1 ? AbilitySourceType::MinorFactionPlanet : AbilitySourceType::Internal);
    }
}

// Answers from what the player last detected, which can differ from the present owner. -1 stands
// alike for no player, no record and no detected owner.
int Planet::GetPlayerOwnerIndexKnownTo(int playerIndex) const {
    if (playerIndex == -1) return -1;
    const PlayerOrbitBodyInfo* record = GetPlayerOrbitBodyInfos().Find(playerIndex);
    return record != nullptr ? record->lastDetectedPlayerOwnerIndex : -1;
}

int Planet::GetMinorFactionOwnerIndexKnownTo(int playerIndex) const {
    if (playerIndex == -1) return -1;
    const PlayerOrbitBodyInfo* record = GetPlayerOrbitBodyInfos().Find(playerIndex);
    return record != nullptr ? record->lastDetectedMinorFactionOwnerIndex : -1;
}

// A penalty of 0.25 gives 1 / 1.25 = 0.8 and one of -0.25 gives 1.25. Both branches meet at 1 for
// zero, and the division keeps a large penalty from reaching zero or below.
float Planet::GetBuildTimeMultiplier() const {
    const float p = cultureInfo.cachedEnemyCultureBuildRatePenalty;
    return p >= 0.0f ? 1.0f / (1.0f + p) : 1.0f - p;
}

// Links a ship that can construct modules both ways: it learns its planet and joins the planet's
// constructor list. Null and other ships are ignored.
void Planet::OnShipCreated(Entity* ship) {
    IModuleConstructor* constructor = ship != nullptr ? ship->GetIModuleConstructorPtr() : nullptr;
    if (constructor == nullptr || !constructor->CanConstructModules()) return;
    constructor->planet = this;
    planetModules.moduleConstructors.PushBack(ship);
}

float Planet::GetBaseScuttleTime() const {
    // Gives 0 until the gameplay constants have started up.
    return g_GameplayConstants != nullptr && g_GameplayConstants->IsStartedUp() ? g_GameplayConstants->GetPlanetData().scuttleTime
                                                                               : 0.0f;
}

float Planet::GetCultureRepelRateAdditive(int, float x) const { return GetPlanetCultureRepelRateAdditive(x); }

// Lets go of what depends on the planet: sounds, pip clouds, modules and incoming entry vehicles.
// The closing loop relies on RemoveIncomingEntryVehicle taking the first entry off the list and
// would not end otherwise.
void Planet::OnReleased() {
    IMovingSound::StopSounds();
    // The planet's pip clouds leave with it.
    m_PipClouds.ReleasePipClouds();
    Galaxy* galaxy = GetGalaxy();
    // The modules are released from a copy, so the walk does not depend on what ReleaseEntity does
    // to the planet's own list.
    std::vector<Entity*> listed;
    for (Entity* module : planetModules.allModules) listed.push_back(module);
    for (Entity* module : listed) {
        if (galaxy != nullptr && module != nullptr) galaxy->ReleaseEntity(module);
    }
    while (!incomingEntryVehicles.IsEmpty()) RemoveIncomingEntryVehicle(*incomingEntryVehicles.Begin());
}

// Reads the keys in the order in which Write puts them out; a change to one must be made in the
// other, with a version test here if older saves are still to load.
void Planet::Read(Archive& archive) {
    const int version = g_SaveGameVersion;
    archive.ReadObject(u"Basis", basis);
    // Replaces the index the constructor drew at random, so the planet keeps its look; a mesh set
    // up before this point would belong to the other index.
    archive.ReadInt(u"MeshNameIndex", m_MeshNameIndex);
    IAbilityContainer::ReadContents(archive, version);
    IBuffContainer::ReadContents(archive);
    ArchivableEntityPtr(u"parent", GetParentSlot()).ReadContents(archive);
    archive.ReadVector3(u"avoidanceAcceleration", m_avoidanceAcceleration);
    IEmpireWindow::ReadContents(archive);
    IGameEvent::ReadContents(archive, g_SaveGameVersion);
    // Version 192 and earlier skip this key and the order part below, leaving both as they were;
    // 193 and -1 read them.
    if (version == -1 || version > 192) archive.ReadInt(u"minorFactionPlayerIndex", minorFactionPlayerIndex);
    archive.ReadString(u"Name", name.Data(), name.Capacity());
    IOrbitBody::ReadContents(archive, m_PipClouds, cultureInfo);
    if (version == -1 || version > 192) IOrder::ReadContents(archive);
    IParent::ReadContents(archive);
    archive.ReadInt(u"playerIndex", playerOwnerIndex);
    archive.ReadInt(u"creatorPlayerIndex", creatorPlayerIndex);
    archive.ReadInt(u"createrEntityId", createrEntityId);
    IPlanet::ReadContents(archive);
    IShipBuilder::ReadContents(archive);
    // The constructor copied this flag into the context before the planet part was read, so it is
    // copied again.
    upgrade.context.isOccupationVictoryPlanet = isOccupationVictoryPlanet;
}

// Writes the minor faction index and the order part without a condition, so what it writes must be
// read back as version -1 or above 192.
void Planet::Write(Archive& archive) {
    archive.WriteObject(u"Basis", basis);
    archive.WriteInt(u"MeshNameIndex", m_MeshNameIndex);
    IAbilityContainer::WriteContents(archive);
    IBuffContainer::WriteContents(archive);
    // The archive helper needs the address of a pointer to const, which this local provides.
    const Entity* const parentEntity = GetParent();
    ArchivableEntityPtr(u"parent", &parentEntity).WriteContents(archive);
    archive.WriteVector3(u"avoidanceAcceleration", m_avoidanceAcceleration);
    IEmpireWindow::WriteContents(archive);
    IGameEvent::WriteContents(archive);
    archive.WriteInt(u"minorFactionPlayerIndex", minorFactionPlayerIndex);
    archive.WriteString(u"Name", name.CStr(), name.Capacity());
    IOrbitBody::WriteContents(archive, m_PipClouds, cultureInfo);
    IOrder::WriteContents(archive);
    IParent::WriteContents(archive);
    archive.WriteInt(u"playerIndex", playerOwnerIndex);
    archive.WriteInt(u"creatorPlayerIndex", creatorPlayerIndex);
    archive.WriteInt(u"createrEntityId", createrEntityId);
    IPlanet::WriteContents(archive);
    IShipBuilder::WriteContents(archive);
}

void Planet::CheckSavedReferences() {
    IOrbitBody::CheckSavedReferences();
    IPlanet::CheckReferencesAfterLoad();
    // Works on the slot itself so that a loaded parent without a parent part can be dropped in
    // place; the planet then has no parent instead of one that cannot hold it.
    if (Entity** parentSlot = GetParentSlot(); *parentSlot != nullptr && (*parentSlot)->GetIParentPtr() == nullptr) {
        ZV_ASSERT_MSG(false, u"parent->GetIParentPtr() != NULL");
        *parentSlot = nullptr;
    }
}

namespace {

// One term for each part of the state, kept apart so that the printed line can show which part
// differs between two machines. Sum adds them with wrapping unsigned arithmetic.
struct PlanetTerms {
    uint32_t basis, abilities, buffs, parent, avoidance, name, minor, orbitBody, order, parentPart, planet, owner,
        spatial, shipBuilder;
    uint32_t Sum() const {
        return basis + abilities + buffs + parent + avoidance + name + minor + orbitBody + order + parentPart + planet +
               owner + spatial + shipBuilder;
    }
};

PlanetTerms ComputeTerms(const Planet& p) {
    PlanetTerms t{};
    t.basis = CheckSum::FromGalaxyBasis(p.basis);
    // Counts the filled ability slots; which abilities they hold and at what level does not enter
    // this term.
    for (int i = 0; i < IAbilityContainer::MaxNumAbilities; ++i) t.abilities += p.GetAbility(i) != nullptr ? 1u : 0u;
    t.buffs = p.IBuffContainer::GetCheckSum();
    t.parent = IdOf(p.GetParent());
    const Vector3& a = p.m_avoidanceAcceleration;
    const float words[3] = {a.x, a.y, a.z};
    t.avoidance = CheckSum::Fletcher32(words, 3);
    t.name = static_cast<uint32_t>(p.GetNameCheckSum());
    t.minor = static_cast<uint32_t>(p.minorFactionPlayerIndex);
    t.orbitBody = p.IOrbitBody::GetCheckSum();
    t.order = p.IOrder::ComputeCheckSum();
    t.parentPart = p.IParent::GetCheckSum();
    t.planet = p.IPlanet::GetCheckSum();
    // Unsigned addition wraps: owner -1, creator 2 and entity 10 give 11.
    t.owner = static_cast<uint32_t>(p.playerOwnerIndex) + static_cast<uint32_t>(p.creatorPlayerIndex) +
              static_cast<uint32_t>(p.createrEntityId);
    t.spatial = SpatialCheckSum(p);
    t.shipBuilder = p.IShipBuilder::GetCheckSum();
    return t;
}

}  // namespace

uint32_t Planet::ComputeCheckSum() const { return ComputeTerms(*this).Sum(); }

// C is the full sum and the rest are its terms. The avoidance term has no entry of its own, so a
// difference in C with all the others equal points to it.
void Planet::PrintCheckSum(File* file) const {
    const PlanetTerms t = ComputeTerms(*this);
    const auto i = [](uint32_t v) { return static_cast<int>(v); };
    File::WriteText(file,
                    u"Planet ID-%d, C-%d, B-%d, AC-%d, BC-%d, Ch-%d, MF-%d , Na-%d, Ob=%d, Or=%d, Pa-%d, Pl=%d, Po=%d, "
                    u"Sp=%d, Sb=%d\n",
                    GetEntityID(), i(t.Sum()), i(t.basis), i(t.abilities), i(t.buffs), i(t.parent), i(t.minor),
                    i(t.name), i(t.orbitBody), i(t.order), i(t.parentPart), i(t.planet), i(t.owner), i(t.spatial),
                    i(t.shipBuilder));
}

namespace {

// The draw mode of main-view icons.
constexpr int kPlanetIconDrawMode = 5;

// The const is cast away because GetBrush is not a const method.
Brush* BrushOfRef(const BrushRef& ref) { return const_cast<BrushRef&>(ref).GetBrush(); }

}  // namespace

// The pointer to member names which brush of the mesh entry is wanted, so the four picture getters
// share one rule: an unexplored planet shows the skin's unknown brush for the role and gives
// nothing of its type away. Null if an explored planet has no entry.
Brush* Planet::ExploredOrUnknownBrush(BrushRef IPlanetDefinition::MeshInfo::*brush, const Char* unknownRole) const {
    if (!IsExploredByLocalPlayer()) {
        const Galaxy* galaxy = GetGalaxy();
        return GetHUDSkinRaceBrush(galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr, unknownRole);
    }
    const IPlanetDefinition::MeshInfo* entry = GetMeshInfo();
    return entry != nullptr ? BrushOfRef(entry->*brush) : nullptr;
}

Brush* Planet::GetHudIcon() const {
    return ExploredOrUnknownBrush(&IPlanetDefinition::MeshInfo::hudIcon, u"UnknownPlanetHUDIcon");
}

Brush* Planet::GetSmallHudIcon() const {
    return ExploredOrUnknownBrush(&IPlanetDefinition::MeshInfo::smallHudIcon, u"UnknownPlanetHUDSmallIcon");
}

Brush* Planet::GetInfoCardIcon() const {
    return ExploredOrUnknownBrush(&IPlanetDefinition::MeshInfo::infoCardIcon, u"UnknownPlanetInfoCardIcon");
}

const Brush* Planet::GetPicture() const {
    return ExploredOrUnknownBrush(&IPlanetDefinition::MeshInfo::picture, u"UnknownPlanetPicture");
}

void Planet::RenderWithoutMesh(int) {
    const IPlanetDefinition::MeshInfo* entry = GetMeshInfo();
    if (entry == nullptr || entry->nullMeshParticleEffect.GetDefinition() == nullptr) return;
    // The effect was marked in SetupMesh as needing to be kept alive, so it lasts only while this
    // call is repeated.
    m_NullMeshEffect.KeepAlive(entry->nullMeshParticleEffect, 0.0f);
}

float Planet::GetMinZoomDistance() const {
    const float mult = planetDefinition != nullptr ? planetDefinition->minZoomDistanceMult : 1.0f;
    // A bounding radius of 2000 with a multiplier of 0.8 gives 2000 * 1.5 * 0.8 = 2400.
    return GetMeshBoundingRadius() * 1.5f * mult;
}

float Planet::GetChildIconsCameraDistance() const {
    const VisibilityDistanceData* distances = GetVisibilityDistances();
    if (distances == nullptr) return 0.0f;
    const bool asteroid = planetDefinition != nullptr && planetDefinition->isAsteroid;
    // Measured from the render radius, unlike the pip cloud distance, which starts from the mesh's
    // bounding radius.
    return IRender::GetRenderRadius() * (asteroid ? distances->m_mainViewIconChildrenAsteroidRadiusMultiplier
                                                  : distances->m_mainViewIconChildrenPlanetRadiusMultiplier);
}

bool Planet::IsMeshShown(int camera) const {
    // The same distance and band as the pip clouds': the clouds show exactly while the mesh
    // does not.
    MeshVisibilityHelper& band = IOrbitBody::GetMeshVisibilityHelper();
    // Without a valid distance for this camera the last answer stands.
    if (!IRender::IsDistanceToCameraValid(camera)) return band.GetInfo(camera).isMeshShown;
    // Stores the new answer in the helper, so the call changes state although the method is const.
    return band.UpdateIsMeshShown(camera, IRender::GetDistanceToCamera(camera), GetPipCloudCameraDistance());
}

bool Planet::IsIconVisible(int camera) {
    // A planet drawn as a mesh in this frame has no icon.
    if (IRender::IsCameraStampCurrent(camera)) return false;
    return !IsMeshShown(camera);
}

void Planet::AddIconToCamera(int camera, const Point& screenPosition, float value) {
    const Size& size = g_MainViewOverlaySystemDef.iconSizes.planet;
    AddIconToCameraHelper(this, camera, screenPosition, value, size, false);
    // The clouds get the same centred rectangle as the planet's icon, so they line up with it.
    IOrbitBody::AddPipCloudIcons(camera, MakeCenteredIconRect(screenPosition, size), value);
}

void Planet::PaintIcon(WindowPainter::LayeredItem& item, const Rectangle& area, float, float, float alpha, int pass) {
    // The icon is complete after pass 0; drawing in further passes would add it again.
    if (pass != 0) return;
    item.key = kMainViewIconKind;
    const Color colour = IMainViewIcon::GetIconColor(this, alpha);
    Brush* brush = nullptr;
    const Galaxy* galaxy = GetGalaxy();
    if (!IsExploredByLocalPlayer()) {
        brush = GetHUDSkinRaceBrush(galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr, u"UnknownPlanetMainViewIcon");
    } else if (const IPlanetDefinition::MeshInfo* entry = GetMeshInfo()) {
        // A planet the local player explored but does not see now shows the type's icon for an
        // undetected planet.
        const bool everything = galaxy == nullptr || galaxy->m_SensorSystem.IsEverythingVisible();
        // When everything is visible no record is looked up, so the icon cannot count as stale.
        const PlayerOrbitBodyInfo* record = everything ? nullptr : GetLocalPlayerOrbitBodyInfo();
        const bool stale = record != nullptr && !record->IsDetected();
        brush = BrushOfRef(stale ? entry->undetectedMainViewIcon : entry->mainViewIcon);
    }
    // The brush is still null here for an explored planet without a mesh entry, and is added as it
    // is.
    item.AddBrush(WindowPainter::BrushInfo(brush, area, colour, kPlanetIconDrawMode));
}

// Picks the sound for the present moment; null means silence, be it for a missing sound, a planet
// the local player does not see or an empty colonizable one.
SoundInstanceHandle* Planet::GetCurrentSound() {
    if (m_AmbienceSound.GetSound().GetName()[0] == 0) return nullptr;
    // The scaled population is cut to a whole number and must reach 2: 40 gives 2.28 and passes,
    // 30 gives 1.71, cut to 1, and fails.
    const bool inhabited = GetOwnerPlayer() != nullptr &&
                           static_cast<int>(resources.population * 0.0571428575f) >= 2 && playerOwnerIndex != -1;
    const Galaxy* galaxy = GetGalaxy();
    if (galaxy == nullptr || !galaxy->m_SensorSystem.IsVisibleToLocalPlayer(this)) return nullptr;
    // Only colonizable planets need inhabitants to be heard; other types sound whenever they are
    // visible.
    if (!inhabited && planetDefinition != nullptr && planetDefinition->isColonizable) return nullptr;
    return &m_AmbienceSound;
}

}  // namespace Zorv

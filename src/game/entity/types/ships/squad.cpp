/*
 * Presents a group of fighters as one entity that answers from three sources: the squad's
 * definition for names, brushes and scuttle time, the live fighters list for visibility and zoom,
 * and the registry's dummy of the fighter type for attack type and weapon range. A change of owner
 * flows down to the fighters, and destruction also unhooks the squad from its carrier and its
 * parent. Loading and saving walk the parts in one fixed order, and the checksum adds those parts'
 * state into one number. The definition may be null, so lookups through it carry a fallback.
 */
#include "game/entity/types/ships/squad.h"

#include "engine/archive/archive.h"
#include "engine/archive/checksum.h"
#include "engine/file/file.h"
#include "engine/string/string_system.h"
#include "game/core/game_save_system.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/types/ships/squad_def.h"
#include "engine/debug/assert.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/support/gameplay_constants_sections.h"
#include "game/player/hud_color.h"
#include "game/render/main_view_overlay_def.h"

namespace Zorv {

namespace {

constexpr int kSquadIconLayer = 26;
constexpr int kSquadIconDrawMode = 5;

uint32_t U(int value) { return static_cast<uint32_t>(value); }

const Entity* FighterTemplate(const Squad& squad) {
    const EntitySystem* registry = GetGameEntitySystem();
    const SquadDef* def = squad.GetSquadDef();
    if (registry == nullptr || def == nullptr) return nullptr;
    // Asked by the target searches on the parallel loop: the fighter type's values are read
    // without giving the shared dummy an owner (outside a galaxy its owner changes none of them).
    return registry->PeekDummyEntity(def->squad.fighterEntityDef);
}

}  // namespace

// The parts take their sections from the def argument, because m_pSquadDef is set only after all
// the bases are built.
Squad::Squad(const SquadDef* def)
    : Entity(def),
      IAbilityContainer(this, def != nullptr ? &def->abilities : nullptr),
      IAttacker(this, def != nullptr ? &def->attacker : nullptr, nullptr, true),
      IChild(this),
      IEmpireWindow(this),
      IHUD(def != nullptr ? &def->hud : nullptr),
      IMinorFactionOwned(this),
      IMove(this),
      IOrder(this),
      IParent(this),
      IPlayerOwned(this),
      IRender(this, def != nullptr ? &def->render : nullptr),
      IScuttle(this),
      ISquad(this, def != nullptr ? &def->squad : nullptr),
      IUnitSound(def != nullptr ? &def->unitSound : nullptr),
      m_pSquadDef(def) {
    IPing::lastPingTime = IPing::kNoPingTime;
}

bool Squad::IsIconVisible(int camera) {
    if (ISquad::fighters.IsEmpty()) return false;
    const RenderVisibility& seen = IRender::GetVisibility(camera);
    // Must precede GetDistanceToCamera, whose value means something only once this test passes.
    if (!seen.IsDistanceToCameraValid()) return false;
    const VisibilityDistanceData* distances = GetVisibilityDistances();
    const float threshold = distances != nullptr ? distances->m_maxFighterMeshDistanceToCamera : 0.0f;
    // The helper is a member and takes the camera index, so this query also updates the squad's
    // visibility state and cannot be const.
    const bool hidden = !m_MeshVisibility.UpdateIsMeshShown(camera, seen.GetDistanceToCamera(), threshold);
    return IsIconVisibleHelper(this, camera, true, false, hidden);
}

void Squad::AddIconToCamera(int camera, const Point& screenPosition, float value) {
    AddIconToCameraHelper(this, camera, screenPosition, value, g_MainViewOverlaySystemDef.iconSizes.squad, false);
}

void Squad::PaintIcon(WindowPainter::LayeredItem& item, const Rectangle& area, float, float, float alpha, int pass) {
    // The icon has a single pass; any other asserts and leaves the item untouched.
    if (pass != 0) {
        ZV_ASSERT_MSG(false, u"false");
        return;
    }
    item.key = kSquadIconLayer;
    Brush* brush = m_pSquadDef != nullptr ? const_cast<BrushRef&>(m_pSquadDef->squad.mainViewIcon).GetBrush() : nullptr;
    item.AddBrush(WindowPainter::BrushInfo(brush, area, IMainViewIcon::GetIconColor(this, alpha), kSquadIconDrawMode));
}

Squad::~Squad() {
    // Raised before the kills, so whatever they call can already see that the squad is going away.
    m_isBeingDestroyed = true;
    KillAllFighters();
    // The carrier must drop its pointer while the squad is still whole, or it would keep a
    // dangling one.
    if (ISquad::m_owner != nullptr) {
        if (ISquadOwner* carrier = ISquad::m_owner->GetISquadOwnerPtr()) carrier->RemoveSquad(this);
        ISquad::m_owner = nullptr;
    }
    ISquad::fighters.Clear();
    IOrder::DetachFromEntity(this);
    IChild::SetParent(nullptr);
}

const Char* Squad::GetScuttleName() const {
    if (m_pSquadDef == nullptr) return u"";
    const Char* id = m_pSquadDef->squad.nameStringID.CStr();
    // Without a string table the raw string ID serves as the name.
    return g_StringSystem != nullptr ? g_StringSystem->GetString(id) : id;
}

float Squad::GetBaseScuttleTime() const { return m_pSquadDef != nullptr ? m_pSquadDef->squad.scuttleTime : 0.0f; }

int Squad::GetAttackType() const {
    const Entity* fighter = FighterTemplate(*this);
    const IAttacker* attacker = fighter != nullptr ? fighter->GetIAttackerPtr() : nullptr;
    // The qualified call reaches the base version; an unqualified one would dispatch back here and
    // recurse without end.
    return attacker != nullptr ? attacker->GetAttackType() : IAttacker::GetAttackType();
}

float Squad::GetTargetingRange() const {
    const Entity* fighter = FighterTemplate(*this);
    const IWeaponOwner* weapons = fighter != nullptr ? fighter->GetIWeaponOwnerPtr() : nullptr;
    return weapons != nullptr ? weapons->GetWeaponRange() : 0.0f;
}

bool Squad::CanStackWith(const Entity* entity) const {
    const ISquad* other = entity != nullptr ? entity->GetISquadPtr() : nullptr;
    const ISquadDefinition* otherDef = other != nullptr ? other->GetSquadDefinition() : nullptr;
    if (otherDef == nullptr || m_pSquadDef == nullptr) return false;
    // Here entity cannot be null, since otherDef was reached through it.
    const IOutlaw* outlaw = entity->GetIOutlawPtr();
    const IMinorFactionOwned* minor = entity->GetIMinorFactionOwnedPtr();
    const bool otherOutlaw = outlaw != nullptr && outlaw->isOutlaw;
    // Only being minor-faction owned counts, not by which one: indices 3 and 5 match, 3 and -1 do
    // not.
    const bool otherMinor = minor != nullptr && minor->minorFactionPlayerIndex != -1;
    return otherDef->fighterEntityDef == m_pSquadDef->squad.fighterEntityDef &&
           IPlayerOwned::GetEntityPlayerOwnerIndex(entity) == playerOwnerIndex && otherOutlaw == isOutlaw &&
           otherMinor == (minorFactionPlayerIndex != -1);
}

Color Squad::GetIconColor(float alpha) const {
    return g_HUDColor != nullptr ? g_HUDColor->GetPlayerDisplayColor(playerOwnerIndex, alpha) : IEmpireWindow::GetIconColor(alpha);
}

void Squad::OnPlayerOwnerChanged(int previousOwnerIndex, int reason) {
    (void)previousOwnerIndex;
    // The new owner is taken from playerOwnerIndex, which must therefore be updated before this
    // call.
    for (Entity* fighter : ISquad::fighters) {
        if (IPlayerOwned* owned = fighter != nullptr ? fighter->GetIPlayerOwnedPtr() : nullptr) {
            owned->SetPlayerOwner(playerOwnerIndex, reason, true);
        }
    }
    IMinorFactionOwned::OnPlayerOwnerChanged(reason);
}

float Squad::GetMinZoomDistance() const {
    const Entity* lead = GetFirstFighter();
    const IUserInterface* ui = lead != nullptr ? lead->GetIUserInterfacePtr() : nullptr;
    return ui != nullptr ? ui->GetMinZoomDistance() : GetRadius();
}

const Brush* Squad::GetPicture() const {
    return m_pSquadDef != nullptr ? const_cast<BrushRef&>(m_pSquadDef->squad.picture).GetBrush() : nullptr;
}

void Squad::Read(Archive& archive) {
    IAbilityContainer::ReadContents(archive, g_SaveGameVersion);
    IAttacker::ReadContents(archive);
    IChild::ReadParent(archive);
    const int version = g_SaveGameVersion;
    // Version -1 and versions from 193 on carry these two keys; a save of version 192 skips them,
    // and both fields keep the values they had.
    if (version == -1 || version >= kOutlawSaveVersion) {
        archive.ReadBool(u"isOutlaw", isOutlaw);
        archive.ReadInt(u"minorFactionPlayerIndex", minorFactionPlayerIndex);
    }
    IMove::ReadContents(archive);
    IOrder::ReadContents(archive);
    IParent::ReadContents(archive);
    archive.ReadInt(u"playerIndex", playerOwnerIndex);
    archive.ReadInt(u"creatorPlayerIndex", creatorPlayerIndex);
    archive.ReadInt(u"createrEntityId", createrEntityId);
    IScuttle::ReadContents(archive);
    IStats::ReadContents(archive);
    ReadSquadContents(archive);
}

// Key order must mirror Read. The outlaw and minor-faction keys are written unconditionally, so
// Read needs a version that passes its test.
void Squad::Write(Archive& archive) {
    IAbilityContainer::WriteContents(archive);
    IAttacker::WriteContents(archive);
    IChild::WriteParent(archive);
    archive.WriteBool(u"isOutlaw", isOutlaw);
    archive.WriteInt(u"minorFactionPlayerIndex", minorFactionPlayerIndex);
    IMove::WriteContents(archive);
    IOrder::WriteContents(archive);
    IParent::WriteContents(archive);
    archive.WriteInt(u"playerIndex", playerOwnerIndex);
    archive.WriteInt(u"creatorPlayerIndex", creatorPlayerIndex);
    archive.WriteInt(u"createrEntityId", createrEntityId);
    IScuttle::WriteContents(archive);
    IStats::WriteContents(archive);
    WriteSquadContents(archive);
}

// Unsigned addition wraps, so negative indices are harmless: a minor-faction index of -1 adds
// 4294967295, and together with an outlaw flag of 1 the two contribute 0.
uint32_t Squad::ComputeCheckSum() const {
    int abilities = 0;
    // Counts the filled ability slots, not which abilities they hold.
    for (int i = 0; i < MaxNumAbilities; ++i) abilities += GetAbility(i) != nullptr ? 1 : 0;
    uint32_t sum = U(abilities);
    sum += IAttacker::GetCheckSum();
    // The parent enters by entity ID rather than by address, which would differ between runs.
    sum += GetParent() != nullptr ? U(GetParent()->GetEntityID()) : 0u;
    sum += isOutlaw ? 1u : 0u;
    sum += U(minorFactionPlayerIndex);
    sum += IMove::GetCheckSum();
    sum += IOrder::ComputeCheckSum();
    sum += IParent::GetCheckSum();
    sum += U(playerOwnerIndex) + U(creatorPlayerIndex) + U(createrEntityId);
    sum += IScuttle::GetCheckSum();
    sum += IStats::GetCheckSum();
    sum += GetSquadCheckSum();
    return sum;
}

void Squad::PrintCheckSum(File* file) const {
    // The cast suits %d, so a sum above 2147483647 prints as negative; 4294967295 appears as -1.
    File::WriteText(file, u"Squad:%d\n", static_cast<int>(ComputeCheckSum()));
    IMove::PrintCheckSum(file);
}

}  // namespace Zorv

/*
 * Runs the effects shown at an entity's mesh points while a ship request is being built.
 * SetupEffects fills the definition's effect list if needed and makes one reference per entry,
 * matched by index, so it must come before UpdateEffects. While a request is set, UpdateEffects
 * starts effects that are not running and keeps them alive; setting a null request releases them.
 * EmptyEffects drops both lists, after which SetupEffects searches again.
 */
#include "game/entity/interfaces/ships/build_effect_holder.h"

#include "engine/debug/assert.h"
#include "engine/render/mesh/mesh.h"
#include "engine/string/string_library.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/ships/ship_request.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/render/effect/attached_effect.h"
#include "game/render/effect/effect_system.h"
#include "game/research/research_enums.h"

namespace Zorv {

namespace {
const Mesh* OwnerMesh(const Entity* owner) {
    const IMesh* part = owner != nullptr ? owner->GetIMeshPtr() : nullptr;
    return part != nullptr ? part->GetMesh() : nullptr;
}

// The requesting player's research cap on a titan's construction; 1 without the player.
float TitanConstructionCap(const Entity* owner, int playerIndex) {
    const Galaxy* galaxy = owner != nullptr ? owner->GetGalaxy() : nullptr;
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    Entity* player = players != nullptr && playerIndex >= 0 ? players->GetPlayer(playerIndex) : nullptr;
    const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    return part != nullptr ? part->GetResearch().GetResearchFloatModifier(ResearchFloatModifierType::TitanConstructionCap)
                           : 1.0f;
}
}  // namespace

IBuildEffectHolder::IBuildEffectHolder(Entity* owner_, IBuildEffectHolderDef* def_) : owner(owner_), def(def_) {}

IBuildEffectHolder::~IBuildEffectHolder() {
    // The effects still running are let go first, so no reference is destroyed holding one.
    for (auto& reference : references) reference->ReleaseEffect();
}

void IBuildEffectHolder::SetupEffects() {
    // The search result is kept in the definition, so a later setup with the same definition skips
    // the search. The flag takes the search's return value, so a search that returned false is
    // repeated by the next setup.
    if (def != nullptr && !def->areEffectDefsFound) {
        ZV_ASSERT_MSG(def->effectDefs.Size() == 0, u"def->effectDefs.Size() == 0");
        def->effectDefs.Clear();
        def->areEffectDefsFound = MeshPointEffect::FindMeshPointEffects(owner, u"Build", u"Build-",
                                                                        IBuildEffectHolderDef::kMaxEffects, *this);
    }
    ZV_ASSERT_MSG(references.empty(), u"buildEffectRefs.Size() == 0");
    for (auto& reference : references) reference->ReleaseEffect();
    references.clear();
    const int count = def != nullptr ? def->effectDefs.Size() : 0;
    // Each reference is allocated on its own because a running effect is given its address, which
    // must not move when the vector grows.
    for (int i = 0; i < count; ++i) references.push_back(std::make_unique<BuildEffectRef>());
    // Stays -1 when there is no mesh or no point named "ShipBuild"; of several such points the
    // first is taken.
    shipBuildMeshPointIndex = -1;
    if (const Mesh* mesh = OwnerMesh(owner)) {
        const auto& points = mesh->GetData().GetPoints();
        for (int i = 0; i < static_cast<int>(points.Size()); ++i) {
            if (StringLibrary::Compare(points[i].DataString.CStr(), u"ShipBuild") == 0) {
                shipBuildMeshPointIndex = i;
                break;
            }
        }
    }
}

void IBuildEffectHolder::OnMeshPointEffect(int meshPointIndex, const Char* text) {
    // Once the list is full, further mesh points are dropped without a report.
    if (def == nullptr || def->effectDefs.IsFull()) return;
    IBuildEffectHolderDef::EffectDef entry;
    entry.meshPointIndex = meshPointIndex;
    entry.particleSimulation.SetName(text);
    def->effectDefs.Add(entry);
}

// The pointer is kept and read by later updates, so the request must stay alive until another one
// or null is set here. Changing from one request to another leaves running effects in place.
void IBuildEffectHolder::SetCurrentBuildRequest(const ShipRequest* request) {
    currentBuildRequest = request;
    if (request != nullptr) return;
    for (size_t i = 0; i < references.size(); ++i) {
        references[i]->ReleaseEffect();
        ZV_ASSERT_MSG(references[i]->effect == nullptr, u"buildEffectRefs.At(i).effect == NULL");
    }
}

void IBuildEffectHolder::UpdateEffects() {
    if (currentBuildRequest == nullptr) return;
    for (int i = 0; i < static_cast<int>(references.size()); ++i) {
        BuildEffectRef& reference = *references[static_cast<size_t>(i)];
        if (reference.effect == nullptr) StartEffect(i);
        // Checked again because StartEffect can leave the reference empty, for example without a
        // mesh or effect system; the next update then tries again.
        if (reference.effect != nullptr && AreEffectsKeptAlive()) reference.effect->KeepAlive();
    }
}

bool IBuildEffectHolder::AreEffectsKeptAlive() const {
    if (currentBuildRequest == nullptr) return false;
    // Ordinary ships keep their effects for as long as the request is set. A titan does so only
    // below its research cap: with a cap of 0.5, a construction value of 0.3 keeps them alive and
    // 0.5 does not.
    if (!currentBuildRequest->titanType.IsValid()) return true;
    return currentBuildRequest->ConstructionPercentage <
           TitanConstructionCap(owner, currentBuildRequest->requestingPlayerIndex);
}

void IBuildEffectHolder::StartEffect(int index) {
    // The index is checked against both lists, since the references belong to this holder and the
    // entries to the definition, and the two can be emptied separately.
    if (index < 0 || index >= static_cast<int>(references.size()) || def == nullptr || index >= def->effectDefs.Size()) {
        return;
    }
    BuildEffectRef& reference = *references[static_cast<size_t>(index)];
    ZV_ASSERT_MSG(reference.effect == nullptr, u"buildEffectRefs.At(index).effect == NULL");
    if (reference.effect != nullptr) return;
    const Mesh* mesh = OwnerMesh(owner);
    if (mesh == nullptr || g_EffectSystem == nullptr) return;
    const IBuildEffectHolderDef::EffectDef& entry = def->effectDefs[index];
    const Mesh::Point& point = mesh->GetData().GetPoint(entry.meshPointIndex);
    const AttachedEffectParams params(&entry.particleSimulation, owner, GalaxyPositionOffset(0, point.Position),
                                      GalaxyOrientation(0, point.Orientation), u"", 1);
    // Kind 3 of the attached effects.
    AttachedEffect* effect =
        g_EffectSystem->CreateAttachedEffect(AttachedEffectType::PersistentDamage, nullptr, params, 0.0f);
    if (effect == nullptr) return;
    // The link is made in both directions: the effect knows its reference and the reference its
    // effect. Code that drops one side has to cut the other too, as EmptyEffects does.
    effect->SetReference(&reference);
    reference.effect = effect;
}

void IBuildEffectHolder::EmptyEffects() {
    // Running effects end by themselves; they no longer report to these references.
    for (auto& reference : references) {
        // Has to come before references.clear(), or the running effect would keep the address of a
        // destroyed reference.
        if (reference->effect != nullptr) reference->effect->ClearReference();
        reference->effect = nullptr;
    }
    references.clear();
    if (def != nullptr) {
        def->effectDefs.Clear();
        // Resetting the flag together with the list lets the next SetupEffects search the mesh
        // again instead of accepting an empty list as already found.
        def->areEffectDefsFound = false;
    }
}

}  // namespace Zorv

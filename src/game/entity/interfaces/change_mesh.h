// The changeable-mesh part of capital ships, frigates and orbital modules (10 flair points
// per mesh), starbases (25) and titans and cosmetic units (50): which mesh entry of the
// definition applies now (the owner's research, the starbase's upgrade levels), how a
// change is carried out with its change effect, and the registration of every mesh on the
// definition's dummy entity.
#pragma once

#include "game/entity/interfaces/change_mesh_definition.h"

namespace Zorv {

class Entity;
class IPlayer;

// Whether the entry's criterion holds for the entity: "Research" when the entity's owning
// player meets the entry's prerequisites (no owner or no such player: no), the starbase
// level criterion through StarBaseLevelRequirements::AreMet (a non-starbase is reported and
// does not pass), "None" always; any other criterion is reported and does not pass.
bool DoesMeshEntryApply(const Entity* entity, int criteriaType, const ResearchPrerequisites& prerequisites,
                        const StarBaseLevelRequirements& levelRequirements);

// The player whose research the "Research" criteria ask: the entity's owning player, null
// for none.
const IPlayer* GetMeshCriteriaPlayer(const Entity* entity);

// Starts a mesh change effect as a buff-kind attached effect on the entity, in its frame.
void StartMeshChangeEffect(Entity* entity, const ParticleSimulationDefinitionRef& effect);

template <int N>
class IChangeMesh {
public:
    explicit IChangeMesh(const IChangeMeshDef<N>* definition) : m_pDefinition(definition) {}
    virtual ~IChangeMesh() = default;
    IChangeMesh(const IChangeMesh&) = delete;
    IChangeMesh& operator=(const IChangeMesh&) = delete;

    // Takes on the mesh of an entry, and gives the current mesh up.
    virtual void ApplyMeshNameInfo(const MeshNameInfo<N>& entry) = 0;
    virtual void ReleaseMesh() = 0;
    // The entry of this index has been applied; its extras (flair effects) may be set up.
    virtual void OnMeshIndexApplied(int) {}
    // Called just before ReleaseMesh; the extras go.
    virtual void OnMeshReleasing() {}

    // The last entry whose criterion holds; 0 when none does (or the list is empty).
    int SelectMeshIndex(const Entity* entity) const {
        int result = 0;
        if (m_pDefinition == nullptr) return result;
        for (size_t i = 0; i < m_pDefinition->meshNameInfos.size(); ++i) {
            const MeshNameInfo<N>& entry = m_pDefinition->meshNameInfos[i];
            if (DoesMeshEntryApply(entity, entry.criteriaType, entry.prerequisites, entry.levelRequirements)) {
                result = static_cast<int>(i);
            }
        }
        return result;
    }

    // Whether every entry's criterion is "Research" or "None": then the selected entry is the
    // same for every entity of the definition with the same criteria player while no research
    // changes.
    bool SelectsByPlayerResearchOnly() const {
        if (m_pDefinition == nullptr) return true;
        for (const MeshNameInfo<N>& entry : m_pDefinition->meshNameInfos) {
            if (entry.criteriaType != MeshNameInfoCriteriaType::Research && entry.criteriaType != MeshNameInfoCriteriaType::None) {
                return false;
            }
        }
        return true;
    }

    // Changes to the selected entry when it differs from the current one; every change but
    // the first plays the increased or decreased effect.
    void UpdateMesh(Entity* entity) {
        const int selected = SelectMeshIndex(entity);
        if (selected == m_CurrentIndex) return;
        if (m_pDefinition == nullptr || selected >= static_cast<int>(m_pDefinition->meshNameInfos.size())) return;
        OnMeshReleasing();
        ReleaseMesh();
        ApplyMeshNameInfo(m_pDefinition->meshNameInfos[static_cast<size_t>(selected)]);
        OnMeshIndexApplied(selected);
        if (const ParticleSimulationDefinitionRef* effect = GetChangeEffect(m_CurrentIndex, selected)) {
            StartMeshChangeEffect(entity, *effect);
        }
        m_CurrentIndex = selected;
    }

    // Applies and gives up every entry once, in order, so that each mesh is registered; the
    // current index stays.
    void PrepareAllMeshes() {
        if (m_pDefinition == nullptr) return;
        for (size_t i = 0; i < m_pDefinition->meshNameInfos.size(); ++i) {
            ApplyMeshNameInfo(m_pDefinition->meshNameInfos[i]);
            OnMeshIndexApplied(static_cast<int>(i));
            OnMeshReleasing();
            ReleaseMesh();
        }
    }

    // The effect of a change between two entries: none from -1 (the first application) or
    // for no change, the increased effect upward, the decreased one downward.
    const ParticleSimulationDefinitionRef* GetChangeEffect(int from, int to) const {
        if (m_pDefinition == nullptr || from == -1 || from == to) return nullptr;
        return to > from ? &m_pDefinition->meshNameIncreasedEffectName : &m_pDefinition->meshNameDecreasedEffectName;
    }

    int GetCurrentIndex() const { return m_CurrentIndex; }
    // The entry a saved record names as applied ("oldMeshNameIndex"); the mesh itself is not
    // touched.
    void SetCurrentIndex(int index) { m_CurrentIndex = index; }
    const IChangeMeshDef<N>* GetDefinition() const { return m_pDefinition; }

private:
    const IChangeMeshDef<N>* m_pDefinition;
    int m_CurrentIndex = -1;
};

}  // namespace Zorv

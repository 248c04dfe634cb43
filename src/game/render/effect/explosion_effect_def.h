// The explosion data of "Explosions.ExplosionData": named groups of explosion definitions,
// each a timed list of sub-explosions (a particle effect, a camera shake, a sound), and the
// process-wide system that loads them and resolves the groups that definitions name.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/sound/sound_id.h"
#include "game/render/effect/explosion_effect_def_group_ref.h"
#include "game/render/particle/particle_simulation_definition_ref.h"

namespace Zorv {

class ExplosionEffectDef : public Archivable {
public:
    struct SubExplosionType {
        enum Enum : int { Invalid = -1, Sound = 0, Effect, Count };
        static const Char* ToString(int value);
        static const EnumNames kNames;
    };
    struct SubExplosionLocation {
        enum Enum : int { Invalid = -1, Center = 0, Surface, Count };
        static const Char* ToString(int value);
        static const EnumNames kNames;
    };

    // One timed step of an explosion.
    class SubExplosionDef : public Archivable {
    public:
        // Reads the keys of its type; a type that is no known name ends the read there and
        // marks the archive failed, so nothing after it is read out of step.
        void ReadContents(Archive& archive) override;
        // The data file is never written.
        void WriteContents(Archive& archive) override;

        SubExplosionType::Enum type = SubExplosionType::Invalid;
        float playTime = 0.0f;
        SubExplosionLocation::Enum location = SubExplosionLocation::Center;
        ParticleSimulationDefinitionRef particleSystemName;
        // Shared by every explosion of this definition: each firing plays the next sound.
        SoundIDVector explosionSounds;
        float cameraShakeMaxSize = 0.0f;
        float cameraShakeStrength = 0.0f;
        float cameraShakeDuration = 0.0f;
    };

    static constexpr int kMaxSubExplosions = 12;

    ExplosionEffectDef() = default;
    ExplosionEffectDef(const ExplosionEffectDef&) = delete;
    ExplosionEffectDef& operator=(const ExplosionEffectDef&) = delete;
    virtual ~ExplosionEffectDef() = default;

    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    float totalPlayTime = 0.0f;
    float makeMeshInvisibleTime = 0.0f;
    FixedVector<SubExplosionDef, kMaxSubExplosions> subExplosions;
};

class ExplosionEffectDefGroup final : public Archivable {
public:
    ExplosionEffectDefGroup() = default;
    ExplosionEffectDefGroup(const ExplosionEffectDefGroup&) = delete;
    ExplosionEffectDefGroup& operator=(const ExplosionEffectDefGroup&) = delete;
    ~ExplosionEffectDefGroup() { Clear(); }

    void ReadContents(Archive& archive) override;
    // "groupName", the count and one "explosionEffectDef" per definition (whose own writing
    // is refused).
    void WriteContents(Archive& archive) override;
    void Clear();

    int GetNumDefinitions() const { return m_Definitions.Size(); }
    ExplosionEffectDef& GetDefinition(int index) const { return *m_Definitions[index]; }

    FixedString<256> groupName;

private:
    DynamicVector<ExplosionEffectDef*> m_Definitions;
};

class ExplosionEffectSystem {
public:
    ExplosionEffectSystem() = default;
    ~ExplosionEffectSystem() { Clear(); }
    ExplosionEffectSystem(const ExplosionEffectSystem&) = delete;
    ExplosionEffectSystem& operator=(const ExplosionEffectSystem&) = delete;

    // Reads "Explosions.ExplosionData" from the game-info data folder into the empty group
    // list; a missing or unreadable file loads nothing.
    void Load();
    // Raises the generation, empties the groups and loads them again.
    void Reload();
    // The group the reference names (exact, case-sensitive), using and updating its cache;
    // an unknown name is reported at every lookup.
    ExplosionEffectDefGroup* FindExplosionEffectGroup(ExplosionEffectDefGroupRef& reference);

    int GetGeneration() const { return m_Generation; }
    int GetNumGroups() const { return m_Groups.Size(); }
    ExplosionEffectDefGroup& GetGroup(int index) const { return *m_Groups[index]; }

private:
    void Clear();

    int m_Generation = 0;
    DynamicVector<ExplosionEffectDefGroup*> m_Groups;
};

// Made by the game object; null while there is none.
extern ExplosionEffectSystem* g_ExplosionEffectSystem;

}  // namespace Zorv

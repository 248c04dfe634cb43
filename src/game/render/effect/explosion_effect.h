// The explosion a dying entity plays: a definition of its group chosen when the entity is
// built (from the simulation stream, so every machine picks the same one), then its timed
// sub-explosions (a particle effect, a camera shake, a sound), and the moment its mesh is to
// vanish.
#pragma once

namespace Zorv {

class Archive;
class Entity;
class ExplosionEffectDef;
class ExplosionEffectDefGroupRef;

class ExplosionEffect {
public:
    ExplosionEffect() = default;
    virtual ~ExplosionEffect() = default;
    ExplosionEffect(const ExplosionEffect&) = delete;
    ExplosionEffect& operator=(const ExplosionEffect&) = delete;

    // Once, in the owner's constructor: chooses the definition.
    void Setup(Entity* owner, ExplosionEffectDefGroupRef* groupRef);
    void Start() {
        m_IsActive = true;
        m_ElapsedTime = 0.0f;
    }
    // Advances the explosion; true exactly in the update whose interval holds the moment the
    // mesh is to be hidden.
    bool Update(float dt);
    void StartSubExplosion(int index, ExplosionEffectDef& definition);
    void PlaySubExplosionSound(int index, ExplosionEffectDef& definition);

    // The chosen definition now, or null (no group, no definition, an emptied group).
    ExplosionEffectDef* GetDefinition() const;
    int GetDefinitionIndex() const { return m_DefinitionIndex; }
    // The state a saved record gives back: the chosen definition ("defIndex"), whether the
    // explosion runs ("isStarted") and its elapsed time ("totalTimeElapsed").
    void Restore(int definitionIndex, bool isStarted, float elapsedTime) {
        m_DefinitionIndex = definitionIndex;
        m_IsActive = isStarted;
        m_ElapsedTime = elapsedTime;
    }
    bool IsActive() const { return m_IsActive; }
    float GetElapsedTime() const { return m_ElapsedTime; }
    // The three keys of the dying entity's record, in their order; a key the record lacks
    // keeps the present value.
    void ReadSavedState(Archive& archive);
    void WriteSavedState(Archive& archive) const;

private:
    Entity* m_pOwner = nullptr;
    ExplosionEffectDefGroupRef* m_pGroupRef = nullptr;
    int m_DefinitionIndex = -1;
    bool m_IsActive = false;
    float m_ElapsedTime = 0.0f;
};

}  // namespace Zorv

// The construction part of an entity that is built over time (a starbase, a planet module):
// the progress from 0 to 1 in game time, hull and shields growing in step, the completion and
// the owner's reaction to it, and the displayed progress, which trails the simulation by one
// update interval so that it never jumps.
#pragma once

#include <cstdint>

#include "game/entity/support/attached_effect_link.h"

namespace Zorv {

class Archive;
class AttachedEffect;
class Entity;
class Galaxy;
class IBuildOverTimeDefinition;

class IBuildOverTime {
public:
    // What a structure can do now, tested in this order: dead, under construction, disabled
    // by a buff (planet modules), else functional.
    struct FunctionalState {
        enum Enum : int { Functional = 0, Dead = 1, UnderConstruction = 2, Disabled = 3 };
    };

    // The link from the running build effect back to the structure: the effect clears it
    // when it goes away.
    using BuildEffectRef = AttachedEffectLink;

    explicit IBuildOverTime(Entity* owner_ = nullptr, const IBuildOverTimeDefinition* definition_ = nullptr)
        : owner(owner_), definition(definition_) {}
    // The build effect must be gone ("effect == NULL"); one still held is let go.
    virtual ~IBuildOverTime();
    IBuildOverTime(const IBuildOverTime&) = delete;
    IBuildOverTime& operator=(const IBuildOverTime&) = delete;

    // The entity type's build time before scaling, its effective build time, its own extra
    // condition for progress and its reaction to completion.
    virtual float GetBaseBuildTime(const Galaxy* galaxy) const;
    virtual float GetBuildTime() const { return GetBaseBuildTime(nullptr); }
    virtual bool AreConstructionRequirementsMet() const { return true; }
    virtual void OnConstructionFinished(Entity* /*player*/) {}

    virtual bool IsConstructionFinished() const { return m_IsConstructionFinished; }
    // The displayed fraction: 1 once finished; 0 before two updates; else the previous
    // update's progress moving linearly to the last one's over one update interval.
    virtual float GetConstructionPerc() const;
    // Not finished, not being scuttled, not paused by a buff, and (unless a minor faction owns
    // the structure) its requirements met.
    virtual bool CanProgressConstruction() const;

    // One step: progress += elapsed / build time (everything at once with "Instant Build Times"
    // or a build time of 0 or less), hull and shields growing by the same share of their
    // maxima; a second step at the same game time only adds to the progress. Once the displayed
    // progress leaves zero, the gravity well's per-player records take the structure in again.
    void UpdateConstruction(float elapsedSeconds);
    // Full hull and shields, then finished.
    void CompleteConstruction(Entity* player);
    // Finished: both progress values 1, the type's reaction, the action grid of the current
    // selection rebuilt, then the build effect goes.
    void FinishConstruction(Entity* player);
    FunctionalState::Enum GetFunctionalState() const;
    // A structure whose construction has not visibly begun is shown to its owner and to the
    // players it holds a cease-fire status with.
    bool IsPendingVisibleToActivePlayer() const;
    bool IsPendingHiddenFromActivePlayer() const;

    // The particle simulation of the definition's "buildEffectName" shown while the structure
    // is built: called each frame the structure is drawn, it starts the effect at the
    // structure when none runs and keeps it alive; nothing once construction is finished or
    // without an effect name. Presentation only: the simulation never reads it.
    void UpdateBuildEffect();
    // Stops the running build effect, marks it finished and cuts the link on both sides.
    void ReleaseBuildEffect();
    const AttachedEffect* GetBuildEffect() const { return buildEffect.effect; }

    // "IsConstructionFinished", "prevConstructionPerc", "nextConstructionPerc",
    // "prevConstructionPercTime", "nextConstructionPercTime", among the owner's keys.
    void ReadContents(Archive& archive);
    void WriteContents(Archive& archive) const;
    uint32_t GetCheckSum() const;

    Entity* GetBuildOwner() const { return owner; }
    const IBuildOverTimeDefinition* GetBuildDefinition() const { return definition; }

    bool m_IsConstructionFinished = false;
    // The construction fraction before the last update; a structure whose construction has
    // not visibly begun (0 or less) still counts as a placeholder.
    float prevConstructionPerc = 0.0f;
    float nextConstructionPerc = 0.0f;
    float prevConstructionPercTime = 0.0f;
    float nextConstructionPercTime = 0.0f;

private:
    bool IsPendingFor(bool visible) const;

    Entity* owner;
    const IBuildOverTimeDefinition* definition;
    BuildEffectRef buildEffect;
};

}  // namespace Zorv

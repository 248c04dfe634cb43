// The base of the affectors that change the live particles of a running simulation: their
// shared keys in the particle file, the emitters they act on, and the age window of the
// particles they touch.
#pragma once

#include <vector>

#include "engine/archive/archive_io.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/math/galaxy_position.h"
#include "game/render/particle/particle_records.h"

namespace Zorv {

class ParticleEmitter;
class ParticleSimulationDefinition;

// The emitters of a definition, in file order; an emitter's index is its place here.
using ParticleEmitterList = FixedVector<ParticleEmitter*, 32>;

class ParticleAffector : public Archivable {
public:
    struct Type {
        enum Enum : int {
            Invalid = -1,
            ColorOscillator = 0,
            Drag,
            Fade,
            Jitter,
            KillParticlesNearPoint,
            LinearBoundedInflate,
            LinearForceInDirection,
            LinearForceToPoint,
            LinearInflate,
            RotateAboutAxis,
            SizeOscillator,
            Exposed_By_Controller,
            Count
        };
    };
    // The name of a type, "Invalid" for -1; a value outside the table is reported and has none.
    static const Char* TypeToString(int value);
    static const EnumNames kTypeNames;

    static constexpr int kNameSize = 64;
    static constexpr int kMaxAttachedEmitters = 32;

    // The base defaults: no name, no emitter names, every flag false. definition may be null
    // (the affector a running effect exposes is bound to its simulation's definition later).
    ParticleAffector(Type::Enum type, ParticleSimulationDefinition* definition);
    ParticleAffector(const ParticleAffector&) = delete;
    ParticleAffector& operator=(const ParticleAffector&) = delete;
    virtual ~ParticleAffector() = default;

    // The base keys only; each kind reads and writes them first, then its own.
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    // Copies the settings of another affector of the same type (not its name) and attaches
    // to the emitters it names.
    void CopyFrom(const ParticleAffector& other);

    // Acts on the particles of one emitter record, in list order. frame is the identity
    // frame for an affector of attached particles, else the controller's frame.
    virtual void Affect(ParticleList& particles, const GalaxyBasis& frame, float dt, float simulationAge,
                        ParticleSimulationController& controller) = 0;

    // The index of the first emitter name equal to name, or -1.
    int FindAttachedEmitter(const Char* name) const;
    void AddAttachedEmitter(const Char* name);
    // Removes the first equal name; true when it was there.
    bool RemoveAttachedEmitter(const Char* name);
    // Flag i: the definition's emitter i is named by this affector.
    void RecomputeAttachedEmitterFlags(const ParticleEmitterList& emitters);

    // Sets flag i for every emitter index below count (an affector a running effect exposes
    // acts on every emitter of the simulation it is bound to).
    void AttachToAllEmitters(int count) {
        for (int i = 0; i < count; ++i) {
            ZV_ASSERT_MSG(i < kMaxAttachedEmitters, u"i < 32");
            if (i >= kMaxAttachedEmitters) break;
            m_AttachedEmitterFlags[i] = true;
        }
    }
    bool IsAttachedToEmitter(int index) const {
        return index >= 0 && index < kMaxAttachedEmitters && m_AttachedEmitterFlags[index];
    }
    Type::Enum GetType() const { return m_Type; }
    ParticleSimulationDefinition* GetDefinition() const { return m_def; }
    void SetDefinition(ParticleSimulationDefinition* definition) { m_def = definition; }
    const Char* GetName() const { return m_Name.CStr(); }
    int GetNumAttachedEmitters() const { return static_cast<int>(m_AttachedEmitterNames.size()); }
    // An index outside the names is reported and names nothing.
    const Char* GetAttachedEmitterName(int index) const;

    bool m_Enabled = true;
    float m_StartTime = 0.0f;
    bool m_HasInfiniteLifeTime = true;
    float m_TotalLifeTime = 0.0f;
    bool m_UseYoungParticleAffectThreshold = false;
    float m_YoungParticleAffectThreshold = 0.0f;
    bool m_UseOldParticleAffectThreshold = false;
    float m_OldParticleAffectThreshold = 0.0f;
    bool m_AffectAttachedParticles = true;

protected:
    // The particle's age lies inside the affector's age window.
    bool Qualifies(const Particle& particle) const {
        return (!m_UseYoungParticleAffectThreshold || particle.m_Age < m_YoungParticleAffectThreshold) &&
               (!m_UseOldParticleAffectThreshold || particle.m_Age > m_OldParticleAffectThreshold);
    }
    // Copies the kind's own settings from another affector of the same type.
    virtual void CopyKindSettings(const ParticleAffector& other) { (void)other; }

private:
    void RecomputeFlagsFromDefinition();

    ParticleSimulationDefinition* m_def;
    Type::Enum m_Type;
    FixedString<kNameSize> m_Name;
    // At most kMaxAttachedEmitters names. Held on the heap: most affectors name one or two
    // emitters, and the affectors of running effects sit inside the entities that own them.
    std::vector<FixedString<kNameSize>> m_AttachedEmitterNames;
    FixedArray<bool, kMaxAttachedEmitters> m_AttachedEmitterFlags;
};

}  // namespace Zorv

// One particle simulation placed on a game entity: it tells the simulation where it is each
// frame (the entity's render position moved by an offset and turned by an orientation),
// ends a kept-alive simulation that its owner has forgotten, hands the simulation a strength
// from the entity's speed or its nearness to a target, and can paint every particle in one
// colour. A plain member of its owners; its save record holds the placement and the options,
// never the running simulation.
#pragma once

#include "engine/render/color.h"
#include "engine/time/time_system.h"
#include "game/entity/support/entity_archive.h"
#include "game/galaxy/galaxy_frame.h"
#include "game/render/particle/particle_affector.h"
#include "game/render/particle/particle_records.h"

namespace Zorv {

class ParticleSimulationDefinitionRef;

class EffectParticleSimulation : public Archivable {
public:
    // Seconds of real time after the last KeepAlive that end a forgotten simulation of
    // infinite life (a finite one waits the larger of 1 second and its life time).
    static constexpr float kKeepAliveLimit = 10.0f;

    class Controller : public ParticleSimulationController {
    public:
        explicit Controller(EffectParticleSimulation* owner);
        // Releases the running simulation.
        ~Controller() override;

        bool GetBasis(GalaxyBasis& basis) override;
        int GetNumExposedAffectors() override;
        ParticleAffector* GetExposedAffector(int index) override;
        const ParticleAffector* GetExposedAffector(int index) const override;
        void CheckIsFinished(bool& finished) override;
        float GetIntensity() override;
        Entity* GetStar() override;

        EffectParticleSimulation* m_pOwner;
        Timer<0> m_KeepAliveTimer;
        Timer<1> m_StartTimer;
    };

    // Paints the owner's colour (red, green, blue) onto the particles inside its age window.
    class Affector : public ParticleAffector {
    public:
        explicit Affector(EffectParticleSimulation* owner);
        void Affect(ParticleList& particles, const GalaxyBasis& frame, float dt, float simulationAge,
                    ParticleSimulationController& controller) override;

        EffectParticleSimulation* m_pOwner;
    };

    EffectParticleSimulation();
    EffectParticleSimulation(const EffectParticleSimulation&) = delete;
    EffectParticleSimulation& operator=(const EffectParticleSimulation&) = delete;
    virtual ~EffectParticleSimulation() = default;

    // For kept-alive effects, every frame the owner wants it to go on: starts a simulation
    // once the start clock has run startDelay seconds, and refreshes the keep-alive clock.
    void KeepAlive(const ParticleSimulationDefinitionRef& definition, float startDelay);
    // For one-shot effects: starts a simulation when none runs.
    void Start(const ParticleSimulationDefinitionRef& definition);
    // Releases a running simulation and restarts the start clock.
    void Stop();
    void SetParticleColor(const Color& color);

    bool IsRunning() const { return m_Controller.m_pParticleSimulation != nullptr; }
    ParticleSimulation* GetSimulation() const { return m_Controller.m_pParticleSimulation; }
    const Color& GetParticleColor() const { return m_ParticleColor; }

    // "Entity" ("entityID"), "EntityOffset", "Orientation" and the four options.
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        // The entity by its identifier; a read queues the pointer for the saved game's fix-ups.
        if constexpr (Io::Reading) {
            m_pEntity = nullptr;
            ArchivableEntityPtr entity(u"entityID", &m_pEntity);
            io.Object(u"Entity", entity);
        } else {
            const Entity* const current = m_pEntity;
            ArchivableEntityPtr entity(u"entityID", &current);
            io.Object(u"Entity", entity);
        }
        io.Object(u"EntityOffset", m_EntityOffset);
        io.Object(u"Orientation", m_Orientation);
        io.Bool(u"NeedsToBeKeptAlive", m_NeedsToBeKeptAlive);
        io.Bool(u"NeedsToOverrideParticleColor", m_NeedsToOverrideParticleColor);
        io.Bool(u"NeedsToUseShipPhysics", m_NeedsToUseShipPhysics);
        io.Bool(u"NeedsToUseDistanceToTarget", m_NeedsToUseDistanceToTarget);
    }

    Entity* m_pEntity = nullptr;
    GalaxyPositionOffset m_EntityOffset;
    GalaxyOrientation m_Orientation;
    bool m_NeedsToBeKeptAlive = false;
    bool m_NeedsToOverrideParticleColor = false;
    bool m_NeedsToUseShipPhysics = false;
    bool m_NeedsToUseDistanceToTarget = false;

private:
    void CreateSimulation(const ParticleSimulationDefinitionRef& definition);

    Color m_ParticleColor{1.0f, 1.0f, 1.0f, 1.0f};
    // The controller goes after the affector: it releases the simulation that uses both.
    Controller m_Controller;
    Affector m_Affector;
};

}  // namespace Zorv

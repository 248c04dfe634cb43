/*
 * Moves a particle simulation through space by acting as its controller: Start asks the particle
 * system for a simulation, Update works out a new basis each step, and GetBasis hands that basis
 * out until the path ends. The linear path fixes its line when it is placed, while the missile
 * runs through a state machine that takes its target's position anew as it homes. Start has to
 * come before the first Update, because an update without a simulation ends the effect. Each
 * controller gives its simulation back in its destructor.
 */
#include "game/render/effect/path_effects.h"

#include "engine/render/color.h"
#include "engine/render/pipelineeffect/pipeline_effect_id.h"
#include "engine/render/prim3d.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/render.h"
#include "game/render/particle/particle_simulation_definition_ref.h"
#include "game/render/particle/particle_simulation_system.h"
#include "game/render/render_scene.h"

namespace Zorv {

namespace {

// The entity's render basis for its camera, else its spatial basis.
GalaxyBasis RenderBasisOf(const Entity* entity) {
    // Without an entity or a render part the result is a default GalaxyBasis, so offsets are then
    // measured from that default position.
    const IRender* render = entity != nullptr ? entity->GetIRenderPtr() : nullptr;
    return render != nullptr ? render->GetBasisForCamera(0) : GalaxyBasis();
}

GalaxyPosition PointOn(const Entity* entity, const GalaxyPositionOffset& offset) {
    const GalaxyBasis basis = RenderBasisOf(entity);
    return offset.GetPosition(basis.Pos, basis.Rot);
}

Entity* StarOf(const Entity* entity) {
    const IRender* render = entity != nullptr ? entity->GetIRenderPtr() : nullptr;
    return render != nullptr ? render->GetRenderStar() : nullptr;
}

void StartSimulation(const ParticleSimulationDefinitionRef* definition, ParticleSimulationController& controller) {
    // A controller that already has a simulation keeps it, so a second Start creates no other.
    if (controller.m_pParticleSimulation != nullptr || definition == nullptr || g_ParticleSimulationSystem == nullptr) {
        return;
    }
    g_ParticleSimulationSystem->CreateSimulation(*definition, &controller);
}

void ReleaseSimulation(ParticleSimulationController& controller) {
    // An effect that never started has nothing to give back; the system is checked as well, since
    // an effect may be destroyed when there is none.
    if (controller.m_pParticleSimulation != nullptr && g_ParticleSimulationSystem != nullptr) {
        g_ParticleSimulationSystem->ReleaseSimulation(&controller);
    }
}

Matrix33 FacingWithUp(const Vector3& forward, const Vector3& up) {
    Matrix33 m;
    m.SetOrientation(forward, up);
    m.Orthonormalize();
    return m;
}

}  // namespace

// ---- LinearPathEffect ----

bool LinearPathEffect::IsVisibleInCamera(int camera, const Entity* source, const Entity* target) {
    const IRender* s = source != nullptr ? source->GetIRenderPtr() : nullptr;
    // Being seen at one end is enough, so a shot from an unseen source still counts when its
    // target is in view.
    if (s != nullptr && s->IsCameraStampCurrent(camera)) return true;
    const IRender* t = target != nullptr ? target->GetIRenderPtr() : nullptr;
    return t != nullptr && t->IsCameraStampCurrent(camera);
}

LinearPathEffect::Controller::~Controller() { ReleaseSimulation(*this); }

bool LinearPathEffect::Controller::GetBasis(GalaxyBasis& basis) {
    if (!m_pOwner->started || m_IsFinished) return false;
    basis = m_CurrentBasis;
    return true;
}

Entity* LinearPathEffect::Controller::GetStar() { return StarOf(m_pOwner->m_Params.sourceEntity); }

void LinearPathEffect::Controller::Update(float dt) {
    // A simulation that was not created, or that is gone, ends the path here, so the effect does
    // not wait for an arrival.
    if (m_pParticleSimulation == nullptr) {
        m_IsFinished = true;
        return;
    }
    if (!m_pOwner->started) return;
    const Params& params = m_pOwner->m_Params;
    // The start is worked out once, in the first update after the effect has started, so a source
    // that moves later does not bend the path. This update only places the simulation; travel
    // begins with the next one.
    if (!m_IsPlaced) {
        m_IsPlaced = true;
        const Entity* startEntity = params.startAtSource ? params.sourceEntity : params.targetEntity;
        const GalaxyBasis basis = RenderBasisOf(startEntity);
        const GalaxyPosition start = params.startOffset.GetPosition(basis.Pos, basis.Rot);
        const Vector3 direction = start.GetVectorTo(params.endPosition).GetNormalized();
        const Matrix33 orientation = params.orientation.GetOrientation(basis.Rot);
        m_CurrentBasis.Rot = FacingWithUp(direction, orientation.GetUp());
        m_CurrentBasis.SetPosition(start);
        return;
    }
    if (m_IsFinished) return;
    const Vector3 d = m_CurrentBasis.Pos.GetVectorTo(params.endPosition);
    const float distance = d.GetLength();
    const float step = params.speed * dt;
    // Testing for arrival before moving prevents an overshoot and also a division by a zero
    // distance below. At speed 500 and dt 0.1 the step is 50: from 100 away the move is d * 0.5,
    // and the next update finds 50 >= 50 and ends on endPosition.
    if (step >= distance) {
        m_IsFinished = true;
        m_CurrentBasis.SetPosition(params.endPosition);
        return;
    }
    m_CurrentBasis.SetPosition(GalaxyPosition(m_CurrentBasis.Pos, d * (step / distance)));
}

void LinearPathEffect::Start() { StartSimulation(m_Params.definition, m_Controller); }

void LinearPathEffect::RenderDebug() {
    if (g_Prim3D == nullptr || g_RenderScene == nullptr) return;
    const Matrix44 transform = g_RenderScene->GetCameraRelativeTransform(0, m_Controller.m_CurrentBasis);
    g_Prim3D->StartPrimitives(Primative::LINE, transform, PipelineEffectID::Prim3D_Primative, nullptr);
    const Color red(1.0f, 0.0f, 0.0f, 1.0f), green(0.0f, 0.5f, 0.0f, 1.0f), blue(0.0f, 0.0f, 1.0f, 1.0f);
    const Matrix33& rot = m_Controller.m_CurrentBasis.Rot;
    const Vector3 origin;
    g_Prim3D->AddLine(origin, rot.GetCross() * 10.0f, red, red);
    g_Prim3D->AddLine(origin, rot.GetUp() * 10.0f, green, green);
    g_Prim3D->AddLine(origin, rot.GetForward() * 10.0f, blue, blue);
    g_Prim3D->StopPrimitives();

    GalaxyBasis startBasis;
    startBasis.SetPosition(PointOn(m_Params.sourceEntity, m_Params.startOffset));
    g_Prim3D->StartPrimitives(Primative::LINE, g_RenderScene->GetCameraRelativeTransform(0, startBasis),
                              PipelineEffectID::Prim3D_Primative, nullptr);
    g_Prim3D->AddLine(origin, startBasis.Pos.GetVectorTo(m_Params.endPosition), green, red);
    g_Prim3D->StopPrimitives();
}

// ---- MissileEffect ----

MissileEffect::Controller::~Controller() { ReleaseSimulation(*this); }

bool MissileEffect::Controller::GetBasis(GalaxyBasis& basis) {
    if (!m_pOwner->started || m_State == Arrived) return false;
    basis = m_CurrentBasis;
    return true;
}

Entity* MissileEffect::Controller::GetStar() { return StarOf(m_pOwner->m_Params.sourceEntity); }

void MissileEffect::Controller::Update(float dt) {
    if (m_pParticleSimulation == nullptr) {
        m_State = Arrived;
        return;
    }
    if (!m_pOwner->started) return;
    const Params& params = m_pOwner->m_Params;
    const float step = params.travelSpeed * dt;
    switch (m_State) {
        case Launch: {
            const GalaxyBasis source = RenderBasisOf(params.sourceEntity);
            Matrix33 orientation = params.launchOrientation.GetOrientation(source.Rot);
            orientation.Orthonormalize();
            m_CurrentBasis.Rot = orientation;
            m_CurrentBasis.SetPosition(params.launchOffset.GetPosition(source.Pos, source.Rot));
            m_LaunchBasis = m_CurrentBasis;
            // A turning distance within 0.1 of zero skips the straight leg. A larger negative
            // value, such as the default of -1, goes through Straight for one step, since the
            // travelled length is then above it.
            if (params.startTurningDistance < 0.1f && params.startTurningDistance > -0.1f) {
                m_State = Homing;
                m_HomingTimer.Start();
            } else {
                m_State = Straight;
            }
            break;
        }
        case Straight:
            m_CurrentBasis.SetPosition(GalaxyPosition(m_CurrentBasis.Pos, m_CurrentBasis.Rot.GetForward() * step));
            if (m_LaunchBasis.Pos.GetVectorTo(m_CurrentBasis.Pos).GetLength() > params.startTurningDistance) {
                m_State = Homing;
                m_HomingTimer.Start();
            }
            break;
        case Homing: {
            // The aim point is taken anew on each update, so a moving target is followed. The turn
            // is scaled by dt, which keeps the turn rate independent of the frame rate.
            const GalaxyPosition aim = PointOn(params.targetEntity, params.targetOffset);
            const Matrix33 desired =
                FacingWithUp(m_CurrentBasis.Pos.GetVectorTo(aim).GetNormalized(), m_CurrentBasis.Rot.GetUp());
            m_CurrentBasis.Rot.RotateTowards(desired, params.slowTurnRate * dt);
            m_CurrentBasis.Rot.Orthonormalize();
            m_CurrentBasis.SetPosition(GalaxyPosition(m_CurrentBasis.Pos, m_CurrentBasis.Rot.GetForward() * step));
            // On a straight approach the positions lie one step apart, so one of them falls about
            // half a step or less from the aim: at speed 1000 and dt 0.02 that is 10. A missile
            // that circles its target may not get so close, and maxSlowTurnTime then moves it on
            // to Direct.
            if (m_CurrentBasis.Pos.GetVectorTo(aim).GetLength() < step * 0.5f) {
                m_State = Arrived;
                m_CurrentBasis.SetPosition(aim);
            } else if (m_HomingTimer.GetElapsedTime() > params.maxSlowTurnTime) {
                m_State = Direct;
            }
            break;
        }
        case Direct: {
            const GalaxyPosition aim = PointOn(params.targetEntity, params.targetOffset);
            const Vector3 d = m_CurrentBasis.Pos.GetVectorTo(aim);
            const float distance = d.GetLength();
            // This leg has no turn limit. The arrival test comes first, so that a zero distance
            // does not reach the division below.
            if (step >= distance) {
                m_State = Arrived;
                m_CurrentBasis.SetPosition(aim);
                break;
            }
            m_CurrentBasis.Rot = FacingWithUp(d * (1.0f / distance), m_CurrentBasis.Rot.GetUp());
            m_CurrentBasis.SetPosition(GalaxyPosition(m_CurrentBasis.Pos, m_CurrentBasis.Rot.GetForward() * step));
            break;
        }
        default:
            break;
    }
}

void MissileEffect::Start() { StartSimulation(m_Params.definition, m_Controller); }

}  // namespace Zorv

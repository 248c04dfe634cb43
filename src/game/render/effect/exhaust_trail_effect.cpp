/*
 * Grows and draws ribbons behind a moving entity, one trail for each mesh point marked "Exhaust"
 * up to a limit. Setup finds the points and loads the texture and must come before Update; Update
 * creates trails, adds segments to them and puts the effect on the camera's list, which the
 * system's Render later draws as one batch. A trail is known both to the effect system's list and
 * to a TrailRef here, so whichever side goes first must break the link: the destructor clears the
 * trail's reference, and OnEffectDestroyed clears the TrailRef.
 */
#include "game/render/effect/exhaust_trail_effect.h"

#include "engine/core/settings.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/pipelineeffect/pipeline_effect_id.h"
#include "engine/render/prim3d.h"
#include "engine/render/texture/file_texture.h"
#include "engine/render/texture/texture_system.h"
#include "engine/time/time_system.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/linear_velocity.h"
#include "game/entity/interfaces/render.h"
#include "game/render/effect/effect_system.h"
#include "game/render/render_scene.h"

namespace Zorv {

namespace {

constexpr int kExhaustTrailDetailSetting = 67;
constexpr int kExhaustTrailUpdateInRealTimeSetting = 53;

// Shared by the systems of all cameras, so each message is logged once until ResetRunWarnings and
// not once per frame.
bool g_WarnedGroupFull = false;
bool g_WarnedSecondTexture = false;

float GameSeconds() { return g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f; }

// An entity that is null or has no velocity interface counts as standing still, and a speed of
// exactly 1 is not enough.
bool IsMovingFasterThanOne(const Entity* entity) {
    const ILinearVelocity* velocity = entity != nullptr ? entity->GetILinearVelocityPtr() : nullptr;
    return velocity != nullptr && velocity->GetVelocity().GetLength() > 1.0f;
}

}  // namespace

void ExhaustTrailEffectSystem::ResetRunWarnings() {
    g_WarnedGroupFull = false;
    g_WarnedSecondTexture = false;
}

// ---- TrailEffect ----

void ExhaustTrailEffect::TrailEffect::ExpireSegments(float lifeTime) { segments.Expire(GameSeconds(), lifeTime); }

// Expiry here needs no ExhaustTrailEffect, so a trail whose holder is gone still shrinks until
// IsDone turns true. Without the tuning values nothing expires here.
void ExhaustTrailEffect::TrailEffect::UpdateStep(float) {
    if (g_ExhaustTrailDef != nullptr) ExpireSegments(g_ExhaustTrailDef->segmentLifeTime);
}

void ExhaustTrailEffect::TrailEffect::AddSegment(int camera, int meshPointIndex, float maxLength) {
    const IMesh* meshPart = m_pOwner != nullptr ? m_pOwner->GetIMeshPtr() : nullptr;
    const Mesh* mesh = meshPart != nullptr ? meshPart->GetMesh() : nullptr;
    if (mesh == nullptr || !IsMovingFasterThanOne(m_pOwner)) return;
    const IRender* render = m_pOwner->GetIRenderPtr();
    if (render == nullptr) return;
    ExhaustTrailSegment segment;
    segment.time = GameSeconds();
    const GalaxyBasis basis = render->GetBasisForCamera(camera);
    // The mesh point is in the mesh's own space: the rotation turns it and the basis position
    // places it in the galaxy.
    segment.position = GalaxyPosition(basis.Pos, mesh->GetData().GetPoint(meshPointIndex).Position * basis.Rot);
    // The first segment needs no distance. Later ones must be strictly farther than maxLength from
    // the newest: with maxLength 5, a point 5 away is skipped and one 6 away is added.
    if (!segments.IsEmpty() &&
        !(segments.GetNewest().position.GetVectorTo(segment.position).GetLength() > maxLength)) {
        return;
    }
    segments.Add(segment);
}

void ExhaustTrailEffect::TrailEffect::Render(int camera, const Color& color, float width) const {
    if (g_RenderScene == nullptr || g_Prim3D == nullptr) return;
    // The quads are built relative to this camera, so they hold only for the view being drawn and
    // are rebuilt on each call.
    const GalaxyBasis cameraBasis = g_RenderScene->GetCameraBasis(camera);
    ExhaustTrailQuads quads;
    BuildExhaustTrailQuads(segments, cameraBasis.Pos, cameraBasis.Rot.GetForward(), color, width, quads);
    // Matches the corner order of ExhaustTrailQuad: u runs across the width from the minus to the
    // plus side, v from 0 at the newer end to 1 at the older.
    static const Vector2 kUv[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    for (const ExhaustTrailQuad& quad : quads) g_Prim3D->AddRectangle(quad.corners, quad.newerColor, quad.olderColor, kUv);
    if (g_EffectSystem != nullptr && g_EffectSystem->GetDrawRecorder() != nullptr) {
        g_EffectSystem->GetDrawRecorder()->OnDrawExhaustTrail(*this, quads);
    }
}

// ---- ExhaustTrailEffect ----

ExhaustTrailEffect::~ExhaustTrailEffect() {
    // A trail that goes before the frame that draws it is not drawn.
    if (g_RenderScene != nullptr) {
        // The systems keep bare pointers, so an entry left behind would be used after this object
        // is gone.
        for (int camera = 0; camera < g_RenderScene->GetNumEnabledCameras(); ++camera) {
            if (ExhaustTrailEffectSystem* system = g_RenderScene->GetExhaustTrailEffectSystem(camera)) {
                system->RemoveEffect(this);
            }
        }
    }
    if (m_pTrailTexture != nullptr && g_TextureSystem != nullptr) g_TextureSystem->ReleaseTexture(m_pTrailTexture);
    m_pTrailTexture = nullptr;
    for (TrailRef& ref : trailRefs) {
        if (ref.trail != nullptr) ref.trail->ClearReference();
        ref.trail = nullptr;
    }
}

void ExhaustTrailEffect::Setup(const Char* textureName, float width) {
    ZV_ASSERT_MSG(m_pTrailTexture == nullptr, u"m_pTrailTexture == NULL");
    // A texture already held is kept, since overwriting the pointer would lose the one the
    // destructor has to give back.
    if (m_pTrailTexture == nullptr && g_TextureSystem != nullptr) {
        m_pTrailTexture = g_TextureSystem->FindTextureFile(textureName, FileTexture::LoadParams(),
                                                           g_TextureSystem->IsOffline());
    }
    ZV_ASSERT_MSG(width > 0.0f, u"width > 0.0f");
    m_Width = width;
    const IMesh* meshPart = m_pOwner != nullptr ? m_pOwner->GetIMeshPtr() : nullptr;
    const Mesh* mesh = meshPart != nullptr ? meshPart->GetMesh() : nullptr;
    if (mesh == nullptr) return;
    const auto& points = mesh->GetData().GetPoints();
    for (int i = 0; i < points.Size(); ++i) {
        if (!(points[i].DataString == u"Exhaust")) continue;
        // A mesh with 7 matching points gets trails for the first five, and the message is logged
        // for each of the other two.
        if (trailRefs.IsFull()) {
            ZV_ASSERT_MSG(false, u"trailRefs.Size() < trailRefs.MaxSize()");
            ZV_LOG(u"%s has too many exhaust trails\n",
                   m_pOwner->GetDef() != nullptr ? m_pOwner->GetDef()->name.GetName() : u"");
            continue;
        }
        trailRefs.Add(TrailRef{i, nullptr});
    }
}

void ExhaustTrailEffect::Update(int camera) {
    const float detail = g_Settings != nullptr ? g_Settings->GetFloat(kExhaustTrailDetailSetting) : 1.0f;
    // With detail at zero or below, no segment is added and nothing is queued for drawing; trails
    // that exist run out through their own UpdateStep.
    if (!(detail > 0.0f)) return;
    for (TrailRef& ref : trailRefs) {
        if (ref.trail != nullptr || !IsMovingFasterThanOne(m_pOwner) || g_EffectSystem == nullptr) continue;
        // Made only once the owner moves, and before the segment loop below, so that the trail can
        // get its first segment in the same call. Until then it is empty, which IsDone reports as
        // finished.
        ref.trail = g_EffectSystem->m_Trails.CreateEffect(nullptr, m_pOwner, 0.0f);
        if (ref.trail != nullptr) ref.trail->SetReference(this);
    }
    const bool realTime = g_Settings != nullptr && g_Settings->GetBool(kExhaustTrailUpdateInRealTimeSetting);
    bool hasSegments = false;
    bool updateSegments = true;
    if (!realTime) {
        const int tick = g_TimeSystem != nullptr ? g_TimeSystem->GetGameTick() : 0;
        // Several calls can fall in one game tick, and only the first of them changes the
        // segments. The stored tick starts at -1, so tick 0 counts as new.
        updateSegments = tick != m_LastGameTick;
        m_LastGameTick = tick;
    }
    const float lifeTime = g_ExhaustTrailDef != nullptr ? g_ExhaustTrailDef->segmentLifeTime : 0.0f;
    const float maxLength = g_ExhaustTrailDef != nullptr ? g_ExhaustTrailDef->segmentMaxLength : 0.0f;
    for (TrailRef& ref : trailRefs) {
        if (ref.trail == nullptr) continue;
        if (updateSegments) {
            // The detail sets how many segments a trail keeps, never more than its ring holds.
            const float wanted = detail * 20.0f;
            // Detail 0.5 gives 10 segments, 1 or more gives 20, and 0.04 gives 0.8, which is cut
            // to 0 and leaves the trail empty.
            const int maxSize = wanted >= 20.0f ? 20 : static_cast<int>(wanted);
            // Reset throws the segments away, so it runs only when the size changes. A new ring
            // has maximum 0 and gets its size here.
            if (maxSize != ref.trail->segments.GetMaxSize()) ref.trail->segments.Reset(maxSize);
            if (maxSize > 0) {
                // Expiring comes first so that AddSegment measures its distance from a segment
                // that is still alive.
                ref.trail->ExpireSegments(lifeTime);
                ref.trail->AddSegment(camera, ref.meshPointIndex, maxLength);
            }
        }
        // Checked even when this call left the segments alone, so the effect is still queued for
        // drawing within the same tick.
        if (!ref.trail->segments.IsEmpty()) hasSegments = true;
    }
    if (!hasSegments || g_RenderScene == nullptr) return;
    ZV_ASSERT_MSG(g_RenderScene->IsCameraActive(camera), u"IsCameraActive(cameraID)");
    ZV_ASSERT_MSG(camera == 0, u"cameraID < NUM_CAMERAS");
    if (camera != 0) return;
    if (ExhaustTrailEffectSystem* system = g_RenderScene->GetExhaustTrailEffectSystem(camera)) system->AddEffect(this);
}

void ExhaustTrailEffect::OnEffectDestroyed(EffectWithReference* effect) {
    for (TrailRef& ref : trailRefs) {
        // TrailEffect has several bases, so the cast makes both sides point to the
        // EffectWithReference part. Once cleared, the slot lets Update make a new trail.
        if (ref.trail != nullptr && static_cast<EffectWithReference*>(ref.trail) == effect) {
            ref.trail = nullptr;
            return;
        }
    }
}

// ---- ExhaustTrailEffectSystem ----

void ExhaustTrailEffectSystem::AddEffect(ExhaustTrailEffect* effect) {
    // The first effect added decides the texture of the whole batch, since Render starts it with
    // only one. Effects with another texture, or beyond the limit, are left out and not drawn.
    if (m_Effects.IsEmpty()) {
        m_Effects.Add(effect);
        return;
    }
    if (m_Effects[0]->GetTexture() != effect->GetTexture()) {
        if (!g_WarnedSecondTexture) {
            g_WarnedSecondTexture = true;
            ZV_LOG(u"*** No more space for another unique texture Exhaust Trail Effect ***\n");
        }
        return;
    }
    if (m_Effects.IsFull()) {
        if (!g_WarnedGroupFull) {
            g_WarnedGroupFull = true;
            ZV_LOG(u"*** No more space for Exhaust Trail Effect ***\n");
        }
        return;
    }
    m_Effects.Add(effect);
}

void ExhaustTrailEffectSystem::Render() {
    if (m_Effects.IsEmpty() || g_Prim3D == nullptr) return;
    // A trail's Render only adds rectangles, so it has to run between StartPrimitives and
    // StopPrimitives.
    g_Prim3D->StartPrimitives(Primative::RECTANGLE, Matrix44::Identity(), PipelineEffectID::Particle_Additive,
                              m_Effects[0]->GetTexture());
    for (const ExhaustTrailEffect* effect : m_Effects) {
        for (int i = 0; i < effect->GetNumTrailRefs(); ++i) {
            // Null until the owner has moved fast enough, and again after the trail has ended.
            const ExhaustTrailEffect::TrailEffect* trail = effect->GetTrailRef(i).trail;
            if (trail != nullptr) trail->Render(m_Camera, effect->GetColor(), effect->GetWidth());
        }
    }
    g_Prim3D->StopPrimitives();
}

}  // namespace Zorv

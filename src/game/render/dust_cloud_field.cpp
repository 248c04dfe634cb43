/*
 * Scatters dust particles around a planet from a random stream, draws them as additive
 * camera-facing squares, and gives their resources back. AddClump sorts particles by texture into
 * at most four slots, so that Render needs one batch per slot. Particle blocks come from the
 * game's pool, and the field remembers that pool until Clear. Positions are stored relative to the
 * planet, so the field follows it without being placed again.
 */
#include "game/render/dust_cloud_field.h"

#include <cstdint>

#include "engine/archive/archive_io.h"
#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/datastructures/pool.h"
#include "engine/debug/assert.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "engine/math/random_stream.h"
#include "engine/render/pipelineeffect/pipeline_effect_id.h"
#include "engine/render/prim3d.h"
#include "engine/render/texture/file_texture.h"
#include "engine/render/texture/texture_system.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "game/galaxy/galaxy_scenario_io.h"
#include "game/render/camera_system.h"
#include "game/render/render_data_file.h"
#include "game/render/skybox_renderer.h"
#include <cmath>

namespace Zorv {

namespace {
constexpr float kFullTurn = 6.2831855f;
// Bounds on the counts a file can ask for, so that no file makes placement run for hours:
// a field keeps at most 4 x 200 particles in any case.
constexpr int kMaxClumpInstances = 1000;
// With the instance bound this limits one AddClump call to 1000 x 1000, a million particle passes.
constexpr int64_t kMaxParticlesPerInstance = 1000;
}  // namespace

DustCloudsDef* GetDustCloudsDef() { return g_Game != nullptr ? g_Game->GetDustCloudsDef() : nullptr; }
Pool* GetDustCloudParticlePool() { return g_Game != nullptr ? g_Game->GetDustCloudParticlePool() : nullptr; }

// Frees nothing itself: the slot must be emptied beforehand. The destructor of DustCloudField
// calls Clear in its body, which runs before its member slots are destroyed, so both asserts hold
// there.
DustCloudClump::~DustCloudClump() {
    ZV_ASSERT_MSG(texture == nullptr, u"texture == NULL");
    ZV_ASSERT_MSG(particles.Size() == 0, u"particles.Size() == 0");
}

// Can be called repeatedly on one field: slots opened by earlier calls are reused by texture name,
// and their particles count towards the same limit.
void DustCloudField::AddClump(RandomStream& stream, const DustCloudClumpTemplate& clump,
                              const DustCloudTextureGroup& group, Entity* planet) {
    // One clump per distinct texture of the field, at most four.
    DustCloudClump* candidates[kMaxClumps] = {};
    int candidateCount = 0;
    for (const FixedString<256>* name = group.names.ConstBegin(); name != group.names.ConstEnd(); ++name) {
        DustCloudClump* found = nullptr;
        for (int i = 0; i < m_count && found == nullptr; ++i) {
            if (m_clumps[i].texture != nullptr &&
                StringLibrary::Compare(m_clumps[i].texture->GetName(), name->CStr()) == 0) {
                found = &m_clumps[i];
            }
        }
        // Once four slots are open, a name that matches none of them is skipped and its share of
        // particles goes to the remaining candidates. A name listed twice enters its slot twice:
        // with A, A, B, texture A is picked for about two particles in three.
        if (found == nullptr && m_count < kMaxClumps) {
            DustCloudClump& opened = m_clumps[m_count++];
            ZV_ASSERT_MSG(opened.texture == nullptr, u"texture == NULL");
            opened.texture =
                g_TextureSystem != nullptr ? g_TextureSystem->GetUnscaledFileTexture(name->CStr(), false) : nullptr;
            found = &opened;
        }
        if (found != nullptr && candidateCount < kMaxClumps) candidates[candidateCount++] = found;
    }
    if (candidateCount == 0) return;

    Pool* pool = GetDustCloudParticlePool();
    // Clear returns all blocks to the single remembered pool, so blocks of two pools must not mix.
    // With the pool nulled here the loops still run and draw from the stream, but place nothing.
    if (m_pool != nullptr && pool != m_pool) pool = nullptr;  // blocks of another pool are still held
    const PlanetFieldRadii radii(planet);
    const float minD = radii.Distance(clump.minDistance);
    const float maxD = radii.Distance(clump.maxDistance);
    // A negative or zero count skips the loop; 5000 is cut to 1000.
    const int instanceCount = clump.instanceCount < kMaxClumpInstances ? clump.instanceCount : kMaxClumpInstances;
    for (int instance = 0; instance < instanceCount; ++instance) {
        const float d = stream.GetRandomFloat(minD, maxD);
        Vector3 centre;
        stream.GetRandomDirection(centre);
        centre = centre * d;
        // The count in minParticles..maxParticles; a count below 1 places nothing.
        const float x = stream.GetRandomFloat();
        // Widened to 64 bits before subtracting, so extreme limits from a file can't overflow.
        // With 3 to 6 particles the span is 4: a draw of 0.5 gives 3 + 2 = 5, and a draw of 1.0
        // would give 7, which the next check cuts to 6.
        const int64_t span = static_cast<int64_t>(clump.maxParticles) - clump.minParticles + 1;
        int64_t n = clump.minParticles + static_cast<int64_t>(x * static_cast<float>(span));
        if (n > clump.maxParticles) n = clump.maxParticles;
        if (n > kMaxParticlesPerInstance) n = kMaxParticlesPerInstance;
        for (int64_t p = 0; p < n; ++p) {
            // The distance, not the volume, is drawn evenly, so particles crowd towards the
            // centre: about half of them lie within half the radius, which is only an eighth of
            // the ball.
            const float s = stream.GetRandomFloat(0.0f, clump.radius);
            Vector3 direction;
            stream.GetRandomDirection(direction);
            const Vector3 position = centre + direction * s;
            const float width = stream.GetRandomFloat(clump.minParticleWidth, clump.maxParticleWidth);
            const float angle = stream.GetRandomFloat(0.0f, kFullTurn);
            // The last draw for this particle. All draws come before the capacity check, so the
            // stream advances equally whether or not the particle is kept, and later placement
            // doesn't depend on how full the pool is.
            DustCloudClump* target = candidates[stream.GetRandomIndex(candidateCount)];
            if (target->particles.IsFull() || pool == nullptr ||
                pool->GetFixedElementCount() >= pool->GetFixedElementMaxCount()) {
                continue;  // dropped; its draws are made all the same
            }
            DustCloudParticle* particle = pool->New<DustCloudParticle>();
            // Set only once a block is really taken, so a field without particles isn't tied to a
            // pool.
            m_pool = pool;
            particle->position = position;
            particle->width = width;
            particle->angle = angle;
            target->particles.Add(particle);
        }
    }
}

// With near 100 and far 300, a distance of 250 gives (300 - 250) / 200 = 0.25. The negated
// comparison sends equal, reversed and NaN limits to the step, which avoids a division by zero.
float DustCloudField::GetFade(float distance, float nearDistance, float farDistance) {
    if (!(farDistance > nearDistance)) return distance <= nearDistance ? 1.0f : 0.0f;
    const float fade = (farDistance - distance) / (farDistance - nearDistance);
    return fade < 0.0f ? 0.0f : (fade > 1.0f ? 1.0f : fade);
}

void DustCloudField::Render(GalaxyCamera* camera, Entity* planet) {
    if (camera == nullptr || planet == nullptr || g_Prim3D == nullptr) return;
    const IRender* render = planet->GetIRenderPtr();
    if (render == nullptr) return;
    // From the camera to the planet's centre. All corners are built relative to the camera, which
    // is why the batches use an identity transform.
    const Vector3 offset = camera->GetPosition().GetVectorTo(render->GetRenderPosition());
    const PlanetFieldRadii radii(planet);
    const DustCloudsDef* def = GetDustCloudsDef();
    const float nearDistance = radii.Distance(def != nullptr ? def->fullVisibilityDistance : 0.0f);
    const float farDistance = radii.Distance(def != nullptr ? def->fullAlphaDistance : 0.0f);
    const SkyboxProperties* properties = g_SkyboxRenderer.GetCurrentProperties(0);
    Color colour = properties != nullptr ? properties->dustCloudColor : Color{1.0f, 1.0f, 1.0f, 1.0f};
    // Replaces the alpha of the skybox colour. The distance is measured to the planet's centre, so
    // the whole field fades as one, not particle by particle.
    colour.a = GetFade(offset.GetLength(), nearDistance, farDistance);
    const Vector3 right = camera->GetBasis().Rot.GetCross();
    const Vector3 up = camera->GetBasis().Rot.GetUp();
    static const Vector2 kCoordinates[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    for (int i = 0; i < m_count; ++i) {
        const DustCloudClump& clump = m_clumps[i];
        g_Prim3D->StartPrimitives(Primative::RECTANGLE, Matrix44::Identity(), PipelineEffectID::Particle_Additive,
                                  clump.texture);
        for (const DustCloudParticle* const* it = clump.particles.ConstBegin(); it != clump.particles.ConstEnd();
             ++it) {
            const DustCloudParticle& p = **it;
            const float c = std::cos(p.angle);
            const float s = std::sin(p.angle);
            // Turns the camera's right and up axes by the particle's angle and scales them to half
            // the width. At angle 0 they are plain right and up; after a quarter turn they become
            // up and minus right, so the square stays a square facing the camera.
            const Vector3 halfRight = (right * c + up * s) * (p.width * 0.5f);
            const Vector3 halfUp = (up * c - right * s) * (p.width * 0.5f);
            const Vector3 centre = offset + p.position;
            const Vector3 corners[4] = {centre - halfRight + halfUp, centre + halfRight + halfUp,
                                        centre + halfRight - halfUp, centre - halfRight - halfUp};
            g_Prim3D->AddRectangle(corners, colour, colour, kCoordinates);
        }
        g_Prim3D->StopPrimitives();
    }
}

void DustCloudField::DrawDebug(const GalaxyBasis& planetBasis) const {
    if (g_Prim3D == nullptr) return;
    const Vector3 origin = g_CameraSystem.GetCamera(0).GetPosition().GetVectorTo(planetBasis.Pos);
    for (int i = 0; i < m_count; ++i) {
        Color colour;
        colour.SetNamedColor(i % 138);
        for (const DustCloudParticle* const* it = m_clumps[i].particles.ConstBegin();
             it != m_clumps[i].particles.ConstEnd(); ++it) {
            const float w = (*it)->width;
            g_Prim3D->DrawMesh(g_Prim3D->GetSphereMesh(), origin + (*it)->position, Matrix33::Identity(), w, w, w,
                               colour);
        }
    }
}

// Works on a field that is already empty too. Each texture is released once, matching the one
// reference taken when its slot was opened.
void DustCloudField::Clear() {
    for (int i = 0; i < m_count; ++i) {
        DustCloudClump& clump = m_clumps[i];
        if (clump.texture != nullptr) {
            if (g_TextureSystem != nullptr) g_TextureSystem->ReleaseTexture(clump.texture);
            clump.texture = nullptr;
        }
        for (DustCloudParticle** it = clump.particles.Begin(); it != clump.particles.End(); ++it) {
            // Goes to the remembered pool rather than the game's current one, which may be null or
            // different by now.
            if (m_pool != nullptr) m_pool->Delete(*it);
        }
        clump.particles.Clear();
    }
    // Forgetting the slots and the pool lets the next AddClump open slots from the first again and
    // take blocks from whichever pool the game then has.
    m_count = 0;
    m_pool = nullptr;
}

}  // namespace Zorv

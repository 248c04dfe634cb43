/*
 * Places a fixed set of star rectangles around the camera, gives some of them a passing blink and
 * draws them in one batch per texture. Load reads the settings, turns them into star positions and
 * sizes and gets the textures, which stay held until Unload. UpdateBlinks works on the same star
 * array with a time accumulator that carries over between calls, and Render reads the fade it
 * leaves there. Changing a setting such as starDistance afterwards does not move or resize stars
 * until the next Load.
 */
#include "game/render/starscape.h"

#include <cmath>

#include "engine/archive/archive.h"
#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/math/random_stream.h"
#include "engine/render/color.h"
#include "engine/render/pipelineeffect/pipeline_effect_id.h"
#include "engine/render/prim3d.h"
#include "engine/render/texture/file_texture.h"
#include "engine/render/texture/texture_system.h"
#include "game/render/galaxy_camera.h"
#include "game/render/render_data_file.h"

namespace Zorv {

bool Starscape::GetFileName(StringLibrary::Buffer path) { return FindRenderDataFile(path, kFileName); }

void Starscape::Load(RandomStream& stream) {
    FixedString<260> path;
    FileArchiveSystem* archives = g_Core != nullptr ? g_Core->GetFileArchiveSystem() : nullptr;
    // Without a core, a file system or a path the reading is skipped, but the stars are still
    // placed below, so the stream gives up the same draws either way.
    if (archives != nullptr && GetFileName(path.GetBuffer())) {
        if (Archive* archive = archives->OpenReadArchive(path.CStr(), false)) {
            archive->ReadFloat(u"starWidth", starWidth);
            archive->ReadFloat(u"starHeight", starHeight);
            archive->ReadFloat(u"starDistance", starDistance);
            archive->ReadFloat(u"starBlinksPerSecond", starBlinksPerSecond);
            archive->ReadFloat(u"starFadeDuration", starFadeDuration);
            // Slots 0 to 9 are read under the keys "starTextureName:0" to "starTextureName:9".
            for (int i = 0; i < kMaxTextures; ++i) {
                FixedString<32> label;
                label.Format(u"starTextureName:%d", i);
                archive->ReadString(label.CStr(), textureNames[i].Data(), 256);
            }
            archives->CloseArchive(archive);
        }
    }
    for (int i = 0; i < kNumStars; ++i) {
        Vector3 direction;
        stream.GetRandomDirection(direction);
        m_stars[i].position = direction * starDistance;
        m_stars[i].width = starWidth;
        m_stars[i].height = starHeight;
    }
    ZV_ASSERT_MSG(m_starTextures.Size() == 0, u"m_starTextures.Size() == 0");
    // References still held are given back before new ones are added; otherwise the vector would
    // mix old and new textures.
    Unload();
    for (int i = 0; i < kMaxTextures; ++i) {
        const Char* name = textureNames[i].CStr();
        // Skipped names leave no gap: with only slots 0 and 3 usable, their textures end up at
        // indices 0 and 1 of m_starTextures.
        if (!CheckRenderFileName(name, kFileName) || g_TextureSystem == nullptr) continue;
        if (FileTexture* texture = g_TextureSystem->GetUnscaledFileTexture(name, false)) m_starTextures.Add(texture);
    }
}

void Starscape::Unload() {
    for (int i = 0; i < m_starTextures.Size(); ++i) {
        if (g_TextureSystem != nullptr) g_TextureSystem->ReleaseTexture(m_starTextures[i]);
    }
    // The list is emptied even without a texture system, so a second Unload finds nothing to
    // release twice.
    m_starTextures.Clear();
}

void Starscape::UpdateBlinks(RandomStream& stream, float timeDelta) {
    // No blinks at all for a rate that is not positive: its interval would never be used up.
    if (starBlinksPerSecond > 0.0f) {
        // At 4 blinks per second the interval is 0.25. An accumulator of 0.6 gives two picks (0.6,
        // then 0.35) and keeps 0.1 for the next call.
        const float interval = 1.0f / starBlinksPerSecond;
        m_blinkAccumulator += timeDelta;
        // One pick for every whole interval the accumulator holds. Only a rate far beyond any
        // frame's steps (millions a second) meets the bound: its remainder is then dropped, so
        // that one call stays finite even where subtracting the interval no longer changes the
        // accumulator.
        int picks = 0;
        while (m_blinkAccumulator > interval) {
            if (picks == kMaxPicksPerUpdate) {
                m_blinkAccumulator = std::fmod(m_blinkAccumulator, interval);
                break;
            }
            int i = static_cast<int>(static_cast<float>(kNumStars) * stream.GetRandomFloat());
            // A draw of 0.5 gives star 25. A draw of exactly 1 would give 50, one past the end, so
            // the index is clamped to 49.
            if (i > kNumStars - 1) i = kNumStars - 1;
            if (i < 0) i = 0;
            Star& star = m_stars[i];
            // A star already blinking is not restarted, but the pick still uses up its draw and
            // its interval.
            if (!star.isBlinking) {
                star.isBlinking = true;
                star.blinkTime = 0.0f;
                star.blinkAlpha = 0.0f;
            }
            m_blinkAccumulator -= interval;
            ++picks;
        }
    }
    const float f = starFadeDuration;
    for (int i = 0; i < kNumStars; ++i) {
        Star& star = m_stars[i];
        if (!star.isBlinking) continue;
        star.blinkTime += timeDelta;
        // With a fade of 2 seconds, blinkAlpha is 0.25 at 0.5 s, 1 at 2 s, 0.5 at 3 s, and the
        // blink ends at 4 s. With a fade of 0 neither division is reached and the blink ends at
        // once.
        if (star.blinkTime < f) {
            star.blinkAlpha = star.blinkTime / f;
        } else if (star.blinkTime - f < f) {
            star.blinkAlpha = 1.0f - (star.blinkTime - f) / f;
        } else {
            star.isBlinking = false;
        }
    }
}

void Starscape::Render(GalaxyCamera* camera) {
    const int textures = m_starTextures.Size();
    if (textures == 0 || camera == nullptr || g_Prim3D == nullptr) return;
    // Three textures give 16 stars each, so stars 48 and 49 stay undrawn. With at most 10 textures
    // the share is at least 5.
    const int per = kNumStars / textures;
    // The rectangles are spanned by the camera's own axes, so they face the view however it turns.
    const Vector3 right = camera->GetBasis().Rot.GetCross();
    const Vector3 up = camera->GetBasis().Rot.GetUp();
    static const Vector2 kCoordinates[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    for (int t = 0; t < textures; ++t) {
        g_Prim3D->StartPrimitives(Primative::RECTANGLE, Matrix44::Identity(), PipelineEffectID::Particle_Additive,
                                  m_starTextures[t]);
        for (int i = t * per; i < t * per + per; ++i) {
            const Star& star = m_stars[i];
            const Vector3 halfRight = right * (star.width * 0.5f);
            const Vector3 halfUp = up * (star.height * 0.5f);
            // Corners run top left, top right, bottom right, bottom left, the same order as
            // kCoordinates; changing one without the other would twist the texture.
            const Vector3 corners[4] = {star.position - halfRight + halfUp, star.position + halfRight + halfUp,
                                        star.position + halfRight - halfUp, star.position - halfRight - halfUp};
            // The fade goes into alpha alone: a blinkAlpha of 0.25 draws at 0.75. The flag is
            // tested because a finished blink leaves its last blinkAlpha behind.
            const Color colour{1.0f, 1.0f, 1.0f, star.isBlinking ? 1.0f - star.blinkAlpha : 1.0f};
            g_Prim3D->AddRectangle(corners, colour, colour, kCoordinates);
        }
        g_Prim3D->StopPrimitives();
    }
}

}  // namespace Zorv

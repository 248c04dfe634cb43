// The sphere of 50 textured points of light around the camera in the galaxy view, of which now
// and then one blinks: it fades out and back in. Its look comes from "Starscape.starscapedata"
// in "GameInfo". Every random draw comes from the stream handed in (the game hands in the
// second stream), so the starscape never touches the simulation.
#pragma once

#include "engine/datastructures/fixed_array.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/math/vector.h"
#include "engine/string/string_library.h"

namespace Zorv {

class FileTexture;
class GalaxyCamera;
class RandomStream;

class Starscape {
public:
    static constexpr const Char* kFileName = u"Starscape.starscapedata";
    static constexpr int kNumStars = 50;
    static constexpr int kMaxTextures = 10;
    // Picks one call of UpdateBlinks makes at most.
    static constexpr int kMaxPicksPerUpdate = 1 << 16;

    struct Star {
        // An offset from the camera's position: the stars keep their distance wherever it goes.
        Vector3 position{0.0f, 0.0f, 0.0f};
        float width = 0.0f;
        float height = 0.0f;
        bool isBlinking = false;
        // Seconds since the blink started, and how far the star is faded out (0 to 1).
        float blinkTime = 0.0f;
        float blinkAlpha = 0.0f;
    };

    Starscape() = default;
    Starscape(const Starscape&) = delete;
    Starscape& operator=(const Starscape&) = delete;

    // Reads the file (the current values stay when it is missing or does not open), places
    // the stars anew from the stream (three draws each) and gets the named textures. No
    // texture may be held (Unload first).
    void Load(RandomStream& stream);
    // Gives every texture reference back.
    void Unload();
    // Starts a blink on a random star for every whole blink interval the accumulated time has
    // passed (one draw each), then advances the running blinks by timeDelta.
    void UpdateBlinks(RandomStream& stream, float timeDelta);
    // One additive rectangle batch per texture, each holding an equal share of the stars; the
    // stars left over when 50 is not a multiple of the textures are not drawn.
    void Render(GalaxyCamera* camera);
    static bool GetFileName(StringLibrary::Buffer path);

    const Star& GetStar(int i) const { return m_stars[i < 0 || i >= kNumStars ? 0 : i]; }
    int GetTextureCount() const { return m_starTextures.Size(); }
    FileTexture* GetTexture(int i) const { return m_starTextures[i]; }

    float starWidth = 0.0f;
    float starHeight = 0.0f;
    float starDistance = 0.0f;
    float starBlinksPerSecond = 1.0f;
    float starFadeDuration = 0.0f;
    // An empty name means no texture.
    FixedArray<FixedString<256>, kMaxTextures> textureNames;

private:
    FixedArray<Star, kNumStars> m_stars;
    FixedVector<FileTexture*, kMaxTextures> m_starTextures;
    float m_blinkAccumulator = 0.0f;
};

}  // namespace Zorv

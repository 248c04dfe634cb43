// The screen-space lens flare of the star nearest the camera: a row of additive textured
// rectangles, the halos, along the line from the screen centre through the star. Its intensity
// falls as the star leaves the centre and as ships, planets and modules in view cover the
// star's screen rectangle, and moves toward its target over real time. The halos and the
// occlusion weights come from "LensFlare.lensflaredata" in "GameInfo". The game object holds
// one; the galaxy render draws it once per frame in the normal scene.
#pragma once

#include "engine/archive/archive.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/math/geometry.h"
#include "engine/math/vector.h"
#include "engine/render/color.h"
#include "engine/string/string_library.h"
#include "engine/time/time_system.h"

namespace Zorv {

class Entity;
class FileTexture;
class Galaxy;
class GalaxyCamera;
class VisibilitySystem;

class LensFlare {
public:
    static constexpr const Char* kFileName = u"LensFlare.lensflaredata";
    // The intensity moves at most this much per second of real time.
    static constexpr float kIntensityRate = 3.0f;

    class Halo : public Archivable {
    public:
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive& archive) override;
        // One rectangle of the texture's size times imageScale, lengthScale x length along
        // the axis from the centre; its alpha is the colour's alpha twice times alpha.
        void Render(const Point& centre, const Vector2& axis, float length, float alpha) const;

        FixedString<256> textureName;
        // 0 at the screen centre, 1 on the star, negative past the centre.
        float lengthScale = 0.0f;
        float imageScale = 0.0f;
        Color imageColor{0.0f, 0.0f, 0.0f, 0.0f};
        FileTexture* m_texture = nullptr;
    };

    LensFlare() { m_frameTimer.Start(); }
    ~LensFlare();
    LensFlare(const LensFlare&) = delete;
    LensFlare& operator=(const LensFlare&) = delete;

    static bool GetFileName(StringLibrary::Buffer path);
    // Reads the weights and the halos and takes their textures; a file missing or not
    // openable reads nothing. The halos must be unloaded first.
    void Load();
    // Gives every halo texture back and forgets the halos.
    void Unload();
    // The flare of camera 0 in the game's galaxy (nothing without a galaxy, a star, or with the
    // nearest star out of sight).
    void Render();
    // The same for a galaxy and camera of one's own.
    void Render(const Galaxy* galaxy, GalaxyCamera& camera, const VisibilitySystem& visibility);

    // a: 1 within half of the centre-to-corner distance, none from 1.1 times it on.
    static float GetCenterFactor(int screenX, int screenY, int width, int height);
    // How much of the star's screen rectangle the entities of the mesh list leave free, each
    // cover weighted by the kind of the entity (1 when the star is not seen).
    float GetOcclusion(const Entity* star, const VisibilitySystem& visibility, int camera) const;
    // Moves the intensity toward the target by at most kIntensityRate x dt.
    float StepIntensity(float target, float dt);
    // The halo rectangles for the star's screen position with the intensity I and the cosine
    // c between the view axis and the light's direction.
    void RenderHalos(int screenX, int screenY, int width, int height, float intensity, float c) const;

    int GetHaloCount() const { return m_halos.Size(); }
    const Halo& GetHalo(int i) const { return m_halos[i]; }
    float GetIntensity() const { return m_intensity; }
    void SetIntensity(float intensity) { m_intensity = intensity; }

    float planetModuleSizeScale = 1.0f;
    float capitalShipSizeScale = 1.0f;
    float frigateSizeScale = 1.0f;
    float planetSizeScale = 1.0f;
    float fighterSizeScale = 1.0f;

private:
    DynamicVector<Halo> m_halos;
    Timer<0> m_frameTimer;
    float m_intensity = 0.0f;
};

}  // namespace Zorv

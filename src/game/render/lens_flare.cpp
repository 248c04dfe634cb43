/*
 * Draws the flare of the star nearest the camera as textured halos on the line through the star's
 * screen position and the screen centre. Each frame Render multiplies how much of the star is
 * uncovered by how central it is, moves m_intensity towards that target at a limited rate and
 * passes it to RenderHalos. Load fills the halos and the size scales from a data file; Unload has
 * to run before another Load and before destruction, as it gives the textures back.
 */
#include "game/render/lens_flare.h"

#include <cmath>

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/debug/debug_menu.h"
#include "engine/render/texture/file_texture.h"
#include "engine/render/texture/texture_system.h"
#include "engine/window/draw_target.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/render.h"
#include "game/entity/interfaces/spatial.h"
#include "game/galaxy/galaxy.h"
#include "game/render/camera_system.h"
#include "game/render/galaxy_camera.h"
#include "game/render/render_data_file.h"
#include "game/render/visibility_system.h"

namespace Zorv {

namespace {
// The blend of the additive particle effect ("Particle_Additive.fx") for 2D drawing.
constexpr int kAdditiveBlend = 3;
constexpr int kNormalMode = 1;

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// The entity is seen by the camera in this frame.
bool IsSeen(const Entity* entity, int camera) {
    const IRender* render = entity != nullptr ? const_cast<Entity*>(entity)->GetIRenderPtr() : nullptr;
    return render != nullptr && render->GetVisibility(camera).IsCameraStampCurrent();
}
}  // namespace

// The texture pointer is not archived; Load looks it up from textureName afterwards.
void LensFlare::Halo::ReadContents(Archive& archive) {
    archive.ReadString(u"textureName", textureName.Data(), 256);
    archive.ReadFloat(u"lengthScale", lengthScale);
    archive.ReadFloat(u"imageScale", imageScale);
    archive.ReadColor(u"imageColor", imageColor);
}

void LensFlare::Halo::WriteContents(Archive& archive) {
    archive.WriteString(u"textureName", textureName.CStr(), 256);
    archive.WriteFloat(u"lengthScale", lengthScale);
    archive.WriteFloat(u"imageScale", imageScale);
    archive.WriteColor(u"imageColor", imageColor);
}

void LensFlare::Halo::Render(const Point& centre, const Vector2& axis, float length, float alpha) const {
    if (m_texture == nullptr) return;
    // lengthScale places the halo on the line: 1 is on the star, 0 at the centre, and negative
    // values lie on the opposite side. With the star 300 pixels to the right, -0.5 puts the halo
    // 150 to the left.
    const float along = lengthScale * length;
    const int w = static_cast<int>(static_cast<float>(m_texture->GetWidth()) * imageScale);
    const int h = static_cast<int>(static_cast<float>(m_texture->GetHeight()) * imageScale);
    Rectangle area;
    area.left = centre.x + static_cast<int>(axis.x * along) - w / 2;
    // axis.y points up while screen y grows downwards, hence the minus.
    area.top = centre.y - h / 2 - static_cast<int>(axis.y * along);
    area.right = area.left + w;
    area.bottom = area.top + h;
    const Color colour{imageColor.r, imageColor.g, imageColor.b, imageColor.a * alpha * imageColor.a};
    DrawTarget& target = GetDrawTarget();
    if (target.GetTexture() != m_texture) target.SetTexture(m_texture);
    target.AddRectangle(area, 0.0f, colour, TextureQuad());
}

LensFlare::~LensFlare() { ZV_ASSERT_MSG(m_halos.Size() == 0, u"m_halos.Size() == 0"); }

bool LensFlare::GetFileName(StringLibrary::Buffer path) { return FindRenderDataFile(path, kFileName); }

void LensFlare::Load() {
    ZV_ASSERT_MSG(m_halos.Size() == 0, u"m_halos.Size() == 0");
    FixedString<260> path;
    if (!GetFileName(path.GetBuffer())) return;
    FileArchiveSystem* archives = g_Core != nullptr ? g_Core->GetFileArchiveSystem() : nullptr;
    Archive* archive = archives != nullptr ? archives->OpenReadArchive(path.CStr(), false) : nullptr;
    if (archive == nullptr) return;
    archive->ReadFloat(u"planetModuleSizeScale", planetModuleSizeScale);
    archive->ReadFloat(u"capitalShipSizeScale", capitalShipSizeScale);
    archive->ReadFloat(u"frigateSizeScale", frigateSizeScale);
    archive->ReadFloat(u"planetSizeScale", planetSizeScale);
    archive->ReadFloat(u"fighterSizeScale", fighterSizeScale);
    int numHalos = 0;
    archive->ReadInt(u"numHalos", numHalos);
    // A count beyond what any file holds is read as far as the halos go.
    constexpr int kMaxHalos = 1000;
    if (numHalos < 0) numHalos = 0;
    if (numHalos > kMaxHalos) numHalos = kMaxHalos;
    m_halos.Reserve(m_halos.Size() + numHalos, true);
    for (int i = 0; i < numHalos; ++i) {
        Halo* halo = m_halos.Add(Halo());
        archive->ReadObject(u"halo", *halo);
        ZV_ASSERT_MSG(halo->m_texture == nullptr, u"m_texture == NULL");
        // A refused name or a missing texture system leaves the texture null, and Halo::Render
        // then draws nothing. The entry still keeps its place in the list, which matters because
        // RenderHalos treats the first two differently.
        if (g_TextureSystem != nullptr && CheckRenderFileName(halo->textureName.CStr(), kFileName)) {
            halo->m_texture = g_TextureSystem->GetUnscaledFileTexture(halo->textureName.CStr(), false);
        }
    }
    archives->CloseArchive(archive);
}

void LensFlare::Unload() {
    for (int i = 0; i < m_halos.Size(); ++i) {
        if (m_halos[i].m_texture != nullptr && g_TextureSystem != nullptr) g_TextureSystem->ReleaseTexture(m_halos[i].m_texture);
        m_halos[i].m_texture = nullptr;
    }
    m_halos.Clear();
}

// Full strength up to half of the half-diagonal, then a straight fall to about 0.17 in the
// corners. On 1600 x 1200 the half-diagonal is 1000, so a star 800 pixels from the centre gives
// 1.833 - 1.667 * 0.8 = 0.5.
float LensFlare::GetCenterFactor(int screenX, int screenY, int width, int height) {
    const int cx = width / 2;
    const int cy = height / 2;
    const float dx = static_cast<float>(screenX - cx);
    const float dy = static_cast<float>(cy - screenY);
    const float r = std::sqrt(static_cast<float>(cx) * static_cast<float>(cx) + static_cast<float>(cy) * static_cast<float>(cy));
    const float t = r > 0.01f ? std::sqrt(dx * dx + dy * dy) / r : 0.0f;
    return Clamp01(1.8333334f - 1.6666666f * t);
}

// Returns the share of the star left uncovered: 1 is a free view, 0 a hidden star. It compares the
// star's screen rectangle with those of the listed meshes seen in this frame.
float LensFlare::GetOcclusion(const Entity* star, const VisibilitySystem& visibility, int camera) const {
    if (!IsSeen(star, camera)) return 1.0f;
    const Rectangle s = const_cast<Entity*>(star)->GetIRenderPtr()->GetVisibility(camera).screenArea;
    const float sw = static_cast<float>(s.right - s.left);
    const float sh = static_cast<float>(s.bottom - s.top);
    float occlusion = 1.0f;
    for (Entity* e : visibility.m_MeshList) {
        if (e == nullptr || e == star || !IsSeen(e, camera)) continue;
        const Rectangle r = e->GetIRenderPtr()->GetVisibility(camera).screenArea;
        const float ew = static_cast<float>(r.right - r.left);
        const float eh = static_cast<float>(r.bottom - r.top);
        // The overlap in x as a share of the star's width: the mesh's width less what sticks out
        // on either side. For a star from 100 to 200 and a mesh from 50 to 150 this is (100 - 50 -
        // 0) / 100 = 0.5. A mesh beside the star comes out negative and is raised to 0.
        const float fx = sw > 0.0f ? std::max(0.0f, ew - std::max(0.0f, static_cast<float>(s.left - r.left)) -
                                                        std::max(0.0f, static_cast<float>(r.right - s.right))) /
                                         sw
                                   : 0.0f;
        const float fy = sh > 0.0f ? std::max(0.0f, eh - std::max(0.0f, static_cast<float>(s.top - r.top)) -
                                                        std::max(0.0f, static_cast<float>(r.bottom - s.bottom))) /
                                         sh
                                   : 0.0f;
        float w = 1.0f;
        // The first matching interface decides the weight, so the order counts for an entity with
        // several; other meshes keep 1.
        if (e->GetICapitalShipPtr() != nullptr) {
            w = capitalShipSizeScale;
        } else if (e->GetIPlanetModulePtr() != nullptr) {
            w = planetModuleSizeScale;
        } else if (e->GetIFrigatePtr() != nullptr) {
            w = frigateSizeScale;
        } else if (e->GetIPlanetPtr() != nullptr) {
            w = planetSizeScale;
        } else if (e->GetIFighterPtr() != nullptr) {
            w = fighterSizeScale;
        }
        // Losses add up over the meshes: covering 0.5 of the width and 0.4 of the height at weight
        // 2 takes away 0.4.
        occlusion = std::max(0.0f, occlusion - fx * fy * w);
    }
    return occlusion;
}

float LensFlare::StepIntensity(float target, float dt) {
    const float step = kIntensityRate * dt;
    if (m_intensity < target) {
        m_intensity = std::min(target, m_intensity + step);
    } else if (m_intensity > target) {
        m_intensity = std::max(target, m_intensity - step);
    }
    return m_intensity;
}

void LensFlare::RenderHalos(int screenX, int screenY, int width, int height, float intensity, float c) const {
    const Point centre{width / 2, height / 2};
    const float dx = static_cast<float>(screenX - centre.x);
    const float dy = static_cast<float>(centre.y - screenY);
    const float length = std::sqrt(dx * dx + dy * dy);
    // Both offsets are whole pixels, so the second case arises only with the star exactly at the
    // centre; the axis is then zero and every halo lands there.
    const Vector2 axis = length > 0.01f ? Vector2{dx / length, dy / length} : Vector2{dx, dy};
    DrawTarget& target = GetDrawTarget();
    target.StartPrimitives(kNormalMode, kAdditiveBlend);
    // c is the cosine of the angle between the view direction and the star, so 1 - c * c is the
    // squared sine: 0 when looking straight at the star, enough for full strength from about 8
    // degrees on. At c = 0.995 the factor is 0.009975 / 0.02, about 0.5.
    const float secondary = Clamp01((1.0f - c * c) / 0.02f) * intensity;
    // The first two halos are exempt from this fade, so the order in the data file matters.
    for (int i = 0; i < m_halos.Size(); ++i) m_halos[i].Render(centre, axis, length, i < 2 ? intensity : secondary);
    target.StopPrimitives();
}

void LensFlare::Render() {
    // The running game's galaxy, else the front end's background galaxy; none draws nothing.
    Galaxy* shown = g_Game != nullptr ? g_Game->GetShownGalaxy() : nullptr;
    if (shown == nullptr || !g_CameraSystem.IsCameraActive(0)) return;
    Render(shown, g_CameraSystem.GetCamera(0), g_CameraSystem.GetVisibilitySystem(0));
}

void LensFlare::Render(const Galaxy* galaxy, GalaxyCamera& camera, const VisibilitySystem& visibility) {
    if (galaxy == nullptr) return;
    constexpr int kCamera = 0;
    Entity* star = camera.GetNearestStar(galaxy);
    if (star == nullptr || star->GetIRenderPtr() == nullptr) return;
    const RenderVisibility& record = star->GetIRenderPtr()->GetVisibility(kCamera);
    // While the star is out of view nothing below runs: m_intensity keeps its value and the timer
    // is not restarted.
    if (!record.IsCameraStampCurrent()) return;
    ZV_ASSERT_MSG(record.IsScreenSpaceInfoValid(), u"IsScreenSpaceInfoValid()");
    const ISpatial* spatial = star->GetISpatialPtr();
    Vector3 d = spatial != nullptr ? camera.GetPosition().GetVectorTo(spatial->basis.Pos) : Vector3();
    if (d.GetLength() > 0.0f) d.Normalize();
    Vector3 f = camera.GetForward();
    if (f.GetLength() > 0.0f) f.Normalize();
    // Rounding can push the dot product of two unit vectors slightly past 1.
    const float c = std::max(-1.0f, std::min(1.0f, Vector3::Dot(d, f)));
    const int width = static_cast<int>(camera.GetViewport().Width);
    const int height = static_cast<int>(camera.GetViewport().Height);
    // An empty mesh list makes the target 0, so the flare fades out step by step.
    const float k = visibility.m_MeshList.empty() ? 0.0f : 1.0f;
    float target = GetOcclusion(star, visibility, kCamera) * GetCenterFactor(record.screenX, record.screenY, width, height) * k;
    const float overrideAlpha = g_DebugMenu != nullptr ? g_DebugMenu->GetFloat(DebugMenu::LensFlareOverrideAlpha) : 0.0f;
    // Replaces the whole computed target, but is still approached at the limited rate.
    if (overrideAlpha > 0.0f) target = overrideAlpha;
    const float dt = m_frameTimer.GetElapsedTime();
    m_frameTimer.Start();
    const float intensity = StepIntensity(target, dt);
    RenderHalos(record.screenX, record.screenY, width, height, intensity, c);
}

}  // namespace Zorv

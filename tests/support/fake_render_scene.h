// A scene without a device for the effect tests: a chosen list of enabled cameras with frame
// stamps and a camera frame, installed as the scene while it lives. It records the camera
// shakes it is asked for.
#pragma once

#include <algorithm>
#include <vector>

#include "game/render/render_scene.h"

namespace Zorv::Testing {

class FakeRenderScene : public IRenderScene {
public:
    struct Shake {
        Entity* entity;
        float strength, duration, range;
    };

    FakeRenderScene() : m_pPrevious(g_RenderScene) { g_RenderScene = this; }
    ~FakeRenderScene() override { g_RenderScene = m_pPrevious; }
    FakeRenderScene(const FakeRenderScene&) = delete;
    FakeRenderScene& operator=(const FakeRenderScene&) = delete;

    int GetNumEnabledCameras() const override { return static_cast<int>(enabledCameras.size()); }
    int GetEnabledCamera(int index) const override { return enabledCameras[static_cast<size_t>(index)]; }
    bool IsCameraActive(int camera) const override {
        for (int c : enabledCameras) {
            if (c == camera) return true;
        }
        return false;
    }
    int GetCameraFrameStamp(int) const override { return frameStamp; }
    GalaxyBasis GetCameraBasis(int) const override { return camera; }
    Matrix44 GetViewProjection() const override { return Matrix44::Identity(); }
    ExhaustTrailEffectSystem* GetExhaustTrailEffectSystem(int) override { return exhaustTrails; }
    Matrix44 GetCameraRelativeTransform(int, const GalaxyBasis& basis) const override {
        Matrix44 m;
        m.SetRotationAndTranslation(basis.Rot, camera.Pos.GetVectorTo(basis.Pos));
        return m;
    }
    void StartShake(Entity* entity, const Vector3&, float strength, float duration, float range) override {
        shakes.push_back({entity, strength, duration, range});
    }
    void SetupShipLighting(PipelineEffect&, Entity*, const GalaxyPosition&) override { ++shipLightings; }
    Color GetOwnerColor(Entity*) const override { return ownerColor; }
    Texture* GetSkyboxTexture() override { return nullptr; }
    // Every point projects to the chosen place (unless projection is off) and every sphere to
    // the next of the chosen sizes (the last one repeats).
    bool ProjectPoint(int, const GalaxyPosition& position, int& x, int& y, float& depth) const override {
        projectedPositions.push_back(position);
        if (!pointsProject) return false;
        x = projectedPoint.x;
        y = projectedPoint.y;
        depth = projectedDepth;
        return true;
    }
    int ProjectSphereSize(int, const GalaxyPosition&, float radius) const override {
        lastProjectedRadius = radius;
        if (sphereSizes.empty()) return -1;
        const size_t i = std::min(nextSphereSize++, sphereSizes.size() - 1);
        return sphereSizes[i];
    }
    struct Icon {
        Entity* entity;
        Rectangle area;
        float value, angle, iconValue;
    };
    void AddMainViewIcon(int, Entity* entity, const Rectangle& area, float value, float angle, float iconValue,
                         int) override {
        icons.push_back({entity, area, value, angle, iconValue});
    }

    std::vector<int> enabledCameras{0};
    int frameStamp = 1;
    GalaxyBasis camera;
    ExhaustTrailEffectSystem* exhaustTrails = nullptr;
    std::vector<Shake> shakes;
    int shipLightings = 0;
    Color ownerColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool pointsProject = true;
    Point projectedPoint{0, 0};
    float projectedDepth = 0.5f;
    std::vector<int> sphereSizes;
    mutable size_t nextSphereSize = 0;
    mutable float lastProjectedRadius = 0.0f;
    // Every point asked to project, in order.
    mutable std::vector<GalaxyPosition> projectedPositions;
    std::vector<Icon> icons;

private:
    IRenderScene* m_pPrevious;
};

}  // namespace Zorv::Testing

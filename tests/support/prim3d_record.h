// A record of what a drawing asks of the 3D primitives: installed as the primitives' recorder
// for its lifetime, it keeps the batches in order with the rectangles and lines queued in
// each, and the meshes drawn whole.
#pragma once

#include <vector>

#include "engine/render/prim3d.h"

namespace Zorv::Testing {

class Prim3DRecord : public Prim3D::IRecorder {
public:
    struct Line {
        Vector3 start, end;
        Color startColor, endColor;
    };
    struct Batch {
        int type = Primative::NONE;
        Matrix44 transform;
        int pipelineEffectId = -1;
        Texture* texture = nullptr;
        std::vector<Prim3D::Quad> rectangles;
        std::vector<Line> lines;
        bool stopped = false;
    };
    struct MeshDraw {
        Direct3D::Mesh* mesh = nullptr;
        Vector3 position;
        Matrix33 orientation;
        Vector3 scale;
        Color color;
    };

    Prim3DRecord() : m_Previous(g_Prim3D != nullptr ? g_Prim3D->SetRecorder(this) : nullptr) {}
    ~Prim3DRecord() {
        if (g_Prim3D != nullptr) g_Prim3D->SetRecorder(m_Previous);
    }
    Prim3DRecord(const Prim3DRecord&) = delete;
    Prim3DRecord& operator=(const Prim3DRecord&) = delete;

    void OnStartPrimitives(int type, const Matrix44& transform, int pipelineEffectId, Texture* texture) override {
        Batch batch;
        batch.type = type;
        batch.transform = transform;
        batch.pipelineEffectId = pipelineEffectId;
        batch.texture = texture;
        batches.push_back(batch);
    }
    // A rectangle outside any batch is kept in a batch of type NONE.
    void OnAddRectangle(const Prim3D::Quad& quad) override {
        if (batches.empty() || batches.back().stopped) batches.push_back(Batch());
        batches.back().rectangles.push_back(quad);
    }
    void OnStopPrimitives() override {
        if (!batches.empty()) batches.back().stopped = true;
    }
    // A line outside any batch is kept in a batch of type NONE.
    void OnAddLine(const Vector3& start, const Vector3& end, const Color& startColor, const Color& endColor) override {
        if (batches.empty() || batches.back().stopped) batches.push_back(Batch());
        batches.back().lines.push_back(Line{start, end, startColor, endColor});
    }
    void OnDrawMesh(Direct3D::Mesh* mesh, const Vector3& position, const Matrix33& orientation, const Vector3& scale,
                    const Color& color) override {
        meshes.push_back(MeshDraw{mesh, position, orientation, scale, color});
    }

    std::vector<Batch> batches;
    std::vector<MeshDraw> meshes;

private:
    Prim3D::IRecorder* m_Previous;
};

}  // namespace Zorv::Testing

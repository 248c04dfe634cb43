// A record of the line calls of the 2D primitives: installed as their line recorder for its
// lifetime, it keeps the strips in order, each with its points, transform, colour and the
// line width current when it was drawn, and counts the start and stop pairs.
#pragma once

#include <vector>

#include "engine/render/prim2d.h"

namespace Zorv::Testing {

class Prim2DLineRecord : public Prim2D::ILineRecorder {
public:
    struct Strip {
        bool isTransformed = false;
        std::vector<Vector3> points;  // transformed strips: the 3D points; screen strips: (x, y, 0)
        Matrix44 transform;
        uint32_t color = 0;
        float width = 1.0f;
        int linesIndex = -1;  // which start/stop pair holds it
    };

    Prim2DLineRecord() : m_Previous(g_Prim2D != nullptr ? g_Prim2D->SetLineRecorder(this) : nullptr) {}
    ~Prim2DLineRecord() {
        if (g_Prim2D != nullptr) g_Prim2D->SetLineRecorder(m_Previous);
    }
    Prim2DLineRecord(const Prim2DLineRecord&) = delete;
    Prim2DLineRecord& operator=(const Prim2DLineRecord&) = delete;

    void OnStartLines() override {
        ++starts;
        inLines = true;
    }
    void OnSetLineWidth(float width) override {
        currentWidth = width;
        widths.push_back(width);
    }
    void OnDrawLines(const Prim2D::LineCoords& lineCoords, uint32_t color) override {
        Strip strip;
        for (int i = 0; i < lineCoords.Size(); ++i) strip.points.push_back({lineCoords[i].x, lineCoords[i].y, 0.0f});
        Add(strip, color);
    }
    void OnDrawTransformedLines(const Vector3* points, int count, const Matrix44& transform, uint32_t color) override {
        Strip strip;
        strip.isTransformed = true;
        strip.points.assign(points, points + count);
        strip.transform = transform;
        Add(strip, color);
    }
    void OnStopLines() override {
        ++stops;
        inLines = false;
    }

    void Clear() {
        strips.clear();
        widths.clear();
        starts = stops = 0;
    }
    int CountTransformed() const {
        int n = 0;
        for (const Strip& s : strips) n += s.isTransformed ? 1 : 0;
        return n;
    }
    int CountScreen() const { return static_cast<int>(strips.size()) - CountTransformed(); }

    std::vector<Strip> strips;
    std::vector<float> widths;  // every width change, in order
    float currentWidth = 1.0f;
    int starts = 0;
    int stops = 0;
    bool inLines = false;

private:
    void Add(Strip& strip, uint32_t color) {
        strip.color = color;
        strip.width = currentWidth;
        strip.linesIndex = starts - 1;
        strips.push_back(strip);
    }

    Prim2D::ILineRecorder* m_Previous;
};

}  // namespace Zorv::Testing

// The line drawing underneath the move-to renderer: world strips cut at the near plane,
// screen lines, the pulse, and the two closed loops (triangle and circle).
#include <algorithm>

#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/render/prim2d.h"
#include "game/render/camera_system.h"
#include "game/render/galaxy_camera.h"
#include "game/render/move_to_renderer.h"

namespace Zorv::MoveToRenderer {

namespace {

// Turns lines, circles and triangles given in galaxy space into line strips for Prim2D. DrawLine
// takes one of two paths: world lines are cut at the near plane by AddSegmentClosePart and drawn
// through a camera-relative transform, while screen lines are projected to pixels first.
// DrawMarker and DrawCircle both end in DrawClosedLoop, which uses the same cutting. Strip points
// are offsets from an origin, so the transform must be built from that same origin. Strips are
// drawn between StartLines and StopLines. This timer is shared by the pulsing lines, which
// therefore run in step.
Timer<0> s_LinePulseTimer;

uint32_t ToDevice(const Color& colour) { return colour.ToARGB(); }

// Must run between StartLines and StopLines. The strip is emptied afterwards so that the caller
// can begin the next visible run with it, and an empty strip draws nothing.
void FlushStrip(LineSegmentClosePartVector& strip, const Matrix44& transform, const Color& colour) {
    ZV_ASSERT_MSG(g_Prim2D != nullptr && g_Prim2D->HasStartedLines(), u"m_HasStartedLines");
    if (g_Prim2D != nullptr && strip.Size() > 0) {
        g_Prim2D->DrawTransformedLines(strip.ConstBegin(), strip.Size(), transform, ToDevice(colour));
    }
    strip.Clear();
}

// Opens and closes its own line batch, unlike FlushStrip, which needs one already open.
void DrawScreenSegment(float x0, float y0, float x1, float y1, const Color& colour) {
    if (g_Prim2D == nullptr) return;
    Prim2D::LineCoords points;
    points.Add(Vector2{x0, y0});
    points.Add(Vector2{x1, y1});
    g_Prim2D->StartLines();
    g_Prim2D->DrawLines(points, ToDevice(colour));
    g_Prim2D->StopLines();
}

}  // namespace

// Without a time system the timer stays unstarted, so callers check IsValid before reading it.
Timer<0>& GetLinePulseTimer() {
    // Started with the program in spirit: the first pulsing line finds it running.
    if (!s_LinePulseTimer.IsValid() && g_TimeSystem != nullptr) s_LinePulseTimer.Start();
    return s_LinePulseTimer;
}

// Gives the pulse's rear, middle and front as fractions of the line, with a <= b <= c. At 0.5 s p
// is 0.5, so they are 0.2, 0.4 and 0.5. At 0 s all three are 0 and at 1 s all are 1, so the pulse
// enters and leaves the line completely.
PulseSections GetPulseSections(float elapsed) {
    // In double, so that a whole second puts all three ends exactly on the line's end.
    const double p = 1.6 * static_cast<double>(elapsed) - 0.3;
    PulseSections sections;
    sections.a = static_cast<float>(std::clamp(p - 0.3, 0.0, 1.0));
    sections.b = static_cast<float>(std::clamp(p - 0.1, 0.0, 1.0));
    sections.c = static_cast<float>(std::clamp(p, 0.0, 1.0));
    return sections;
}

GalaxyCamera& GetMainCamera() { return g_CameraSystem.GetCamera(0); }

MoveToLineSpace GetLineSpace(const GalaxyPosition& from, const GalaxyPosition& to) {
    return from.GetVectorTo(to).GetLength() >= kScreenLineLength ? MoveToLineSpace::Screen : MoveToLineSpace::World;
}

// Carries only a position, so callers pass points that are already turned; DrawClosedLoop rotates
// its own.
Matrix44 GetLineTransform(const GalaxyPosition& position) {
    ZV_ASSERT_MSG(position.IsFinite(), u"pos.IsFinite()");
    GalaxyBasis basis;
    basis.Pos = position;
    return GetMainCamera().GetCameraRelativeTransform(basis);
}

// Adds the part of a segment in front of the near plane and returns false, adding nothing, when
// there is too little of it. With addStart false the strip must already end at start. A cut is
// only as fine as the samples: for a length of 10 and 5 samples, with the points at 6, 8 and 10 in
// front, the part from 6 to 10 is kept.
bool AddSegmentClosePart(LineSegmentClosePartVector& closeParts, int numSamples, const GalaxyPosition& origin,
                         const Vector3& start, const Vector3& end, bool addStart) {
    const GalaxyCamera& camera = GetMainCamera();
    // With both ends in front of a plane the whole segment is, so no sampling is needed.
    if (camera.IsInFrontOfNearPlane(GalaxyPosition(origin, start)) &&
        camera.IsInFrontOfNearPlane(GalaxyPosition(origin, end))) {
        if (addStart) closeParts.Add(start);
        closeParts.Add(end);
        return true;
    }
    if (numSamples <= 0) return false;
    const Vector3 d = end - start;
    const Vector3 u = d.GetNormalized();
    const float step = d.GetLength() / static_cast<float>(numSamples);
    int qualifying = 0;
    Vector3 first;
    Vector3 last;
    for (int i = 0; i <= numSamples; ++i) {
        const Vector3 sample = start + u * (step * static_cast<float>(i));
        if (!camera.IsInFrontOfNearPlane(GalaxyPosition(origin, sample))) continue;
        if (qualifying == 0) {
            first = sample;
        } else {
            // Overwritten at each further hit, so it ends as the farthest visible sample. A
            // straight segment crosses the plane at most once, so the visible samples form one
            // run.
            last = sample;
        }
        ++qualifying;
    }
    // A single visible sample makes no line, and last would still be unset.
    if (qualifying < 2) return false;
    if (addStart) closeParts.Add(first);
    closeParts.Add(last);
    return true;
}

// t0 and t1 are fractions of length along direction. Each piece is cut at the near plane by
// itself, so more pieces follow the plane more finely. From 0.2 to 0.5 in 15 pieces, each covers
// 0.02.
void DrawLineSection(const GalaxyPosition& origin, const Vector3& direction, float length, const Matrix44& transform,
                     float t0, float t1, int numSegments, const Color& colour) {
    ZV_ASSERT_MSG(numSegments > 0, u"numSegments > 0");
    if (numSegments <= 0 || g_Prim2D == nullptr) return;
    const float step = (t1 - t0) / static_cast<float>(numSegments);
    // Empty sections are normal: clamped pulse ends coincide near the start and end of a cycle.
    if (!(step > 0.0f)) return;
    float ta = t0;
    for (int i = 0; i < numSegments; ++i, ta += step) {
        const float tb = ta + step;
        // A new strip for each piece, so that a skipped piece leaves a gap instead of joining its
        // neighbours.
        LineSegmentClosePartVector strip;
        if (!AddSegmentClosePart(strip, kSectionSamples, origin, direction * (ta * length), direction * (tb * length),
                                 true)) {
            continue;
        }
        g_Prim2D->StartLines();
        if (strip.Size() > 0) g_Prim2D->DrawTransformedLines(strip.ConstBegin(), strip.Size(), transform, ToDevice(colour));
        g_Prim2D->StopLines();
    }
}

// Used when one end cannot be projected. A nearer point on the same line takes the place of the
// hidden end, giving the line its direction on screen.
void DrawScreenLineTowardsHiddenEnd(const GalaxyPosition& visibleEnd, const GalaxyPosition& hiddenEnd,
                                    const Color& colour) {
    const GalaxyCamera& camera = GetMainCamera();
    float ax = 0.0f, ay = 0.0f;
    if (!camera.ProjectToScreenExact(visibleEnd, ax, ay)) return;
    const GalaxyPosition& eye = camera.GetPosition();
    // Stepping 0.9 of the distance to the eye cannot reach the eye itself: from an end 100 units
    // away the point lies 90 units along the line.
    GalaxyPosition p(visibleEnd, visibleEnd.GetVectorTo(hiddenEnd).GetNormalized() *
                                     (0.9f * visibleEnd.GetVectorTo(eye).GetLength()));
    float px = 0.0f, py = 0.0f;
    bool projected = camera.ProjectToScreenExact(p, px, py);
    if (!projected) {
        // The second try does the same from the hidden end, back towards the visible one.
        p = GalaxyPosition(hiddenEnd, hiddenEnd.GetVectorTo(visibleEnd).GetNormalized() *
                                          (0.9f * hiddenEnd.GetVectorTo(eye).GetLength()));
        projected = camera.ProjectToScreenExact(p, px, py);
    }
    const float width = static_cast<float>(camera.GetViewport().Width);
    const float height = static_cast<float>(camera.GetViewport().Height);
    // A point inside the viewport would let the line stop visibly in mid-screen, so nothing is
    // drawn then.
    if (px > 0.0f && px < width && py > 0.0f && py < height) return;
    if (projected) DrawScreenSegment(ax, ay, px, py, colour);
}

// The insets shorten the line along its own direction: from 0 to 100 with insets 10 and 20 it runs
// from 10 to 80. The pulse and its colour count only in world space.
void DrawLine(MoveToLineSpace space, const GalaxyPosition& from, const GalaxyPosition& to, float startInset,
              float endInset, const Color& colour, const Color& pulseColour, bool pulse, float width) {
    const Vector3 u = from.GetVectorTo(to).GetNormalized();
    const GalaxyPosition start(from, u * startInset);
    const GalaxyPosition end(to, u * -endInset);
    const float length = start.GetVectorTo(end).GetLength();
    const bool wide = width > 1.0f;
    if (wide && g_Prim2D != nullptr) g_Prim2D->SetLineWidth(width);
    switch (space) {
        case MoveToLineSpace::World: {
            const Matrix44 transform = GetLineTransform(start);
            if (!pulse) {
                DrawLineSection(start, u, length, transform, 0.0f, 1.0f, 1, colour);
                break;
            }
            Timer<0>& timer = GetLinePulseTimer();
            float elapsed = timer.IsValid() ? timer.GetElapsedTime() : 0.0f;
            // The cycle lasts one second. At exactly 1.0 the line is still drawn, in the plain
            // colour throughout.
            if (elapsed > 1.0f) {
                timer.Start();
                elapsed = 0.0f;
            }
            const PulseSections s = GetPulseSections(elapsed);
            DrawLineSection(start, u, length, transform, 0.0f, s.a, 1, colour);
            // The pulse lies between s.a and s.c, so at 0.5 s the pulse colour covers 0.2 to 0.5
            // of the line and the plain colour the rest.
            DrawLineSection(start, u, length, transform, s.a, s.b, 15, pulseColour);
            DrawLineSection(start, u, length, transform, s.b, s.c, 15, pulseColour);
            DrawLineSection(start, u, length, transform, s.c, 1.0f, 1, colour);
            break;
        }
        case MoveToLineSpace::Screen: {
            const GalaxyCamera& camera = GetMainCamera();
            Point ps, pe;
            const bool startShown = camera.ProjectToScreen(start, ps);
            const bool endShown = camera.ProjectToScreen(end, pe);
            // When neither end projects, nothing is drawn.
            if (startShown && endShown) {
                DrawScreenSegment(static_cast<float>(ps.x), static_cast<float>(ps.y), static_cast<float>(pe.x),
                                  static_cast<float>(pe.y), colour);
            } else if (startShown) {
                DrawScreenLineTowardsHiddenEnd(start, end, colour);
            } else if (endShown) {
                DrawScreenLineTowardsHiddenEnd(end, start, colour);
            }
            break;
        }
        default:
            ZV_ASSERT_MSG(false, u"false");
            break;
    }
    // The painter keeps its line width between calls, so it goes back to 1 for whatever is drawn
    // next.
    if (wide && g_Prim2D != nullptr) g_Prim2D->SetLineWidth(1.0f);
}

// Turns the forward vector around the up axis to get the corners, then draws the visible runs
// between them. numPoints must be at least 3 and no more than kCirclePoints, the room in points.
void DrawClosedLoop(int numPoints, const GalaxyBasis& basis, float radius, const Color& colour) {
    ZV_ASSERT_MSG(numPoints * 2 < LineSegmentClosePartVector::MaxSizeT,
                  u"numPoints * 2 < LineSegmentClosePartVector::MaxSizeT");
    if (numPoints < 3 || numPoints * 2 >= LineSegmentClosePartVector::MaxSizeT || g_Prim2D == nullptr) return;
    const Vector3 k = basis.Rot.GetUp().GetNormalized();
    // The first corner lies straight ahead, which makes a triangle point along forward.
    const Vector3 f = basis.Rot.GetForward() * radius;
    const float delta = numPoints == kTrianglePoints ? kTriangleStep
                        : numPoints == kCirclePoints ? kCircleStep
                                                     : MathConst::TwoPi / static_cast<float>(numPoints);
    FixedVector<Vector3, kCirclePoints + 1> points;
    for (int i = 0; i < numPoints; ++i) {
        Matrix33 rotation;
        rotation.SetRotationAxisAngle(k, static_cast<float>(i) * delta);
        Vector3 point = f;
        point *= rotation;
        points.Add(point);
    }
    // Repeating the first corner closes the loop and gives the last pass below a valid points[i +
    // 1].
    points.Add(points[0]);

    g_Prim2D->StartLines();
    const Matrix44 transform = GetLineTransform(basis.Pos);
    LineSegmentClosePartVector strip;
    for (int i = 0; i < numPoints; ++i) {
        // The start is added only to an empty strip; otherwise it is already the strip's last
        // point. A hidden segment ends the run, and the next visible one begins afresh.
        if (!AddSegmentClosePart(strip, kSectionSamples, basis.Pos, points[i], points[i + 1], strip.Size() == 0)) {
            FlushStrip(strip, transform, colour);
        }
    }
    // Draws the run still open when the loop ends, which is the entire shape if no segment was
    // hidden.
    FlushStrip(strip, transform, colour);
    g_Prim2D->StopLines();
}

void DrawCircle(const GalaxyBasis& basis, float radius, const Color& colour) {
    DrawClosedLoop(kCirclePoints, basis, radius, colour);
}

void DrawMarker(const GalaxyPosition& position, const Vector3& forward, const Vector3& up, const Color& colour,
                bool isCircle, float radius) {
    GalaxyBasis basis;
    basis.SetPosition(position);
    basis.Rot.SetOrientation(forward, up);
    // The given forward and up need not be at right angles; without this the shape could come out
    // skewed.
    basis.Rot.Orthonormalize();
    if (isCircle) {
        DrawCircle(basis, radius, colour);
    } else {
        DrawClosedLoop(kTrianglePoints, basis, radius, colour);
    }
}

}  // namespace Zorv::MoveToRenderer

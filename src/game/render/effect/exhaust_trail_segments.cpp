/*
 * Loads the trail tuning values, keeps a trail's segments in a ring, and turns a chain of segments
 * into quads to draw. Segments enter at the newest end through Add and leave at the oldest through
 * Expire or when a full ring moves on, so they are in time order as long as callers add them in
 * that order. BuildExhaustTrailQuads only reads the ring and replaces the contents of the caller's
 * quad list.
 */
#include "game/render/effect/exhaust_trail_segments.h"

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"

namespace Zorv {

ExhaustTrailDef* g_ExhaustTrailDef = nullptr;

void ExhaustTrailDef::Load() {
    FixedString<260> path;
    if (!g_Core->GetDataFileSystem()->FindDataFile(path.GetBuffer(), u"ExhaustTrailDef.exhaustTrailDef",
                                                   Directories::GetPath(Directories::GameInfo), true, true)) {
        return;
    }
    FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
    Archive* archive = archives->OpenReadArchive(path.CStr(), false);
    if (archive == nullptr) return;
    archive->ReadFloat(u"segmentLifeTime", segmentLifeTime);
    archive->ReadFloat(u"segmentMaxLength", segmentMaxLength);
    archive->ReadFloat(u"segmentMaxAngle", segmentMaxAngle);
    archives->CloseArchive(archive);
}

void ExhaustTrailSegment::ReadContents(Archive&) { ZV_ASSERT_MSG(false, u"false"); }
void ExhaustTrailSegment::WriteContents(Archive&) { ZV_ASSERT_MSG(false, u"false"); }

void ExhaustTrailSegmentRing::Reset(int maxSize) {
    ZV_ASSERT_MSG(maxSize <= kMaxSize, u"maxSize <= MAX_SIZE");
    m_MaxSize = maxSize < 0 ? 0 : (maxSize > kMaxSize ? kMaxSize : maxSize);
    m_Begin = 0;
    m_Size = 0;
}

void ExhaustTrailSegmentRing::Expire(float now, float lifeTime) {
    // Stops at the first segment still young enough, which works because the oldest comes first.
    // With lifeTime 2, a segment from time 1 is kept at 3.0 and dropped at 3.1. The start wraps
    // from slot 20 to slot 0.
    while (m_Size > 0 && now > m_Slots[m_Begin].time + lifeTime) {
        --m_Size;
        m_Begin = (m_Begin + 1) % kSlots;
    }
}

void ExhaustTrailSegmentRing::Add(const ExhaustTrailSegment& segment) {
    if (m_MaxSize <= 0) return;
    if (m_Size >= m_MaxSize) {
        // The ring has one slot more than its largest maximum, so this write lands on a free slot.
        // With 20 segments starting at slot 5, slot 25 % 21 = 4 is written and the start moves to
        // 6, so the size stays 20.
        m_Slots[(m_Begin + m_Size) % kSlots] = segment;
        m_Begin = (m_Begin + 1) % kSlots;
        return;
    }
    m_Slots[(m_Begin + m_Size) % kSlots] = segment;
    ++m_Size;
}

void BuildExhaustTrailQuads(const ExhaustTrailSegmentRing& segments, const GalaxyPosition& cameraPosition,
                            const Vector3& viewDirection, const Color& color, float width, ExhaustTrailQuads& quads) {
    quads.Clear();
    const int n = segments.GetSize();
    if (n < 2) return;
    const float half = width * 0.5f;
    float olderFraction = 0.0f;
    bool haveNewerCorners = false;
    Vector3 previousMinus, previousPlus;
    for (int k = 0; k + 1 < n; ++k) {
        // With 4 segments, the three quads end at 0, 0.25 and 0.5 of the colour's alpha, and each
        // begins at the value the one before ended with.
        const float fraction = static_cast<float>(k) / static_cast<float>(n) < 1.0f
                                   ? static_cast<float>(k) / static_cast<float>(n)
                                   : 1.0f;
        const Vector3 p = cameraPosition.GetVectorTo(segments.Get(k).position);
        const Vector3 q = cameraPosition.GetVectorTo(segments.Get(k + 1).position);
        const Vector3 d = q - p;
        const float length = d.GetLength();
        // Two segments at one place have no direction, and the division below would be by zero.
        // The corners kept from the last quad stay valid for the next one to join.
        if (length > 0.0f) {
            const Vector3 u = d * (1.0f / length);
            // At right angles to both the view and the segment, which turns the ribbon's flat side
            // to the camera. It is not normalised, so the ribbon narrows where the trail runs
            // along the view direction.
            const Vector3 side = Vector3::Cross(viewDirection * -1.0f, u);
            const Vector3 centre = p + d * 0.5f;
            const Vector3 newerMinus = centre - side * half + u * (length * 0.5f);
            const Vector3 newerPlus = centre + side * half + u * (length * 0.5f);
            Vector3 olderPlus = centre + side * half - u * (length * 0.5f);
            Vector3 olderMinus = centre - side * half - u * (length * 0.5f);
            // Every pair after the first starts where the previous one ended.
            if (haveNewerCorners) {
                olderPlus = previousPlus;
                olderMinus = previousMinus;
            }
            // A chain of n segments gives at most n - 1 quads, so a full ring needs 19 of the
            // list's 20 places.
            ExhaustTrailQuad& quad = *quads.Add();
            quad.corners[0] = newerMinus;
            quad.corners[1] = newerPlus;
            quad.corners[2] = olderPlus;
            quad.corners[3] = olderMinus;
            quad.newerColor = Color(color.r, color.g, color.b, color.a * fraction);
            quad.olderColor = Color(color.r, color.g, color.b, color.a * olderFraction);
            previousMinus = newerMinus;
            previousPlus = newerPlus;
            haveNewerCorners = true;
        }
        olderFraction = fraction;
    }
}

}  // namespace Zorv

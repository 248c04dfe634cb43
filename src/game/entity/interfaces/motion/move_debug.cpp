// The mover's lines of the debug overlay.
#include "engine/debug/assert.h"
#include "engine/debug/debug_text.h"
#include "engine/time/time_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/motion/debug_text_block.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/name.h"

namespace Zorv {

namespace {

// The members are tested in a fixed order and the first one set names the segment, so a segment is
// taken to hold one kind. With none set the assertion reports it and an empty string goes into the
// line.
const Char* KindName(const IMove::MoveSegment& segment) {
    if (segment.m_goToPosition) return u"m_goToPosition";
    if (segment.m_goThruPosition) return u"m_goThruPosition";
    if (segment.m_goToMovingPosition) return u"m_goToMovingPosition";
    if (segment.m_exitGravityWell) return u"m_exitGravityWell";
    if (segment.m_hyperspaceToPosition) return u"m_hyperspaceToPosition";
    if (segment.m_faceDirection) return u"m_faceDirection";
    if (segment.m_rotateToCharge) return u"m_rotateToCharge";
    if (segment.m_avoidCollision) return u"m_avoidCollision";
    ZV_ASSERT_MSG(false, u"false");
    return u"";
}

// "None" stands for no target and "non-IName" for a target without a name part, so the two cases
// can be told apart on screen.
const Char* TargetName(const Entity* target) {
    if (target == nullptr) return u"None";
    const IName* name = const_cast<Entity*>(target)->GetINamePtr();
    return name != nullptr ? name->name.CStr() : u"non-IName";
}

const Char* YesNo(bool value) { return value ? u"TRUE" : u"FALSE"; }

}  // namespace

// Only an owner with a formation part gets the timer line; the segment lines follow in stored
// order either way.
void IMove::AddDebugText(DebugTextRender::StringInfoVector& lines) const {
    if (m_owner != nullptr && m_owner->GetIFormationMemberPtr() != nullptr) {
        // Stays 0 unless the timer runs, so an old start time is not shown as a count. Started at
        // 12 s and read at 15.5 s, it prints 3.5.
        float elapsed = 0.0f;
        if (failSafeTimerStarted && g_TimeSystem != nullptr) {
            elapsed = g_TimeSystem->GetGameSeconds() - failSafeHyperspaceTimerStartTime;
        }
        AddTextLine(lines, u"UsingTimer = %s Time = %f", YesNo(failSafeTimerStarted), static_cast<double>(elapsed));
    }
    for (const MoveSegment& segment : m_moveSegments) {
        AddTextLine(lines, u"Method = %s TargetName = %s Follow = %s", KindName(segment), TargetName(segment.target),
                    YesNo(segment.follow));
    }
}

void IMove::DrawDebugText() const {
    DebugTextRender::StringInfoVector lines;
    AddDebugText(lines);
    DrawDebugTextOverEntity(m_owner, lines);
}

}  // namespace Zorv

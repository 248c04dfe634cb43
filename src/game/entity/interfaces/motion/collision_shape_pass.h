// Whether the collision step running on this thread reads the path shapes it updates.
//
// The path shapes of a moving entity (the sphere, the capsule and the two swept boxes towards
// its heading) are read only by the avoidance cycle, which runs every 50 ticks, right after
// its well's step has updated the shapes of the well's children. The steps in between update
// the shapes again before anything reads them, so they leave a moving entity's path shapes as
// they were and skip the question of its heading, the costly part; the current box, which the
// overlap pass reads, is updated every time. Only the debug views may then draw path shapes up
// to 40 ticks old.
#pragma once

namespace Zorv {

// False while a step whose passes read no path shape updates shapes on this thread.
bool ArePathShapesReadOnThisThread();

// Sets the answer above for the step that follows on this thread, and puts the former
// answer back when it ends.
class PathShapesReadScope {
public:
    explicit PathShapesReadScope(bool read);
    ~PathShapesReadScope();
    PathShapesReadScope(const PathShapesReadScope&) = delete;
    PathShapesReadScope& operator=(const PathShapesReadScope&) = delete;

private:
    bool m_previous;
};

}  // namespace Zorv

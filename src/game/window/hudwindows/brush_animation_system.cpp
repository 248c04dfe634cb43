/*
 * Load reads a layout for each animation type from the data file and turns it into frame brushes
 * cut from a texture sheet, which painting code then asks for by type. The frame counter and the
 * time of the last step sit in the layout, so callers drawing the same animation share one running
 * position. Frames move on only through those requests. Load and Unload change the brush vectors,
 * so a brush pointer must not be kept across them.
 */
#include "game/window/hudwindows/brush_animation_system.h"

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "engine/time/time_system.h"
#include "game/core/archive_helpers.h"

namespace Zorv {

namespace {

// Indexed by the enum value, so the order must match BrushAnimationType; the check below catches a
// wrong count but not two swapped names. Load builds its file keys from these names too.
const Char* const kAnimationNames[] = {
    u"BottomWindowCoinDrop",
    u"ResearchButtonOverlay",
    u"OpenNPCWindowButtonOverlay",
    u"OpenPlayersWindowButtonOverlay",
    u"ResearchSubjectButtonTopOfQueueOverlay",
    u"ResearchSubjectButtonRequiredAsPrerequisiteOverlay",
    u"AutoCastEnabledOverlay",
    u"ActionInProgressOverlay",
    u"PirateRaidWarning",
    u"TabWindowActiveButtonIndicator",
    u"PirateTabButtonAttentionIndicator",
    u"PlayerTabButtonAttentionIndicator",
    u"PlayerSetupReadyToStartTrue",
    u"PlayerSetupReadyToStartFalse",
    u"OpenRelationshipWindowButtonOverlay",
};
static_assert(sizeof(kAnimationNames) / sizeof(kAnimationNames[0]) == BrushAnimationType::Count);

// The tab indicators and the ready-to-start marks run on real time, so that they move while
// the game is paused or not started.
bool RunsOnRealTime(int type) {
    // A range test over the values 9 to 13: a type inserted between these two in the enum joins
    // the real-time group without a change here.
    return type >= BrushAnimationType::TabWindowActiveButtonIndicator &&
           type <= BrushAnimationType::PlayerSetupReadyToStartFalse;
}

void ReleaseFrames(BrushAnimationSystem::AnimationFrameBrushes& frames) {
    for (Brush& brush : frames) brush.ReleaseTextures();
}

}  // namespace

const Char* BrushAnimationType::ToString(int value) { return ZV_ENUM_NAME(kAnimationNames, value); }
const EnumNames BrushAnimationType::kNames = {&BrushAnimationType::ToString, BrushAnimationType::Count,
                                              "BrushAnimationType"};

BrushAnimationSystem::BrushAnimationSystem() = default;

BrushAnimationSystem::~BrushAnimationSystem() {
    for (int i = 0; i < frameBrushes.Size(); ++i) ReleaseFrames(frameBrushes[i]);
}

bool BrushAnimationSystem::FindAnimationFile(StringLibrary::Buffer path) {
    // Emptied first, so that the caller gets an empty string when there is no data file system to
    // ask.
    path.m_Buffer[0] = 0;
    DataFileSystem* dataFiles = g_Core != nullptr ? g_Core->GetDataFileSystem() : nullptr;
    if (dataFiles == nullptr) return false;
    return dataFiles->FindDataFile(path, u"BrushAnimation.brushanimations", Directories::GetPath(Directories::Window),
                                   true, true);
}

void BrushAnimationSystem::Load() {
    FixedString<260> path;
    if (FindAnimationFile(path.GetBuffer())) {
        FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
        Archive* archive = archives != nullptr ? archives->OpenReadArchive(path.CStr(), false) : nullptr;
        if (archive != nullptr) {
            for (int type = 0; type < BrushAnimationType::Count; ++type) {
                FixedString<300> key;
                // Type 0, for instance, is read from the object "animation-BottomWindowCoinDrop".
                StringLibrary::Format(key.GetBuffer(), u"animation-%s", BrushAnimationType::ToString(type));
                archive->ReadObject(key.CStr(), infos[type]);
            }
            archives->CloseArchive(archive);
        }
    }
    // Runs even when no file was read: layouts still at their defaults have 0 frames and give
    // empty vectors.
    for (int type = 0; type < BrushAnimationType::Count; ++type) BuildFrames(type);
}

void BrushAnimationSystem::BuildFrames(int type) {
    BrushAnimationInfo& info = infos[type];
    AnimationFrameBrushes& frames = frameBrushes[type];
    int count = info.numFrames;
    if (count < 0 || count > kMaxFrames) {
        ZV_ASSERT_MSG(false, u"numFrames >= 0 && numFrames <= kMaxFrames");
        count = 0;
    }
    // Textures are given back before the resize, since a smaller count destroys the brushes at the
    // end.
    ReleaseFrames(frames);
    frames.resize(static_cast<size_t>(count));
    int x = info.startTopLeft.x;
    int y = info.startTopLeft.y;
    int inRow = 0;
    for (Brush& brush : frames) {
        const Rectangle box{x, y, x + info.width, y + info.height};
        // The states share one texture and box, so the picture does not depend on the state it is
        // painted in.
        for (int state = 0; state < BrushState::Count; ++state) {
            Brush::StateInfo& stateInfo = brush.states[state];
            stateInfo.ReleaseTexture();
            stateInfo.SetTexture(info.textureName.CStr());
            stateInfo.pixelBox = box;
            stateInfo.ComputeTextureCoordinates(brush.stretchMargins);
        }
        x += info.horizontalStride;
        // Frames run left to right, then down. With 6 frames, 4 per row, strides of 64 and a start
        // at (0, 0), frames 0 to 3 lie at x 0, 64, 128 and 192, and frames 4 and 5 at x 0 and 64
        // with y 64.
        if (++inRow >= info.numPerRow) {
            inRow = 0;
            x = info.startTopLeft.x;
            y += info.verticalStride;
        }
    }
}

void BrushAnimationSystem::Unload() {
    for (int type = 0; type < frameBrushes.Size(); ++type) {
        ReleaseFrames(frameBrushes[type]);
        frameBrushes[type].clear();
    }
}

Brush* BrushAnimationSystem::GetCurrentFrameBrush(int type) {
    if (type < 0 || type >= BrushAnimationType::Count) {
        ZV_ASSERT_MSG(false, u"type >= 0 && type < BrushAnimationType::Count");
        return nullptr;
    }
    BrushAnimationInfo& info = infos[type];
    AnimationFrameBrushes& frames = frameBrushes[type];
    float now = 0.0f;
    if (g_TimeSystem != nullptr) now = RunsOnRealTime(type) ? g_TimeSystem->GetRealSeconds() : g_TimeSystem->GetGameSeconds();
    const float elapsed = now - info.lastFrameTime;
    const int count = static_cast<int>(frames.size());
    if (elapsed < 0.0f) {
        // The clock went back (a game was loaded): start again.
        info.lastFrameTime = now;
        info.currentFrame = 0;
    } else if (info.framesPerSecond > 0 && elapsed > 1.0f / static_cast<float>(info.framesPerSecond) && count > 0) {
        // The step is timed from now, not from when it was due. At 10 frames per second, a call
        // 0.35 seconds after the last step moves on one frame, and the next step again needs more
        // than 0.1 seconds.
        info.lastFrameTime = now;
        int frame = info.currentFrame + 1;
        frame %= count;
        if (frame < 0) frame += count;
        info.currentFrame = frame;
    }
    if (info.currentFrame < 0 || info.currentFrame >= count) {
        ZV_ASSERT_MSG(false, u"IsIndexValid(currentFrame)");
        return nullptr;
    }
    return &frames[static_cast<size_t>(info.currentFrame)];
}

namespace {
BrushAnimationSystem* g_BrushAnimations = nullptr;
}  // namespace

BrushAnimationSystem* GetBrushAnimationSystem() { return g_BrushAnimations; }
void SetBrushAnimationSystem(BrushAnimationSystem* system) { g_BrushAnimations = system; }

}  // namespace Zorv

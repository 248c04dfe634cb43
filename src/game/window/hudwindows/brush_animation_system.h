// Flip-book animations of brushes cut from one texture sheet: the attention indicators of tab
// buttons, the pulsing overlays of the interface buttons, the action grid's overlays and the
// ready-to-start marks. The layout of the fifteen animations comes from
// "BrushAnimation.brushanimations"; each frame is one brush, and the brush of an animation's
// current frame is handed out while painting, advanced with time.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/archive/archive_io.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/window/brush.h"
#include "game/window/support/tab_window.h"

namespace Zorv {

struct BrushAnimationType {
    enum Enum : int32_t {
        Invalid = -1,
        BottomWindowCoinDrop = 0,
        ResearchButtonOverlay,
        OpenNPCWindowButtonOverlay,
        OpenPlayersWindowButtonOverlay,
        ResearchSubjectButtonTopOfQueueOverlay,
        ResearchSubjectButtonRequiredAsPrerequisiteOverlay,
        AutoCastEnabledOverlay,
        ActionInProgressOverlay,
        PirateRaidWarning,
        TabWindowActiveButtonIndicator,
        PirateTabButtonAttentionIndicator,
        PlayerTabButtonAttentionIndicator,
        PlayerSetupReadyToStartTrue,
        PlayerSetupReadyToStartFalse,
        OpenRelationshipWindowButtonOverlay,
        Count
    };
    // "Invalid" for -1, the file key's name for 0..14, null (reported "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

class BrushAnimationSystem {
public:
    // A frame count above this is refused: no sheet holds more, and a hostile count must not
    // make the load build billions of brushes.
    static constexpr int kMaxFrames = 1024;

    class BrushAnimationInfo : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io) {
            io.Int(u"numFrames", numFrames);
            io.String(u"textureName", textureName);
            io.Pt(u"startTopLeft", startTopLeft);
            io.Int(u"width", width);
            io.Int(u"height", height);
            io.Int(u"numPerRow", numPerRow);
            io.Int(u"horizontalStride", horizontalStride);
            io.Int(u"verticalStride", verticalStride);
            io.Int(u"framesPerSecond", framesPerSecond);
        }

        int32_t numFrames = 0;
        FixedString<256> textureName;
        Point startTopLeft{0, 0};
        int32_t width = 0;
        int32_t height = 0;
        int32_t numPerRow = 0;
        int32_t horizontalStride = 0;
        int32_t verticalStride = 0;
        int32_t framesPerSecond = 0;
        // Run time only.
        float lastFrameTime = 0.0f;
        int32_t currentFrame = 0;
    };
    using AnimationFrameBrushes = std::vector<Brush>;

    BrushAnimationSystem();
    ~BrushAnimationSystem();
    BrushAnimationSystem(const BrushAnimationSystem&) = delete;
    BrushAnimationSystem& operator=(const BrushAnimationSystem&) = delete;

    // Reads the layouts when the file is found (else the layouts stay as they are) and builds
    // every animation's frame brushes from them.
    void Load();
    // Gives back the textures of every frame brush and drops the brushes.
    void Unload();
    // The data file's path among the data folders' "Window" folders; false when not found.
    static bool FindAnimationFile(StringLibrary::Buffer path);
    // The brush to draw now for the animation, moved on by at most one frame when its frame
    // time has passed (real time for the tab indicators and the ready-to-start marks, game
    // time for the others). Null for an animation without frames (reported).
    Brush* GetCurrentFrameBrush(int type);

    // The active tab's indicator for the tab windows.
    TabIndicatorAnimation& GetTabIndicator() { return tabIndicator; }

    FixedArray<BrushAnimationInfo, BrushAnimationType::Count> infos;
    FixedArray<AnimationFrameBrushes, BrushAnimationType::Count> frameBrushes;

private:
    class TabIndicator : public TabIndicatorAnimation {
    public:
        explicit TabIndicator(BrushAnimationSystem& owner) : owner(owner) {}
        Brush* GetCurrentFrameBrush() override {
            return owner.GetCurrentFrameBrush(BrushAnimationType::TabWindowActiveButtonIndicator);
        }

    private:
        BrushAnimationSystem& owner;
    };

    void BuildFrames(int type);

    TabIndicator tabIndicator{*this};
};

// The game's brush animations, installed by whoever owns them; null until then (the HUD's
// animated indicators and overlays then draw nothing).
BrushAnimationSystem* GetBrushAnimationSystem();
void SetBrushAnimationSystem(BrushAnimationSystem* system);

}  // namespace Zorv

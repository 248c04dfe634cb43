/*
 * Draws the loading screen and keeps its progress while the normal frame loop stands still. Show
 * loads the brushes, makes the random choices and renders a first frame; AddProgress and
 * OnRenderInfoCreated then raise the progress and render again when the timer allows, and Hide
 * takes the screen down. Each forced frame goes through the installed renderer, which is one
 * function shared by all instances. Paint reads the choices and the progress but changes neither.
 */
#include "game/session/game_loading_system.h"

#include <algorithm>
#include <iterator>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/math/random_stream.h"
#include "engine/render/font/font_id.h"
#include "engine/sound/sound_system.h"
#include "engine/string/string_system.h"
#include "engine/window/brush_system.h"
#include "engine/window/main_window.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/entity_system_lists.h"
#include "game/player/hud_color.h"
#include "game/session/game.h"
#include "game/session/game_watched_files.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"

namespace Zorv {

namespace {

GameLoadingSystem::FrameRenderer g_FrameRenderer = nullptr;

// The layout's areas are given in a frame of this size; Placed scales and centres it in the real
// window.
constexpr int kFrameWidth = 1024;
constexpr int kFrameHeight = 768;

BrushSystem* Brushes() { return g_Core != nullptr ? g_Core->GetBrushSystem() : nullptr; }

}  // namespace

void GameLoadingSystem::SetFrameRenderer(FrameRenderer renderer) { g_FrameRenderer = renderer; }

void GameLoadingSystemDef::ReadContents(Archive& archive) {
    ArchiveReader io(archive);
    io.Rect(u"characterArea", characterArea);
    io.Rect(u"pictureBackdropArea", pictureBackdropArea);
    io.Rect(u"pictureArea", pictureArea);
    io.Rect(u"tipBackdropArea", tipBackdropArea);
    io.Rect(u"tipTextArea", tipTextArea);
    io.Rect(u"barBackdropArea", barBackdropArea);
    io.Rect(u"barProgressArea", barProgressArea);
    io.SingleLine(u"barBackdrop", barBackdrop);
    io.SingleLine(u"barOverlay", barOverlay);
    io.SingleLine(u"barProgress", barProgress);
    io.SingleLine(u"tipBackdrop", tipBackdrop);
    io.SingleLine(u"tipOverlay", tipOverlay);
    io.SingleLine(u"pictureBackdrop", pictureBackdrop);
    io.SingleLine(u"pictureOverlay", pictureOverlay);
    io.Enum(u"tipTextFont", tipTextFont, FontID::kNames);
    io.List(u"pictureCount", pictureBrushes,
            [](auto& each, LoadOnDemandBrushRef& brush) { each.SingleLine(u"pictureBrush", brush); }, 4);
    io.SingleLine(u"exclusivePictureBrush", exclusivePictureBrush);
    io.List(u"tipCount", tips, [](auto& each, FixedString<256>& tip) { each.String(u"tip", tip); }, 4);
}

GameLoadingSystem::GameLoadingSystem() : Window(u"LoadScreen") {}

// Leaves the parent, which would otherwise keep a pointer to a destroyed child.
GameLoadingSystem::~GameLoadingSystem() {
    if (GetParent() != nullptr) GetParent()->RemoveChild(this);
}

// Without a colour table the earlier colours stay. The bar's list starts empty, so until a table
// has been read GetBarColor falls back to white.
void GameLoadingSystem::TakeInterfaceColors() {
    if (g_HUDColor == nullptr) return;
    loadBarProgressColors.assign(std::begin(g_HUDColor->loadBarProgressColors),
                                 std::end(g_HUDColor->loadBarProgressColors));
    tipTextColor = g_HUDColor->normal;
}

void GameLoadingSystem::Show(const Char* playerDefName) {
    // The brushes must be loaded before the forced frame at the end of Show, which already paints
    // with them.
    if (BrushSystem* brushes = Brushes()) {
        if (BrushSystem::BrushSet* set = brushes->FindBrushSet(u"LoadScreen")) set->Load();
        brushes->OnBrushSetReloaded();
    }
    ZV_ASSERT_MSG(!isStarted, u"!isStarted");
    // Has to be set before the first frame, because Paint draws nothing while it is false.
    isStarted = true;
    TakeInterfaceColors();
    if (g_MainWindow != nullptr && GetParent() == nullptr) g_MainWindow->AddChild(this);
    // Presentation only: the second, unsynchronised stream.
    RandomStream* random = g_Core != nullptr ? &g_Core->GetRandomStream(1) : nullptr;
    const int tips = static_cast<int>(def.tips.size());
    const int pictures = static_cast<int>(def.pictureBrushes.size());
    // An index of -1 stands for no choice, either because the list is empty or because there is no
    // random stream. Paint then leaves that part out.
    tipIndex = tips > 0 && random != nullptr ? random->GetRandomIndex(tips) : -1;
    pictureIndex = pictures > 0 && random != nullptr ? random->GetRandomIndex(pictures) : -1;
    characterEntity = nullptr;
    if (const EntitySystem* registry = GetGameEntitySystem()) {
        EntityDefName name(playerDefName != nullptr ? playerDefName : u"");
        // A missing or invalid name falls back to a random race. If there are none to choose from,
        // the character stays null and is not painted.
        if (!name.IsValid()) {
            const EntityDefNameList& races = registry->GetAllDefNames().allPlayerDefNames;
            if (races.Size() > 0 && random != nullptr) name = races[random->GetRandomIndex(races.Size())];
        }
        if (name.IsValid()) characterEntity = registry->GetDummyEntity(name, -1);
    }
    progress = 0.0f;
    renderTimer.Start();
    ForcedRender();
}

void GameLoadingSystem::Hide() {
    ZV_ASSERT_MSG(isStarted, u"isStarted");
    // Cleared first, so that progress reported from here on is ignored. The window then leaves the
    // tree before its brushes are unloaded, so no frame paints it without them.
    isStarted = false;
    if (GetParent() != nullptr) GetParent()->RemoveChild(this);
    if (BrushSystem* brushes = Brushes()) {
        if (BrushSystem::BrushSet* set = brushes->FindBrushSet(u"LoadScreen")) set->Unload();
        brushes->OnBrushSetReloaded();
    }
    // The files the new game loaded while the screen stood (its meshes, say) are watched
    // from here on.
    if (Game* game = TheGame(); game != nullptr && game->watchedFiles.IsThreadRunning()) {
        DataFileWatcher::RegisterWatchedFiles(game->watchedFiles);
    }
}

void GameLoadingSystem::RenderIfDue() {
    // The time counts from the end of the last forced frame, so a slow frame does not use up the
    // interval. With the interval at its initial 0, nearly every step of progress renders.
    if (renderTimer.GetElapsedTime() > minimumRenderInterval) {
        ForcedRender();
        renderTimer.Start();
    }
}

// Without cap the caller has to keep the sum at 1 or below, since GetProgressArea multiplies the
// bar's width by it unchecked.
void GameLoadingSystem::AddProgress(float amount, bool cap) {
    if (!isStarted) return;
    progress += amount;
    if (cap) progress = std::min(progress, kProgressCap);
    RenderIfDue();
}

void GameLoadingSystem::OnRenderInfoCreated() {
    if (!isStarted) return;
    // Starting from 0, the 254th mesh reaches the cap: 253 steps make 0.94875, and one more would
    // pass 0.95. A progress already above the cap is brought back to it.
    progress = std::min(progress + kMeshProgress, kProgressCap);
    RenderIfDue();
}

void GameLoadingSystem::ForcedRender() {
    ZV_ASSERT_MSG(!isRenderingForcedFrame, u"!isRenderingForcedFrame");
    // A progress call made while the frame is being drawn could lead back here through
    // RenderIfDue; the flag stops that recursion even where the assertion lets the program go on.
    if (isRenderingForcedFrame) return;
    isRenderingForcedFrame = true;
    ++forcedRenderCount;
    if (g_FrameRenderer != nullptr) g_FrameRenderer();
    isRenderingForcedFrame = false;
    renderTimer.Start();
    // The frame loop waits for the load: the sounds go on from here.
    if (g_SoundSystem != nullptr) g_SoundSystem->Update();
}

// Each half of the bar blends between two neighbouring colours. With three colours a progress of
// 0.75 lies in segment 1, where t = (0.75 - 0.5) * 2 = 0.5, halfway from the second to the third.
// Colours after the third are not used.
Color GameLoadingSystem::GetBarColor(float progress, const std::vector<Color>& colors) {
    const int count = static_cast<int>(colors.size());
    ZV_ASSERT_MSG(count > 1, u"loadBarProgressColors.Size() > 1");
    if (count < 2) return Color(1.0f, 1.0f, 1.0f, 1.0f);
    int segment = progress <= 0.5f ? 0 : 1;
    // A table of two colours has one segment only: the bar never reads past its end.
    if (segment + 1 >= count) segment = count - 2;
    // With two colours the segment stays 0 and a progress of 0.75 would give t = 1.5; the clamp
    // holds the second colour through the whole upper half.
    const float t = std::clamp((progress - 0.5f * static_cast<float>(segment)) * 2.0f, 0.0f, 1.0f);
    const Color& a = colors[static_cast<size_t>(segment)];
    const Color& b = colors[static_cast<size_t>(segment + 1)];
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

// Works in unscaled layout units, so the result still has to go through Placed. A bar from 100 to
// 500 at progress 0.25 ends at 200.
Rectangle GameLoadingSystem::GetProgressArea() const {
    Rectangle area = def.barProgressArea;
    area.right = area.left + static_cast<int>(static_cast<float>(area.right - area.left) * progress);
    return area;
}

void GameLoadingSystem::OnParentAreaChanged() {
    if (GetParent() != nullptr) SetArea(GetParent()->GetArea());
}

// The offset comes from the scaled frame, so the layout stays centred at any scale. At scale 1 in
// a 1920 x 1080 window x is (1920 - 1024) / 2 = 448 and y is (1080 - 768) / 2 = 156. In a smaller
// window both turn negative and the frame overhangs evenly.
Rectangle GameLoadingSystem::Placed(const Rectangle& area) const {
    const Rectangle frame = ScaleAreaByUIScale({0, 0, kFrameWidth, kFrameHeight});
    const Rectangle& window = GetArea();
    const int x = window.left + ((window.right - window.left) - (frame.right - frame.left)) / 2;
    const int y = window.top + ((window.bottom - window.top) - (frame.bottom - frame.top)) / 2;
    const Rectangle scaled = ScaleAreaByUIScale(area);
    return {scaled.left + x, scaled.top + y, scaled.right + x, scaled.bottom + y};
}

void GameLoadingSystem::Paint(const Point&) {
    if (!isStarted || g_WindowPainter == nullptr) return;
    const float alpha = GetAlpha();
    const bool showAreas = WindowServices::ShowWindowAreas();
    auto outline = [&](const Rectangle& area) {
        if (showAreas) g_WindowPainter->PaintRectangleBorder(area, Color(0.0f, 1.0f, 0.0f, 1.0f), 1);
    };
    // Black over the whole window first, as the centred frame may leave margins round it.
    g_WindowPainter->PaintRectangle(GetArea(), Color(0.0f, 0.0f, 0.0f, 1.0f), 0);
    // An exclusive picture fills the window in place of the picture, the tip and the character;
    // the bar is painted either way.
    Brush* exclusive = def.exclusivePictureBrush.GetBrush();
    if (exclusive != nullptr) {
        PaintBrushInArea(exclusive, GetArea());
    } else {
        const Rectangle backdrop = Placed(def.pictureBackdropArea);
        PaintBrushInArea(def.pictureBackdrop.GetBrush(), backdrop);
        // The index was chosen from the list as it stood in Show, and GetDef lets the definition
        // change afterwards, so the range is tested again.
        if (pictureIndex >= 0 && pictureIndex < static_cast<int>(def.pictureBrushes.size())) {
            PaintBrushInArea(def.pictureBrushes[static_cast<size_t>(pictureIndex)].GetBrush(), Placed(def.pictureArea));
            outline(Placed(def.pictureArea));
        }
        PaintBrushInArea(def.pictureOverlay.GetBrush(), backdrop);
        outline(backdrop);

        const Rectangle tipBackdrop = Placed(def.tipBackdropArea);
        PaintBrushInArea(def.tipBackdrop.GetBrush(), tipBackdrop);
        if (tipIndex >= 0 && tipIndex < static_cast<int>(def.tips.size()) && g_StringSystem != nullptr) {
            WindowPainter::FontTextInfo info;
            info.SetText(g_StringSystem->GetString(def.tips[static_cast<size_t>(tipIndex)].CStr()));
            info.area = Placed(def.tipTextArea);
            info.colour = tipTextColor;
            info.colour.a *= alpha;
            info.fontIndex = def.tipTextFont;
            g_WindowPainter->PaintFontText(info);
            outline(info.area);
        }
        PaintBrushInArea(def.tipOverlay.GetBrush(), tipBackdrop);
        outline(tipBackdrop);
    }
    const Rectangle barBackdrop = Placed(def.barBackdropArea);
    PaintBrushInArea(def.barBackdrop.GetBrush(), barBackdrop);
    // Without a bar brush the colour is not computed, so a missing colour table raises no
    // assertion here.
    if (Brush* bar = def.barProgress.GetBrush()) {
        Color colour = GetBarColor(progress, loadBarProgressColors);
        colour.a *= alpha;
        const Rectangle area = Placed(GetProgressArea());
        g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(bar, area, colour, 5));
        outline(area);
    }
    PaintBrushInArea(def.barOverlay.GetBrush(), barBackdrop);
    outline(barBackdrop);
    if (exclusive == nullptr && characterEntity != nullptr) {
        const IPlayer* player = characterEntity->GetIPlayerPtr();
        const IPlayerDef* race = player != nullptr ? player->GetPlayerDef() : nullptr;
        if (race != nullptr) {
            // The race definition is const, but its load-on-demand brush is fetched through a
            // non-const reference, hence the cast.
            PaintBrushInArea(const_cast<LoadOnDemandBrushRef&>(race->hudSkinData.loadScreenCharacterBrush).GetBrush(),
                             Placed(def.characterArea));
            outline(Placed(def.characterArea));
        }
    }
}

}  // namespace Zorv

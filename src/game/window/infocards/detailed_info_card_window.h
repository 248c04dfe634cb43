// The detailed info card: the one floating panel that describes what the pointer rests on.
// Windows never draw a card themselves: their hover handlers build a DetailedInfoCardContext
// and show it; the game clears the context at the start of each frame, so a card stays up
// only while some handler shows it again. The window measures the card, places it (top centre
// over a full-screen dialog, beside the bottom bar, or in the screen's bottom-right corner)
// and paints it on its backdrop. It also owns the layout every info card reads.
#pragma once

#include "engine/datastructures/list.h"
#include "engine/math/geometry.h"
#include "engine/string/string_library.h"
#include "engine/window/window.h"
#include "game/window/infocards/info_card_def.h"
#include "game/window/infocards/info_card_paint_context.h"

namespace Zorv {

class Entity;
class WindowDefs;

// What paints a card of kind Callback.
class DetailedInfoCardContextCallback {
public:
    virtual void PaintInfoCard(InfoCardPaintContext& context) = 0;
    // Whether the card is shown with a full-screen dialog (placed at the top centre).
    virtual bool IsForFullScreenDialog() const = 0;

protected:
    ~DetailedInfoCardContextCallback() = default;
};

struct DetailedInfoCardContext {
    struct Type {
        enum Enum : int {
            Invalid = -1,
            Callback = 0,
            Entity = 1,
            UserInput = 2,
            Text = 3,
            Statistic = 4,
            EntityGroup = 5,
            PlayerInfo = 6,
            GameEventCategory = 7,
        };
    };
    // The bounty record of a PlayerInfo card.
    struct PlayerInfoCardInfo {
        int type = -1;
        int playerIndex = -1;
        int secondValue = -1;
        bool isForFullScreenDialog = true;
    };

    DetailedInfoCardContext() = default;
    explicit DetailedInfoCardContext(DetailedInfoCardContextCallback* callback);
    explicit DetailedInfoCardContext(Entity* target);
    // The builder is the entity that would build the target (a build button's planet or
    // carrier), or null.
    DetailedInfoCardContext(Entity* target, int targetValue, bool targetFlag, int userInputId, int userInputParameter,
                            Entity* builder = nullptr);
    DetailedInfoCardContext(int userInputId, int userInputParameter);
    explicit DetailedInfoCardContext(const List<Entity*>& entities);
    explicit DetailedInfoCardContext(const PlayerInfoCardInfo& playerInfo);

    int m_Type = Type::Invalid;
    DetailedInfoCardContextCallback* callback = nullptr;
    Entity* m_pTarget = nullptr;
    // Kind Entity: the entity that would build the target; released with the target's card.
    Entity* builder = nullptr;
    int targetValue = 0;
    bool targetFlag = false;
    int userInputId = -1;
    int userInputParameter = -1;
    const Char* text = nullptr;
    int statisticSample = -1;
    int statisticType = -1;
    List<Entity*> entities;
    PlayerInfoCardInfo playerInfo;
    int gameEventCategory = -1;
};

class DetailedInfoCardWindow : public Window {
public:
    static constexpr int kMaxEntityGroupItems = 25;
    // Where a card sits.
    enum Placement : int { Bottom = 0, BottomBar = 1, TopCenter = 2 };

    // Hidden, with an Invalid context.
    DetailedInfoCardWindow();
    // Asserts the card describes no entity any more.
    ~DetailedInfoCardWindow() override;

    // The card shown from the next paint on (a copy).
    void ShowContext(const DetailedInfoCardContext& context);
    // No card; keeps the callback, the entity list, the statistic point and the bounty record.
    void ClearContext();
    const DetailedInfoCardContext& GetContext() const { return context; }
    // A released entity the card describes, or its builder, takes the card with it.
    void OnEntityReleased(const Entity* entity);

    // The game's start-up and shut-down: "InfoCard" registered into the layout, which every
    // info card then reads, and the window under the top-level window.
    void Startup(WindowDefs& windowDefs, Window* topLevel);
    void Shutdown(WindowDefs& windowDefs);

    InfoCardDef& GetLayout() { return infoCardDef; }
    // The placement of the last paint.
    Placement GetLastPlacement() const { return lastPlacement; }
    // The area the card of the last paint covered, its backdrop's margins included.
    const Rectangle& GetLastCardArea() const { return lastCardArea; }

    // Window.
    void OnParentAreaChanged() override;
    void Paint(const Point& cursor) override;

private:
    void Dispatch(InfoCardPaintContext& paint);
    void PaintStatisticCard(InfoCardPaintContext& paint);
    void PaintGameEventCategoryCard(InfoCardPaintContext& paint);
    bool IsForFullScreen() const;

    InfoCardDef infoCardDef;
    DetailedInfoCardContext context;
    Window* m_TopLevel = nullptr;
    Placement lastPlacement = Bottom;
    Rectangle lastCardArea{0, 0, 0, 0};
};

// Built by the program's start-up; null before and after.
extern DetailedInfoCardWindow* g_DetailedInfoCardWindow;

}  // namespace Zorv

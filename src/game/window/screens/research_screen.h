// The research screen: one tab per research field, each tab a tree of up to three blocks of
// 20 x 10 subject buttons with arrows from every prerequisite to the subject that needs it.
// Where a subject stands comes from its definition, where a block stands and what it looks
// like from the active player's race; the layout of everything else is the "ResearchScreen"
// window definition, which is read only.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/window/brush_ref.h"
#include "engine/window/window.h"
#include "game/player/player_data_def.h"
#include "game/research/research_vocabulary.h"
#include "game/window/screens/screen_layout.h"
#include "game/window/support/front_end_screen.h"
#include "game/window/support/hud.h"
#include "game/window/support/tab_window.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class Entity;
class IPlayer;

// How the arrow from a prerequisite P to the subject S that needs it is drawn.
struct ResearchArrowType {
    enum Enum : int {
        None = -1,
        Right1 = 0,
        Right2,
        Right3,
        Right4,
        Right1Down1,
        Right1BlockDown1,
        Down1,
        Up2,
        Up1Right1,
        Up1Right2,
        BlockDown1,
        BlockUp1,
        OtherTab,
        Count
    };
    // The key of the kind's brush; null outside 0..12.
    static const Char* GetName(int type);
};

class ResearchSubjectButton : public Window {
public:
    class SharedDef : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }
        template <class Io>
        void Transfer(Io& io) {
            io.Float(u"requiredAsPrerequisiteOverlayTime", requiredAsPrerequisiteOverlayTime);
            io.SingleLine(u"unknownArtifactPicture", unknownArtifactPicture);
        }

        float requiredAsPrerequisiteOverlayTime = 0.0f;
        BrushRef unknownArtifactPicture;
    };

    class SpecificDef : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }
        template <class Io>
        void Transfer(Io& io) {
            io.Int(u"barsOffsetFromTop", barsOffsetFromTop);
            io.Int(u"barsWidthModifier", barsWidthModifier);
            io.SingleLine(u"backdrop", backdrop);
            io.SingleLine(u"overlay", overlay);
            io.SingleLine(u"maxLevelOverlay", maxLevelOverlay);
        }

        int barsOffsetFromTop = 0;
        int barsWidthModifier = 0;
        BrushRef backdrop;
        BrushRef overlay;
        BrushRef maxLevelOverlay;
    };

    ResearchSubjectButton() : Window(u"ResearchSubjectButton") {}

    // Whether a refused level named this subject as a missing prerequisite less than
    // "requiredAsPrerequisiteOverlayTime" real seconds ago.
    bool IsRequiredAsPrerequisiteOverlayActive() const;
    // Draws nothing without a subject.
    void Paint(const Point& cursor) override;
    // Left queues a level, right cancels one; always handled.
    bool OnCursorButtonClicked(const Point& point, int button) override;
    // The subject's card, full screen; always handled.
    bool OnCursorOver(const Point& point) override;

    SharedDef* sharedDef = nullptr;
    SpecificDef* specificDef = nullptr;
    Entity* subject = nullptr;
};

class ResearchTreeContentWindow : public TabContentWindow, public Archivable {
public:
    static constexpr int kMaxBlocks = 3;

    class SharedDef : public Archivable {
    public:
        class BasicTreeDef : public Archivable {
        public:
            void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
            void WriteContents(Archive&) override { ReportDefinitionWrite(); }
            template <class Io>
            void Transfer(Io& io) {
                io.Pt(u"pictureTopLeft", pictureTopLeft);
            }
            Point pictureTopLeft;
        };

        class FleetTreeValueSharedDef : public Archivable {
        public:
            void ReadContents(Archive& archive) override;
            void WriteContents(Archive&) override { ReportDefinitionWrite(); }

            Rectangle labelArea;
            Rectangle valueArea;
            Rectangle iconArea;
            int labelFont = 0;
            int valueFont = 0;
            BrushRef backdrop;
            BrushRef overlay;
        };

        class FleetTreeValueSpecificDef : public Archivable {
        public:
            void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
            void WriteContents(Archive&) override { ReportDefinitionWrite(); }
            template <class Io>
            void Transfer(Io& io) {
                io.Rect(u"area", area);
                io.SingleLine(u"icon", icon);
                io.String(u"labelStringId", labelStringId);
            }
            Rectangle area;
            BrushRef icon;
            FixedString<256> labelStringId;
        };

        class FleetTreeDef : public Archivable {
        public:
            void ReadContents(Archive& archive) override;
            void WriteContents(Archive&) override { ReportDefinitionWrite(); }

            Rectangle pictureBackdropArea;
            Rectangle pictureArea;
            BrushRef pictureBackdrop;
            BrushRef pictureOverlay;
            FleetTreeValueSharedDef valueSharedDef;
            FleetTreeValueSpecificDef currentCapitalShipMaxSlots;
            FleetTreeValueSpecificDef nextCapitalShipMaxSlots;
            FleetTreeValueSpecificDef currentShipMaxSlots;
            FleetTreeValueSpecificDef nextShipMaxSlots;
            FleetTreeValueSpecificDef currentUpkeep;
            FleetTreeValueSpecificDef nextUpkeep;
        };

        class ArrowBrushRefs : public Archivable {
        public:
            void ReadContents(Archive& archive) override;
            void WriteContents(Archive&) override { ReportDefinitionWrite(); }
            BrushRef brushes[ResearchArrowType::Count];
        };

        void ReadContents(Archive& archive) override;
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }

        BasicTreeDef basicTreeDef;
        FleetTreeDef fleetTreeDef;
        ArrowBrushRefs arrowBrushes;
        int tierStartOffset = 0;
        int tierStride = 0;
    };

    class ResearchSubjectBlockWindow : public Window {
    public:
        static constexpr int kColumns = 20;
        static constexpr int kRows = 10;
        static constexpr int kCellCount = kColumns * kRows;

        class SharedDef : public Archivable {
        public:
            using FleetTreeValueSpecificDef = ResearchTreeContentWindow::SharedDef::FleetTreeValueSpecificDef;
            void ReadContents(Archive& archive) override;
            void WriteContents(Archive&) override { ReportDefinitionWrite(); }

            Rectangle titleArea;
            int titleFontId = 0;
            Point buttonTopLeftOffset;
            Size buttonSize;
            Size buttonSpacing;
            ResearchSubjectButton::SpecificDef buttonSpecificDef;
            bool isBackdropStretched = false;
        };

        ResearchSubjectBlockWindow() : Window(u"ResearchSubjectBlockWindow") {}

        void Init(ResearchTreeContentWindow::SharedDef* treeDef, SharedDef* blockDef, int field, int index,
                  ResearchSubjectButton::SharedDef* buttonDef);
        // The race's description of this block; null without an active player or past the
        // race's blocks of the field.
        const PlayerResearchScreenData::BlockInfo* GetBlockInfo() const;
        // Every child removed and every cell emptied.
        void Clear();
        static bool IsPointValid(const Point& point) {
            return point.x >= 0 && point.x < kColumns && point.y >= 0 && point.y < kRows;
        }
        // The cell at a valid point (a point outside is reported and gives cell 0).
        ResearchSubjectButton& GetCell(const Point& point);
        int GetBlockIndex() const { return blockIndex; }

        // The 200 buttons follow the block.
        void OnAreaChanged() override;
        void Paint(const Point& cursor) override;
        // The fleet tree's level picture and its table of slots and upkeep now and at the next
        // level (block 0 capital ships, any other block the other ships).
        void PaintFleetPicture();
        void PaintFleetValues();
        void PaintFleetValueBox(const SharedDef::FleetTreeValueSpecificDef& box, const Char* value, bool positive,
                                const Color& labelColour);

    private:
        ResearchTreeContentWindow::SharedDef* treeSharedDef = nullptr;
        SharedDef* blockSharedDef = nullptr;
        int researchField = ResearchField::Invalid;
        int blockIndex = -1;
        ResearchSubjectButton grid[kCellCount];
    };

    ResearchTreeContentWindow(const Char* name, ResearchSubjectButton::SharedDef* buttonDef, SharedDef* treeDef,
                              int field, int blockCount);

    // Fills the grids and the arrow list from the active player's subjects.
    void Populate();
    void LayoutBlocks();
    // The arrow kind from the prerequisite to the subject.
    static int GetArrowType(const Entity* prerequisite, const Entity* subject);

    int GetField() const { return researchField; }
    int GetBlockCount() const { return blockCount; }
    ResearchSubjectBlockWindow& GetBlock(int index) { return blocks[index]; }
    const DynamicVector<Entity*>& GetArrowList() const { return arrowList; }
    // The button of the subject's own grid point in its block, or null when that cell does not
    // exist in this tree (the tutorial frames it).
    ResearchSubjectButton* FindAnchorCell(const Entity* subject);
    ResearchSubjectBlockWindow::SharedDef& GetBlockSharedDef() { return blockWindowSharedDef; }

    // Window and tab page.
    void OnAreaChanged() override { LayoutBlocks(); }
    void Paint(const Point& cursor) override;
    void PaintAfterChildren(const Point& cursor) override;
    Brush* GetTabButtonIcon() override;
    const Char* GetTabButtonText() override;

    // Archivable: "blockWindowSharedDef".
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

private:
    void PaintArrows();

    ResearchSubjectBlockWindow blocks[kMaxBlocks];
    int blockCount = 0;
    int researchField;
    SharedDef* treeSharedDef;
    ResearchSubjectBlockWindow::SharedDef blockWindowSharedDef;
    DynamicVector<Entity*> arrowList;
};

class ResearchScreen : public FrontEndScreen, public TabWindowCallback, public WindowDef {
public:
    static constexpr int kTabCapacity = 8;
    static constexpr int kTreeCount = 6;

    ResearchScreen();
    // The tabs go before the trees they show.
    ~ResearchScreen() override;

    // Repopulates every tree and adds the tabs again.
    void Rebuild();
    // The field of the active tab's tree; -1 without an active tab.
    int GetActiveField() const;
    // The tree of a field; null for a field without a tree.
    ResearchTreeContentWindow* GetTree(int field);
    TabWindow& GetTabWindow() { return tabWindow; }
    ResearchTreeContentWindow::SharedDef& GetTreeSharedDef() { return treeSharedDef; }
    ResearchSubjectButton::SharedDef& GetButtonSharedDef() { return buttonSharedDef; }
    // The active player's race research data; null without an active player.
    static PlayerResearchScreenData* GetScreenData();

    // The maker the HUD's start-up calls.
    static HUD::ChildParts Make();

    // Window.
    void Paint(const Point& cursor) override;
    // A release outside the screen and the quick market hides a closable screen.
    // Enter opens the HUD's chat entry even while the screen has the focus.
    bool OnKeyboardEvent(const KeyboardEvent& event) override { return ScreenLayout::PassKeyboardEventToHUD(*this, event); }
    void OnCursorButtonReleased(const Point& point, int button) override;
    // TabWindowCallback: the close button.
    void OnTabWindowClose() override;

    // Archivable: the tab window, the button and tree shared definitions, the six trees.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

private:
    void AddFieldTabs();

    TabWindow tabWindow;
    ResearchSubjectButton::SharedDef buttonSharedDef;
    ResearchTreeContentWindow::SharedDef treeSharedDef;
    ResearchTreeContentWindow combatTree;
    ResearchTreeContentWindow defenseTree;
    ResearchTreeContentWindow nonCombatTree;
    ResearchTreeContentWindow diplomacyTree;
    ResearchTreeContentWindow fleetTree;
    ResearchTreeContentWindow artifactTree;
};

// The active player's player part when the active index is 0..9 and names a player; null
// otherwise.
IPlayer* GetResearchScreenPlayer();

}  // namespace Zorv

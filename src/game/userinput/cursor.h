// The mouse cursor: its position in window pixels, the up or down state of its three buttons
// (all up at start) and the fourteen cursor kinds, each with an image file and a hot spot. The
// images are loaded into device surfaces at every device reset and released at every loss;
// choosing a kind hands its surface to the device as the hardware cursor, or hides the cursor
// for a kind without one. The game's cursor-button handlers set the button states; the
// window toolkit reads them through the engine's cursor interface.
#pragma once

#include "engine/datastructures/fixed_array.h"
#include "engine/directx/d3d9_callbacks.h"
#include "engine/math/geometry.h"
#include "engine/platform/direct3d.h"
#include "engine/string/string_library.h"
#include "engine/window/window_services.h"

namespace Zorv {

class Cursor : public WindowCursor, public D3D9DeviceChangeCallback {
public:
    struct InputState {
        enum Enum : int { Down = 0, Up = 1 };
    };

    // The cursor kinds, in the order of the image table.
    struct RenderState {
        enum Enum : int {
            None = 0,
            Default,
            Attack,
            CapitalShipMove,
            CapitalShipUseAbility,
            ModulePlacement,
            RightClickAttack,
            RightClickMove,
            Focus,
            SetRallyPoint,
            Ping,
            AllyPingAttack,
            AllyPingDefend,
            InvalidAction,
            Count
        };
    };

    struct RenderStateInfo {
        RenderStateInfo() = default;
        // Reports a surface not released.
        ~RenderStateInfo();
        RenderStateInfo(const RenderStateInfo&) = delete;
        RenderStateInfo& operator=(const RenderStateInfo&) = delete;

        struct HotSpot {
            int32_t m_X = -1;
            int32_t m_Y = -1;
        };
        FixedString<256> m_FileName;
        HotSpot m_HotSpotCoord;
        Direct3D::Surface* m_pD3DSurface = nullptr;
    };

    // Every kind's image file and hot spot; render state -1 until the first choice.
    Cursor();
    virtual ~Cursor() = default;
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    Point GetCursorPosition() const override { return position; }
    bool IsCursorButtonDown(int button) const override;

    void OnCreateDevice() override {}
    void OnDestroyDevice() override {}
    // Creates and loads the surfaces; the render state becomes Default.
    void OnResetDevice() override;
    // Releases the surfaces.
    void OnLostDevice() override;

    // Switches the hardware cursor to a kind (0 to 13); the kind shown already changes nothing.
    void SetRenderState(int kind);
    int GetRenderState() const { return renderState; }
    const RenderStateInfo& GetRenderStateInfo(int kind) const { return m_RenderStateInfoArray[kind]; }

    Point position;
    int32_t renderState = -1;
    FixedArray<int, 3> m_InputStateArray;
    FixedArray<RenderStateInfo, RenderState::Count> m_RenderStateInfoArray;

private:
    // Shows the kind's image as the hardware cursor, or hides the cursor without one.
    void ApplyRenderState(int kind);
};

// Built by the program's start-up (src/remaker/startup.cpp).
extern Cursor* g_Cursor;

}  // namespace Zorv

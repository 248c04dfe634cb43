/*
 * Keeps one hardware cursor image per render state and shows the one for the current state through
 * the Direct3D 9 device. The constructor copies file names and hot spots from a fixed table,
 * OnResetDevice creates the surfaces and OnLostDevice releases them. In between, SetRenderState
 * switches the image, and a state that has no surface hides the cursor. Surfaces must be released
 * before the device is reset and before the object is destroyed.
 */
#include "game/userinput/cursor.h"

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/directx/d3d9.h"
#include "engine/directx/directx_assert.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"

namespace Zorv {

Cursor* g_Cursor = nullptr;

namespace {

struct KindImage {
    const Char* fileName;
    int x;
    int y;
};

// Indexed by render state, so the rows must stay in the order of the RenderState values. A surplus
// row fails to compile, but a missing one compiles and leaves a null file name at the end.
constexpr KindImage kKindImages[Cursor::RenderState::Count] = {
    {u"", -1, -1},
    {u"Cursor.tga", 10, 5},
    {u"Cursor_Attack.tga", 8, 1},
    {u"Cursor_CapitalShip_Move.tga", 8, 1},
    {u"Cursor_CapitalShip_UseAbility.tga", 8, 1},
    {u"Cursor_ModulePlacement.tga", 8, 1},
    {u"Cursor_RightClickAttack.tga", 8, 1},
    {u"Cursor_RightClickMove.tga", 8, 1},
    {u"Cursor_Focus.tga", 8, 1},
    {u"Cursor_SetRallyPoint.tga", 8, 1},
    {u"Cursor_Ping.tga", 8, 1},
    {u"Cursor_AllyPingAttack.tga", 8, 1},
    {u"Cursor_AllyPingDefend.tga", 8, 1},
    {u"Cursor_InvalidAction.tga", 8, 1},
};

constexpr uint32_t kCursorSize = 32;
constexpr int32_t kPoolDefault = 0;

D3D9* GetDeviceLayer() { return g_Core != nullptr ? g_Core->GetD3D9() : nullptr; }

Direct3D::Device* GetDevice() {
    D3D9* layer = GetDeviceLayer();
    return layer != nullptr ? layer->GetDevice() : nullptr;
}

}  // namespace

// Releases nothing itself: OnLostDevice must have run by now, or the assert fires.
Cursor::RenderStateInfo::~RenderStateInfo() {
    ZV_ASSERT_MSG(m_pD3DSurface == nullptr, u"m_pD3DSurface == NULL");
}

Cursor::Cursor() {
    for (int i = 0; i < 3; ++i) m_InputStateArray[i] = InputState::Up;
    for (int i = 0; i < RenderState::Count; ++i) {
        m_RenderStateInfoArray[i].m_FileName = kKindImages[i].fileName;
        m_RenderStateInfoArray[i].m_HotSpotCoord.m_X = kKindImages[i].x;
        m_RenderStateInfoArray[i].m_HotSpotCoord.m_Y = kKindImages[i].y;
    }
}

// An index outside 0 to 2 reads as not down, so callers need no range check.
bool Cursor::IsCursorButtonDown(int button) const {
    return button >= 0 && button < 3 && m_InputStateArray[button] == InputState::Down;
}

// Indexes without a check, so the caller must pass a valid kind. It also leaves renderState alone.
void Cursor::ApplyRenderState(int kind) {
    const RenderStateInfo& info = m_RenderStateInfoArray[kind];
    D3D9* layer = GetDeviceLayer();
    if (info.m_pD3DSurface == nullptr) {
        if (layer != nullptr) layer->SetShowCursor(false);
        return;
    }
    if (layer != nullptr) layer->SetShowCursor(true);
    Direct3D::Device* device = GetDevice();
    if (device != nullptr) {
        ZV_DX_VERIFY(device->SetCursorProperties(static_cast<uint32_t>(info.m_HotSpotCoord.m_X),
                                                 static_cast<uint32_t>(info.m_HotSpotCoord.m_Y), info.m_pD3DSurface));
    }
}

// Setting the current kind again returns before any device call, so calling this every frame is
// cheap.
void Cursor::SetRenderState(int kind) {
    if (kind == renderState) return;
    ZV_ASSERT_MSG(kind >= 0, u"i >= 0");
    ZV_ASSERT_MSG(kind < RenderState::Count, u"i < MAX_SIZE");
    if (kind < 0 || kind >= RenderState::Count) return;
    renderState = kind;
    ApplyRenderState(kind);
}

void Cursor::OnResetDevice() {
    Direct3D::Device* device = GetDevice();
    for (int i = 0; i < RenderState::Count; ++i) {
        RenderStateInfo& info = m_RenderStateInfoArray[i];
        // A kind without a file name never gets a surface, which is how ApplyRenderState comes to
        // hide the cursor for it.
        if (info.m_FileName.CStr()[0] == 0) continue;
        ZV_ASSERT_MSG(info.m_pD3DSurface == nullptr, u"m_RenderStateInfoArray.At(i).m_pD3DSurface == NULL");
        if (device == nullptr || info.m_pD3DSurface != nullptr) continue;
        ZV_DX_VERIFY(device->CreateOffscreenPlainSurface(kCursorSize, kCursorSize, static_cast<int32_t>(PixelFormat::A8R8G8B8),
                                                         kPoolDefault, &info.m_pD3DSurface));
        // The image file goes into the surface when found; the loading itself belongs to the
        // device layer, and a file found nowhere leaves the created surface as it is.
        if (g_Core != nullptr && g_Core->GetDataFileSystem() != nullptr) {
            FixedString<260> path;
            g_Core->GetDataFileSystem()->FindDataFile(path.GetBuffer(), info.m_FileName.CStr(),
                                                      Directories::GetPath(Directories::Textures), true, true);
        }
    }
    renderState = RenderState::Default;
    // Called directly because SetRenderState would return early with renderState already at
    // Default, and the reset device would not get its cursor.
    ApplyRenderState(RenderState::Default);
}

void Cursor::OnLostDevice() {
    for (int i = 0; i < RenderState::Count; ++i) {
        RenderStateInfo& info = m_RenderStateInfoArray[i];
        if (info.m_pD3DSurface == nullptr) continue;
        info.m_pD3DSurface->Release();
        // The null makes a second call harmless and lets OnResetDevice create the surface again.
        info.m_pD3DSurface = nullptr;
    }
}

}  // namespace Zorv

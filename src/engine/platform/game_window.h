// The game window as the device layer handles it: style, placement, visibility and size,
// with the handful of window-manager calls the layer makes. There is no real window; the
// state is what those calls would have left on one. A test may limit how large the client
// area can grow, as a screen would. Also the other system calls of the device layer: the
// cursor clip, the execution state and sleeping.
#pragma once

#include <cstdint>

#include "engine/platform/direct3d.h"

namespace Zorv::Platform {

constexpr uint32_t kWsPopup = 0x80000000u;
constexpr uint32_t kWsMinimize = 0x20000000u;
constexpr uint32_t kWsVisible = 0x10000000u;
constexpr uint32_t kWsMaximize = 0x01000000u;
constexpr uint32_t kWsCaption = 0x00C00000u;
constexpr uint32_t kWsSysMenu = 0x00080000u;
constexpr uint32_t kWsThickFrame = 0x00040000u;
constexpr uint32_t kWsOverlappedWindow = 0x00CF0000u;
constexpr uint32_t kWsExTopMost = 0x00000008u;

constexpr int kSwHide = 0;
constexpr int kSwShowMinimized = 2;
constexpr int kSwShowMaximized = 3;
constexpr int kSwShow = 5;
constexpr int kSwMinimize = 6;
constexpr int kSwRestore = 9;

constexpr uint32_t kWpfRestoreToMaximized = 2;

constexpr uint32_t kSwpNoSize = 0x1;
constexpr uint32_t kSwpNoMove = 0x2;
constexpr uint32_t kSwpNoZOrder = 0x4;
constexpr uint32_t kSwpNoRedraw = 0x8;

constexpr int kGwlStyle = -16;
constexpr int kGwlExStyle = -20;

enum class ZOrder { TopMost, NoTopMost };

using Direct3D::Rect;

struct WindowPlacement {
    uint32_t length = 44;
    uint32_t flags = 0;
    uint32_t showCmd = 1;
    int32_t minX = -1, minY = -1, maxX = -1, maxY = -1;
    Rect normalPosition;
};

class GameWindow {
public:
    GameWindow();

    uint32_t GetHandle() const { return m_Handle; }
    uint32_t GetWindowLong(int index) const;
    uint32_t SetWindowLong(int index, uint32_t value);
    void ShowWindow(int command);
    bool GetWindowPlacement(WindowPlacement* placement) const;
    bool SetWindowPlacement(const WindowPlacement* placement);
    bool SetWindowPos(ZOrder* insertAfter, int x, int y, int cx, int cy, uint32_t flags);
    bool GetClientRect(Rect* rect) const;
    bool GetWindowRect(Rect* rect) const;
    bool IsIconic() const { return m_IsMinimized; }
    bool IsZoomed() const { return m_IsMaximized; }
    bool IsWindowVisible() const { return m_IsVisible; }

    // Largest client area the screen allows (0: no limit).
    void SetMaxClientSize(int width, int height) {
        m_MaxClientWidth = width;
        m_MaxClientHeight = height;
    }
    bool IsTopMost() const { return (m_ExStyle & kWsExTopMost) != 0; }
    int GetShowCount() const { return m_ShowCount; }

private:
    uint32_t m_Handle;
    uint32_t m_Style = kWsOverlappedWindow;
    uint32_t m_ExStyle = 0;
    Rect m_Normal{0, 0, 656, 519};  // the window rectangle when neither minimised nor maximised
    bool m_IsVisible = false;
    bool m_IsMinimized = false;
    bool m_IsMaximized = false;
    bool m_RestoreToMaximized = false;
    int m_MaxClientWidth = 0;
    int m_MaxClientHeight = 0;
    int m_ShowCount = 0;
};

// The frame a window of that style adds around its client area.
bool AdjustWindowRect(Rect* rect, uint32_t style, bool hasMenu);

// Confines the cursor to a rectangle, or frees it (null).
void ClipCursor(const Rect* rect);
bool IsCursorClipped();
const Rect& GetCursorClip();

constexpr uint32_t kEsContinuous = 0x80000000u;
constexpr uint32_t kEsDisplayRequired = 0x00000002u;
// Returns the previous state.
uint32_t SetThreadExecutionState(uint32_t flags);
uint32_t GetThreadExecutionState();

// Waits; a test can take the waits instead of sleeping through them.
void Sleep(int milliseconds);
void SetSleepFunction(void (*sleep)(int milliseconds));

}  // namespace Zorv::Platform

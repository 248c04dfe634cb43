/*
 * Keeps in plain fields the state that window calls would leave on a real window, and answers
 * later queries from them. Style bits, visibility and the minimised and maximised flags are stored
 * apart and put together on reading, while one normal rectangle serves moves, sizes and
 * placements. Client sizes come from taking the frame of AdjustWindowRect off that rectangle. The
 * cursor clip, execution state and sleep function belong to the whole process, not to a window.
 */
#include "engine/platform/game_window.h"

#include <chrono>
#include <thread>

namespace Zorv::Platform {

namespace {

uint32_t g_NextHandle = 0x100;
bool g_IsCursorClipped = false;
Rect g_CursorClip;
uint32_t g_ExecutionState = 0;
void (*g_Sleep)(int) = nullptr;

// A captioned window has a sizing border of 8 pixels and a 23-pixel caption.
constexpr int kBorder = 8;
constexpr int kCaption = 23;

}  // namespace

bool AdjustWindowRect(Rect* rect, uint32_t style, bool) {
    if (rect == nullptr) return false;
    // kWsCaption is two bits and both must be set; one alone gives no frame. A 640 by 480 client
    // at 0,0 becomes -8,-31,648,488, which is 656 by 519, the size a new window starts with.
    if ((style & kWsCaption) == kWsCaption) {
        rect->left -= kBorder;
        rect->right += kBorder;
        rect->top -= kBorder + kCaption;
        rect->bottom += kBorder;
    }
    return true;
}

GameWindow::GameWindow() : m_Handle(g_NextHandle++) {}

uint32_t GameWindow::GetWindowLong(int index) const {
    if (index == kGwlExStyle) return m_ExStyle;
    if (index != kGwlStyle) return 0;
    // These three bits are rebuilt from the flags, so a ShowWindow call shows up here although it
    // leaves m_Style alone.
    uint32_t style = m_Style & ~(kWsVisible | kWsMinimize | kWsMaximize);
    if (m_IsVisible) style |= kWsVisible;
    if (m_IsMinimized) style |= kWsMinimize;
    if (m_IsMaximized) style |= kWsMaximize;
    return style;
}

uint32_t GameWindow::SetWindowLong(int index, uint32_t value) {
    const uint32_t previous = GetWindowLong(index);
    if (index == kGwlExStyle) {
        m_ExStyle = value;
    } else if (index == kGwlStyle) {
        // Of the state bits only visibility is taken over. A minimise or maximise bit in the value
        // is dropped; those states change through ShowWindow and SetWindowPlacement.
        m_Style = value & ~(kWsVisible | kWsMinimize | kWsMaximize);
        m_IsVisible = (value & kWsVisible) != 0;
    }
    return previous;
}

void GameWindow::ShowWindow(int command) {
    switch (command) {
        case kSwHide:
            m_IsVisible = false;
            break;
        case kSwShow:
            m_IsVisible = true;
            ++m_ShowCount;
            break;
        case kSwRestore:
            m_IsVisible = true;
            // Leaving the minimised state returns to the one before it: a window maximised,
            // minimised and restored is maximised again, and a second restore gives the normal
            // size.
            if (m_IsMinimized) {
                m_IsMinimized = false;
                m_IsMaximized = m_RestoreToMaximized;
            } else {
                m_IsMaximized = false;
            }
            m_RestoreToMaximized = false;
            break;
        case kSwMinimize:
        case kSwShowMinimized:
            // Without the check a second minimise would overwrite the memory with false, as
            // m_IsMaximized is already cleared by the first.
            if (!m_IsMinimized) m_RestoreToMaximized = m_IsMaximized;
            m_IsMinimized = true;
            m_IsMaximized = false;
            // kSwMinimize leaves a hidden window hidden; kSwShowMinimized shows it.
            m_IsVisible = m_IsVisible || command == kSwShowMinimized;
            break;
        case kSwShowMaximized:
            m_IsVisible = true;
            m_IsMinimized = false;
            m_IsMaximized = true;
            break;
        default:
            m_IsVisible = true;
            break;
    }
}

bool GameWindow::GetWindowPlacement(WindowPlacement* placement) const {
    if (placement == nullptr) return false;
    placement->length = 44;
    placement->flags = (m_IsMinimized && m_RestoreToMaximized) ? kWpfRestoreToMaximized : 0;
    placement->showCmd = m_IsMinimized ? kSwShowMinimized : (m_IsMaximized ? kSwShowMaximized : 1);
    placement->normalPosition = m_Normal;
    return true;
}

bool GameWindow::SetWindowPlacement(const WindowPlacement* placement) {
    if (placement == nullptr) return false;
    // The normal rectangle is taken for a minimised or maximised placement too, ready for the
    // return to normal size. Visibility stays as it was.
    m_Normal = placement->normalPosition;
    switch (placement->showCmd) {
        case kSwShowMinimized:
        case kSwMinimize:
            m_IsMinimized = true;
            m_IsMaximized = false;
            m_RestoreToMaximized = (placement->flags & kWpfRestoreToMaximized) != 0;
            break;
        case kSwShowMaximized:
            m_IsMinimized = false;
            m_IsMaximized = true;
            break;
        default:
            m_IsMinimized = false;
            m_IsMaximized = false;
            m_RestoreToMaximized = false;
            break;
    }
    return true;
}

bool GameWindow::SetWindowPos(ZOrder* insertAfter, int x, int y, int cx, int cy, uint32_t flags) {
    if ((flags & kSwpNoZOrder) == 0 && insertAfter != nullptr) {
        if (*insertAfter == ZOrder::TopMost) {
            m_ExStyle |= kWsExTopMost;
        } else {
            m_ExStyle &= ~kWsExTopMost;
        }
    }
    // The move keeps the size and must come before the sizing, which measures from the new left
    // and top.
    if ((flags & kSwpNoMove) == 0) {
        const int width = m_Normal.right - m_Normal.left;
        const int height = m_Normal.bottom - m_Normal.top;
        m_Normal = Rect{x, y, x + width, y + height};
    }
    if ((flags & kSwpNoSize) == 0) {
        // The client area cannot outgrow the screen: the frame stays, the client is cut.
        Rect frame{0, 0, 0, 0};
        AdjustWindowRect(&frame, m_Style, false);
        const int frameWidth = frame.right - frame.left;
        const int frameHeight = frame.bottom - frame.top;
        int clientWidth = cx - frameWidth;
        int clientHeight = cy - frameHeight;
        // Each axis is cut on its own. With a 1280 by 720 limit, a captioned window asked to be
        // 1936 by 1119 has a 16 by 39 frame and a 1920 by 1080 client, so it ends as 1296 by 759.
        if (m_MaxClientWidth > 0 && clientWidth > m_MaxClientWidth) clientWidth = m_MaxClientWidth;
        if (m_MaxClientHeight > 0 && clientHeight > m_MaxClientHeight) clientHeight = m_MaxClientHeight;
        if (clientWidth < 0) clientWidth = 0;
        if (clientHeight < 0) clientHeight = 0;
        m_Normal.right = m_Normal.left + clientWidth + frameWidth;
        m_Normal.bottom = m_Normal.top + clientHeight + frameHeight;
    }
    return true;
}

bool GameWindow::GetClientRect(Rect* rect) const {
    if (rect == nullptr) return false;
    if (m_IsMinimized) {
        *rect = Rect{0, 0, 0, 0};
        return true;
    }
    Rect frame{0, 0, 0, 0};
    AdjustWindowRect(&frame, m_Style, false);
    int width = (m_Normal.right - m_Normal.left) - (frame.right - frame.left);
    int height = (m_Normal.bottom - m_Normal.top) - (frame.bottom - frame.top);
    // m_Normal is not changed by maximising, so the limit stands in for the screen size. Unless
    // both limits are set, the normal client size is reported.
    if (m_IsMaximized && m_MaxClientWidth > 0 && m_MaxClientHeight > 0) {
        width = m_MaxClientWidth;
        height = m_MaxClientHeight;
    }
    *rect = Rect{0, 0, width < 0 ? 0 : width, height < 0 ? 0 : height};
    return true;
}

bool GameWindow::GetWindowRect(Rect* rect) const {
    if (rect == nullptr) return false;
    *rect = m_Normal;
    return true;
}

void ClipCursor(const Rect* rect) {
    g_IsCursorClipped = rect != nullptr;
    g_CursorClip = rect != nullptr ? *rect : Rect{};
}

bool IsCursorClipped() { return g_IsCursorClipped; }
const Rect& GetCursorClip() { return g_CursorClip; }

uint32_t SetThreadExecutionState(uint32_t flags) {
    const uint32_t previous = g_ExecutionState;
    g_ExecutionState = flags;
    return previous;
}

uint32_t GetThreadExecutionState() { return g_ExecutionState; }

void Sleep(int milliseconds) {
    // An installed function receives zero and negative waits too; the real sleep is skipped for
    // them.
    if (g_Sleep != nullptr) {
        g_Sleep(milliseconds);
    } else if (milliseconds > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

void SetSleepFunction(void (*sleep)(int milliseconds)) { g_Sleep = sleep; }

}  // namespace Zorv::Platform

// The 34 fonts, one per FontID, each read from "<FontID name>.font" in the font folder with
// its TrueType face registered privately. With a device, a device font per font and one text
// sprite through which all text of a frame is drawn.
#pragma once

#include "engine/datastructures/deferred.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/directx/d3d9_callbacks.h"
#include "engine/platform/direct3d.h"
#include "engine/render/font/font.h"
#include "engine/render/font/font_id.h"

namespace Zorv {

class FontSystem : public D3D9DeviceChangeCallback {
public:
    static constexpr int kFontCount = FontID::Count;

    FontSystem() = default;
    virtual ~FontSystem();
    FontSystem(const FontSystem&) = delete;
    FontSystem& operator=(const FontSystem&) = delete;

    // Loads every font and registers for device changes; returns true.
    bool Startup();
    // Reads the fonts again (their files changed).
    void Reload();
    void LoadFont(Font& font, const Char* fileName, const Char* subPath);

    // Bracket all text drawing of a frame or of a group of texts.
    void BeginRendering();
    void EndRendering();
    bool IsRenderingStarted() const { return m_IsRenderingStarted; }

    void OnCreateDevice() override;
    void OnDestroyDevice() override;
    void OnResetDevice() override;
    void OnLostDevice() override;

    // The font of an id; an id outside 0..33 is reported.
    Font& GetFont(int id) { return m_Fonts[id]; }
    const Font& GetFont(int id) const { return m_Fonts[id]; }
    Font& operator[](int id) { return m_Fonts[id]; }
    Direct3D::Sprite* GetSprite() const { return m_pSprite; }

private:
    void PassOnDeviceReset(bool isReset);

    // Built on first use.
    Deferred<FixedArray<Font, kFontCount>> m_Fonts;
    bool m_IsRenderingStarted = false;
    Direct3D::Sprite* m_pSprite = nullptr;
};

// Built by the program's start-up (src/remaker/startup.cpp).
extern FontSystem* g_FontSystem;

}  // namespace Zorv

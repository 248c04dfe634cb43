/*
 * Reads the description of each font at start-up and turns it into a device font once a device
 * exists. Startup loads first and registers for device changes afterwards, since OnCreateDevice
 * relies on the heights and face names already read. Destroying the device drops the device fonts
 * and the sprite but keeps the descriptions, so the next device can be served without reading
 * files. BeginRendering and EndRendering bracket the drawing, and Font checks their flag before it
 * draws.
 */
#include "engine/render/font/font_system.h"

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/directx/d3d9.h"
#include "engine/directx/directx_assert.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "engine/window/window.h"

namespace Zorv {

FontSystem* g_FontSystem = nullptr;

namespace {

// The device font's parameters: the weight left to the font mapper, the default character
// set, TrueType output only, antialiased, default pitch of any family.
constexpr uint32_t kWeightDontCare = 0;
constexpr uint32_t kDefaultCharSet = 1;
constexpr uint32_t kOutputTrueTypeOnly = 7;
constexpr uint32_t kQualityAntialiased = 4;
constexpr uint32_t kDefaultPitchAnyFamily = 0;
// The sprite blends and sorts its texts by texture.
constexpr uint32_t kSpriteAlphaBlendSortTexture = 0x10 | 0x20;
// What one line of a font is measured on.
constexpr const Char* kLineSample = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

}  // namespace

FontSystem::~FontSystem() {
    ZV_ASSERT_MSG(m_pSprite == nullptr, u"m_pSprite == NULL");
    Direct3D::SafeRelease(m_pSprite);
    // Fonts never built hold no device font.
    if (m_Fonts.IsBuilt()) {
        for (Font& font : m_Fonts) Direct3D::SafeRelease(font.m_pD3DXFont);
    }
}

bool FontSystem::Startup() {
    const Char* subPath = Directories::GetPath(Directories::Font);
    FixedString<256> folder = subPath;
    for (int id = 0; id < kFontCount; ++id) {
        // The id's name is also the file's name, so renaming an entry of the table means renaming
        // its file: id 1 reads "ListItem.font".
        FixedString<256> fileName = FontID::ToString(id);
        fileName.Append(u".font");
        LoadFont(m_Fonts[id], fileName.CStr(), folder.CStr());
    }
    if (D3D9* layer = GetD3D9()) layer->AddDeviceChangeCallback(this);
    return true;
}

void FontSystem::Reload() {
    // Startup registers again at its end, so the present registration is taken back first.
    if (D3D9* layer = GetD3D9()) layer->RemoveDeviceChangeCallback(this);
    Startup();
}

// Each failure returns early and leaves the font with what it had; a font never read keeps the
// height of -1 that OnCreateDevice reports.
void FontSystem::LoadFont(Font& font, const Char* fileName, const Char* subPath) {
    DataFileSystem* files = g_Core != nullptr ? g_Core->GetDataFileSystem() : nullptr;
    FileArchiveSystem* archives = g_Core != nullptr ? g_Core->GetFileArchiveSystem() : nullptr;
    if (files == nullptr || archives == nullptr) return;
    FixedString<256> path;
    if (!files->FindDataFile(path.GetBuffer(), fileName, subPath, true, true)) return;
    Archive* pFileArchive = archives->OpenReadArchive(path.CStr(), false);
    ZV_ASSERT_MSG(pFileArchive != nullptr, u"pFileArchive != NULL");
    if (pFileArchive == nullptr) return;
    font.m_FileName = path;
    // A font file is a modder's data: its first mistake is said with its file and line.
    pFileArchive->SetWatchedReading(true);
    pFileArchive->ReadObject(u"Font", font);
    // Closed before the face is looked up, so the returns below leave no archive open.
    archives->CloseArchive(pFileArchive);

    if (font.m_TypeFaceName.IsEmpty()) return;
    // The face name serves twice, as the file's name here and as the name given to D3DXCreateFont,
    // so the two must agree: "Abc" needs "Abc.ttf".
    FixedString<256> faceFile = font.m_TypeFaceName;
    faceFile.Append(u".ttf");
    FixedString<256> facePath;
    // A face that is not among the data files is passed over in silence.
    if (!files->FindDataFile(facePath.GetBuffer(), faceFile.CStr(), subPath, true, false)) return;
    // The call returns the number of faces added, so zero means failure. A private face is visible
    // to this process only.
    if (Direct3D::AddFontResourceEx(facePath.CStr(), Direct3D::kFontPrivate) == 0) {
        Error(u"Failed to add font resource: %s", facePath.CStr());
    }
}

void FontSystem::BeginRendering() {
    ZV_ASSERT_MSG(!m_IsRenderingStarted, u"! m_IsRenderingStarted");
    // Set even when there is no sprite, because Font::DrawDeviceText asserts this flag before it
    // looks for a device font.
    m_IsRenderingStarted = true;
    if (m_pSprite != nullptr) ZV_DX_VERIFY(m_pSprite->Begin(kSpriteAlphaBlendSortTexture));
}

void FontSystem::EndRendering() {
    ZV_ASSERT_MSG(m_IsRenderingStarted, u"m_IsRenderingStarted");
    m_IsRenderingStarted = false;
    // End is called only on a sprite that has begun; one made since BeginRendering, or whose Begin
    // failed, is passed over.
    if (m_pSprite != nullptr && m_pSprite->isBegun) ZV_DX_VERIFY(m_pSprite->End());
}

void FontSystem::OnCreateDevice() {
    Direct3D::Device* device = GetD3DDevice();
    for (Font& font : m_Fonts) {
        ZV_ASSERT_MSG(font.m_Height != -1, u"m_Height != -1");
        ZV_ASSERT_MSG(font.m_pD3DXFont == nullptr, u"m_pD3DXFont == NULL");
        // An existing device font is kept, as creating over the pointer would lose the reference
        // to it.
        if (font.m_pD3DXFont != nullptr) continue;
        // A negative height asks for the character height rather than the cell height.
        const int32_t height = -Window::ScaleByUIScale(font.m_Height);
        ZV_DX_VERIFY(Direct3D::D3DXCreateFont(device, height, 0, kWeightDontCare, 1, false, kDefaultCharSet,
                                              kOutputTrueTypeOnly, kQualityAntialiased, kDefaultPitchAnyFamily,
                                              font.m_TypeFaceName.CStr(), &font.m_pD3DXFont));
        ZV_ASSERT_MSG(font.m_CachedMaxCharHeight == -1, u"m_CachedMaxCharHeight == -1");
        if (font.m_pD3DXFont != nullptr) {
            Direct3D::Rect rect;
            // The measured height of the sample becomes the line height that Font uses for
            // wrapping and text height. The count of -1 means the text runs to its terminator.
            font.m_CachedMaxCharHeight = font.m_pD3DXFont->MeasureText(kLineSample, -1, &rect);
        }
        ZV_ASSERT_MSG(font.m_CachedMaxCharHeight > 0, u"m_CachedMaxCharHeight > 0");
    }
    if (m_pSprite == nullptr) ZV_DX_VERIFY(Direct3D::D3DXCreateSprite(device, &m_pSprite));
}

void FontSystem::OnDestroyDevice() {
    // Walking the fonts would build them just to find nothing to release.
    if (m_Fonts.IsBuilt()) {
        for (Font& font : m_Fonts) {
            Direct3D::SafeRelease(font.m_pD3DXFont);
            // Back to the unmeasured value, which OnCreateDevice expects before it measures for
            // the next device.
            font.m_CachedMaxCharHeight = -1;
        }
    }
    Direct3D::SafeRelease(m_pSprite);
}

// Direct3D requires fonts to let go of their device resources before a reset and to take them up
// again after it; false is the first step, true the second.
void FontSystem::PassOnDeviceReset(bool isReset) {
    if (!m_Fonts.IsBuilt()) return;
    for (Font& font : m_Fonts) {
        if (font.m_pD3DXFont == nullptr) continue;
        if (isReset) {
            ZV_DX_VERIFY(font.m_pD3DXFont->OnResetDevice());
        } else {
            ZV_DX_VERIFY(font.m_pD3DXFont->OnLostDevice());
        }
    }
}

void FontSystem::OnResetDevice() { PassOnDeviceReset(true); }
void FontSystem::OnLostDevice() { PassOnDeviceReset(false); }

}  // namespace Zorv

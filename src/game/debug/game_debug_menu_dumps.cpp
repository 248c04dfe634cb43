/*
 * Implements the menu lines that write debug listings, change settings and call the store's user
 * statistics. File dumps open their file through OpenDump and report the path in the chat. The
 * texture and watched-file dumps finish within one activation, while a rendering dump stays open
 * until Close, and the mesh listing goes to the log. Setting lines read g_Settings whenever they
 * are drawn and save right after each change. The settings page creates and deletes its own lines,
 * rebuilding them at each activation.
 */
#include "game/debug/game_debug_menu_dumps.h"

#include <vector>

#include "engine/platform/store_user_statistics.h"

#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/directx/d3d9.h"
#include "engine/file/directories.h"
#include "engine/file/file.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/render/texture/file_texture.h"
#include "engine/render/texture/texture_device.h"
#include "engine/render/texture/texture_system.h"
#include "game/core/game_session.h"
#include "engine/file/watched_files.h"
#include "game/core/hud_chat_window.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/mesh.h"
#include "game/galaxy/galaxy.h"
#include "game/render/render_scene.h"

namespace Zorv {

namespace {

// Indices into the settings, read below as a bool, a string and an int. Each must keep pointing at
// an entry of that type if the settings are reordered.
constexpr int kIsWatchedFilesOnSetting = 112;
constexpr int kQelServerAddressSetting = 36;
constexpr int kQelServerPortSetting = 37;

// The two addresses that the server address line switches between, filled by SetAddressChoices.
FixedString<256> g_FirstLobbyAddress;
FixedString<256> g_SecondLobbyAddress;

// Fills path even if opening fails. A null result means there is no file; otherwise the caller has
// to close it.
File* OpenDump(const Char* fileName, std::u16string& path) {
    path = GetDebugDumpPath(fileName);
    return File::Open(path.c_str(), FileAccess::Write, FileTranslation::Text);
}

// The buffer leaves room for the folder, which is held to 260 characters, plus the prefix and a
// short file name.
void PostDumped(const std::u16string& path) {
    FixedString<512> text;
    text.Format(u"Dumped: %s", path.c_str());
    AddChatTextLine(text.CStr());
}

// Writes one row of the texture table. A texture without a device copy gets a short row, as it has
// no size, format or levels to show.
void WriteTextureLine(File* file, const FileTexture& texture) {
    const DeviceTexture* device = texture.GetLoadedDeviceTexture();
    if (device == nullptr) {
        // A texture whose file was not found has no path: it goes by the name looked for.
        const Char* fileName = texture.GetPath()[0] != 0 ? texture.GetPath() : texture.GetName();
        File::WriteText(file, u"%-100s - Not Loaded\n", fileName);
        return;
    }
    const int qualityIndex = texture.GetParams().qualitySettingIndex;
    // Falls back to 4 when the texture names no quality setting (a negative index) or there are no
    // settings.
    const int quality = qualityIndex >= 0 && g_Settings != nullptr ? g_Settings->GetInt(qualityIndex) : 4;
    // The device holds the levels the file had less those its quality left out at load.
    const int skipped = quality >= 0 && quality <= 4 ? FileTexture::GetSkipMipLevels(quality) : 0;
    // Divides by 1024 twice, so a memory size of 1572864 is shown as 1.5.
    const double sizeInMB = TextureDevices::GetMemorySize(*device) / (1024.0 * 1024.0);
    // The widths repeat those of the heading in DumpTexturesDebugMenuItem, so change both
    // together. The size takes nine places: four, an "x" and four. With 9 levels on the device and
    // 2 skipped, the last two level columns show 9 and 11.
    File::WriteText(file, u"%-100s %-10.1f %4dx%-4d %-10s %-10d %-10d %-12d %-10d\n", texture.GetName(), sizeInMB,
                    device->width, device->height, D3D9::GetFormatName(device->format), quality, device->mipLevels,
                    device->mipLevels + skipped, texture.GetRefCount());
}

void WriteTextureLine(File* file, const Mesh::TexturePtrVector& textures, int material) {
    // A mesh may have fewer textures of one kind than it has materials; the missing ones are left
    // out without a row.
    if (material >= textures.Size()) return;
    const FileTexture* texture = textures[material];
    if (texture != nullptr) WriteTextureLine(file, *texture);
}

// Every mesh drawn in camera 0's current frame, with the textures of its materials.
void WriteVisibleMeshTextures(File* file) {
    if (g_Game == nullptr || g_RenderScene == nullptr) return;
    // An entity counts as visible if its mesh part carries this same stamp from its last drawing.
    const int frame = g_RenderScene->GetCameraFrameStamp(0);
    Galaxy::EntityList entities;
    g_Game->GetGalaxy().GatherEntities(entities);
    for (Entity* entity : entities) {
        const IMesh* meshPart = entity != nullptr ? entity->GetIMeshPtr() : nullptr;
        if (meshPart == nullptr || meshPart->GetLastRenderedFrame() != frame) continue;
        const Mesh* mesh = meshPart->GetMesh();
        if (mesh == nullptr) continue;
        // Written once per entity, not per mesh, so two visible entities that share a mesh produce
        // the same block twice.
        File::WriteText(file, u"%s ->\n", mesh->GetData().GetFileName());
        const int materials = mesh->GetData().GetMaterials().Size();
        // One material index selects from all three texture lists, which keeps a material's rows
        // together.
        for (int m = 0; m < materials; ++m) {
            WriteTextureLine(file, mesh->GetDiffuseTexturePtrs(), m);
            WriteTextureLine(file, mesh->GetNormalTexturePtrs(), m);
            WriteTextureLine(file, mesh->GetSelfIlluminationTexturePtrs(), m);
        }
        File::WriteText(file, u"\n");
    }
}

void SaveSettings() {
    if (g_Settings != nullptr) g_Settings->Save();
}

}  // namespace

// Adds a separator only if the folder lacks one: "Debug" becomes "Debug\" before the name is
// appended, while "Debug/" stays as it is. With no folder the bare file name is returned.
std::u16string GetDebugDumpPath(const Char* fileName) {
    FixedString<260> folder;
    Directories::GetPath(folder.GetBuffer(), Directories::Debug);
    std::u16string path = folder.CStr();
    if (!path.empty() && path.back() != u'\\' && path.back() != u'/') path += u'\\';
    return path + fileName;
}

void DumpWatchedFilesDebugMenuItem::Activate(bool) {
    const bool isOn = g_Settings != nullptr && g_Settings->GetBool(kIsWatchedFilesOnSetting);
    std::u16string path;
    // The file is opened only with the setting on and a game running. A missing condition and a
    // failed open both end in the same chat message.
    File* file = isOn && g_Game != nullptr ? OpenDump(u"Dump-WatchedFiles.txt", path) : nullptr;
    if (file == nullptr) {
        AddChatTextLine(u"Watched Files Dump Failed!");
        return;
    }
    const std::vector<std::u16string> paths = g_Game->GetWatchedFiles().GetFilePaths();
    // The count is cast because %d reads an int, which size_t need not match in a variable
    // argument list.
    File::WriteText(file, u"%d Files...\n", static_cast<int>(paths.size()));
    File::WriteText(file, u"\n");
    File::WriteText(file, u"\n");
    for (const std::u16string& watched : paths) File::WriteText(file, u"%s\n", watched.c_str());
    File::Close(file);
    PostDumped(path);
}

// Writes two sections, the textures of meshes drawn in the current frame and then all file
// textures. A visible texture therefore appears in both.
void DumpTexturesDebugMenuItem::Activate(bool) {
    std::u16string path;
    File* file = OpenDump(u"Dump-Textures.txt", path);
    if (file == nullptr) {
        AddChatTextLine(u"Textures Dump Failed!");
        return;
    }
    File::WriteText(file, u"%-100s %-10s %-9s %-10s %-10s %-10s %-12s %-10s\n", u"Name", u"SizeInMB", u"Size",
                    u"Format", u"Quality", u"MipMaps", u"FileMipMaps", u"RefCount");
    File::WriteText(file, u"\n");
    File::WriteText(file, u"Visible Mesh Textures\n");
    File::WriteText(file, u"\n");
    WriteVisibleMeshTextures(file);
    File::WriteText(file, u"\n");
    File::WriteText(file, u"All Textures\n");
    File::WriteText(file, u"\n");
    if (g_TextureSystem != nullptr) {
        for (const FileTexture* texture : g_TextureSystem->GetFileTextures()) {
            if (texture != nullptr) WriteTextureLine(file, *texture);
        }
    }
    File::Close(file);
    PostDumped(path);
}

// Writes to the log and not to a dump file, so no path is posted. Without a mesh system the total
// is still logged, as 0.00.
void DumpMeshesDebugMenuItem::Activate(bool) {
    double total = 0.0;
    if (g_MeshSystem != nullptr) {
        for (const Mesh* mesh : g_MeshSystem->GetMeshes()) {
            if (mesh == nullptr) continue;
            const double size = mesh->GetData().GetVertices().Size() * 52.0 * 0.125 * 9.5367431640625e-07;
            total += size;
            ZV_LOG(u"%s : %.2f mb\n", mesh->GetData().GetFileName(), size);
        }
    }
    ZV_LOG(u"TotalSize : %.2f mb\n", total);
}

void DumpRenderingDebugMenuItem::Activate(bool) {
    // Reports a second activation while a dump is running. The test after it is still needed,
    // because execution can continue when assertions are ignored.
    ZV_ASSERT_MSG(file == nullptr, u"file == NULL");
    // The open file keeps collecting this frame; a second one would lose it.
    if (file != nullptr) return;
    std::u16string path;
    file = OpenDump(fileName, path);
    PostDumped(path);
}

// Does nothing if no dump is running, so it can be called every frame. Resetting the pointer is
// what allows the next activation to open a file.
void DumpRenderingDebugMenuItem::Close() {
    if (file == nullptr) return;
    File::Close(file);
    file = nullptr;
}

void BoolSettingDebugMenuItem::Activate(bool) {
    if (g_Settings == nullptr) return;
    g_Settings->SetBool(settingIndex, !g_Settings->GetBool(settingIndex));
    SaveSettings();
}

// Green (0, 128, 0) when the setting is on and light grey (212 in each channel) when it is off.
// Missing settings count as off.
Color BoolSettingDebugMenuItem::GetColor() const {
    const bool value = g_Settings != nullptr && g_Settings->GetBool(settingIndex);
    return value ? Color(0.0f, 128.0f / 255.0f, 0.0f, 1.0f) : Color(212.0f / 255.0f, 212.0f / 255.0f, 212.0f / 255.0f, 1.0f);
}

const Char* BoolSettingDebugMenuItem::GetText(StringLibrary::Buffer buffer) {
    const bool value = g_Settings != nullptr && g_Settings->GetBool(settingIndex);
    // The name is padded to 30 places and followed by a space and the value; a longer name pushes
    // the value right. GameDebugMenu::FindItem relies on that space to tell where the name ends.
    StringLibrary::Format(buffer, u"%-*s %s", 30, Settings::GetKeyName(settingIndex), value ? u"true" : u"false");
    return buffer.m_Buffer;
}

// The setting lines read their values when drawn, so they show the defaults without the page being
// rebuilt.
void ResetSettingsDebugMenuItem::Activate(bool) {
    if (g_Settings == nullptr) return;
    g_Settings->SetDefaults(0);
    SaveSettings();
}

// Null is accepted for either address and leaves that choice unset.
void QelServerAddressDebugMenuItem::SetAddressChoices(const Char* first, const Char* second) {
    g_FirstLobbyAddress = first != nullptr ? first : u"";
    g_SecondLobbyAddress = second != nullptr ? second : u"";
}

void QelServerAddressDebugMenuItem::Activate(bool) {
    if (g_Settings == nullptr) return;
    // Works on a copy, so the default filled in below does not become a registered choice.
    FixedString<256> first = g_FirstLobbyAddress;
    if (first.GetLength() == 0) {
        // The default lobby host is the setting's own default.
        static const Settings defaults;
        // The default settings object is built once, on first use, and kept for later activations.
        first = defaults.GetString(kQelServerAddressSetting);
    }
    // With no second choice both entries are the same, and activating the line keeps selecting the
    // first. With A and B, a current A gives B, B gives A, and an unknown C gives A.
    const FixedString<256>& second = g_SecondLobbyAddress.GetLength() > 0 ? g_SecondLobbyAddress : first;
    // The entry after the current value, cyclically; the first when the value is neither.
    const FixedString<256> next = first == g_Settings->GetString(kQelServerAddressSetting) ? second : first;
    g_Settings->SetString(kQelServerAddressSetting, next.CStr());
    SaveSettings();
}

Color QelServerAddressDebugMenuItem::GetColor() const { return Color(1.0f, 1.0f, 0.0f, 1.0f); }

const Char* QelServerAddressDebugMenuItem::GetText(StringLibrary::Buffer buffer) {
    StringLibrary::Format(buffer, u"%-*s %s", 30, u"QelServerAddress",
                          g_Settings != nullptr ? g_Settings->GetString(kQelServerAddressSetting) : u"");
    return buffer.m_Buffer;
}

void QelServerPortDebugMenuItem::Activate(bool) {
    if (g_Settings == nullptr) return;
    const int port = g_Settings->GetInt(kQelServerPortSetting);
    // Switches between two ports. Any value other than 6000 goes to 6000 first, so 1234 becomes
    // 6000 and then 7000.
    g_Settings->SetInt(kQelServerPortSetting, port == 6000 ? 7000 : 6000);
    SaveSettings();
}

Color QelServerPortDebugMenuItem::GetColor() const { return Color(1.0f, 1.0f, 0.0f, 1.0f); }

const Char* QelServerPortDebugMenuItem::GetText(StringLibrary::Buffer buffer) {
    StringLibrary::Format(buffer, u"%-*s %d", 30, u"QelServerPort",
                          g_Settings != nullptr ? g_Settings->GetInt(kQelServerPortSetting) : 0);
    return buffer.m_Buffer;
}

// The lines of this page are made with new in Activate and belong to the page. An item owned
// elsewhere must not be added here, as it would be deleted twice.
void ChangeSettingDebugMenuPage::DeleteLines() {
    for (DebugMenuItem2* item : items) delete item;
    ClearItems();
}

// Starts from an empty list so that reopening the page does not repeat lines. Pointers to the old
// lines, such as a result of FindItem, are invalid afterwards.
void ChangeSettingDebugMenuPage::Activate(bool increment) {
    DeleteLines();
    AddItem(new ResetSettingsDebugMenuItem());
    AddItem(new QelServerAddressDebugMenuItem());
    AddItem(new QelServerPortDebugMenuItem());
    // Only bool settings get a line of this kind. Without settings the loop does not run and just
    // the three fixed lines remain.
    for (int index = 0; index < Settings::MAX_SIZE && g_Settings != nullptr; ++index) {
        if (g_Settings->GetDataType(index) == DataType::BOOL) AddItem(new BoolSettingDebugMenuItem(index));
    }
    DebugMenuPage::Activate(increment);
}

// Does nothing when no store statistics are available, as do the two resets below.
void DumpSteamGlobalStats::Activate(bool) {
    if (IStoreUserStatistics* statistics = GetStoreUserStatistics()) statistics->RequestGlobalStats();
}

void ResetSteamPlayerStats::Activate(bool) {
    if (IStoreUserStatistics* statistics = GetStoreUserStatistics()) statistics->ResetAllStats(false);
}

// Differs from the reset above only in the flag it passes.
void ResetSteamPlayerStatsAndAchievements::Activate(bool) {
    if (IStoreUserStatistics* statistics = GetStoreUserStatistics()) statistics->ResetAllStats(true);
}

}  // namespace Zorv

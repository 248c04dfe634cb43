#include "game/window/support/file_name_list_window.h"

#include <algorithm>
#include <cstdint>

#include "engine/debug/assert.h"
#include "engine/file/file_system.h"
#include "engine/render/font/font_id.h"

namespace Zorv {

namespace {

bool IsKnownType(int type) { return type >= 0 && type < FileNameListWindow::kSaveTypeCount; }

}  // namespace

FileNameListWindow::FileNameListWindow(const Char* name)
    : Window(name), fileNameList(u"fileNameList", FontID::ListItem, 1, 1) {
    SetHandlesCursorPresses(false);
    AddChild(&fileNameList);
}

FileNameListWindow::~FileNameListWindow() { RemoveChild(&fileNameList); }

void FileNameListWindow::OnChildSelectionChanged(Window*) {
    if (callback != nullptr) callback->OnFileNameSelected(this);
}

void FileNameListWindow::OnAreaChanged() { fileNameList.SetArea(GetArea()); }

void FileNameListWindow::OnParentAreaChanged() {
    if (!hasArea || GetParent() == nullptr) return;
    const Rectangle scaled = ScaleAreaByUIScale(area);
    const Rectangle& parent = GetParent()->GetArea();
    SetArea({scaled.left + parent.left, scaled.top + parent.top, scaled.right + parent.left, scaled.bottom + parent.top});
}

const Char* FileNameListWindow::GetSelectedFileName() const {
    ZV_ASSERT_MSG(IsFileNameSelected(), u"IsFileNameSelected()");
    if (!IsFileNameSelected()) return u"";
    return fileNameList.GetSelectedText();
}

void FileNameListWindow::EmptyList() {
    // Clearing tells the owner (with nothing selected) through the list's notification.
    fileNameList.RemoveAllItems();
}

void FileNameListWindow::SetSaveType(int type, bool selectFirst) {
    if (GameSaveType::IsCloud(type)) {
        // The entries of the cloud storage service would be appended here in its order; there
        // is no such service in this build, so the list stays empty.
        saveType = type;
        EmptyList();
        return;
    }
    if (IsFileNameSelected() && IsKnownType(saveType)) {
        const Char* selected = GetSelectedFileName();
        const int length = StringLibrary::GetLength(selected);
        StringLibrary::CopySubString(rememberedNames[saveType].GetBuffer(), selected, 0, length < 255 ? length : 255);
    }
    saveType = type;
    EmptyList();
    if (!IsKnownType(type)) return;

    FixedString<260> folder;
    GameSaveType::GetDirectory(folder.GetBuffer(), type);
    if (!folder.IsEmpty()) {
        FileSystem::FileInfoList files;
        FileSystem::FindFiles(&files, folder.CStr(), GameSaveType::GetExtension(type), true, 0, false);
        std::vector<const FileSystem::FileInfo*> order;
        for (const FileSystem::FileInfo& file : files) order.push_back(&file);
        // Newest first; files of equal time keep the listing's name order, so the list is
        // the same on every run.
        std::stable_sort(order.begin(), order.end(), [](const FileSystem::FileInfo* a, const FileSystem::FileInfo* b) {
            return a->lastWriteTime > b->lastWriteTime;
        });
        for (const FileSystem::FileInfo* file : order) fileNameList.AddItem(TextListItem(0, file->fileName.CStr()));
    }
    if (!rememberedNames[type].IsEmpty()) {
        fileNameList.SelectItemByText(rememberedNames[type].CStr());
    } else if (selectFirst && !IsFileNameSelected() && fileNameList.GetItemCount() > 0) {
        fileNameList.SelectItem(0, true);
    }
}

GalaxySetup& FileNameListWindow::GetGalaxySetup(GalaxySetup& setup) const {
    setup = GalaxySetup();
    if (!IsFileNameSelected()) {
        ZV_ASSERT_MSG(false, u"IsFileNameSelected()");
        return setup;
    }
    const Char* name = GetSelectedFileName();
    GameSaveInfo info;
    GameSaveSystem::ReadGameSaveInfo(name, saveType, info);
    setup.gameOptions = info.gameOptions;
    const int length = StringLibrary::GetLength(name);
    StringLibrary::CopySubString(setup.savedGameFileName.GetBuffer(), name, 0, length < 255 ? length : 255);
    setup.savedGameType = saveType;
    setup.savedGameCheckSum = info.checkSum;
    g_SaveGameVersion = -1;
    return setup;
}

void FileNameListWindow::ReadContents(Archive& archive) {
    // A key that is absent leaves the value as it was: a value no file holds tells whether
    // "area" was there.
    constexpr int kUnread = INT32_MIN;
    Rectangle read{kUnread, kUnread, kUnread, kUnread};
    archive.ReadRectangle(u"area", read);
    if (!(read == Rectangle{kUnread, kUnread, kUnread, kUnread})) {
        area = read;
        hasArea = true;
    }
    archive.ReadInt(u"itemGap", fileNameList.itemSpacing);
}

}  // namespace Zorv

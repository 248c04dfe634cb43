#include "game/window/support/file_name_list_window.h"

#include <algorithm>
#include <cstdint>

#include "engine/debug/assert.h"
#include "engine/file/file_system.h"
#include "engine/render/font/font_id.h"

namespace Zorv {

namespace {

SaveFileSource* g_SaveFileSource = nullptr;

bool IsCloudType(int type) { return type == 8 || type == 9; }
bool IsRecordingType(int type) { return type >= 4 && type <= 7; }
bool IsKnownType(int type) { return type >= 0 && type < FileNameListWindow::kSaveTypeCount; }

}  // namespace

void SetSaveFileSource(SaveFileSource* source) { g_SaveFileSource = source; }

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
    if (IsCloudType(type)) {
        saveType = type;
        EmptyList();
        std::vector<std::u16string> names;
        if (g_SaveFileSource != nullptr) g_SaveFileSource->GetCloudFileNames(type, names);
        for (const std::u16string& name : names) fileNameList.AddItem(TextListItem(0, name.c_str()));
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
    if (g_SaveFileSource != nullptr && g_SaveFileSource->GetSaveTypeFolder(type, folder.GetBuffer()) &&
        !folder.IsEmpty()) {
        FileSystem::FileInfoList files;
        FileSystem::FindFiles(&files, folder.CStr(), IsRecordingType(type) ? u".recordvyx" : u".savevyx", true, 0, false);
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

// The list of the saved games or the recordings of one saved-file type, newest first. It
// remembers the name chosen last in each type, selects it again when the user comes back to
// that type, and tells its owner whenever the selection changes.
#pragma once

#include <string>
#include <vector>

#include "engine/window/text_list.h"
#include "engine/window/window.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class FileNameListWindow;

// What the list needs of the game session's saved games: the folder of each saved-file type
// (0 to 7; 4 to 7 are recordings) and the entries of the two cloud types (8, 9), which live in
// a remote storage service. The game session installs it; without one every type is empty.
class SaveFileSource {
public:
    virtual bool GetSaveTypeFolder(int saveType, StringLibrary::Buffer folder) = 0;
    virtual void GetCloudFileNames(int saveType, std::vector<std::u16string>& names) = 0;

protected:
    ~SaveFileSource() = default;
};
void SetSaveFileSource(SaveFileSource* source);

class FileNameListWindowCallback {
public:
    virtual void OnFileNameSelected(FileNameListWindow* window) = 0;

protected:
    ~FileNameListWindowCallback() = default;
};

class FileNameListWindow : public Window, public Archivable {
public:
    static constexpr int kSaveTypeCount = 10;

    explicit FileNameListWindow(const Char* name);
    ~FileNameListWindow() override;

    // The list's selection changed: the owner is told.
    void OnChildSelectionChanged(Window* child) override;
    void OnAreaChanged() override;
    void OnParentAreaChanged() override;

    // Refills the list for the type, newest first, and selects the type's remembered name (or
    // the newest file when it has gone), else the first item when asked to.
    void SetSaveType(int saveType, bool selectFirst);
    bool IsFileNameSelected() const { return fileNameList.GetFirstSelectedIndex() >= 0; }
    // The selected name as listed; without a selection reported and empty.
    const Char* GetSelectedFileName() const;
    int GetSaveType() const { return saveType; }

    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    TextList fileNameList;
    FileNameListWindowCallback* callback = nullptr;
    FixedString<256> rememberedNames[kSaveTypeCount];
    bool hasArea = false;
    Rectangle area;

private:
    void EmptyList();

    int saveType = -1;
};

}  // namespace Zorv

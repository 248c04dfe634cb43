// The list of the saved games or the recordings of one saved-file type, newest first. It
// remembers the name chosen last in each type, selects it again when the user comes back to
// that type, and tells its owner whenever the selection changes.
#pragma once

#include <string>
#include <vector>

#include "engine/window/text_list.h"
#include "engine/window/window.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class FileNameListWindow;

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
    // the newest file when it has gone), else the first item when asked to. The cloud types
    // list the entries of the cloud storage service, which this build does not have: empty.
    void SetSaveType(int saveType, bool selectFirst);
    bool IsFileNameSelected() const { return fileNameList.GetFirstSelectedIndex() >= 0; }
    // The selected name as listed; without a selection reported and empty.
    const Char* GetSelectedFileName() const;
    int GetSaveType() const { return saveType; }
    // The setup that loads the selected file: its header's options, the selected name and
    // the listed type. Without a selection (reported) no file is read and the setup keeps
    // its defaults. The saved-game version the header read published is set back to -1.
    GalaxySetup& GetGalaxySetup(GalaxySetup& setup) const;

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

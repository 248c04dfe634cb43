// The "Dump" page's lines, which write internal tables to text files in the user's debug
// folder ("Dumped: %s" in the chat window for each file written), and the "Settings" page,
// which lists the stored switches, resets every setting and cycles the lobby server's
// address and port, saving the settings file after each change.
#pragma once

#include <string>

#include "engine/debug/debug_menu.h"

namespace Zorv {

class File;

// The full path of a file in the debug folder.
std::u16string GetDebugDumpPath(const Char* fileName);

// "Dump-WatchedFiles.txt": the count, two empty lines, one path a line.
class DumpWatchedFilesDebugMenuItem : public DebugMenuItem2 {
public:
    DumpWatchedFilesDebugMenuItem() : DebugMenuItem2(u"Dump Watched Files") {}
    void Activate(bool increment) override;
};

// "Dump-Textures.txt": the heading and one line per texture of the texture system.
class DumpTexturesDebugMenuItem : public DebugMenuItem2 {
public:
    DumpTexturesDebugMenuItem() : DebugMenuItem2(u"Dump Textures") {}
    void Activate(bool increment) override;
};

// Logs the memory each mesh's vertices take, then the total.
class DumpMeshesDebugMenuItem : public DebugMenuItem2 {
public:
    DumpMeshesDebugMenuItem() : DebugMenuItem2(u"Dump Meshes") {}
    void Activate(bool increment) override;
};

// A file that what one frame paints is written into; the overlay closes it at the end of the
// frame in which it was opened. A second request while the file is open is ignored.
class DumpRenderingDebugMenuItem : public DebugMenuItem2 {
public:
    DumpRenderingDebugMenuItem(const Char* text_, const Char* fileName_) : DebugMenuItem2(text_), fileName(fileName_) {}
    ~DumpRenderingDebugMenuItem() override { Close(); }
    void Activate(bool increment) override;
    void Close();

    const Char* fileName;
    File* file = nullptr;
};

// The "Steam" page: the store platform's user statistics, asked for or reset. Without a store
// platform (as on this system) nothing happens.
class DumpSteamGlobalStats : public DebugMenuItem2 {
public:
    DumpSteamGlobalStats() : DebugMenuItem2(u"Dump Steam Stats") {}
    void Activate(bool increment) override;
};

class ResetSteamPlayerStats : public DebugMenuItem2 {
public:
    ResetSteamPlayerStats() : DebugMenuItem2(u"Reset Steam Player Stats") {}
    void Activate(bool increment) override;
};

class ResetSteamPlayerStatsAndAchievements : public DebugMenuItem2 {
public:
    ResetSteamPlayerStatsAndAchievements() : DebugMenuItem2(u"Reset Steam Player Stats And Achievements") {}
    void Activate(bool increment) override;
};

// A stored switch: its key and value; flipping it saves the settings file.
class BoolSettingDebugMenuItem : public DebugMenuItem2 {
public:
    explicit BoolSettingDebugMenuItem(int index) : DebugMenuItem2(nullptr), settingIndex(index) {}
    void Activate(bool increment) override;
    Color GetColor() const override;
    const Char* GetText(StringLibrary::Buffer buffer) override;

    int32_t settingIndex;
};

// Every setting back to its default, saved.
class ResetSettingsDebugMenuItem : public DebugMenuItem2 {
public:
    ResetSettingsDebugMenuItem() : DebugMenuItem2(u"Reset All") {}
    void Activate(bool increment) override;
};

// "QelServerAddress" cycles between the default lobby host and a local-network address.
class QelServerAddressDebugMenuItem : public DebugMenuItem2 {
public:
    QelServerAddressDebugMenuItem() : DebugMenuItem2(nullptr) {}
    void Activate(bool increment) override;
    Color GetColor() const override;
    const Char* GetText(StringLibrary::Buffer buffer) override;
    // The two choices (an empty one is not set): the first stands for the default lobby host,
    // which is the setting's default value until set; without a second the first is the only
    // choice.
    static void SetAddressChoices(const Char* first, const Char* second);
};

// "QelServerPort" cycles 6000, 7000; another value gives 6000.
class QelServerPortDebugMenuItem : public DebugMenuItem2 {
public:
    QelServerPortDebugMenuItem() : DebugMenuItem2(nullptr) {}
    void Activate(bool increment) override;
    Color GetColor() const override;
    const Char* GetText(StringLibrary::Buffer buffer) override;
};

// "Settings": rebuilt each time it opens from the settings that are switches.
class ChangeSettingDebugMenuPage : public DebugMenuPage {
public:
    ChangeSettingDebugMenuPage(DebugMenu2* menu_, const Char* text_, const Char* title_)
        : DebugMenuPage(menu_, text_, title_) {}
    ~ChangeSettingDebugMenuPage() override { DeleteLines(); }
    void Activate(bool increment) override;

private:
    void DeleteLines();
};

}  // namespace Zorv

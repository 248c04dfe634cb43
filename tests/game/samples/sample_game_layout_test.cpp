// The sample game's window layouts as a player meets them: every control a click should reach
// has a size and lies inside the window it belongs to (the window toolkit hands a click to a
// child only inside its parent's area), and every text the data names is in the string table
// with a text of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/string/safe_text_format.h"
#include "engine/string/string_library.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/interfaces/ships/star_base_upgrade.h"
#include "game/entity/interfaces/ships/titan_upgrade.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/entity/support/planets/planet_upgrade_def.h"
#include "game/player/player_constants.h"
#include "game/player/player_ranking.h"
#include "game/player/player_setup.h"
#include "game/research/research_enums.h"
#include "support/round_trip.h"
#include "support/file_bytes.h"

namespace Zorv::Testing {
namespace {

namespace fs = std::filesystem;

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// The most tabs a tab window of the sample's screens holds.
constexpr int kMostTabs = 8;
// The research blocks' grid of subject buttons.
constexpr int kResearchColumns = 20;
constexpr int kResearchRows = 10;

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Inside(const Rect& outer) const {
        return x >= outer.x && y >= outer.y && x + width <= outer.x + outer.width && y + height <= outer.y + outer.height;
    }
};

// One line of a layout: its depth (leading TABs), key and value text, and its line number.
struct Line {
    int depth;
    std::string key;
    std::string value;
    int number;
};

std::vector<Line> ReadLines(const fs::path& path) {
    std::vector<Line> lines;
    std::ifstream in(path);
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        const size_t start = text.find_first_not_of('\t');
        if (start == std::string::npos) continue;
        const size_t space = text.find(' ', start);
        lines.push_back({static_cast<int>(start), text.substr(start, space == std::string::npos ? std::string::npos : space - start),
                         space == std::string::npos ? std::string() : text.substr(space + 1), number});
    }
    return lines;
}

bool ParseRect(const std::string& value, Rect& rect) {
    static const std::regex form(R"(\[ (-?\d+) , (-?\d+) , (-?\d+) , (-?\d+) \])");
    std::smatch m;
    if (!std::regex_match(value, m, form)) return false;
    rect = {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
    return true;
}

bool ParsePair(const std::string& value, int& a, int& b) {
    static const std::regex form(R"(\[ (-?\d+) , (-?\d+) \])");
    std::smatch m;
    if (!std::regex_match(value, m, form)) return false;
    a = std::stoi(m[1]);
    b = std::stoi(m[2]);
    return true;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The area of a window that is not placed: the toolkit's "no area".
bool IsUnplaced(const Rect& rect) { return rect.x == -2147483647 - 1; }

std::vector<fs::path> Layouts() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(SampleFile("game/Window"))) {
        if (entry.path().extension() == ".window") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The first line of the key at the given depth after `from` (inside the same block).
const Line* Find(const std::vector<Line>& lines, size_t from, int depth, const std::string& key) {
    for (size_t i = from; i < lines.size(); ++i) {
        if (i > from && lines[i].depth < depth) return nullptr;
        if (lines[i].depth == depth && lines[i].key == key) return &lines[i];
    }
    return nullptr;
}

TEST(SampleGameLayoutTest, EveryControlHasASizeAClickCanMeet) {
    const std::vector<fs::path> files = Layouts();
    ASSERT_GT(files.size(), 40u);
    for (const fs::path& file : files) {
        for (const Line& line : ReadLines(file)) {
            const std::string where = file.filename().string() + ":" + std::to_string(line.number) + " " + line.key;
            Rect rect;
            int width = 0, height = 0;
            if ((line.key == "area" || EndsWith(line.key, "Area")) && ParseRect(line.value, rect) && !IsUnplaced(rect)) {
                EXPECT_GT(rect.width, 0) << where;
                EXPECT_GT(rect.height, 0) << where;
            } else if ((line.key == "buttonSize" || EndsWith(line.key, "ButtonSize")) && ParsePair(line.value, width, height)) {
                EXPECT_GT(width, 0) << where;
                EXPECT_GT(height, 0) << where;
            }
        }
    }
}

// A dialog is centred at its size; its controls are placed inside that size.
TEST(SampleGameLayoutTest, EveryDialogHoldsItsControls) {
    int dialogs = 0;
    for (const fs::path& file : Layouts()) {
        const std::vector<Line> lines = ReadLines(file);
        const Line* size = Find(lines, 0, 0, "size");
        if (size == nullptr || Find(lines, 0, 0, "contentRefArea") == nullptr) continue;
        ++dialogs;
        Rect dialog;
        ASSERT_TRUE(ParsePair(size->value, dialog.width, dialog.height)) << file;
        EXPECT_GT(dialog.width, 0) << file.filename();
        EXPECT_GT(dialog.height, 0) << file.filename();
        EXPECT_TRUE(dialog.Inside({0, 0, kScreenWidth, kScreenHeight})) << file.filename();
        for (const Line& line : lines) {
            Rect rect;
            if (!ParseRect(line.value, rect) || IsUnplaced(rect)) continue;
            EXPECT_TRUE(rect.Inside(dialog)) << file.filename().string() << ":" << line.number << " " << line.key
                                             << " lies outside the dialog's size";
        }
    }
    EXPECT_GT(dialogs, 10);
}

// A tab window stacks its tab buttons from their offset, one button height apart; they and its
// close button lie on the screen and beside the tabs' content, which gets the clicks inside its
// area.
TEST(SampleGameLayoutTest, EveryTabButtonLiesOnTheScreenBesideTheContent) {
    int tabWindows = 0;
    for (const fs::path& file : Layouts()) {
        const std::vector<Line> lines = ReadLines(file);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].key != "tabWindow") continue;
            ++tabWindows;
            const int depth = lines[i].depth + 1;
            const Line* offset = Find(lines, i, depth, "buttonTopLeftOffset");
            const Line* size = Find(lines, i, depth, "buttonSize");
            const Line* contentLine = Find(lines, i, depth, "contentArea");
            ASSERT_TRUE(offset && size && contentLine) << file;
            Rect first, content;
            ASSERT_TRUE(ParsePair(offset->value, first.x, first.y) && ParsePair(size->value, first.width, first.height));
            ASSERT_TRUE(ParseRect(contentLine->value, content));
            const Rect all{first.x, first.y, first.width, first.height * kMostTabs};
            EXPECT_TRUE(all.Inside({0, 0, kScreenWidth, kScreenHeight})) << file.filename();
            EXPECT_TRUE(content.Inside({0, 0, kScreenWidth, kScreenHeight})) << file.filename();
            const auto apart = [&content](const Rect& r) {
                return r.x + r.width <= content.x || content.x + content.width <= r.x || r.y + r.height <= content.y ||
                       content.y + content.height <= r.y;
            };
            EXPECT_TRUE(apart(all)) << file.filename() << ": the tab buttons lie under the content";
            // The close button too: the content would take its clicks.
            if (const Line* close = Find(lines, i, depth, "closeButton")) {
                const Line* area = Find(lines, static_cast<size_t>(close - lines.data()), depth + 1, "area");
                Rect button;
                ASSERT_TRUE(area != nullptr && ParseRect(area->value, button)) << file.filename();
                EXPECT_TRUE(button.Inside({0, 0, kScreenWidth, kScreenHeight})) << file.filename();
                EXPECT_TRUE(apart(button)) << file.filename() << ": the close button lies under the content";
                EXPECT_TRUE(button.y + button.height <= all.y || all.y + all.height <= button.y ||
                            button.x + button.width <= all.x || all.x + all.width <= button.x)
                    << file.filename() << ": the close button lies on the tab buttons";
            }
        }
    }
    EXPECT_GE(tabWindows, 7);
}

// One layout's lines by their path of keys ("marketContentWindow/metalWindowDef/area"); a
// repeated key keeps its first line.
std::map<std::string, Line> ByPath(const std::vector<Line>& lines) {
    std::map<std::string, Line> paths;
    std::vector<std::string> stack;
    for (const Line& line : lines) {
        stack.resize(static_cast<size_t>(line.depth));
        stack.push_back(line.key);
        std::string path;
        for (const std::string& key : stack) path += (path.empty() ? "" : "/") + key;
        paths.emplace(path, line);
    }
    return paths;
}

// The market, pirate, player and setup screens, the top bar and the playback panel, whose
// controls sit in windows their definitions place one inside the other: every area an object holds beside or below its own "area" lies inside
// it; the tabs' windows lie inside the tab's content; the rows and windows that share one look
// hold that look's controls; and the quick market and the playback panel hang from the
// screen's top-right corner onto the screen.
TEST(SampleGameLayoutTest, TheMarketPirateAndPlayerScreensHoldTheirControls) {
    int checked = 0;
    const auto expectInside = [&checked](const Rect& inner, const Rect& outer, const std::string& where) {
        ++checked;
        EXPECT_TRUE(inner.Inside(outer)) << where;
    };
    for (const char* name : {"NPCScreen", "PlayerScreen", "QuickMarket", "TopBar", "MultiPlayerSetupScreen",
                             "PlayerSetupContentWindow", "SinglePlayerSetupScreen", "Playback"}) {
        const std::vector<Line> lines = ReadLines(SampleFile(std::string("game/Window/") + name + ".window"));
        const std::string file = std::string(name) + ".window:";
        // Areas inside an object with an area of its own are relative to it.
        for (size_t i = 0; i < lines.size(); ++i) {
            Rect outer;
            if (lines[i].key != "area" || lines[i].depth == 0 || !ParseRect(lines[i].value, outer)) continue;
            size_t first = i;
            while (first > 0 && lines[first - 1].depth >= lines[i].depth) --first;
            for (size_t j = first; j < lines.size() && lines[j].depth >= lines[i].depth; ++j) {
                Rect inner;
                // Numbered areas ("racePictureArea-0") too; a window the toolkit places itself has no area.
                const bool isArea = lines[j].key == "area" || EndsWith(lines[j].key, "Area") ||
                                    lines[j].key.find("Area-") != std::string::npos;
                if (j == i || !isArea || !ParseRect(lines[j].value, inner) || IsUnplaced(inner)) continue;
                expectInside(inner, {0, 0, outer.width, outer.height},
                             file + std::to_string(lines[j].number) + " " + lines[j].key + " lies outside the area of line " +
                                 std::to_string(lines[i].number));
            }
        }
        // The tabs' windows inside the tab's content.
        const std::map<std::string, Line> paths = ByPath(lines);
        if (const auto content = paths.find("tabWindow/contentArea"); content != paths.end()) {
            Rect area;
            ASSERT_TRUE(ParseRect(content->second.value, area));
            std::string top;
            for (const Line& line : lines) {
                if (line.depth == 0) top = line.key;
                Rect rect;
                const bool tabLevel = (line.depth == 1 && (line.key == "area" || EndsWith(line.key, "Area"))) ||
                                      (line.depth == 2 && line.key == "area");
                // The tab window's own keys are its own.
                if (top == "tabWindow" || !tabLevel || !ParseRect(line.value, rect) || IsUnplaced(rect)) continue;
                expectInside(rect, {0, 0, area.width, area.height},
                             file + std::to_string(line.number) + " " + line.key + " lies outside the tab's content");
            }
        }
    }
    // Shared looks inside every window that uses them.
    struct Shared {
        const char* file;
        std::vector<std::string> controls;
        std::vector<std::string> windows;
    };
    const std::string npcMarket = "marketContentWindow/";
    const std::string tab = "playerTabContentWindowDef/";
    std::vector<std::string> allianceWindows;
    for (const char* w : {"ceaseFire", "peaceTreaty", "trade", "externalVision", "internalVision"}) {
        allianceWindows.push_back(tab + w + "AllianceWindowDef/area");
    }
    for (int i = 1; i <= 12; ++i) allianceWindows.push_back(tab + "playerScreenManagePactsDef/pactButton" + std::to_string(i) + "Def/area");
    const Shared shared[] = {
        {"NPCScreen",
         {npcMarket + "sharedResourceWindowDef/buyButtonInternals/area", npcMarket + "sharedResourceWindowDef/sellButtonInternals/area",
          npcMarket + "sharedResourceWindowDef/bucketQuantityButtonInternals/area",
          npcMarket + "sharedResourceWindowDef/bucketPriceButtonInternals/area"},
         {npcMarket + "metalWindowDef/area", npcMarket + "crystalWindowDef/area"}},
        {"NPCScreen",
         {npcMarket + "sharedPriceWindowDef/buyPriceArea", npcMarket + "sharedPriceWindowDef/sellPriceArea"},
         {npcMarket + "metalPriceWindowDef/area", npcMarket + "crystalPriceWindowDef/area"}},
        {"PlayerScreen",
         {tab + "allianceWindowSharedDef/buttonInternals/area", tab + "allianceWindowSharedDef/statusArea"},
         allianceWindows},
    };
    for (const Shared& look : shared) {
        const std::map<std::string, Line> paths = ByPath(ReadLines(SampleFile(std::string("game/Window/") + look.file + ".window")));
        for (const std::string& window : look.windows) {
            Rect outer;
            ASSERT_TRUE(paths.count(window) && ParseRect(paths.at(window).value, outer)) << window;
            for (const std::string& control : look.controls) {
                Rect inner;
                ASSERT_TRUE(paths.count(control) && ParseRect(paths.at(control).value, inner)) << control;
                expectInside(inner, {0, 0, outer.width, outer.height}, control + " lies outside " + window);
            }
        }
    }
    // The bounty rows, one stride apart, inside the bounty window; the row's controls inside a row.
    {
        const std::map<std::string, Line> paths = ByPath(ReadLines(SampleFile("game/Window/NPCScreen.window")));
        const std::string bounty = "pirateContentWindow/bountyWindowDef/";
        Rect window, own, first;
        int strideX = 0, strideY = 0;
        ASSERT_TRUE(ParseRect(paths.at(bounty + "area").value, window));
        ASSERT_TRUE(ParseRect(paths.at(bounty + "activePlayerBountyWindowArea").value, own));
        ASSERT_TRUE(ParseRect(paths.at(bounty + "changeBountyWindowsFirstArea").value, first));
        ASSERT_TRUE(ParsePair(paths.at(bounty + "changeBountyWindowsStride").value, strideX, strideY));
        constexpr int kOtherRows = 9;
        const Rect last{first.x + (kOtherRows - 1) * strideX, first.y + (kOtherRows - 1) * strideY, first.width, first.height};
        expectInside(last, {0, 0, window.width, window.height}, "the last bounty row lies outside the bounty window");
        for (const char* control : {"underAttackIconArea", "playerIconArea", "playerNameArea", "totalBountyArea",
                                    "changeBountyButtonInternals/area"}) {
            Rect inner;
            ASSERT_TRUE(ParseRect(paths.at(bounty + "changeBountyWindowDef/" + control).value, inner)) << control;
            expectInside(inner, {0, 0, first.width, first.height}, std::string(control) + " lies outside a bounty row");
            expectInside(inner, {0, 0, own.width, own.height}, std::string(control) + " lies outside the player's own row");
        }
    }
    // The top bar's controls inside its size, the bar on the screen.
    {
        const std::vector<Line> lines = ReadLines(SampleFile("game/Window/TopBar.window"));
        const std::map<std::string, Line> paths = ByPath(lines);
        Rect bar;
        ASSERT_TRUE(ParsePair(paths.at("size").value, bar.width, bar.height));
        expectInside(bar, {0, 0, kScreenWidth, kScreenHeight}, "the top bar is larger than the screen");
        for (const auto& [path, line] : paths) {
            Rect rect;
            if (line.depth != 1 || line.key != "area" || !ParseRect(line.value, rect)) continue;
            expectInside(rect, bar, "TopBar.window:" + std::to_string(line.number) + " lies outside the bar");
        }
    }
    // The quick market from the screen's top-right corner.
    {
        const std::map<std::string, Line> paths = ByPath(ReadLines(SampleFile("game/Window/QuickMarket.window")));
        for (const char* key : {"topRightRefArea", "highResTopRightRefArea"}) {
            Rect area;
            ASSERT_TRUE(ParseRect(paths.at(key).value, area));
            expectInside({kScreenWidth + area.x, area.y, area.width, area.height}, {0, 0, kScreenWidth, kScreenHeight},
                         std::string("QuickMarket.window ") + key + " lies off the screen");
            for (const char* inner : {"backdropArea", "noPiratesBackdropArea", "metalWindow/area", "crystalWindow/area",
                                      "pirateWindow/area"}) {
                Rect rect;
                ASSERT_TRUE(ParseRect(paths.at(inner).value, rect));
                expectInside(rect, {0, 0, area.width, area.height}, std::string("QuickMarket.window ") + inner + " lies outside " + key);
            }
        }
    }
    // The playback panel from the screen's top-right corner.
    {
        const std::map<std::string, Line> paths = ByPath(ReadLines(SampleFile("game/Window/Playback.window")));
        Rect area;
        ASSERT_TRUE(ParseRect(paths.at("topRightRefArea").value, area));
        expectInside({kScreenWidth + area.x, area.y, area.width, area.height}, {0, 0, kScreenWidth, kScreenHeight},
                     "Playback.window topRightRefArea lies off the screen");
        for (const char* inner : {"toggleIsAllVisibleCheckBox/area", "playerButton/area", "timeButton/area",
                                  "timeStatusWindow/area"}) {
            Rect rect;
            ASSERT_TRUE(ParseRect(paths.at(inner).value, rect));
            expectInside(rect, {0, 0, area.width, area.height}, std::string("Playback.window ") + inner + " lies outside the panel");
        }
    }
    EXPECT_GT(checked, 300);
}

// The research screen's blocks lie inside its content area, and each block's grid of subject
// buttons inside the block, for every race's research screen.
TEST(SampleGameLayoutTest, EveryResearchSubjectButtonLiesInsideItsBlock) {
    const std::vector<Line> screen = ReadLines(SampleFile("game/Window/ResearchScreen.window"));
    Rect content;
    const Line* tabs = Find(screen, 0, 0, "tabWindow");
    ASSERT_NE(tabs, nullptr);
    const Line* contentLine = Find(screen, static_cast<size_t>(tabs - screen.data()), 1, "contentArea");
    ASSERT_NE(contentLine, nullptr);
    ASSERT_TRUE(ParseRect(contentLine->value, content));
    std::vector<Rect> grids;
    for (size_t i = 0; i < screen.size(); ++i) {
        if (screen[i].key != "blockWindowSharedDef") continue;
        const int depth = screen[i].depth + 1;
        const Line* offset = Find(screen, i, depth, "buttonTopLeftOffset");
        const Line* size = Find(screen, i, depth, "buttonSize");
        const Line* spacing = Find(screen, i, depth, "buttonSpacing");
        ASSERT_TRUE(offset && size && spacing);
        Rect grid;
        int spaceX = 0, spaceY = 0, width = 0, height = 0;
        ASSERT_TRUE(ParsePair(offset->value, grid.x, grid.y) && ParsePair(size->value, width, height) &&
                    ParsePair(spacing->value, spaceX, spaceY));
        EXPECT_GT(width, 0);
        EXPECT_GT(height, 0);
        grid.width = kResearchColumns * width + (kResearchColumns - 1) * spaceX;
        grid.height = kResearchRows * height + (kResearchRows - 1) * spaceY;
        grids.push_back(grid);
    }
    ASSERT_FALSE(grids.empty());
    int blocks = 0;
    for (const char* race : {"RaceVell", "RaceKorr", "PlayerTechLoyalist"}) {
        const std::vector<Line> lines = ReadLines(SampleFile(std::string("game/GameInfo/") + race + ".entity"));
        const Line* data = Find(lines, 0, 0, "researchScreenData");
        ASSERT_NE(data, nullptr) << race;
        for (size_t i = static_cast<size_t>(data - lines.data()) + 1; i < lines.size() && lines[i].depth > 0; ++i) {
            Rect block;
            if (lines[i].key != "area" || !ParseRect(lines[i].value, block)) continue;
            ++blocks;
            const std::string where = std::string(race) + ":" + std::to_string(lines[i].number);
            // Blocks are placed from the content area's top left.
            EXPECT_TRUE((Rect{content.x + block.x, content.y + block.y, block.width, block.height}).Inside(content)) << where;
            for (const Rect& grid : grids) {
                EXPECT_TRUE((Rect{grid.x, grid.y, grid.width, grid.height}).Inside({0, 0, block.width, block.height}))
                    << where << ": the subject buttons reach outside the block";
            }
        }
    }
    EXPECT_GT(blocks, 0);
}

// The form of a text that only spells its ID out ("IDS_WINDOW_X_OKBUTTON_TEXT" as
// "Window x okbutton text"): lower case, without "IDS", separators and spaces.
std::string Spelt(const std::string& text, bool isId) {
    std::string spelt;
    const size_t start = isId && text.rfind("IDS", 0) == 0 ? 3 : 0;
    for (size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '_' || c == ' ') continue;
        spelt += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return spelt;
}

// Every string the data names ("IDS..." in a definition, a layout, the constants, the
// scenarios and events) is in the string table with a text of its own: not empty, and not its
// ID spelt out. The game's event texts are real sentences too, their values in place of "%s".
// The sample's string table: each ID with its text.
std::map<std::string, std::string> ReadStringTable() {
    const std::string table = ReadBytes(SampleFile("game/String/English.str"));
    std::map<std::string, std::string> texts;
    static const std::regex entry("\tID \"([^\"]*)\"\n\tValue \"([^\"]*)\"");
    for (std::sregex_iterator it(table.begin(), table.end(), entry), end; it != end; ++it) texts[(*it)[1]] = (*it)[2];
    return texts;
}

// Whether the ID has a text of its own: not empty, and not the ID spelt out.
bool HasItsText(const std::map<std::string, std::string>& texts, const std::string& id) {
    const auto found = texts.find(id);
    return found != texts.end() && found->second.find_first_not_of(' ') != std::string::npos &&
           Spelt(found->second, false) != Spelt(found->first, true);
}

TEST(SampleGameLayoutTest, EveryStringTheDataNamesHasItsText) {
    std::map<std::string, std::string> texts = ReadStringTable();
    ASSERT_GT(texts.size(), 1000u);
    static const std::regex named("\"(IDS[^\"]*)\"");
    std::set<std::string> missing;
    int names = 0;
    for (const auto& entry : fs::recursive_directory_iterator(SampleFile("game"))) {
        if (!entry.is_regular_file()) continue;
        const std::string extension = entry.path().extension().string();
        if (extension == ".str" || extension == ".md" || extension == ".mesh" || extension == ".wav") continue;
        const std::string text = ReadBytes(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it) {
            ++names;
            if (!HasItsText(texts, (*it)[1])) {
                missing.insert(fs::relative(entry.path(), SampleFile("game")).string() + ": " + (*it)[1].str());
            }
        }
    }
    EXPECT_GT(names, 1000);
    for (const std::string& m : missing) ADD_FAILURE() << m << " has no text of its own";
    for (const auto& [id, text] : texts) {
        if (id.rfind("IDS_GAMEMESSAGE_", 0) == 0) {
            EXPECT_NE(Spelt(text, false), Spelt(id, true)) << id << " is a placeholder";
        }
    }
    // The colonised planet's event names the planet.
    EXPECT_NE(texts["IDS_GAMEMESSAGE_PLAYERPLANETCOLONIZED"].find("%s"), std::string::npos);
}

// Every label a button or tab shows, and every title or describing text a window writes, names a
// string of the table: an empty name would leave the control without words (the screenshot-mode
// button of the interface options, the market tab's describing text among them).
TEST(SampleGameLayoutTest, EveryButtonLabelNamesAString) {
    const std::set<std::string> labels = {"text",          "onText",        "offText",     "tabButtonText",
                                          "bucketDescText", "buttonText",    "buttonTextId", "labelText",
                                          "labelStringId", "titleString",   "titleStringId", "titleTextId",
                                          "infoCardDescStringId"};
    const std::map<std::string, std::string> texts = ReadStringTable();
    int named = 0;
    for (const fs::path& file : Layouts()) {
        for (const Line& line : ReadLines(file)) {
            if (labels.count(line.key) == 0) continue;
            ++named;
            const std::string where = file.filename().string() + ":" + std::to_string(line.number) + ": " + line.key + " " +
                                      line.value;
            EXPECT_TRUE(line.value.size() > 2 && line.value.rfind("\"IDS", 0) == 0) << where;
            if (line.value.size() > 2) {
                EXPECT_EQ(texts.count(line.value.substr(1, line.value.size() - 2)), 1u) << where << " is not in the table";
            }
        }
    }
    EXPECT_GT(named, 100);
}

// The texts the game names by a value of its own (a research modifier on a subject's card, a
// refused order's reason, a difficulty or an alliance on a screen) are in the sample's string
// table with texts of their own, for every value.
TEST(SampleGameLayoutTest, EveryStringTheGameNamesByAValueHasItsText) {
    const std::map<std::string, std::string> texts = ReadStringTable();
    struct Named {
        const char* what;
        int count;
        const Char* (*id)(int value);
    };
    const Named named[] = {
        {"research modifier", ResearchFloatModifierType::Count, &ResearchFloatModifierType::ToStringID},
        {"ranking", PlayerRankingType::Count, &PlayerRankingType::GetStringID},
        {"difficulty", PlayerAIDifficulty::Count, &PlayerAIDifficulty::GetStringID},
        {"alliance", AllianceType::Count, &AllianceType::GetStringID},
        {"squad request", CanAddSquadRequest::Count, &CanAddSquadRequest::GetStringID},
        {"ability use", CanUseAbilityStatus::Count, &CanUseAbilityStatus::GetStringID},
        {"planet upgrade path", PlanetUpgradePathType::Count, &PlanetUpgradePathType::GetStringID},
        {"planet upgrade", PlanetUpgradePath::CanQueueNextStageStatus::Count,
         &PlanetUpgradePath::CanQueueNextStageStatus::GetStringID},
        {"star base upgrade", IStarBaseUpgrade::CanQueueNextStageStatus::Count,
         &IStarBaseUpgrade::CanQueueNextStageStatus::GetStringID},
        {"titan upgrade", ITitanUpgrade::CanUpgradeToNextStageStatus::Count,
         &ITitanUpgrade::CanUpgradeToNextStageStatus::GetStringID},
    };
    int ids = 0;
    for (const Named& kind : named) {
        for (int value = 0; value < kind.count; ++value) {
            const Char* id = kind.id(value);
            if (id == nullptr || id[0] == 0) continue;
            ++ids;
            const std::string text = StringConvert::ToUtf8(id);
            EXPECT_TRUE(HasItsText(texts, text)) << kind.what << " " << value << ": " << text << " has no text of its own";
        }
    }
    EXPECT_GT(ids, 150);
}

// The chat strip as the HUD places it, centred under the top bar in each of its three
// placements: it has room for the typing line along its top edge and for lines below it, and
// its lines stay readable for a while before they fade.
TEST(SampleGameLayoutTest, TheChatStripHangsUnderTheTopBarWithRoomForTypingAndLines) {
    const std::map<std::string, Line> chat = ByPath(ReadLines(SampleFile("game/Window/ChatWindow.window")));
    const std::map<std::string, Line> top = ByPath(ReadLines(SampleFile("game/Window/TopBar.window")));
    int barWidth = 0, barHeight = 0;
    ASSERT_TRUE(top.count("size") && ParsePair(top.at("size").value, barWidth, barHeight));
    ASSERT_TRUE(chat.count("messageVisibleTime") && chat.count("messageFadeTime"));
    EXPECT_GT(std::stod(chat.at("messageVisibleTime").value), 0.0);
    EXPECT_GT(std::stod(chat.at("messageFadeTime").value), 0.0);
    ASSERT_TRUE(chat.count("textEntryHeight") && chat.count("textListTopOffset"));
    const int entryHeight = std::stoi(chat.at("textEntryHeight").value);
    const int listOffset = std::stoi(chat.at("textListTopOffset").value);
    EXPECT_GT(entryHeight, 0);
    EXPECT_GE(listOffset, entryHeight) << "the lines start below the typing line";
    for (const char* placement : {"lowResFloatingAreasDef", "highResFloatingAreasDef", "embeddedAreasDef"}) {
        const std::string at = placement;
        ASSERT_TRUE(chat.count(at + "/offsetFromTop") && chat.count(at + "/size")) << at;
        Rect strip;
        strip.y = std::stoi(chat.at(at + "/offsetFromTop").value);
        ASSERT_TRUE(ParsePair(chat.at(at + "/size").value, strip.width, strip.height)) << at;
        strip.x = kScreenWidth / 2 - strip.width / 2;
        EXPECT_GT(strip.width, 0) << at;
        EXPECT_GE(strip.height, listOffset + 3 * entryHeight) << at << ": room for the typing line and three lines";
        EXPECT_TRUE(strip.Inside({0, 0, kScreenWidth, kScreenHeight})) << at;
        if (at != "embeddedAreasDef") {
            EXPECT_GE(strip.y, barHeight) << at << ": the strip hangs under the top bar";
        }
    }
}

// The scuttle panel as the HUD places it on a 1024 x 768 screen, its top edge "offsetFromBottomCenter"
// above the bottom and centred on the middle: it stands above the bottom bar and the game-event
// strip, inside the screen, and holds its label and count.
TEST(SampleGameLayoutTest, TheScuttlePanelStandsAboveTheBottomBarAndHoldsItsTexts) {
    const std::map<std::string, Line> scuttle = ByPath(ReadLines(SampleFile("game/Window/ScuttleWindow.window")));
    const std::map<std::string, Line> bottom = ByPath(ReadLines(SampleFile("game/Window/BottomBar.window")));
    const std::map<std::string, Line> events = ByPath(ReadLines(SampleFile("game/Window/GameEventWindow.window")));
    int offsetX = 0, offsetY = 0;
    Rect panel;
    ASSERT_TRUE(scuttle.count("offsetFromBottomCenter") && ParsePair(scuttle.at("offsetFromBottomCenter").value, offsetX, offsetY));
    ASSERT_TRUE(scuttle.count("size") && ParsePair(scuttle.at("size").value, panel.width, panel.height));
    panel.x = kScreenWidth / 2 + offsetX - panel.width / 2;
    panel.y = kScreenHeight - offsetY;
    EXPECT_GT(panel.width, 0);
    EXPECT_GT(panel.height, 0);
    EXPECT_TRUE(panel.Inside({0, 0, kScreenWidth, kScreenHeight}));

    int barWidth = 0, barHeight = 0;
    ASSERT_TRUE(bottom.count("size") && ParsePair(bottom.at("size").value, barWidth, barHeight));
    EXPECT_LE(panel.y + panel.height, kScreenHeight - barHeight) << "the panel stands above the bottom bar";
    ASSERT_TRUE(events.count("floatingAreaDef/offsetFromBottom"));
    const int stripTop = kScreenHeight - std::stoi(events.at("floatingAreaDef/offsetFromBottom").value);
    EXPECT_LE(panel.y + panel.height, stripTop) << "the panel stands above the game-event strip";

    for (const char* key : {"labelArea", "timeArea"}) {
        Rect text;
        ASSERT_TRUE(scuttle.count(key) && ParseRect(scuttle.at(key).value, text)) << key;
        EXPECT_TRUE(text.Inside({0, 0, panel.width, panel.height})) << key << " lies outside the panel";
    }
}

// A chat line is its format filled with what was said (and who said it): each format has a
// place for every value the chat fills in, so no line reads without its words.
TEST(SampleGameLayoutTest, EveryChatFormatHasAPlaceForWhatItShows) {
    const std::map<std::string, std::string> texts = ReadStringTable();
    struct Format {
        const char* id;
        int values;
    };
    const Format formats[] = {
        {"IDSChatFormatGameMessageSentSendToAll", 1},         {"IDSChatFormatGameMessageSentSendToAllies", 1},
        {"IDSChatFormatGameMessageSentSendToOne", 1},         {"IDSChatFormatGameMessageSentSendToOneAlly", 1},
        {"IDSChatFormatGameMessageReceivedSendToAll", 2},     {"IDSChatFormatGameMessageReceivedSendToAllies", 2},
        {"IDSChatFormatGameMessageReceivedSendToOne", 2},     {"IDSChatFormatGameMessageReceivedSendToOneAlly", 2},
        {"IDSChatFormatIgnoreNameAdded", 1},                  {"IDSChatFormatIgnoreNameRemoved", 1},
        {"IDSChatFormatQELSentChannelMessage", 2},            {"IDSChatFormatQELReceivedChannelMessage", 2},
        {"IDSChatFormatQELSentFriendMessage", 2},             {"IDSChatFormatQELReceivedFriendMessage", 2},
        {"IDSChatFormatQELSentWhisper", 2},                   {"IDSChatFormatQELReceivedWhisper", 2},
        {"IDSChatFormatQELSentWhisperFailed", 2},             {"IDSChatFormatQELServerMessage", 2},
    };
    for (const Format& format : formats) {
        ASSERT_TRUE(texts.count(format.id)) << format.id;
        const std::string& text = texts.at(format.id);
        int places = 0;
        for (size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", at + 2)) ++places;
        EXPECT_EQ(places, format.values) << format.id << ": \"" << text << "\"";
    }
}

// A line the screens, info cards and chat fill with values is the table's format with a place
// for each value: a text without them would show no number or name at all.
TEST(SampleGameLayoutTest, EveryFormatTheGameFillsHasAPlaceForEachValue) {
    const std::map<std::string, std::string> texts = ReadStringTable();
    struct Format {
        const char* id;
        int values;
    };
    const Format formats[] = {
        {"IDS_RELATIONSHIPSCREEN_DIPLOMATICVICTORYPOINTS", 2},
        {"IDS_PLAYERSCREEN_RELATIONSHIPLABELYOU", 1},
        {"IDS_PLAYERSCREEN_RELATIONSHIPLABELTHEM", 1},
        {"IDS_HUDICON_NUMENTITIES_FORMAT", 1},
        {"IDS_HUDICON_NUMENTITIESWITHMAX_FORMAT", 2},
        {"IDS_PLAYBACKWINDOW_TIMESCALE", 1},
        {"IDS_QUESTINFOCARDSTATUS_BOMBPLANET", 1},
        {"IDS_QUESTINFOCARDSTATUS_GIVERESOURCES", 3},
        {"IDS_QUESTINFOCARDSTATUS_KILLSHIPS", 1},
        {"IDS_QUESTINFOCARDSTATUS_KILLCAPITALSHIPS", 1},
        {"IDS_QUESTINFOCARDSTATUS_KILLCIVILIANSTRUCTURES", 1},
        {"IDS_QUESTINFOCARDSTATUS_KILLTACTICALSTRUCTURES", 1},
        {"IDS_QUESTINFOCARDSTATUS_SENDENVOY", 1},
        {"IDS_CHANGEGAMESPEED", 1},
        {"IDS_NOTIFY_PLANET_ACQUIRED", 1},
        {"IDS_NOTIFY_SAVED_GAME", 1},
        {"IDS_NOTIFY_RECORDED_GAME_PLAYBACK_STARTED", 1},
        {"IDS_PLAYERQUITGAME_MESSAGE", 1},
        {"IDS_GALAXYSKIRMISH_PLAYERHASWON", 1},
        {"IDS_GALAXYSKIRMISH_PLAYERHASBEENDEFEATED", 1},
    };
    static const std::regex place("%[-+ #0]*[0-9]*(\\.[0-9]+)?[sdifu]");
    for (const Format& format : formats) {
        ASSERT_TRUE(HasItsText(texts, format.id)) << format.id << " has no text of its own";
        const std::string& text = texts.at(format.id);
        const auto places = std::distance(std::sregex_iterator(text.begin(), text.end(), place), std::sregex_iterator());
        EXPECT_EQ(places, format.values) << format.id << ": \"" << text << "\"";
    }
    // The relationships screen's line shows both of its real numbers as the table writes them.
    FixedString<256> line;
    FormatTextSafely(line, StringConvert::FromUtf8(texts.at("IDS_RELATIONSHIPSCREEN_DIPLOMATICVICTORYPOINTS")).c_str(),
                     {120.5f, 300.0f});
    const std::string shown = StringConvert::ToUtf8(line.CStr());
    EXPECT_NE(shown.find("120.5"), std::string::npos) << shown;
    EXPECT_NE(shown.find("300.0"), std::string::npos) << shown;
    EXPECT_TRUE(HasItsText(texts, "IDS_DIPLOMACYPOINTS_LABEL"));
}

// The map and saved-game description tells why a file cannot be shown, and which additional
// content a map needs, in the texts the layout names: none of them may be empty, and the
// required-content text has one place for the names.
TEST(SampleGameLayoutTest, TheGalaxyDescriptionNamesItsMessages) {
    const std::map<std::string, std::string> texts = ReadStringTable();
    const std::vector<Line> lines = ReadLines(SampleFile("game/Window/GalaxyInfo.window"));
    for (const char* key : {"invalidScenarioMessageString", "scenarioRequiredDLCString", "invalidSaveFileMessageString"}) {
        const Line* line = nullptr;
        for (const Line& each : lines) {
            if (each.key == key) line = &each;
        }
        ASSERT_NE(line, nullptr) << key;
        ASSERT_GE(line->value.size(), 2u) << key;
        const std::string id = line->value.substr(1, line->value.size() - 2);
        ASSERT_FALSE(id.empty()) << key << " names no string";
        ASSERT_TRUE(texts.count(id)) << key << ": " << id;
        EXPECT_FALSE(texts.at(id).empty()) << id;
        if (std::string(key) == "scenarioRequiredDLCString") {
            const std::string& text = texts.at(id);
            const size_t at = text.find("%s");
            EXPECT_NE(at, std::string::npos) << text;
            EXPECT_EQ(text.find('%', at + 2), std::string::npos) << text << ": one value only";
        }
    }
}

}  // namespace
}  // namespace Zorv::Testing

/*
 * Lets a page step through the kinds of stored game that its mode offers. The mode alone fixes the
 * list, which is rebuilt at construction and at each button press instead of being kept, so
 * currentType is the only state that moves. A press shifts currentType along that list and then
 * calls the owner, which can read the new kind and its label back. Labels depend on
 * Def::ReadContents having run first.
 */
#include "game/window/support/select_game_save_type_window.h"

#include "engine/debug/assert.h"
#include "engine/string/string_system.h"
#include "engine/window/button.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"

namespace Zorv {

namespace {

// The position in this table is the type's number, and each name also forms a definition key, so
// reordering or renaming entries changes which label a type gets.
const Char* const kTypeNames[GameSaveType::Count] = {
    u"SavedSinglePlayer",        u"SavedMultiPlayer",        u"AutoSavedSinglePlayer", u"AutoSavedMultiPlayer",
    u"RecordedSinglePlayer",     u"RecordedMultiPlayer",     u"AutoRecordedSinglePlayer",
    u"AutoRecordedMultiPlayer",  u"CloudSavedSinglePlayer",  u"CloudSavedMultiPlayer"};

}  // namespace

SelectGameSaveTypeWindow::TypeList SelectGameSaveTypeWindow::GetOfferedTypes(int mode) {
    TypeList types;
    const auto add = [&types](std::initializer_list<int> list) {
        for (int type : list) types.Add(type);
    };
    switch (mode) {
        // The numbers are positions in kTypeNames: mode 1 steps through SavedSinglePlayer,
        // AutoSavedSinglePlayer, SavedMultiPlayer, AutoSavedMultiPlayer. Mode 0 already fills the
        // eight places of TypeList.
        case 0: add({0, 2, 1, 3, 4, 6, 5, 7}); break;
        case 1: add({0, 2, 1, 3}); break;
        case 2: add({4, 6, 5, 7}); break;
        case 3: add({1, 3}); break;
        case 4: add({5, 7}); break;
        default: break;
    }
    return types;
}

const Char* SelectGameSaveTypeWindow::GetTypeName(int type) {
    return type >= 0 && type < GameSaveType::Count ? kTypeNames[type] : nullptr;
}

void SelectGameSaveTypeWindow::Def::ReadContents(Archive& archive) {
    archive.ReadObject(u"changeTypeButton", changeTypeButton);
    FixedString<64> key;
    for (int type = 0; type < GameSaveType::Count; ++type) {
        // Type 1, for example, is read from "labelText-SavedMultiPlayer".
        key.Format(u"labelText-%s", kTypeNames[type]);
        archive.ReadString(key.CStr(), labelTextIds[type].Data(), 256);
    }
}

SelectGameSaveTypeWindow::SelectGameSaveTypeWindow(SelectGameSaveTypeWindowCallback* callback_, int mode_)
    : ScreenWindow(u"SelectGameSaveTypeWindow"), def(this), callback(callback_), mode(mode_) {
    AddChild(&def.changeTypeButton);
    const TypeList offered = GetOfferedTypes(mode);
    ZV_ASSERT_MSG(offered.Size() > 0, u"types.Size() > 0");
    if (offered.Size() > 0) currentType = offered[0];
}

// The button lives in def, which is destroyed before the Window base, so it has to leave the child
// list here.
SelectGameSaveTypeWindow::~SelectGameSaveTypeWindow() { RemoveChild(&def.changeTypeButton); }

const Char* SelectGameSaveTypeWindow::GetTypeLabel() const {
    ZV_ASSERT_MSG(currentType >= 0 && currentType < GameSaveType::Count,
                  u"currentType >= 0 && currentType < GameSaveType::Count");
    if (currentType < 0 || currentType >= GameSaveType::Count) return u"";
    const Char* id = def.labelTextIds[currentType].CStr();
    return g_StringSystem != nullptr ? g_StringSystem->GetString(id) : id;
}

void SelectGameSaveTypeWindow::OnScreenButtonPressed(ScreenButton* button, int source) {
    ZV_ASSERT_MSG(button == &def.changeTypeButton, u"screenButton == &def.changeTypeButton");
    const TypeList offered = GetOfferedTypes(mode);
    const int count = offered.Size();
    if (count == 0) return;
    int position = -1;
    for (int i = 0; i < count; ++i) {
        if (offered[i] == currentType) position = i;
    }
    const int step = source == ButtonPressSource::CURSOR_BUTTON_1 ? -1 : 1;
    // With four kinds offered, forward from position 3 gives 4 and wraps to 0, and back from 0
    // gives -1 and wraps to 3.
    int next = position + step;
    while (next > count - 1) next -= count;
    while (next < 0) next += count;
    currentType = offered[next];
    if (callback != nullptr) callback->OnGameSaveTypeChanged(this);
}

void SelectGameSaveTypeWindow::Paint(const Point&) {
    if (WindowServices::ShowWindowAreas() && g_WindowPainter != nullptr) {
        g_WindowPainter->PaintRectangleBorder(GetArea(), Color(NamedColor::White), 1);
    }
}

}  // namespace Zorv

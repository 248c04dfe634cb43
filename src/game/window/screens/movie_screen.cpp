/*
 * Plays one movie through the shared MoviePlayer, or paints a still brush for a limited time, and
 * then asks the front end for the next screen. Showing the screen registers it as the player's
 * callback, so the movie's end comes back through OnMovieFinished; hiding or destroying it takes
 * the callback away. OnShow and Paint both ask ArePlayingMovies, which reads a setting and a flag
 * at each call.
 */
#include "game/window/screens/movie_screen.h"

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/directx/d3d9.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "engine/render/color.h"
#include "engine/sound/music_system.h"
#include "engine/window/brush.h"
#include "engine/window/window_painter.h"
#include "game/window/support/front_end.h"

namespace Zorv {

namespace {

constexpr int kShowIntroMoviesSetting = 58;
constexpr int kMaxBrushNameLength = 100;

}  // namespace

MovieScreen::MovieScreen(const Char* windowName, const Char* movieName_, const Char* fallbackBrushName, float maxTime_,
                         int nextScreenIndex_)
    : FrontEndScreen(windowName), movieName(movieName_), maxTime(maxTime_), nextScreenIndex(nextScreenIndex_) {
    // The extra unit leaves room for the terminator: a name of 130 characters keeps its first 100.
    FixedString<kMaxBrushNameLength + 1> name;
    const Char* source = fallbackBrushName != nullptr ? fallbackBrushName : u"";
    const int length = StringLibrary::GetLength(source);
    StringLibrary::CopySubString(name.GetBuffer(), source, 0, length < kMaxBrushNameLength ? length : kMaxBrushNameLength);
    fallbackBrush.SetName(name.CStr());
    timer.Start();
    SetAlignmentMode(2);
}

MovieScreen::~MovieScreen() {
    MoviePlayer& player = MoviePlayer::GetInstance();
    // Another object may have registered with the player since, so the callback is cleared only
    // while it is still this one.
    if (player.GetCallback() == this) player.ClearCallback();
}

bool MovieScreen::ArePlayingMovies() const {
    return g_Settings != nullptr && g_Settings->GetBool(kShowIntroMoviesSetting) && isMovieEnabled;
}

void MovieScreen::ChangeToNextScreen() {
    if (g_FrontEnd != nullptr) g_FrontEnd->ChangeScreen(nextScreenIndex);
}

void MovieScreen::OnShow() {
    if (g_Core != nullptr && g_Core->GetD3D9() != nullptr) g_Core->GetD3D9()->SetShowCursor(false);
    // The time limit counts from here and not from construction, which may lie long before the
    // first show.
    timer.Start();
    if (!ArePlayingMovies()) return;
    // Set after the movie test, so with movies off the music system's flag stays as it was.
    if (g_MusicSystem != nullptr) g_MusicSystem->allowMusic = allowMusic;
    DataFileSystem* files = g_Core != nullptr ? g_Core->GetDataFileSystem() : nullptr;
    FixedString<260> path;
    if (files != nullptr &&
        files->FindDataFile(path.GetBuffer(), movieName, Directories::GetPath(Directories::Movie), true, false)) {
        MoviePlayer& player = MoviePlayer::GetInstance();
        player.Play(path.CStr());
        player.SetCallback(this);
    }
}

void MovieScreen::OnHide() { MoviePlayer::GetInstance().ClearCallback(); }

bool MovieScreen::OnCursorButtonClicked(const Point&, int) {
    ChangeToNextScreen();
    return true;
}

bool MovieScreen::OnKeyboardEvent(const KeyboardEvent&) {
    ChangeToNextScreen();
    return true;
}

bool MovieScreen::OnGamepadButtonEvent(const GamepadEvent&) {
    ChangeToNextScreen();
    return true;
}

void MovieScreen::OnMovieFinished() { ChangeToNextScreen(); }

void MovieScreen::Paint(const Point&) {
    if (ArePlayingMovies()) return;
    if (g_WindowPainter != nullptr) {
        g_WindowPainter->PaintRectangle(GetArea(), Color(NamedColor::Black), 0);
        PaintBrushInArea(fallbackBrush.GetBrush(), GetArea());
    }
    // The limit itself still stays: with 10.0, an elapsed 10.0 paints on and the first paint above
    // it changes the screen.
    if (timer.GetElapsedTime() > maxTime) ChangeToNextScreen();
}

}  // namespace Zorv

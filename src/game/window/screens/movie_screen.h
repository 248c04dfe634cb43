// A full screen that plays one movie (a logo or the opening cinematic) and then hands over
// to a fixed next screen: on a click, a key, a gamepad button or the movie's end, or, while
// movies are off and the still picture shows instead, after its time limit.
#pragma once

#include "engine/platform/movie_player.h"
#include "engine/time/time_system.h"
#include "engine/window/brush_ref.h"
#include "game/window/support/front_end_screen.h"

namespace Zorv {

class MovieScreen : public FrontEndScreen, public MoviePlayerCallback {
public:
    // The still picture's brush name is cut to 100 characters.
    MovieScreen(const Char* windowName, const Char* movieName, const Char* fallbackBrushName, float maxTime,
                int nextScreenIndex);
    ~MovieScreen() override;

    void PlayOpenSound() override {}
    // Hides the cursor, restarts the timer and, with movies on, starts the movie.
    void OnShow() override;
    void OnHide() override;

    bool OnCursorButtonClicked(const Point& point, int button) override;
    bool OnKeyboardEvent(const KeyboardEvent& event) override;
    bool OnGamepadButtonEvent(const GamepadEvent& event) override;
    // With movies on nothing (the player draws); else the still picture on black and, past
    // the time limit, the change to the next screen.
    void Paint(const Point& cursor) override;
    void OnMovieFinished() override;

    int GetNextScreenIndex() const { return nextScreenIndex; }
    const Char* GetMovieName() const { return movieName; }
    const BrushRef& GetFallbackBrush() const { return fallbackBrush; }

    bool isMovieEnabled = true;

private:
    bool ArePlayingMovies() const;
    void ChangeToNextScreen();

    const Char* movieName;
    BrushRef fallbackBrush;
    float maxTime;
    int nextScreenIndex;
    Timer<0> timer;
    bool allowMusic = false;
};

class PublisherLogoScreen : public MovieScreen {
public:
    PublisherLogoScreen() : MovieScreen(u"PublisherLogoScreen", u"BluewakeLogo.bik", u"BLUEWAKELOGO", 10.0f, 2) {}
};

class DeveloperLogoScreen : public MovieScreen {
public:
    DeveloperLogoScreen() : MovieScreen(u"DeveloperLogoScreen", u"ZorvanthLogo.bik", u"ZORVANTHLOGO", 10.0f, 0) {}
};

class OpeningCinematicScreen : public MovieScreen {
public:
    OpeningCinematicScreen()
        : MovieScreen(u"OpeningCinematicScreen", u"OpeningCinematic.bik", u"GAMELOGO_OPENING", 10.0f, 3) {}
};

}  // namespace Zorv

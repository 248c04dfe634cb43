// The movie player behind the logo and opening movies. This build has no movie back end: a
// movie given to the player is remembered but never drawn and never ends by itself, so the
// screen that asked for it waits for input. A back end would draw the frames and call
// Finish when the movie ends.
#pragma once

#include "engine/string/string_library.h"

namespace Zorv {

class MoviePlayerCallback {
public:
    virtual void OnMovieFinished() = 0;

protected:
    ~MoviePlayerCallback() = default;
};

class MoviePlayer {
public:
    // The one player.
    static MoviePlayer& GetInstance();

    // Reports "callback == NULL" when a callback is set already (the new one replaces it).
    void SetCallback(MoviePlayerCallback* callback);
    void ClearCallback() { callback = nullptr; }
    MoviePlayerCallback* GetCallback() const { return callback; }
    // The full path of the movie to play (cut to 259 characters).
    void Play(const Char* path);
    const Char* GetMoviePath() const { return moviePath.CStr(); }
    int GetPlayCount() const { return playCount; }
    // The movie ended: the callback is told.
    void Finish();

private:
    MoviePlayerCallback* callback = nullptr;
    FixedString<260> moviePath;
    int playCount = 0;
};

}  // namespace Zorv

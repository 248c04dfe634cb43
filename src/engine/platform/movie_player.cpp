/*
 * Remembers the last movie path given, counts the plays and passes the end of a movie to the one
 * callback set.
 */
#include "engine/platform/movie_player.h"

#include "engine/debug/assert.h"

namespace Zorv {

MoviePlayer& MoviePlayer::GetInstance() {
    static MoviePlayer player;
    return player;
}

void MoviePlayer::SetCallback(MoviePlayerCallback* callback_) {
    ZV_ASSERT_MSG(callback == nullptr, u"callback == NULL");
    callback = callback_;
}

void MoviePlayer::Play(const Char* path) {
    // A null path becomes an empty one and still counts as a play.
    if (path == nullptr) path = u"";
    const int length = StringLibrary::GetLength(path);
    StringLibrary::CopySubString(moviePath.GetBuffer(), path, 0, length < 259 ? length : 259);
    ++playCount;
}

void MoviePlayer::Finish() {
    if (callback != nullptr) callback->OnMovieFinished();
}

}  // namespace Zorv

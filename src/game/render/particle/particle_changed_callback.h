// The reload of a changed particle file: every effect is released and the particle
// simulation system restarted (so that nothing runs on the definition), then the cached
// definition of that file is read again in place and the change is shown.
#pragma once

#include "engine/file/watched_files.h"

namespace Zorv {

// Where the reload messages ("Effect Reloaded: %s") go; installed by the user interface.
using ReloadMessageSink = void (*)(const Char* text);
void SetParticleReloadMessageSink(ReloadMessageSink sink);

// Releases all effects, restarts the simulation system and reloads the cached definition
// whose file is at path; true when one was.
bool ReloadChangedParticleFile(const Char* path);

class ParticleChangedCallback : public WatchedFileChangedCallback {
public:
    void OnFileChanged(WatchedFiles::WatchedFileInfo& file) override { ReloadChangedParticleFile(file.path.CStr()); }
};

// From now on every particle file the cache loads is watched by the watcher while the
// watched-files setting is on (null: nothing is watched).
void WatchLoadedParticleFiles(WatchedFiles* watcher);

}  // namespace Zorv

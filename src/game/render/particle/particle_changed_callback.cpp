/*
 * Keeps particle files live while the program runs. WatchLoadedParticleFiles stores the watcher
 * and hooks WatchParticleFile into the definition system; a file loaded after that is registered
 * with ParticleChangedCallback, whose change event leads to ReloadChangedParticleFile. The watcher
 * and the message sink are plain pointers in file-level variables, so whoever installs them must
 * keep them valid until they are replaced.
 */
#include "game/render/particle/particle_changed_callback.h"

#include "engine/core/settings.h"
#include "game/render/effect/effect_system.h"
#include "game/render/particle/particle_simulation_definition.h"
#include "game/render/particle/particle_simulation_system.h"

namespace Zorv {

namespace {

constexpr int kIsWatchedFilesOnSetting = 112;

ReloadMessageSink g_ReloadMessageSink = nullptr;
WatchedFiles* g_ParticleFileWatcher = nullptr;

void WatchParticleFile(const Char* fullPath) {
    // The setting is read at each load, so switching it on later does not pick up files loaded
    // before.
    if (g_ParticleFileWatcher == nullptr || g_Settings == nullptr || !g_Settings->GetBool(kIsWatchedFilesOnSetting)) {
        return;
    }
    g_ParticleFileWatcher->BeginAddingWatchedFiles();
    g_ParticleFileWatcher->AddWatchedFile<ParticleChangedCallback>(fullPath);
    g_ParticleFileWatcher->EndAddingWatchedFiles();
}

}  // namespace

void SetParticleReloadMessageSink(ReloadMessageSink sink) { g_ReloadMessageSink = sink; }

bool ReloadChangedParticleFile(const Char* path) {
    // These steps run before the path is looked up, so a false return has still released the
    // effects.
    if (g_EffectSystem != nullptr) g_EffectSystem->ReleaseAllEffects();
    if (g_ParticleSimulationSystem != nullptr) {
        g_ParticleSimulationSystem->Shutdown();
        g_ParticleSimulationSystem->Setup();
    }
    if (g_ParticleSimulationDefinitionSystem == nullptr ||
        !g_ParticleSimulationDefinitionSystem->ReloadDefinitionFile(path)) {
        return false;
    }
    if (g_ReloadMessageSink != nullptr) {
        FixedString<512> text;
        text.Format(u"Effect Reloaded: %s", path);
        g_ReloadMessageSink(text.CStr());
    }
    return true;
}

void WatchLoadedParticleFiles(WatchedFiles* watcher) {
    g_ParticleFileWatcher = watcher;
    if (g_ParticleSimulationDefinitionSystem != nullptr) {
        g_ParticleSimulationDefinitionSystem->SetLoadedFileHook(watcher != nullptr ? &WatchParticleFile : nullptr);
    }
}

}  // namespace Zorv

// The reload lines of the data kinds watched for changes on disk that the other watcher tests
// leave out: shaders, fonts, colours, the player theme and picture catalogues, explosions,
// exhaust trails and the pip cloud brushes each name themselves and the file in the chat.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "engine/render/pipelineeffect/pipeline_effect_system.h"
#include "game/entity/support/pip_cloud_brushes.h"
#include "game/session/game.h"
#include "game/session/game_watched_files.h"
#include "support/headless_game.h"
#include "support/recording_chat_window.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

TEST(ReloadChatLines, EachKindNamesItselfAndTheFile) {
    HeadlessGame game;
    RecordingChatWindow chat;
    ReportRecorder reports;
    struct Case {
        std::unique_ptr<WatchedFileChangedCallback> callback;
        std::u16string prefix;
    };
    std::vector<Case> cases;
    cases.push_back({std::make_unique<ShaderChangedCallback>(), u"Shader Reloaded: "});
    cases.push_back({std::make_unique<FontsChangedCallback>(), u"Font Reloaded: "});
    cases.push_back({std::make_unique<ColorsChangedCallback>(), u"Colors Reloaded: "});
    cases.push_back({std::make_unique<PlayerThemeDefChangedCallback>(), u"Player Themes Def Reloaded: "});
    cases.push_back({std::make_unique<PlayerPictureDefChangedCallback>(), u"Player Pictures Def Reloaded: "});
    cases.push_back({std::make_unique<ExplosionEffectsChangedCallback>(), u"ExplosionEffects Reloaded: "});
    cases.push_back({std::make_unique<ExhaustTrailDefChangedCallback>(), u"ExhaustTrailDef Reloaded: "});
    cases.push_back({std::make_unique<PipCloudBrushesChangedCallback>(), u"PipCloudBrushes Reloaded: "});
    const std::u16string path = game.DataPath("Window/changed.file");
    WatchedFiles::WatchedFileInfo entry(path.c_str(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefix.begin(), c.prefix.end()));
        chat.lines.clear();
        c.callback->OnFileChanged(entry);
        EXPECT_EQ(chat.lines, std::vector<std::u16string>{c.prefix + path});
    }
    // The effects the shader reload made anew go with the device, as at the game's shutdown.
    if (g_PipelineEffectSystem != nullptr) g_PipelineEffectSystem->OnDestroyDevice();
    reports.Clear();
}

}  // namespace
}  // namespace Zorv::Testing

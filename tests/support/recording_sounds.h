// A sound system of its own in place of the program's, on a fake audio device, that knows the
// named sound effects (written to the game's data folder: non-positional, any number at once,
// no wait between two plays), at full volume; it records every sound the sound layer hands the
// device to play, by name and in order, so that a test sees what a player would have heard.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "engine/sound/sound_fixture.h"
#include "engine/string/string_library.h"
#include "support/archive_files.h"
#include "support/fake_audio_device.h"
#include "support/headless_game.h"

namespace Zorv::Testing {

class RecordingSounds {
public:
    struct Played {
        std::u16string name;  // the effect's name (its file is the name with ".wav")
        bool is3D = false;
        bool operator==(const Played&) const = default;
    };

    RecordingSounds(HeadlessGame& game, const std::vector<std::u16string>& names) : wasSetUp(g_Settings->IsSetup()) {
        g_Settings->SetIsSetup(true);
        std::vector<SoundDataPool::EffectData> effects;
        for (const std::u16string& name : names) {
            SoundDataPool::EffectData effect = Effect(name, SoundType::Effect);
            effect.is3D = false;
            effect.maxNumPlayingSimultaneously = 100;
            effect.minRespawnTime = 0.0f;
            effects.push_back(effect);
            game.WriteDataFile("Sound/" + StringConvert::ToUtf8(name.c_str()) + ".wav", "RIFF");
        }
        EXPECT_TRUE(WriteArchiveFile(game.DataPath("GameInfo/SoundEffects.sounddata"), ArchiveType::Text, [&](Archive& a) {
            a.WriteInt(u"numEffects", static_cast<int>(effects.size()));
            for (auto& item : effects) a.WriteObject(u"effect", item);
        }));
        System().GetSoundDataPool().Load();
        System().SetWindowHasFocus(true);
        for (int setting = 27; setting <= 30; ++setting) g_Settings->SetFloat(setting, 1.0f);
        for (int i = 0; i < 150; ++i) System().Update();
    }
    ~RecordingSounds() {
        System().StopAllSounds();
        System().GetSoundDataPool().Unload();
        g_Settings->SetDefaults(0);
        g_Settings->SetIsSetup(wasSetUp);
    }
    RecordingSounds(const RecordingSounds&) = delete;
    RecordingSounds& operator=(const RecordingSounds&) = delete;

    SoundSystem& System() { return sounds.object; }

    // The sounds handed to the device so far, oldest first.
    std::vector<Played> All() const {
        std::vector<Played> played;
        for (const FakeAudioDevice::SampleFile& file : device.playedSamples) {
            std::string name = file.path.substr(file.path.find_last_of("/\\") + 1);
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".wav") == 0) name.resize(name.size() - 4);
            played.push_back({StringConvert::FromUtf8(name), file.is3D});
        }
        return played;
    }
    // Their names only.
    std::vector<std::u16string> Names() const {
        std::vector<std::u16string> names;
        for (const Played& p : All()) names.push_back(p.name);
        return names;
    }
    // Forgets what was played so far (the sounds go on playing).
    void Clear() { device.playedSamples.clear(); }

private:
    bool wasSetUp;
    FakeAudioDevice device;
    ScopedSoundSystem sounds;
};

}  // namespace Zorv::Testing

// Shared set-up of the sound tests: a data folder of their own with the sound data files in
// its GameInfo folder and the sound files in its Sound folder, a fresh sound system and music
// system in place of the program's, a clock the test moves, and a fake audio device.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/file/data_file_system.h"
#include "engine/sound/music_system.h"
#include "engine/sound/sound_system.h"
#include "support/archive_files.h"
#include "support/fake_audio_device.h"
#include "support/fake_clock.h"
#include "support/temp_folder.h"

namespace Zorv::Testing {

// Swaps a fresh object of T in for the program's global for the scope.
template <class T, T** global>
class ScopedGlobal {
public:
    ScopedGlobal() : saved(*global) { *global = &object; }
    ~ScopedGlobal() { *global = saved; }
    ScopedGlobal(const ScopedGlobal&) = delete;
    ScopedGlobal& operator=(const ScopedGlobal&) = delete;
    T object;

private:
    T* saved;
};

// A fresh sound system in place of the program's; the program's one stops listening to the
// settings meanwhile, so that only one of them reacts to "SoundUseHardware".
class ScopedSoundSystem {
public:
    ScopedSoundSystem() : saved(g_SoundSystem) {
        if (saved != nullptr) g_Settings->RemoveCallback(saved);
        g_SoundSystem = &object;
    }
    ~ScopedSoundSystem() {
        g_SoundSystem = saved;
        if (saved != nullptr) g_Settings->AddCallback(saved);
    }
    ScopedSoundSystem(const ScopedSoundSystem&) = delete;
    ScopedSoundSystem& operator=(const ScopedSoundSystem&) = delete;

private:
    SoundSystem* saved;

public:
    SoundSystem object;
};

// An effect item as the data files hold it.
inline SoundDataPool::EffectData Effect(const std::u16string& name, SoundType::Enum type = SoundType::Effect) {
    SoundDataPool::EffectData item;
    item.name = name.c_str();
    item.fileName = (name + u".wav").c_str();
    item.type = type;
    item.priority = 128;
    item.threshold = 800.0f;
    item.minAttenuationDist = 100.0f;
    item.maxNumPlayingSimultaneously = 4;
    item.minRespawnTime = 0.0f;
    return item;
}

inline SoundDataPool::MusicData Music(const std::u16string& name, float actionLevel, float actionRange,
                                      float emotionLevel, float emotionRange) {
    SoundDataPool::MusicData item;
    item.name = name.c_str();
    item.fileName = (name + u".ogg").c_str();
    item.isLooping = true;
    item.actionLevel = actionLevel;
    item.actionRange = actionRange;
    item.emotionLevel = emotionLevel;
    item.emotionRange = emotionRange;
    return item;
}

inline SoundDataPool::DialogueData Dialogue(const std::u16string& name) {
    SoundDataPool::DialogueData item;
    item.name = name.c_str();
    item.fileName = (name + u".wav").c_str();
    return item;
}

class SoundTest : public testing::Test {
protected:
    void SetUp() override {
        savedFolders = g_Core->GetDataFileSystem()->GetDataFolders();
        g_Core->GetDataFileSystem()->GetDataFolders().Clear();
        g_Core->GetDataFileSystem()->GetDataFolders().Add(FixedString<260>(folder.Wide().c_str()));
        SoundDataPool::ResetMissingSoundReport();
        g_Settings->SetDefaults(0);
    }
    void TearDown() override {
        sounds.object.StopAllSounds();
        sounds.object.GetSoundDataPool().Unload();
        g_Core->GetDataFileSystem()->GetDataFolders() = savedFolders;
        g_Settings->SetDefaults(0);
    }

    // Writes one of the sound data files: the count under countKey, then each item.
    template <class Item>
    void WriteDataFile(const std::string& fileName, const char16_t* countKey, const char16_t* itemKey,
                       std::vector<Item> items, ArchiveType type = ArchiveType::Text) {
        folder.MakeFolder("GameInfo");
        ASSERT_TRUE(WriteArchiveFile(folder.Wide("GameInfo/" + fileName), type, [&](Archive& a) {
            a.WriteInt(countKey, static_cast<int>(items.size()));
            for (Item& item : items) a.WriteObject(itemKey, item);
        }));
        // As a changed file on disk would: the data-file index answers afresh.
        g_Core->GetDataFileSystem()->RefreshIndex();
    }
    void WriteEffects(std::vector<SoundDataPool::EffectData> items, ArchiveType type = ArchiveType::Text) {
        WriteDataFile("SoundEffects.sounddata", u"numEffects", u"effect", std::move(items), type);
    }
    void WriteMusic(std::vector<SoundDataPool::MusicData> items, ArchiveType type = ArchiveType::Text) {
        WriteDataFile("SoundMusic.sounddata", u"numMusic", u"music", std::move(items), type);
    }
    void WriteDialogue(std::vector<SoundDataPool::DialogueData> items, ArchiveType type = ArchiveType::Text) {
        WriteDataFile("SoundDialogue.sounddata", u"numEffects", u"effect", std::move(items), type);
    }
    // An (empty) sound file for each name, so that the data-file search finds it.
    void WriteSoundFiles(const std::vector<std::string>& fileNames) {
        for (const std::string& name : fileNames) folder.WriteBytes("Sound/" + name, "RIFF");
        g_Core->GetDataFileSystem()->RefreshIndex();
    }

    SoundDataPool& Pool() { return sounds.object.GetSoundDataPool(); }
    SoundData* Find(const char16_t* name) { return Pool().FindSoundData(name, false); }

    // Lets the category volumes reach their settings (150 steps from 0 to 1).
    void RampVolumes(int updates = 150) {
        for (int i = 0; i < updates; ++i) sounds.object.Update();
    }

    // The game reads the volumes and the stream buffer size once its settings are set up.
    struct SettingsSetUp {
        SettingsSetUp() : saved(g_Settings->IsSetup()) { g_Settings->SetIsSetup(true); }
        ~SettingsSetUp() { g_Settings->SetIsSetup(saved); }
        bool saved;
    } settingsSetUp;
    DataFileSystem::FolderList savedFolders;
    TempFolder folder;
    ScopedFakeTime time{0};
    ScopedSoundSystem sounds;
};

}  // namespace Zorv::Testing

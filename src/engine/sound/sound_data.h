// Every sound the game can play, described once by name: how it plays, its limits, fades,
// category, alternates and (for music) its mood, with the device handle of its loaded sample
// or open stream. The records come from three data files in the GameInfo folder and live in
// one fixed table of 4000.
#pragma once

#include <memory>

#include "engine/archive/archive_io.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/platform/audio_device.h"
#include "engine/render/debug_text_render.h"
#include "engine/string/string_library.h"

namespace Zorv {

class SoundSystem;

struct SoundType {
    enum Enum : int { Invalid = -1, Music = 0, Effect = 1, Dialogue = 2, UI = 3, Count = 4 };
    // The name of a value; a value outside -1 .. 3 reports "false" and gives null.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

class SoundData {
public:
    static constexpr int MAX_ALTERNATES = 3;

    SoundData() = default;
    SoundData(const SoundData&) = default;
    SoundData& operator=(const SoundData&) = default;
    // Reports a record destroyed while it holds a sample, a stream or a playing instance.
    ~SoundData();

    // Whether a new instance may start now: room in the sound system, room for one more
    // instance, the respawn time passed and, for dialogue, no other dialogue playing.
    bool CanPlay(const SoundSystem& soundSystem) const;
    // Counts one more player, loads the sample or opens the stream and asks the device for a
    // channel; -1 (and the count back as it was) when none is given.
    int AcquireChannel();
    void LoadSample();
    void OpenStream();
    void CloseStream();
    void Release();

    const Char* GetName() const { return name.CStr(); }
    bool Is3D() const { return is3D; }
    bool IsStreaming() const { return isStreaming; }
    bool HoldsDeviceData() const { return m_pSample != nullptr || m_pStream != nullptr; }

    FixedString<64> name;
    FixedString<64> fileName;
    bool is3D = false;
    bool isStreaming = false;
    bool isLooping = false;
    int priority = -1;
    float threshold = -1.0f;
    float minAttenuationDist = -1.0f;
    int maxNumPlayingSimultaneously = -1;
    float minRespawnTime = -1.0f;
    Platform::AudioSample m_pSample = nullptr;
    Platform::AudioStream m_pStream = nullptr;
    int m_SoundPlayingCount = 0;
    float lastPlayTime = -1.0f;
    float fadeInTime = -1.0f;
    float fadeOutTime = -1.0f;
    SoundType::Enum type = SoundType::Invalid;
    FixedString<256> alternateGroup;
    FixedVector<SoundData*, MAX_ALTERNATES> alternates;
    float actionLevel = -1.0f;
    float emotionLevel = -1.0f;
    float actionRange = -1.0f;
    float emotionRange = -1.0f;
    int totalTime = -1;
};

class SoundDataPool {
public:
    static constexpr int MAX_SOUNDS = 4000;

    // The item records of the three files, used only while a file is read or written.
    class EffectData : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io);
        void ToSoundData(SoundData& data) const;

        FixedString<256> name;
        FixedString<256> fileName;
        bool is3D = false;
        int priority = 0;
        float threshold = 0.0f;
        float minAttenuationDist = 0.0f;
        int maxNumPlayingSimultaneously = 0;
        bool isLooping = false;
        float minRespawnTime = 0.0f;
        float fadeInTime = 0.0f;
        float fadeOutTime = 0.0f;
        SoundType::Enum type = SoundType::Invalid;
        FixedString<256> alternateGroup;
    };

    class DialogueData : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io) {
            io.String(u"name", name);
            io.String(u"fileName", fileName);
        }
        void ToSoundData(SoundData& data) const;

        FixedString<256> name;
        FixedString<256> fileName;
    };

    class MusicData : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io) {
            io.String(u"name", name);
            io.String(u"fileName", fileName);
            io.Bool(u"isLooping", isLooping);
            io.Float(u"actionLevel", actionLevel);
            io.Float(u"actionRange", actionRange);
            io.Float(u"emotionLevel", emotionLevel);
            io.Float(u"emotionRange", emotionRange);
        }
        void ToSoundData(SoundData& data) const;

        FixedString<256> name;
        FixedString<256> fileName;
        bool isLooping = false;
        float actionLevel = 0.0f;
        float emotionLevel = 0.0f;
        float actionRange = 0.0f;
        float emotionRange = 0.0f;
    };

    // The three files, in load order.
    enum DataFile : int { MusicFile = 0, EffectsFile = 1, DialogueFile = 2, DataFileCount = 3 };
    static const Char* GetDataFileName(int file);
    // The full path of a sound data file (or of "Game.musicdata") as the data-file search finds
    // it, the mod folders first; a missing file is reported and gives false.
    static bool FindDataFilePath(StringLibrary::Buffer destination, const Char* fileName);

    // The table is not touched until the first load, so building the pool costs nothing.
    SoundDataPool();
    ~SoundDataPool();
    SoundDataPool(const SoundDataPool&) = delete;
    SoundDataPool& operator=(const SoundDataPool&) = delete;

    // Reads the three files in order and links the alternates; returns true.
    bool Load();
    // Releases every record's sample or stream and empties the table.
    void Unload();
    // The first record of that exact name; null when none (the first miss after start is
    // reported when reportMissing is set).
    SoundData* FindSoundData(const Char* name, bool reportMissing);
    // Frees the sample or stream of the idle record played longest ago.
    void ReleaseLeastRecentlyPlayed();
    // The audio debug page: its lines, and the lines drawn at the top left.
    void BuildStatistics(DebugTextRender::StringInfoVector& lines, const SoundSystem& soundSystem);
    void RenderStatistics(const SoundSystem& soundSystem);

    int GetCount() const;
    // Records in load order.
    SoundData* GetSoundData(int index);
    // The records as last sorted (load order until a sort).
    SoundData* GetSortedSoundData(int index);

    // Lets the next missing sound be reported again (the flag is process-wide, set at start).
    static void ResetMissingSoundReport();

private:
    struct Table {
        FixedVector<SoundData, MAX_SOUNDS> m_SoundDataVector;
        FixedVector<SoundData*, MAX_SOUNDS> m_SoundDataPtrVector;
    };

    template <class Item>
    void LoadFile(const Char* fileName, const Char* countKey, const Char* itemKey);
    void Append(const SoundData& data);
    void LinkAlternates();
    void SortByLastPlayTime();
    Table& GetTable();

    std::unique_ptr<Table> m_pTable;
};

template <class Io>
void SoundDataPool::EffectData::Transfer(Io& io) {
    io.String(u"name", name);
    io.String(u"fileName", fileName);
    io.Enum(u"type", type, SoundType::kNames);
    io.Bool(u"is3D", is3D);
    io.Int(u"priority", priority);
    io.Float(u"threshold", threshold);
    io.Float(u"minAttenuationDist", minAttenuationDist);
    io.Int(u"maxNumPlayingSimultaneously", maxNumPlayingSimultaneously);
    io.Bool(u"isLooping", isLooping);
    // Read and ignored; always written as false.
    bool isResident = false;
    io.Bool(u"isResident", isResident);
    io.Float(u"minRespawnTime", minRespawnTime);
    io.Float(u"fadeInTime", fadeInTime);
    io.Float(u"fadeOutTime", fadeOutTime);
    io.String(u"alternateGroup", alternateGroup);
}

}  // namespace Zorv

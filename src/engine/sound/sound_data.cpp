/*
 * Loads the sound records from three data files into one table, finds them by name, and loads or
 * opens their device data when they are played. Each item type converts itself to the common
 * SoundData, Load appends these to the table and then builds the links and the pointer list into
 * it. AcquireChannel fetches the sample or stream on demand and counts playing instances; Release
 * gives the device data back, which Unload does for the whole table. Records must not move while
 * loaded, because alternates, the pointer list and callers hold their addresses.
 */
#include "engine/sound/sound_data.h"

#include <algorithm>

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/debug/debug_text.h"
#include "engine/file/data_file_system.h"
#include "engine/file/directories.h"
#include "engine/math/math.h"
#include "engine/sound/audio_system.h"
#include "engine/sound/sound_data_on_demand.h"
#include "engine/sound/sound_system.h"
#include "engine/time/time_system.h"

namespace Zorv {

namespace {

// Indexed by the enum value, so the order must follow SoundType and every value below Count needs
// a name.
const Char* const kSoundTypeNames[] = {u"Music", u"Effect", u"Dialogue", u"UI"};

// Reports only the first sound looked up in vain after start.
bool g_ReportMissingSound = true;

// Each item holds at least its two names, each a 4-byte length in a binary file.
constexpr int kMinBytesPerItem = 8;

// Without a time system the time stands at 0.
float RealSecondsNow() { return g_TimeSystem != nullptr ? g_TimeSystem->GetRealSeconds() : 0.0f; }

// Finds the sound file of a record under the Sound folder, the mod folders first.
bool FindSoundFile(FixedString<260>& path, const Char* fileName) {
    DataFileSystem* dataFiles = g_Core != nullptr ? g_Core->GetDataFileSystem() : nullptr;
    if (dataFiles == nullptr) return false;
    return dataFiles->FindDataFile(path.GetBuffer(), fileName, Directories::GetPath(Directories::Sound), true, true);
}

}  // namespace

// A value outside the enum is reported and yields null, so callers with unchecked values must be
// ready for that.
const Char* SoundType::ToString(int value) {
    if (value == -1) return u"Invalid";
    if (value >= 0 && value < Count) return kSoundTypeNames[value];
    ZV_ASSERT_MSG(false, u"false");
    return nullptr;
}

const EnumNames SoundType::kNames = {&SoundType::ToString, SoundType::Count, "SoundType"};

// ---------------------------------------------------------------------------------------------
// SoundData

SoundData::~SoundData() {
    // The destructor releases nothing. Whoever destroys a record has to stop its sounds and call
    // Release first, as Unload does with Release.
    ZV_ASSERT_MSG(m_pSample == nullptr, u"m_pSample == NULL");
    ZV_ASSERT_MSG(m_pStream == nullptr, u"m_pStream == NULL");
    ZV_ASSERT_MSG(m_SoundPlayingCount == 0, u"m_SoundPlayingCount == 0");
}

// Refuses a sound when the system is full, when the record has reached its own limit of instances,
// when it played too recently, or when it is dialogue and other dialogue is running. With a
// minRespawnTime of 0.1, a sound last played at 10.00 is refused at 10.05 and allowed at 10.20.
bool SoundData::CanPlay(const SoundSystem& soundSystem) const {
    if (soundSystem.GetNumSoundsPlaying() >= SoundSystem::MAX_NUM_SOUNDS) return false;
    ZV_ASSERT_MSG(m_SoundPlayingCount >= 0, u"m_SoundPlayingCount >= 0");
    const float now = RealSecondsNow();
    const float elapsed = now - lastPlayTime;
    if (!(m_SoundPlayingCount < maxNumPlayingSimultaneously)) return false;
    // A clock that went back (elapsed below 0) does not hold a sound back.
    if (!(elapsed >= minRespawnTime || lastPlayTime <= 0.0f || elapsed < 0.0f)) return false;
    if (type == SoundType::Dialogue && soundSystem.IsDialoguePlaying()) return false;
    return true;
}

// Returns the channel, or -1 with the playing count back at its former value. On success the count
// stays raised, and it has to be lowered again when the instance ends, or CanPlay would go on
// counting it.
int SoundData::AcquireChannel() {
    // Raised before loading; while it is above 0, ReleaseLeastRecentlyPlayed passes this record
    // over.
    ++m_SoundPlayingCount;
    int channel = -1;
    if (isStreaming) {
        OpenStream();
        channel = g_AudioSystem.PlayStream(m_pStream);
    } else {
        LoadSample();
        channel = g_AudioSystem.PlaySample(m_pSample);
    }
    if (channel == -1) {
        --m_SoundPlayingCount;
        // The stream is closed only if no other instance of the record uses it. A sample stays
        // loaded after a failure, ready for the next attempt.
        if (isStreaming && m_SoundPlayingCount == 0) CloseStream();
        return -1;
    }
    return channel;
}

// Loads the sample on first use and keeps it for later plays until Release. With the device not
// started nothing is loaded and m_pSample stays null, which the closing check accepts.
void SoundData::LoadSample() {
    if (m_pSample == nullptr) {
        FixedString<260> path;
        if (FindSoundFile(path, fileName.CStr()) && g_AudioSystem.IsStarted()) {
            if (is3D) ZV_ASSERT_MSG(Math::IsFinite(minAttenuationDist), u"Math::IsFinite( minAttenuationDistance )");
            ZV_ASSERT_MSG(priority >= AudioSystem::Constants::MIN_SAMPLE_PRIORITY &&
                              priority <= AudioSystem::Constants::MAX_SAMPLE_PRIORITY,
                          u"( priority >= Constants::MIN_SAMPLE_PRIORITY ) &&( priority <= "
                          u"Constants::MAX_SAMPLE_PRIORITY )");
            m_pSample = g_AudioSystem.LoadSample(StringConvert::ToMultiByte(path.CStr()), is3D, minAttenuationDist,
                                                 priority);
            if (m_pSample == nullptr) {
                FixedString<256> errorText;
                StringConvert::ToWideChar(errorText.GetBuffer(), g_AudioSystem.GetErrorText());
                Error(u"AudioSystem: LoadSample Failure: %s : %s\n", errorText.CStr(), path.CStr());
            }
        }
    }
    // Also catches the case of a running device with a sound file that was not found, which passes
    // the branch above without an error text.
    ZV_ASSERT_MSG(m_pSample != nullptr || !g_AudioSystem.IsStarted(), u"m_pSample != NULL || !g_AudioSystem.IsStarted()");
}

// Works like LoadSample, but a failed open goes to the log instead of Error.
void SoundData::OpenStream() {
    if (m_pStream == nullptr) {
        FixedString<260> path;
        if (FindSoundFile(path, fileName.CStr()) && g_AudioSystem.IsStarted()) {
            m_pStream = g_AudioSystem.OpenStream(StringConvert::ToMultiByte(path.CStr()));
            if (m_pStream == nullptr) {
                FixedString<256> errorText;
                StringConvert::ToWideChar(errorText.GetBuffer(), g_AudioSystem.GetErrorText());
                ZV_LOG(u"AudioSystem: OpenStream Failure: %s : %s\n", errorText.CStr(), path.CStr());
            } else {
                // The length is known only once the stream is open, so totalTime is filled in here
                // and not when the record is loaded.
                totalTime = g_AudioSystem.GetStreamLength(m_pStream);
            }
        }
    }
    ZV_ASSERT_MSG(m_pStream != nullptr || !g_AudioSystem.IsStarted(), u"m_pStream != NULL || !g_AudioSystem.IsStarted()");
}

void SoundData::CloseStream() {
    ZV_ASSERT_MSG(m_pSample == nullptr || !g_AudioSystem.IsStarted(), u"m_pSample == NULL || !g_AudioSystem.IsStarted()");
    // Release comes here for streaming records that were never opened as well, so the handle
    // passed on can be null.
    g_AudioSystem.CloseStream(m_pStream);
    m_pStream = nullptr;
}

// isStreaming decides which handle is given back, so it must not change while the record holds
// device data. The record itself stays usable: the next AcquireChannel loads again.
void SoundData::Release() {
    if (isStreaming) {
        ZV_ASSERT_MSG(m_pSample == nullptr || !g_AudioSystem.IsStarted(),
                      u"m_pSample == NULL || !g_AudioSystem.IsStarted()");
        CloseStream();
    } else {
        ZV_ASSERT_MSG(m_pStream == nullptr || !g_AudioSystem.IsStarted(),
                      u"m_pStream == NULL || !g_AudioSystem.IsStarted()");
        g_AudioSystem.ReleaseSample(m_pSample);
        m_pSample = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// The item records

void SoundDataPool::EffectData::ToSoundData(SoundData& data) const {
    // Starts from a fresh record so that fields not set below, such as the mood levels, hold their
    // defaults and nothing left over from the target.
    data = SoundData();
    data.name = name.CStr();
    data.fileName = fileName.CStr();
    data.is3D = is3D;
    data.isStreaming = false;
    data.isLooping = isLooping;
    data.priority = priority;
    data.threshold = threshold;
    data.minAttenuationDist = minAttenuationDist;
    data.maxNumPlayingSimultaneously = maxNumPlayingSimultaneously;
    data.minRespawnTime = minRespawnTime;
    data.fadeInTime = fadeInTime;
    data.fadeOutTime = fadeOutTime;
    data.type = type;
    data.alternateGroup = alternateGroup.CStr();
}

void SoundDataPool::DialogueData::ToSoundData(SoundData& data) const {
    data = SoundData();
    data.name = name.CStr();
    data.fileName = fileName.CStr();
    data.is3D = false;
    data.isStreaming = false;
    data.isLooping = false;
    // 255 is the top of the sample priority range that LoadSample checks; music uses 0, the
    // bottom.
    data.priority = 255;
    data.threshold = 0.0f;
    data.minAttenuationDist = 0.0f;
    // Together with the respawn time of 0.1, this lets CanPlay admit one instance of a line at a
    // time.
    data.maxNumPlayingSimultaneously = 1;
    data.minRespawnTime = 0.1f;
    data.fadeInTime = 0.0f;
    data.fadeOutTime = 0.0f;
    data.type = SoundType::Dialogue;
}

void SoundDataPool::MusicData::ToSoundData(SoundData& data) const {
    data = SoundData();
    data.name = name.CStr();
    data.fileName = fileName.CStr();
    data.is3D = false;
    // Sends music through OpenStream in AcquireChannel; effects and dialogue are loaded whole as
    // samples.
    data.isStreaming = true;
    data.isLooping = isLooping;
    data.priority = 0;
    data.threshold = 0.0f;
    data.minAttenuationDist = 0.0f;
    // CanPlay admits up to three instances of the same track at once.
    data.maxNumPlayingSimultaneously = 3;
    data.minRespawnTime = 0.0f;
    data.fadeInTime = 0.0f;
    data.fadeOutTime = 0.0f;
    data.type = SoundType::Music;
    // These four are what MusicSystem::SuitsNow compares with the current action and emotion.
    data.actionLevel = actionLevel;
    data.emotionLevel = emotionLevel;
    data.actionRange = actionRange;
    data.emotionRange = emotionRange;
}

// ---------------------------------------------------------------------------------------------
// SoundDataPool

const Char* SoundDataPool::GetDataFileName(int file) {
    switch (file) {
        case MusicFile:
            return u"SoundMusic.sounddata";
        case EffectsFile:
            return u"SoundEffects.sounddata";
        case DialogueFile:
            return u"SoundDialogue.sounddata";
        default:
            // FindDataFilePath accepts this null and answers false.
            return nullptr;
    }
}

// Looks in the GameInfo folder. Returns false without a core or data file system, so callers that
// got true can use g_Core.
bool SoundDataPool::FindDataFilePath(StringLibrary::Buffer destination, const Char* fileName) {
    DataFileSystem* dataFiles = g_Core != nullptr ? g_Core->GetDataFileSystem() : nullptr;
    if (dataFiles == nullptr || fileName == nullptr) return false;
    return dataFiles->FindDataFile(destination, fileName, Directories::GetPath(Directories::GameInfo), true, true);
}

// Lets FindSoundData report one more missing sound.
void SoundDataPool::ResetMissingSoundReport() { g_ReportMissingSound = true; }

SoundDataPool::SoundDataPool() = default;

// The pool must be unloaded before it is destroyed.
SoundDataPool::~SoundDataPool() { ZV_ASSERT_MSG(GetCount() == 0, u"m_SoundDataVector.Size() == 0"); }

// The table is allocated on first need. Functions that only read test m_pTable instead of calling
// this, so asking for a count does not allocate it.
SoundDataPool::Table& SoundDataPool::GetTable() {
    if (m_pTable == nullptr) m_pTable = std::make_unique<Table>();
    return *m_pTable;
}

int SoundDataPool::GetCount() const { return m_pTable != nullptr ? m_pTable->m_SoundDataVector.Size() : 0; }

// Indexed in load order, which sorting does not change.
SoundData* SoundDataPool::GetSoundData(int index) {
    if (index < 0 || index >= GetCount()) return nullptr;
    return &m_pTable->m_SoundDataVector[index];
}

// Indexed in the order of the last sort, so the same index can name another record after
// SortByLastPlayTime.
SoundData* SoundDataPool::GetSortedSoundData(int index) {
    if (m_pTable == nullptr || index < 0 || index >= m_pTable->m_SoundDataPtrVector.Size()) return nullptr;
    return m_pTable->m_SoundDataPtrVector[index];
}

void SoundDataPool::Append(const SoundData& data) {
    // A full table reports through the vector and drops the record.
    GetTable().m_SoundDataVector.Add(data);
}

// Reads one data file of a given item type and appends its records. A file that is not found or
// does not open adds nothing and is not reported here.
template <class Item>
void SoundDataPool::LoadFile(const Char* fileName, const Char* countKey, const Char* itemKey) {
    FixedString<260> path;
    if (!FindDataFilePath(path.GetBuffer(), fileName)) return;
    FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
    Archive* archive = archives->OpenReadArchive(path.CStr(), false);
    if (archive == nullptr) return;
    ArchiveReader io(*archive);
    int count = 0;
    io.Count(countKey, count, kMinBytesPerItem);
    Table& table = GetTable();
    // A failed archive ends the loop, however many records the count still promises.
    for (int i = 0; i < count && !archive->HasFailed(); ++i) {
        if (table.m_SoundDataVector.IsFull()) {
            // The table holds 4000 records; the rest of the file is dropped after one report.
            Append(SoundData());
            break;
        }
        // A new item for each record, so a value from the previous one cannot carry over.
        Item item;
        archive->ReadObject(itemKey, item);
        SoundData data;
        item.ToSoundData(data);
        Append(data);
    }
    // The break for a full table also arrives here, so the archive is closed on that path too.
    archives->CloseArchive(archive);
}

// Returns true even when files are absent. The file order matters for equal names: FindSoundData
// returns the first match, so music wins over effects and effects over dialogue. Records are
// appended to what the table already holds, so a reload needs Unload first.
bool SoundDataPool::Load() {
    LoadFile<MusicData>(GetDataFileName(MusicFile), u"numMusic", u"music");
    LoadFile<EffectData>(GetDataFileName(EffectsFile), u"numEffects", u"effect");
    LoadFile<DialogueData>(GetDataFileName(DialogueFile), u"numEffects", u"effect");
    // Linking waits until all files are read, when the table has its final contents.
    LinkAlternates();
    Table& table = GetTable();
    ZV_ASSERT_MSG(table.m_SoundDataPtrVector.Size() == 0, u"m_SoundDataPtrVector.Size() == 0");
    table.m_SoundDataPtrVector.Clear();
    // The pointer list exists so that sorting by play time can reorder pointers while the records
    // stay put.
    for (SoundData& data : table.m_SoundDataVector) table.m_SoundDataPtrVector.Add(&data);
    return true;
}

// Visits each pair once (j starts after i) and links it both ways. Three records A, B and C of one
// group give A-B and A-C in the first round and B-C in the second, leaving each with two
// alternates. With room for three alternates, a group of up to four records is linked completely.
void SoundDataPool::LinkAlternates() {
    Table& table = GetTable();
    const int count = table.m_SoundDataVector.Size();
    for (int i = 0; i < count; ++i) {
        SoundData& a = table.m_SoundDataVector[i];
        if (a.alternateGroup.IsEmpty()) continue;
        for (int j = i + 1; j < count; ++j) {
            SoundData& b = table.m_SoundDataVector[j];
            if (StringLibrary::Compare(a.alternateGroup.CStr(), b.alternateGroup.CStr()) != 0) continue;
            // A record takes at most three alternates; the vector reports a further one.
            a.alternates.Add(&b);
            b.alternates.Add(&a);
        }
    }
}

// Every record gives its device data back before the table is cleared, since the SoundData
// destructor expects none. Pointers obtained from FindSoundData or the index getters must not be
// used afterwards.
void SoundDataPool::Unload() {
    if (m_pTable == nullptr) return;
    for (SoundData& data : m_pTable->m_SoundDataVector) data.Release();
    m_pTable->m_SoundDataVector.Clear();
    m_pTable->m_SoundDataPtrVector.Clear();
}

namespace {
void (*g_LoadSoundTableOnDemand)(SoundDataPool& pool) = nullptr;
}

void SetSoundTableLoadOnDemand(void (*load)(SoundDataPool& pool)) { g_LoadSoundTableOnDemand = load; }

// Returns the first record with the name, or null. The search runs through the table from the
// start, so its cost grows with the number of records.
SoundData* SoundDataPool::FindSoundData(const Char* name, bool reportMissing) {
    // A null name is treated as an empty one, so the comparisons below get a valid string.
    if (name == nullptr) name = u"";
    if (g_LoadSoundTableOnDemand != nullptr && GetCount() == 0) {
        void (*load)(SoundDataPool&) = g_LoadSoundTableOnDemand;
        // Cleared before the call, so a lookup made during loading does not start the load again.
        // It also makes the load happen once per SetSoundTableLoadOnDemand.
        g_LoadSoundTableOnDemand = nullptr;
        load(*this);
    }
    if (m_pTable != nullptr) {
        for (SoundData& data : m_pTable->m_SoundDataVector) {
            if (StringLibrary::Compare(data.name.CStr(), name) == 0) return &data;
        }
    }
    // An empty name is no sound at all, never a missing one.
    if (reportMissing && g_ReportMissingSound && name[0] != 0) {
        g_ReportMissingSound = false;
        Error(u"Sound not found: %s", name);
    }
    return nullptr;
}

// Puts the smallest lastPlayTime first; records with equal times keep their previous order. Only
// the pointers move, so record addresses and alternates stay valid.
void SoundDataPool::SortByLastPlayTime() {
    if (m_pTable == nullptr) return;
    FixedVector<SoundData*, MAX_SOUNDS>& sorted = m_pTable->m_SoundDataPtrVector;
    std::stable_sort(sorted.Begin(), sorted.End(),
                     [](const SoundData* a, const SoundData* b) { return a->lastPlayTime < b->lastPlayTime; });
}

void SoundDataPool::ReleaseLeastRecentlyPlayed() {
    if (m_pTable == nullptr) return;
    SortByLastPlayTime();
    for (SoundData* data : m_pTable->m_SoundDataPtrVector) {
        // A record with playing instances still needs its sample or stream, so it is passed over.
        // At most one record is released per call, and none when all are playing.
        if (data->m_SoundPlayingCount == 0) {
            data->Release();
            return;
        }
    }
}

void SoundDataPool::RenderStatistics(const SoundSystem& soundSystem) {
    DebugTextRender::StringInfoVector lines;
    BuildStatistics(lines, soundSystem);
    DebugTextRender::Render(lines, DebugTextRender::TopLeft, 5, 5, 0, false, u' ');
}

void SoundDataPool::BuildStatistics(DebugTextRender::StringInfoVector& lines, const SoundSystem& soundSystem) {
    const Platform::AudioDeviceStatistics statistics = g_AudioSystem.GetStatistics();
    // Turns bytes into the megabytes shown: 3145728 bytes print as 3.00mb.
    constexpr double kMegabyte = 1048576.0;
    AddTextLine(lines, u"CPUUsage: %f", static_cast<double>(statistics.cpuUsage));
    AddTextLine(lines, u"Memory Usage - Current: %.2fmb Max: %.2fmb", statistics.currentMemoryBytes / kMegabyte,
                statistics.maxMemoryBytes / kMegabyte);
    AddTextLine(lines, u"ChannelsPlaying: %d", g_AudioSystem.GetChannelsPlaying());
    AddTextLine(lines, u"SoftwareChannels: %d", statistics.softwareChannels);
    AddTextLine(lines, u"2DHardWareChannels: %d", statistics.hardware2DChannels);
    AddTextLine(lines, u"3DHardWareChannels: %d", statistics.hardware3DChannels);
    AddTextLine(lines, u"Channels: %d", statistics.channels);
    AddTextLine(lines, u"Sounds Playing: %d", soundSystem.GetNumSoundsPlaying());
    AddTextLine(lines, u"");
    AddTextLine(lines, u"%-30s Channel Volume", u"");
    // Building the page reorders the shared pointer list, which affects GetSortedSoundData as
    // well; the records are listed with the longest unplayed first.
    SortByLastPlayTime();
    if (m_pTable != nullptr) {
        for (const SoundData* data : m_pTable->m_SoundDataPtrVector) {
            if (!data->HoldsDeviceData()) continue;
            // Red marks records with playing instances, white those that merely keep their sample
            // or stream loaded.
            const Color color = data->m_SoundPlayingCount > 0 ? DebugColors::Red() : DebugColors::White();
            AddTextLineInColor(lines, color, u"%-60s PlayCount: %d LastPlayTime:%f", data->name.CStr(),
                               data->m_SoundPlayingCount, static_cast<double>(data->lastPlayTime));
        }
    }
}

}  // namespace Zorv

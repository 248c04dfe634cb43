/*
 * Collects and scores the tracks that fit the current mood, starts a track on the one music sound,
 * and hands a fading track to a separate instance. Candidates run from the theme lists through
 * CollectFrom and SuitsNow to AddValidMusic, which appends them with a score; the debug page sorts
 * them for display. PlayTrack and FadeOutCurrentTrack share m_MusicSound and work through
 * g_SoundSystem, so fading the old track out first is what leaves the music sound free for the
 * next one. The situation fields (action, emotion, danger and the rest) are read here but not
 * written.
 */
#include "engine/sound/music_system.h"

#include <algorithm>
#include <cmath>

#include "engine/archive/file_archive_system.h"
#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/debug/debug_text.h"
#include "engine/directx/d3d9.h"
#include "engine/sound/audio_system.h"
#include "engine/sound/sound_system.h"
#include "engine/time/time_system.h"

namespace Zorv {

// Null while no music system exists; PlayPlayerAnnouncementMusic and Sound::CalculateActualVolume
// test for that before using it.
MusicSystem* g_MusicSystem = nullptr;

namespace {

constexpr int kSettingChangeMusicVolumeInBattle = 34;
// In seconds: a track last played this long ago or longer gets no recency penalty in
// AddValidMusic.
constexpr float kRecencyWindow = 1800.0f;

// The low bound is tested first, and a NaN fails both comparisons and comes back unchanged.
float Clamp(float value, float low, float high) { return value < low ? low : (value > high ? high : value); }

float GameSecondsNow() { return g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f; }

SoundDataPool* GetPool() { return g_SoundSystem != nullptr ? &g_SoundSystem->GetSoundDataPool() : nullptr; }

}  // namespace

MusicSystem::MusicSystem() : m_CurrentTrackName(u"MUSIC_FRONTEND") { m_ChangeTimer.Start(); }

// The music sound is a member and goes away with this object, so it is stopped while it still
// holds a channel. Tracks already handed over by FadeOutCurrentTrack are separate instances and
// are not touched here.
MusicSystem::~MusicSystem() {
    ClearContexts();
    if (g_SoundSystem != nullptr && m_MusicSound.GetChannel() != -1) g_SoundSystem->StopSound(&m_MusicSound);
}

void MusicSystem::LoadGameMusicData() {
    FixedString<260> path;
    // When the file is not found or does not open, the game themes loaded earlier stay as they
    // are.
    if (!SoundDataPool::FindDataFilePath(path.GetBuffer(), u"Game.musicdata")) return;
    FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
    Archive* archive = archives->OpenReadArchive(path.CStr(), false);
    if (archive == nullptr) return;
    m_GameThemes.Read(*archive, u"musicThemeCount", u"musicTheme");
    archives->CloseArchive(archive);
}

// A track passes when the action and the emotion each lie within its range around its level. With
// level 0.5 and range 0.2, an action of 0.6 passes (distance 0.1) and one of 0.8 fails (distance
// 0.3).
bool MusicSystem::SuitsNow(const SoundData& data, float action_, float emotion_) const {
    const bool isCurrent = StringLibrary::Compare(data.name.CStr(), m_CurrentTrackName.CStr()) == 0;
    // With the lock only the current track qualifies; without it the current track never does.
    if (isCurrentTrackLocked != isCurrent) return false;
    // Written as a negated "within range" test, so a NaN level or situation value rejects the
    // track instead of letting it through.
    if (!(std::fabs(data.actionLevel - action_) <= data.actionRange)) return false;
    if (!(std::fabs(data.emotionLevel - emotion_) <= data.emotionRange)) return false;
    return true;
}

// Resolves each theme name in the sound table and appends the ones that suit. Names without a
// record are skipped without a report, and a track named in two lists is appended twice, since no
// duplicate check is made.
void MusicSystem::CollectFrom(const SoundIDVector* themes, const Char* excludeName, ValidMusicVector& list,
                              float action_, float emotion_) {
    SoundDataPool* pool = GetPool();
    if (themes == nullptr || pool == nullptr) return;
    for (const SoundID& theme : *themes) {
        SoundData* data = pool->FindSoundData(theme.GetName(), false);
        if (data == nullptr || !SuitsNow(*data, action_, emotion_)) continue;
        if (excludeName != nullptr && StringLibrary::Compare(excludeName, data->name.CStr()) == 0) continue;
        AddValidMusic(list, data, action_, emotion_);
    }
}

// Neutral themes of the active player come first in every phase. Outside the startup phase the
// scare themes of the context's scarePlayer and the game themes are added; in the startup phase
// neither is, and the neutral themes stand unless the race has startup themes. Without a host, an
// active player or its themes the list is left as it was.
void MusicSystem::CollectValidMusic(const Char* excludeName, ValidMusicVector& list, float action_, float emotion_) {
    if (m_pHost == nullptr) return;
    const int activePlayer = m_pHost->GetActivePlayerIndex();
    const MusicThemeLists* themes = activePlayer != -1 ? m_pHost->GetPlayerThemes(activePlayer) : nullptr;
    if (themes == nullptr) return;
    CollectFrom(themes->neutralThemes, excludeName, list, action_, emotion_);
    if (!isStartupPhase) {
        if (m_pCurrentContext != nullptr && m_pCurrentContext->scarePlayer != -1) {
            if (const MusicThemeLists* scare = m_pHost->GetPlayerThemes(m_pCurrentContext->scarePlayer)) {
                CollectFrom(scare->scareThemes, excludeName, list, action_, emotion_);
            }
        }
        CollectFrom(&m_GameThemes, excludeName, list, action_, emotion_);
    } else if (themes->startupThemes != nullptr && !themes->startupThemes->IsEmpty()) {
        // The race's startup themes replace every other candidate.
        list.Clear();
        // The Clear above empties the caller's list too, so entries it held before the call are
        // lost in this branch.
        CollectFrom(themes->startupThemes, excludeName, list, action_, emotion_);
    }
}

// Lower scores are better. The recency part falls from 1 for a track just played to 0 after the
// window, and the emotion distance counts half as much as the action distance. With lastPlayTime
// 900 seconds back, an action distance of 0.2 and an emotion distance of 0.4, the score is 0.5 +
// 0.2 + 0.2 = 0.9.
void MusicSystem::AddValidMusic(ValidMusicVector& list, SoundData* soundData, float action_, float emotion_) {
    if (soundData == nullptr) return;
    const float now = GameSecondsNow();
    // The clamp also holds the penalty at 1 when lastPlayTime lies ahead of the current time.
    const float recency = Clamp((kRecencyWindow - (now - soundData->lastPlayTime)) / kRecencyWindow, 0.0f, 1.0f);
    ValidMusic candidate;
    candidate.soundData = soundData;
    candidate.score = recency + std::fabs(soundData->actionLevel - action_) +
                      0.5f * std::fabs(soundData->emotionLevel - emotion_);
    list.Add(candidate);
}

// Starts from full volume for a locked track and 0.7 otherwise, then adjusts for battle and
// dialogue. The results lie between 0.4 and 1 of the full 255, that is 102 to 255.
float MusicSystem::GetBestVolume() {
    float base = isCurrentTrackLocked ? 1.0f : 0.7f;
    const bool followBattle = g_Settings != nullptr && g_Settings->GetBool(kSettingChangeMusicVolumeInBattle);
    if (followBattle && danger > 0.1f) {
        const float zoom = Clamp(m_pHost != nullptr ? m_pHost->GetCameraZoomDistance() : 20000.0f, 5000.0f, 20000.0f);
        // Moving the camera in raises the music towards full volume. From 0.7, a zoom of 20000
        // leaves 0.7, 12500 gives 0.85 and 5000 gives 1.0; a locked track is already at 1.0 and
        // does not change. Without a host the zoom counts as 20000.
        base = base + (base - 1.0f) * (zoom - 20000.0f) / 15000.0f;
    }
    if (g_SoundSystem != nullptr && g_SoundSystem->IsDialoguePlaying()) base = base - 0.3f;
    return base * 255.0f;
}

// Does not set m_CurrentTrackName. Sound::CalculateActualVolume compares the track's name with it
// to decide on the doubled category factor, so the caller has to keep the two in step.
void MusicSystem::PlayTrack(MusicContext* context) {
    if (context == nullptr || !allowMusic || context->trackName.IsEmpty()) return;
    SoundDataPool* pool = GetPool();
    if (pool == nullptr) return;
    SoundData* data = pool->FindSoundData(context->trackName.CStr(), true);
    m_MusicSound.SetSoundData(data);
    // A track that already plays (fading out on another instance) is taken over where it is.
    const bool isPlaying = data != nullptr && g_SoundSystem->FindPlayingSound(data) != nullptr;
    // A pool was found above, which means g_SoundSystem is not null here. A position of -1 stands
    // for "keep the running position"; otherwise the track resumes where the context left off.
    g_SoundSystem->PlaySound(&m_MusicSound, isPlaying ? -1.0f : context->position, context->targetVolume,
                             context->fadeInTime);
    m_ChangeTimer.Start();
    isChangeRequested = false;
}

void MusicSystem::FadeOutCurrentTrack(float fadeTime) {
    // Without a channel there is nothing to fade, and no managed instance is created.
    if (m_MusicSound.GetChannel() == -1 || g_SoundSystem == nullptr) return;
    m_MusicSound.SetVolume(0.0f, fadeTime);
    g_SoundSystem->RemovePlayingSound(&m_MusicSound);
    SoundMusic* fading = g_SoundSystem->NewManagedSound<SoundMusic>(m_MusicSound.GetSoundData());
    // The copy takes over channel, volume and fade, but not the actual volume. That stays at -1 in
    // the new instance, so its next volume calculation is sent to the channel.
    fading->CopyFrom(m_MusicSound);
    // Must follow CopyFrom, which overwrites the managed flag with that of the music sound.
    fading->SetManagedBySoundSystem(true);
    fading->SetVolume(0.0f, fadeTime);
    g_SoundSystem->AddPlayingSound(fading);
    // The music sound is free for the next track while the old one fades out.
    m_MusicSound.m_Channel = -1;
}

// On each early return the announcement name chosen before stays in place.
void MusicSystem::PickAnnouncement(int playerIndex, int randomStreamIndex) {
    if (playerIndex == -1 || m_pCurrentContext == nullptr || m_pCurrentContext->blockAnnouncements) return;
    if (m_pHost == nullptr) return;
    const MusicThemeLists* themes = m_pHost->GetPlayerThemes(playerIndex);
    if (themes == nullptr || themes->announcementThemes == nullptr || themes->announcementThemes->IsEmpty()) return;
    const SoundIDVector& announcements = *themes->announcementThemes;
    // Drawn after all the checks, so a call that picks nothing takes no number from the stream.
    // The list is known to be non-empty here, which keeps the index valid.
    const int index = g_Core->GetRandomStream(randomStreamIndex).GetRandomIndex(announcements.Size());
    m_AnnouncementName = announcements[index].GetName();
}

void PlayPlayerAnnouncementMusic(int playerIndex) {
    constexpr int kPresentationStream = 1;
    if (playerIndex == -1 || g_MusicSystem == nullptr || !g_MusicSystem->allowMusic) return;
    g_MusicSystem->PickAnnouncement(playerIndex, kPresentationStream);
}

// Makes no search for an existing context of the same place, so calling it twice for one place
// yields two. The new context does not become the current one.
MusicSystem::MusicContext* MusicSystem::CreateContext(Entity* place) {
    MusicContext* context = new MusicContext();
    context->place = place;
    m_Contexts.Add(context);
    return context;
}

// Deletes every context, so pointers obtained from CreateContext or GetCurrentContext must not be
// used afterwards. The current pointer is cleared along with them because it may point at one.
void MusicSystem::ClearContexts() {
    m_pCurrentContext = nullptr;
    for (MusicContext* context : m_Contexts) delete context;
    m_Contexts.Clear();
}

void MusicSystem::OnGalaxyStart() {
    isStartupPhase = true;
    m_ChangeTimer.StartAt(-1000000.0f);
}

void MusicSystem::RenderDebugText() {
    DebugTextRender::StringInfoVector lines;
    // The lines are built before drawing because their measured width sets the left edge: on a
    // 1920 wide back buffer, 400 wide text starts at 1515.
    BuildDebugText(lines);
    int width = 0;
    int height = 0;
    GetTextLinesSize(lines, width, height);
    const D3D9* device = GetD3D9();
    const int screenWidth = device != nullptr ? device->GetBackBufferWidth() : 0;
    DebugTextRender::Render(lines, DebugTextRender::TopLeft, screenWidth - width - 5, 10, 0, false, u' ');
}

void MusicSystem::BuildDebugText(DebugTextRender::StringInfoVector& lines) {
    const auto yesNo = [](bool value) { return value ? u"True" : u"False"; };
    const int channel = m_MusicSound.GetChannel();
    AddTextLine(lines, u"AllowMusic: %s IsPlaying: %s", yesNo(allowMusic),
                yesNo(channel != -1 && g_AudioSystem.IsChannelPlaying(channel)));
    AddTextLine(lines, u"ChangeTimer: %.2f ", static_cast<double>(m_ChangeTimer.GetElapsedTime()));
    const bool isLocal = m_pCurrentContext != nullptr && m_pCurrentContext->place != nullptr;
    AddTextLine(lines, u"Local: %s BestVolume: %.2f", isLocal ? u"Yes" : u"No",
                static_cast<double>(GetBestVolume() / 255.0f));
    AddTextLine(lines, u"Current Action: %.2f Emotion: %.2f ", static_cast<double>(action),
                static_cast<double>(emotion));
    const SoundData* track = m_MusicSound.GetSoundData();
    if (track == nullptr) {
        AddTextLine(lines, u"No track playing");
    } else {
        // While the lock is off, the track named by m_CurrentTrackName shows False here whatever
        // its ranges, because SuitsNow then rejects it.
        AddTextLine(lines, u"Track: %s IsValid: %s ", track->name.CStr(), yesNo(SuitsNow(*track, action, emotion)));
        // The upper end is printed first: level 0.9 with range 0.2 shows "1.00 - 0.70", the upper
        // end being cut at 1. Emotion below works the same way but runs from -1 to 1.
        AddTextLine(lines, u"Action  level: %.2f Range: %.2f - %.2f", static_cast<double>(track->actionLevel),
                    static_cast<double>(Clamp(track->actionLevel + track->actionRange, 0.0f, 1.0f)),
                    static_cast<double>(Clamp(track->actionLevel - track->actionRange, 0.0f, 1.0f)));
        AddTextLine(lines, u"Emotion level: %.2f Range: %.2f - %.2f", static_cast<double>(track->emotionLevel),
                    static_cast<double>(Clamp(track->emotionLevel + track->emotionRange, -1.0f, 1.0f)),
                    static_cast<double>(Clamp(track->emotionLevel - track->emotionRange, -1.0f, 1.0f)));
    }
    AddTextLine(lines, u"Danger: %.2f Importance: %.2f", static_cast<double>(danger), static_cast<double>(importance));
    AddTextLine(lines, u"Action from weaponfire: %.2f supply: %.2f, fighterZoom: %.2f",
                static_cast<double>(actionFromWeaponFire), static_cast<double>(actionFromSupply),
                static_cast<double>(fighterZoom));
    AddTextLine(lines, u"LocalFriendlySupply: %.0f LocalEnemySupply: %.0f ImportantSupply: %.0f",
                static_cast<double>(localFriendlySupply), static_cast<double>(localEnemySupply),
                static_cast<double>(importantSupply));
    AddTextLine(lines, u"");
    AddTextLine(lines, u"**Contexts");
    for (const MusicContext* context : m_Contexts) {
        const Char* placeName = nullptr;
        if (context->place != nullptr && m_pHost != nullptr) placeName = m_pHost->GetPlaceName(context->place);
        AddTextLine(lines, u"%s %s Track: %s Position: %.1f LastVisited: %.2f Scare: %d",
                    context == m_pCurrentContext ? u"*" : u" ", placeName != nullptr ? placeName : u"Space",
                    context->trackName.CStr(), static_cast<double>(context->position),
                    static_cast<double>(context->lastVisited), context->scarePlayer);
    }
    if (m_pHost != nullptr && m_pHost->ShowValidMusicTracks() && m_pHost->GetActivePlayerIndex() != -1) {
        ValidMusicVector candidates;
        // The track on the music sound is left out, so the page lists alternatives to it.
        CollectValidMusic(track != nullptr ? track->name.CStr() : nullptr, candidates, action, emotion);
        // Equal scores keep the order in which the lists were collected.
        std::stable_sort(candidates.Begin(), candidates.End(),
                         [](const ValidMusic& a, const ValidMusic& b) { return a.score < b.score; });
        if (!candidates.IsEmpty()) {
            AddTextLine(lines, u"");
            AddTextLine(lines, u"**Choices");
            // Marks the best four at most. The number is fixed here and does not follow
            // topChoiceCount.
            const int marked = candidates.Size() < 4 ? candidates.Size() : 4;
            for (int i = 0; i < candidates.Size(); ++i) {
                AddTextLine(lines, u"%s %s Correlation: %.2f", i < marked ? u"*" : u" ",
                            candidates[i].soundData->name.CStr(), static_cast<double>(candidates[i].score));
            }
        }
    }
}

}  // namespace Zorv

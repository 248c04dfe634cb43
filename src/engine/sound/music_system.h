// Music chosen by mood. Each music track carries an action level and an emotion level with a
// tolerance range for each; the tracks whose ranges cover the current action and emotion are
// candidates, scored by closeness and by how recently they played. The music system plays
// tracks on its own music sound with fades, remembers per place which track played there and
// where it stopped, picks race announcement themes, and derives the music volume from the
// situation. The policy that measures the situation and decides when to change tracks reads
// and writes the state here.
#pragma once

#include "engine/datastructures/dynamic_vector.h"
#include "engine/render/debug_text_render.h"
#include "engine/sound/sound.h"
#include "engine/sound/sound_id.h"
#include "engine/time/timer.h"

namespace Zorv {

class Entity;

// The race music of one player, as the music system reads it: the theme lists of the race's
// music data (any of them may be null).
struct MusicThemeLists {
    const SoundIDVector* startupThemes = nullptr;
    const SoundIDVector* neutralThemes = nullptr;
    const SoundIDVector* scareThemes = nullptr;
    const SoundIDVector* announcementThemes = nullptr;
};

class MusicSystem {
public:
    struct ValidMusic {
        SoundData* soundData = nullptr;
        float score = 0.0f;  // lower is a better match
        bool operator==(const ValidMusic&) const = default;
    };
    using ValidMusicVector = DynamicVector<ValidMusic>;

    // One per place: the track last played there and where it stopped.
    struct MusicContext {
        Entity* place = nullptr;  // null for open space
        FixedString<256> trackName;
        float position = 0.0f;
        float lastVisited = 0.0f;
        float fadeInTime = 0.0f;
        float targetVolume = 0.0f;
        int scarePlayer = -1;
        bool isForced = false;
        bool blockAnnouncements = false;
    };

    // What the music system asks of the game: the players' race music, the camera's zoom,
    // the names of places and the debug menu's "Show valid music tracks".
    class Host {
    public:
        // The active (local) player's index; -1 when there is none.
        virtual int GetActivePlayerIndex() = 0;
        // The race music of a player; null when there is no such player.
        virtual const MusicThemeLists* GetPlayerThemes(int playerIndex) = 0;
        virtual float GetCameraZoomDistance() = 0;
        // The name of a place; null shows "Space".
        virtual const Char* GetPlaceName(const Entity* place) = 0;
        virtual bool ShowValidMusicTracks() = 0;

    protected:
        ~Host() = default;
    };

    // "MUSIC_FRONTEND" as the current track, music disallowed, the lock set and the change
    // timer running.
    MusicSystem();
    ~MusicSystem();
    MusicSystem(const MusicSystem&) = delete;
    MusicSystem& operator=(const MusicSystem&) = delete;

    // Reads the game themes from "Game.musicdata" (replacing the list).
    void LoadGameMusicData();
    // Appends the tracks that suit action and emotion now; excludeName (or null) is left out.
    void CollectValidMusic(const Char* excludeName, ValidMusicVector& list, float action, float emotion);
    void AddValidMusic(ValidMusicVector& list, SoundData* soundData, float action, float emotion);
    // The music volume (0 to 255) for the current situation.
    float GetBestVolume();
    // Starts the context's track on the music sound.
    void PlayTrack(MusicContext* context);
    // Lets the current track fade out on an instance of its own and frees the music sound.
    void FadeOutCurrentTrack(float fadeTime);
    // Picks one of the player's announcement themes as the announcement name, drawing from
    // the core's stream of the index (the simulation's first stream unless the caller runs on
    // one machine only).
    void PickAnnouncement(int playerIndex, int randomStreamIndex = 0);
    void ClearContexts();
    // The music debug page: its lines, and the lines drawn at the top right.
    void BuildDebugText(DebugTextRender::StringInfoVector& lines);
    void RenderDebugText();

    // A new context for a place, owned by the music system.
    MusicContext* CreateContext(Entity* place);
    MusicContext* GetCurrentContext() { return m_pCurrentContext; }
    void SetCurrentContext(MusicContext* context) { m_pCurrentContext = context; }
    int GetContextCount() const { return m_Contexts.Size(); }

    SoundMusic& GetMusicSound() { return m_MusicSound; }
    SoundIDVector& GetGameThemes() { return m_GameThemes; }
    const Char* GetCurrentTrackName() const { return m_CurrentTrackName.CStr(); }
    void SetCurrentTrackName(const Char* name) { m_CurrentTrackName = name; }
    // The track the next change plays, chosen by the game (a raid's race music); empty for none.
    const Char* GetNextTrackName() const { return m_NextTrackName.CStr(); }
    void SetNextTrackName(const Char* name) { m_NextTrackName = name; }
    const Char* GetAnnouncementName() const { return m_AnnouncementName.CStr(); }
    void ClearAnnouncementName() { m_AnnouncementName.Clear(); }
    Timer<1>& GetChangeTimer() { return m_ChangeTimer; }
    void SetHost(Host* host) { m_pHost = host; }
    Host* GetHost() const { return m_pHost; }

    // The galaxy's start: the startup phase begins and the change timer reads about a million
    // seconds, so that a track change is due at once.
    void OnGalaxyStart();

    // The policy's settings.
    int changeCount = 5;
    int topChoiceCount = 4;
    float policyFactor = 4.0f;

    bool isChangeRequested = false;
    bool allowMusic = false;
    bool isStartupPhase = false;
    bool isCurrentTrackLocked = true;

    // The situation, written only by the policy.
    float action = 0.0f;
    float emotion = 0.0f;
    float danger = 0.0f;
    float importance = 0.0f;
    float actionFromWeaponFire = 0.0f;
    float actionFromSupply = 0.0f;
    float fighterZoom = 0.0f;
    float localFriendlySupply = 0.0f;
    float localEnemySupply = 0.0f;
    float importantSupply = 0.0f;

private:
    // The lock, action and emotion tests of a candidate.
    bool SuitsNow(const SoundData& data, float action, float emotion) const;
    void CollectFrom(const SoundIDVector* themes, const Char* excludeName, ValidMusicVector& list, float action,
                     float emotion);

    SoundMusic m_MusicSound{nullptr};
    SoundIDVector m_GameThemes;
    DynamicVector<MusicContext*> m_Contexts;
    MusicContext* m_pCurrentContext = nullptr;
    FixedString<256> m_CurrentTrackName;
    FixedString<256> m_AnnouncementName;
    FixedString<256> m_NextTrackName;
    Timer<1> m_ChangeTimer;
    Host* m_pHost = nullptr;
};

// Built by the program's start-up (src/remaker/startup.cpp).
extern MusicSystem* g_MusicSystem;

// One of the player's announcement themes becomes the one to play next, drawn from the core's
// second stream (each machine hears its own music, the simulation's stream stays untouched);
// nothing for -1, without a music system or while music is off.
void PlayPlayerAnnouncementMusic(int playerIndex);

}  // namespace Zorv

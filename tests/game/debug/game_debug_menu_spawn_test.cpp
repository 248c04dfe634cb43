// The pages that build their lines on opening: the spawn pages, the random events and the
// planet decoration pages, with the lines they post when their target is missing.
#include <gtest/gtest.h>

#include "engine/sound/music_system.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/debug/debug_text.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/types/orders/player_def.h"
#include "game/player/hud_color.h"
#include "engine/file/data_file_system.h"
#include "engine/math/random_stream.h"
#include "engine/network/network_system.h"
#include "engine/render/mesh/mesh_system.h"
#include "game/entity/support/misc_entity_def_names.h"
#include "game/entity/interfaces/combat/debris.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_bonus.h"
#include "game/entity/support/planets/planet_bonuses.h"
#include "engine/sound/sound_data.h"
#include "engine/sound/sound_system.h"
#include "game/session/game.h"
#include "game/debug/game_debug.h"
#include "game/debug/game_debug_menu.h"
#include "game/debug/game_debug_menu_items.h"
#include "game/debug/game_debug_menu_spawn.h"
#include "game/entity/entity_system.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/entity.h"
#include "game/galaxy/random_event_defs.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"
#include "game/userinput/selection.h"
#include "support/archive_files.h"
#include "support/fake_network.h"
#include "support/headless_game.h"
#include "support/recording_chat_window.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Gathers a page's lines by asking each item for its display text. The result is copied into a
// std::u16string on the spot, because the returned pointer may point into the buffer, which lives
// for one turn of the loop. A page that has no items yet gives an empty vector, so a page that
// builds its items on opening has to be activated first.
std::vector<std::u16string> Lines(DebugMenuPage& page) {
    std::vector<std::u16string> lines;
    for (DebugMenuItem2* item : page.items) {
        FixedString<DebugMenuItem2::kTextSize> buffer;
        lines.emplace_back(item->GetDisplayText(buffer.GetBuffer()));
    }
    return lines;
}

// Hands out a pointer into the player object's own name, not a copy, so it is good only while that
// player exists. The index is not checked: the game must be running and the slot must hold a
// player.
const Char* PlayerName(int index) { return g_Game->GetPlayerSystem()->GetPlayer(index)->GetIPlayerPtr()->name.CStr(); }

// Runs a headless global game with two players, in slots 0 and 1, and a debug menu whose chat
// output is recorded. The tests count on that number: slots from 2 up are empty, and the spawn
// page shows two player lines. They activate pages and items directly, then compare the lines, the
// recorded chat and the state of the game.
class GameDebugMenuSpawnTest : public testing::Test {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        game.LoadRegistry();
        // A failed ASSERT here leaves SetUp at once and GoogleTest skips the test body, but
        // TearDown still runs.
        ASSERT_TRUE(game.StartGlobalGame(5));
        game.CreateGlobalGamePlayers(2);
    }
    void TearDown() override {
        // The selection is a global that outlives the fixture. It is emptied before the game
        // stops, so that it does not go on pointing at an entity of a finished game or leak a
        // target into the next test.
        g_Selection.SelectOnly(nullptr);
        game.StopGlobalGame();
        reports.Clear();
    }

    HeadlessGame game;
    GameDebugMenu menu;
    // Holds the address of the menu above. Members are destroyed in reverse order, so declared
    // here it goes away before the menu it points to.
    GameDebug overlay{&menu};
    // Collects the posted lines over the whole test. The tests mostly compare the full list, so an
    // unexpected extra line fails them as surely as a missing one.
    RecordingChatWindow chat;
    ReportRecorder reports;
};

// The active player, a random player and each occupied slot by its player's name.
TEST_F(GameDebugMenuSpawnTest, TwoOccupiedSlotsGiveFourSpawnLines) {
    menu.spawnEntity.Activate(true);
    const std::vector<std::u16string> lines = Lines(menu.spawnEntity);
    // An ASSERT and not an EXPECT, because the lines below index up to 3 and would read past the
    // end of a shorter list.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], u"Active Player");
    EXPECT_EQ(lines[1], u"Random Player");
    EXPECT_EQ(lines[2], std::u16string(PlayerName(0)));
    EXPECT_EQ(lines[3], std::u16string(PlayerName(1)));
    // Opening again rebuilds.
    menu.spawnEntity.Activate(true);
    // If the second opening appended to the old lines instead of replacing them, there would be
    // eight here.
    EXPECT_EQ(Lines(menu.spawnEntity).size(), 4u);
    // A player's page: the three ship kinds, the planet bonuses, the cannon shell, all debris
    // and all ships.
    auto* page = dynamic_cast<SpawnEntitySelectEntityTypePage*>(menu.spawnEntity.items[2]);
    // The cast gives null if the third line is some other kind of item; stopping here keeps the
    // checks below from following a null pointer.
    ASSERT_NE(page, nullptr);
    // The test does not activate this page itself: its seven lines are already there once the
    // parent page has been opened.
    EXPECT_EQ(Lines(*page), (std::vector<std::u16string>{u"Titan", u"CapitalShip", u"Frigate", u"Planet Bonus",
                                                         u"Cannon Shell", u"Spawn All Debris", u"Spawn All Ships"}));
    FixedString<256> title;
    EXPECT_EQ(std::u16string(page->GetTitle(title.GetBuffer())),
              std::u16string(PlayerName(0)) + u" - Select Entity Type");
}

// A random player is the second stream's next draw times ten, truncated, at most 9: any of the
// ten slots, an empty one too (the ship builder decides what a ship for it is).
TEST_F(GameDebugMenuSpawnTest, ARandomPlayerIsTheSecondStreamsDrawOverTheTenSlots) {
    // The -1 stands in the place of a slot number and must not come back as the result; the range
    // check in the loop would catch it.
    const SpawnPlayerSelector random{SpawnPlayerSelector::Random, -1};
    bool namedAnEmptySlot = false;
    for (int i = 0; i < 50; ++i) {
        // Copies the stream before the choice is made, so the test can draw the same number ahead
        // of time without moving the real stream. Taken after ChoosePlayerIndex, the copy would
        // predict the following draw instead.
        RandomStream copy = g_Core->GetRandomStream(1);
        const RandomStream first = g_Core->GetRandomStream(0);
        // A draw of 0.37 gives 3.7 and so slot 3; a draw of 0.95 gives 9. Should a draw ever come
        // out as exactly 1.0, the product would be 10, one past the last slot, and the minimum
        // brings it back to 9.
        const int expected = std::min(9, static_cast<int>(copy.GetRandomFloat() * 10.0f));
        const int index = random.ChoosePlayerIndex();
        EXPECT_EQ(index, expected);
        EXPECT_TRUE(index >= 0 && index <= 9) << index;
        // The copy has drawn once by now, so its next value equals the live stream's next value
        // only if the choice also drew exactly once. The live stream is wrapped in a temporary
        // copy so that looking at it does not advance it.
        EXPECT_EQ(RandomStream(g_Core->GetRandomStream(1)).GetRandomFloat(), copy.GetRandomFloat()) << "one draw";
        EXPECT_EQ(RandomStream(g_Core->GetRandomStream(0)).GetRandomFloat(), RandomStream(first).GetRandomFloat())
            << "the simulation's stream is left alone";
        // Players fill slots 0 and 1, so an index above 1 is an empty slot. One hit in the fifty
        // rounds is enough. With even draws the chance of missing every time is 0.2 to the power
        // of 50.
        namedAnEmptySlot = namedAnEmptySlot || index > 1;
    }
    EXPECT_TRUE(namedAnEmptySlot) << "fifty draws over ten slots name a slot beyond the two players";
    // A fixed selector returns its slot as given, without asking whether a player sits there. Slot
    // 7 is empty in this game, which is why its text falls back to the unknown name below.
    EXPECT_EQ((SpawnPlayerSelector{SpawnPlayerSelector::Fixed, 7}.ChoosePlayerIndex()), 7);
    FixedString<256> text;
    EXPECT_EQ(std::u16string(SpawnPlayerSelector{SpawnPlayerSelector::Fixed, 7}.GetText(text.GetBuffer())),
              u"Unknown Player");
}

// Each spawn without its target posts its line and creates nothing.
TEST_F(GameDebugMenuSpawnTest, SpawnsWithoutTheirTargetPostTheirLine) {
    // Taken before any item runs, so the last check compares against the starting number of shells
    // and does not assume that it is zero.
    const int before = game.GetGalaxy().GetEntityListOfType(EntityType::CannonShell).Size();
    SpawnCannonShellDebugMenuItem shell;
    shell.Activate(true);
    // No definition called AnyTitan is added by the fixture. The expected line speaks of the orbit
    // body, so the missing target has to be reported without the name being resolved first.
    SpawnShipDebugMenuItem titan(SpawnPlayerSelector{}, SpawnShipDebugMenuItem::Titan, EntityDefName(u"AnyTitan"));
    titan.Activate(true);
    SpawnShipDebugMenuItem frigate(SpawnPlayerSelector{}, SpawnShipDebugMenuItem::Frigate, EntityDefName(u"AnyFrigate"));
    frigate.Activate(true);
    SpawnAllShipsDebugMenuItem all(SpawnPlayerSelector{});
    all.Activate(true);
    SetPlanetAsteroidsItem asteroids(u"Belt");
    asteroids.Activate(true);
    // The lines come in the order of the activations above, one for each of the five items. The
    // two ship items share a sentence and differ only in the ship kind put into it.
    EXPECT_EQ(chat.lines, (std::vector<std::u16string>{
                              u"Failed to spawn cannon shell.", u"Need orbit body selected to spawn Titan.",
                              u"Need orbit body selected to spawn Frigate.",
                              u"Need orbit body selected to spawn all ships.", u"No planet selected."}));
    EXPECT_EQ(game.GetGalaxy().GetEntityListOfType(EntityType::CannonShell).Size(), before);
}

// A race of both lists stands once on a race page.
TEST_F(GameDebugMenuSpawnTest, ARaceInBothListsIsListedOnce) {
    SpawnShipSelectPlayerRacePage page(&menu, SpawnPlayerSelector{}, SpawnShipDebugMenuItem::Frigate);
    // The page looks up races through the running game's entity system, so that pointer is turned
    // to the registry this test loaded, for the time of the opening only.
    EntitySystem* saved = TheGame()->entitySystem;
    TheGame()->entitySystem = &game.GetRegistry();
    page.Activate(true);
    // Put back before the lines are read, so the page has to have its race names already and may
    // not go back to the registry for them.
    TheGame()->entitySystem = saved;
    const std::vector<std::u16string> lines = Lines(page);
    // The race stands in two lists, so a page that simply joined them would show it twice and give
    // 2 here. The size check after it makes sure that nothing else slipped in either.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), u"HeadlessPlayer"), 1);
    EXPECT_EQ(lines.size(), 1u);
}

// The race and ship-list pages head themselves with the whole path from the player: the
// selector's text, the ship kind, then the race.
TEST_F(GameDebugMenuSpawnTest, RaceAndShipPagesAreHeadedWithTheirPath) {
    // One path through the menu: who gets the ship, which kind it is, and the titles expected on
    // the race page and on the ship page below it.
    struct Case {
        SpawnPlayerSelector selector;
        int kind;
        std::u16string race;
        std::u16string spawn;
    };
    const Case cases[] = {
        {SpawnPlayerSelector{SpawnPlayerSelector::Active, -1}, SpawnShipDebugMenuItem::Frigate,
         u"Active Player:Frigate - Select Race", u"Active Player:Frigate:HeadlessPlayer - Spawn"},
        {SpawnPlayerSelector{SpawnPlayerSelector::Random, -1}, SpawnShipDebugMenuItem::Titan,
         u"Random Player:Titan - Select Race", u"Random Player:Titan:HeadlessPlayer - Spawn"},
        {SpawnPlayerSelector{SpawnPlayerSelector::Fixed, 1}, SpawnShipDebugMenuItem::CapitalShip,
         std::u16string(PlayerName(1)) + u":CapitalShip - Select Race",
         std::u16string(PlayerName(1)) + u":CapitalShip:HeadlessPlayer - Spawn"},
    };
    // The swap spans the whole loop, since each case opens a race page of its own that reads the
    // registry.
    EntitySystem* saved = TheGame()->entitySystem;
    TheGame()->entitySystem = &game.GetRegistry();
    for (const Case& c : cases) {
        SpawnShipSelectPlayerRacePage page(&menu, c.selector, c.kind);
        page.Activate(true);
        // One buffer serves both titles. That works because each title is copied into a string for
        // its comparison before the next GetTitle call writes over it.
        FixedString<256> title;
        EXPECT_EQ(std::u16string(page.GetTitle(title.GetBuffer())), c.race);
        ASSERT_EQ(page.items.size(), 1u);
        // The single race line is itself a page, the list of ships. As a line in its parent it
        // shows just the race name; once opened it is headed by the full path. The checks below
        // look at both texts of the same object.
        auto* ships = dynamic_cast<SpawnShipSelectShipDefNamePage*>(page.items[0]);
        ASSERT_NE(ships, nullptr);
        EXPECT_EQ(std::u16string(ships->GetTitle(title.GetBuffer())), c.spawn);
        FixedString<DebugMenuItem2::kTextSize> text;
        EXPECT_EQ(std::u16string(ships->GetDisplayText(text.GetBuffer())), u"HeadlessPlayer");
    }
    TheGame()->entitySystem = saved;
}

// A fixed player's page shows in the player's colour; the active and random players' in white.
TEST_F(GameDebugMenuSpawnTest, APlayersSpawnPageTakesThePlayersColour) {
    ASSERT_NE(g_HUDColor, nullptr);
    // None of the three pages is activated: the colour has to follow from the selector given at
    // construction.
    const SpawnEntitySelectEntityTypePage second(&menu, SpawnPlayerSelector{SpawnPlayerSelector::Fixed, 1});
    const SpawnEntitySelectEntityTypePage active(&menu, SpawnPlayerSelector{SpawnPlayerSelector::Active, -1});
    const SpawnEntitySelectEntityTypePage random(&menu, SpawnPlayerSelector{SpawnPlayerSelector::Random, -1});
    const Color player = g_HUDColor->GetPlayerColor(1, 1.0f);
    EXPECT_EQ(second.GetColor(), player);
    EXPECT_EQ(active.GetColor(), DebugColors::White());
    EXPECT_EQ(random.GetColor(), DebugColors::White());
}

// Timer events only, each once however often the page opens.
TEST_F(GameDebugMenuSpawnTest, RandomEventsAreListedOnce) {
    // Three definitions, of which the middle one alone is given a trigger requirement. The first
    // and third keep the default requirement, which is the one the page accepts.
    RandomEventDefs defs;
    defs.randomEventDefs.resize(3);
    defs.randomEventDefs[0].nameID = u"IDS_EVENT_A";
    defs.randomEventDefs[1].nameID = u"IDS_EVENT_B";
    defs.randomEventDefs[1].spawnRequirement = RandomEventSpawnRequirementType::TriggerCultureFlip;
    defs.randomEventDefs[2].nameID = u"IDS_EVENT_C";
    // The definitions are reached through a global pointer. It is aimed at the local object while
    // the page opens and set back afterwards, so that it does not dangle once this test returns.
    RandomEventDefs* saved = GetRandomEventDefs();
    SetRandomEventDefs(&defs);
    menu.spawnRandomEvent.Activate(true);
    menu.spawnRandomEvent.Activate(true);
    SetRandomEventDefs(saved);
    const std::vector<std::u16string> lines = Lines(menu.spawnRandomEvent);
    // Two openings over two accepted events: a page that kept its old lines would have four, and
    // one that ignored the requirement would have three after a single opening.
    ASSERT_EQ(lines.size(), 2u);
    // The items point at the elements of the vector itself, not at copies, so the comparison is by
    // address. The second line leads to element 2, which shows that element 1 was passed over and
    // not merely hidden.
    EXPECT_EQ(dynamic_cast<SpawnRandomEvent*>(menu.spawnRandomEvent.items[0])->eventDef, &defs.randomEventDefs[0]);
    EXPECT_EQ(dynamic_cast<SpawnRandomEvent*>(menu.spawnRandomEvent.items[1])->eventDef, &defs.randomEventDefs[2]);
    reports.Clear();
}

// Every 26 matching sounds make one group line; 27 weapon sounds make two, the second with
// one sound. A 2D sound named like a weapon is not a weapon sound.
TEST_F(GameDebugMenuSpawnTest, SoundPagesGroupTheirSoundsByTwentySix) {
    std::vector<SoundDataPool::EffectData> effects;
    // Appends one record to the list above. The file name is derived from the sound name, so each
    // record is complete with just a name and the 3D flag.
    const auto effect = [&](const std::u16string& name, bool is3D) {
        SoundDataPool::EffectData item;
        item.name = name.c_str();
        item.fileName = (name + u".wav").c_str();
        item.type = SoundType::Effect;
        item.is3D = is3D;
        effects.push_back(item);
    };
    // Builds distinct names from two letters: i from 0 to 25 gives WEAPON_Aa to WEAPON_Za, and i =
    // 26 starts over with WEAPON_Ab. That is one more than a group holds, the smallest number that
    // needs a second group.
    for (int i = 0; i < 27; ++i) effect(u"WEAPON_" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) +
                                            std::u16string(1, static_cast<char16_t>(u'a' + i / 26)), true);
    effect(u"Explosion", true);
    effect(u"WEAPON_Flat", false);
    ASSERT_TRUE(WriteArchiveFile(game.DataPath("GameInfo/SoundEffects.sounddata"), ArchiveType::Text, [&](Archive& a) {
        // The count goes in ahead of the records it announces: 27 weapons, one explosion and one
        // flat sound make 29.
        a.WriteInt(u"numEffects", static_cast<int>(effects.size()));
        for (SoundDataPool::EffectData& item : effects) a.WriteObject(u"effect", item);
    }));
    // The sound file has just been written, so the file index is refreshed before the pool loads.
    // The pool is then emptied first, so that the pages see this file's records and no earlier
    // ones.
    g_Core->GetDataFileSystem()->RefreshIndex();
    g_SoundSystem->GetSoundDataPool().Unload();
    g_SoundSystem->GetSoundDataPool().Load();
    menu.playWeaponSound.Activate(true);
    menu.playEffectSound.Activate(true);
    // The pool is emptied before the lines are checked, so the pages have to stand on their own
    // and not on the pool's records.
    g_SoundSystem->GetSoundDataPool().Unload();
    // Each label gives the start of its group and the start plus 26, with numbers padded to three
    // characters. The second group therefore reads 26 to 52 although it holds a single sound.
    EXPECT_EQ(Lines(menu.playWeaponSound), (std::vector<std::u16string>{u"0   -> 26 ", u"26  -> 52 "}));
    ASSERT_EQ(menu.playWeaponSound.items.Size(), 2);
    EXPECT_EQ(dynamic_cast<DebugMenuPage*>(menu.playWeaponSound.items[0])->items.Size(), 26);
    EXPECT_EQ(dynamic_cast<DebugMenuPage*>(menu.playWeaponSound.items[1])->items.Size(), 1);
    // The flat weapon is missing here as well: its lack of 3D keeps it off the weapon page and off
    // this one.
    ASSERT_EQ(menu.playEffectSound.items.Size(), 1);
    EXPECT_EQ(Lines(*dynamic_cast<DebugMenuPage*>(menu.playEffectSound.items[0])),
              std::vector<std::u16string>{u"Explosion"});
    // A 3D sound with nothing selected has nowhere to play.
    PlaySoundDebugMenuItem play(PlaySoundDebugMenuItem::Weapon, u"WEAPON_Aa");
    play.Activate(true);
    // The list holds this one line, so opening the two sound pages above posted nothing.
    EXPECT_EQ(chat.lines, std::vector<std::u16string>{u"Need entity selected to play 3D sound."});
    reports.Clear();
}

// Each sound page lists the loaded records of its kind only: effects and weapons are the
// three-dimensional ones, told apart by "WEAPON_" in the name; dialogue and interface sounds
// are the flat ones of kind 2 and 3 that are not music; music is flat music. A record that is
// three-dimensional never reaches the dialogue, interface or music page.
TEST_F(GameDebugMenuSpawnTest, EachSoundPageListsOnlyTheRecordsOfItsKind) {
    struct Record {
        const char16_t* name;
        SoundType::Enum type;
        bool is3D;
    };
    // Pairs each sound type with both settings of the 3D flag, and gives the effect type a weapon
    // name in both settings too, so that a page judging by only one of these traits picks up a
    // wrong record.
    const Record records[] = {
        {u"Boom", SoundType::Effect, true},         {u"WEAPON_Zap", SoundType::Effect, true},
        {u"Talk", SoundType::Dialogue, false},      {u"TalkAround", SoundType::Dialogue, true},
        {u"Click", SoundType::UI, false},           {u"ClickAround", SoundType::UI, true},
        {u"Tune", SoundType::Music, false},         {u"TuneAround", SoundType::Music, true},
        {u"FlatEffect", SoundType::Effect, false},  {u"WEAPON_Flat", SoundType::Effect, false},
    };
    ASSERT_TRUE(WriteArchiveFile(game.DataPath("GameInfo/SoundEffects.sounddata"), ArchiveType::Text, [&](Archive& a) {
        a.WriteInt(u"numEffects", static_cast<int>(std::size(records)));
        for (const Record& r : records) {
            SoundDataPool::EffectData item;
            item.name = r.name;
            item.fileName = (std::u16string(r.name) + u".wav").c_str();
            item.type = r.type;
            item.is3D = r.is3D;
            a.WriteObject(u"effect", item);
        }
    }));
    g_Core->GetDataFileSystem()->RefreshIndex();
    g_SoundSystem->GetSoundDataPool().Unload();
    g_SoundSystem->GetSoundDataPool().Load();
    struct Page {
        DebugMenuPage* page;
        std::vector<std::u16string> sounds;
    };
    // The effect page takes any 3D record without the weapon prefix, whatever its type, which is
    // why the three "Around" sounds land there. The pages hold eight of the ten records; the two
    // flat effects appear on none. Within a page the order is that of the file.
    const Page pages[] = {
        {&menu.playEffectSound, {u"Boom", u"TalkAround", u"ClickAround", u"TuneAround"}},
        {&menu.playWeaponSound, {u"WEAPON_Zap"}},
        {&menu.playDialogueSound, {u"Talk"}},
        {&menu.playUISound, {u"Click"}},
        {&menu.playMusic, {u"Tune"}},
    };
    for (const Page& p : pages) {
        SCOPED_TRACE(StringConvert::ToUtf8(p.page->text));
        p.page->Activate(true);
        // The label names the full span of 26 even for a single sound, so all five pages show the
        // same one group line.
        ASSERT_EQ(Lines(*p.page), std::vector<std::u16string>{u"0   -> 26 "});
        auto* group = dynamic_cast<DebugMenuPage*>(p.page->items[0]);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(Lines(*group), p.sounds);
        // Checked first because the next line builds a string from this pointer, and doing that
        // from null is undefined.
        ASSERT_NE(group->title, nullptr);
        EXPECT_EQ(std::u16string(group->title), u"Select Sound");
    }
    g_SoundSystem->GetSoundDataPool().Unload();
    reports.Clear();
}

// A planet line acts on the planet of the sub-selected entity: with nothing sub-selected, or
// a sub-selected entity that lies in no planet, it posts "No planet selected." and does nothing.
TEST_F(GameDebugMenuSpawnTest, APlanetLineWithoutAPlanetSaysSo) {
    SetPlanetAsteroidsItem asteroids(u"AnyField");
    SetPlanetDustCloudsItem dust(u"AnyCloud");
    g_Selection.SelectOnly(nullptr);
    asteroids.Activate(true);
    dust.Activate(false);
    // One item was activated with true and the other with false, and both post the line, so the
    // argument makes no difference to the refusal.
    EXPECT_EQ(chat.lines, (std::vector<std::u16string>{u"No planet selected.", u"No planet selected."}));
    EXPECT_EQ(std::u16string(asteroids.text), u"AnyField");
    reports.Clear();
}

// A music line takes the place of the piece playing: the music system's current piece becomes
// the chosen one, from its start, and stays chosen (forced) until changed.
TEST_F(GameDebugMenuSpawnTest, AMusicLineMakesItsPieceTheCurrentOneFromItsStart) {
    // A music system of the test's own stands in for the global one. It is a local object, so the
    // global pointer has to be set back before the function ends.
    MusicSystem music;
    MusicSystem* const saved = g_MusicSystem;
    g_MusicSystem = &music;
    MusicSystem::MusicContext* before = music.CreateContext(nullptr);
    music.SetCurrentContext(before);
    // Any position other than zero will do: it lets the later check tell a restarted piece from
    // one whose position was left untouched.
    before->position = 42.0f;
    PlaySoundDebugMenuItem play(PlaySoundDebugMenuItem::Music, u"MUSIC_CHOSEN");
    play.Activate(true);
    EXPECT_EQ(std::u16string(g_MusicSystem->GetCurrentTrackName()), u"MUSIC_CHOSEN");
    MusicSystem::MusicContext* context = g_MusicSystem->GetCurrentContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context, before) << "the place's context is reused";
    EXPECT_EQ(std::u16string(context->trackName.CStr()), u"MUSIC_CHOSEN");
    EXPECT_EQ(context->position, 0.0f);
    EXPECT_TRUE(context->isForced);
    // Unlike the 3D sounds, a music line needs no selected entity, so nothing is posted although
    // nothing is selected.
    EXPECT_TRUE(chat.lines.empty());
    g_MusicSystem = saved;
    reports.Clear();
}

// Without loaded sounds the stress test draws nothing; with sounds, on a frame whose count is
// a multiple of 30, it draws 40 times from the first stream. A networked game refuses it.
TEST_F(GameDebugMenuSpawnTest, TheStressTestDrawsFortySoundsOnlyWithSoundsLoaded) {
    // The item draws only on frames whose count divides by this period. The test does not advance
    // frames, so checking once holds for all the activations below; on another frame the count of
    // forty would fail for the wrong reason.
    ASSERT_EQ(g_Core->GetFrameCount() % PlaySoundStressTestDebugMenuItem::kFramePeriod, 0);
    DebugMenuItem2* stress = menu.FindItem(u"Play Stress Test");
    ASSERT_NE(stress, nullptr);
    g_SoundSystem->GetSoundDataPool().Unload();
    // Tells whether the live stream has moved by exactly the given number of draws since the
    // snapshot. The snapshot comes in by value, is advanced that far, and its next number is
    // compared with the live stream's next: with 40 draws, both must yield the 41st number. The
    // live stream is copied too and stays where it is.
    const auto drawsFrom = [](RandomStream before, int draws) {
        for (int i = 0; i < draws; ++i) before.GetRandomFloat();
        return before.GetRandomFloat() == RandomStream(g_Core->GetRandomStream(0)).GetRandomFloat();
    };
    RandomStream before = g_Core->GetRandomStream(0);
    stress->Activate(true);
    EXPECT_TRUE(drawsFrom(before, 0)) << "no sounds, no draws";

    // Two sounds, one 3D and one not, are enough: the forty draws do not depend on how many sounds
    // there are.
    std::vector<SoundDataPool::EffectData> effects(2);
    effects[0].name = u"Boom";
    effects[0].fileName = u"Boom.wav";
    effects[0].type = SoundType::Effect;
    effects[0].is3D = true;
    effects[1].name = u"Flat";
    effects[1].fileName = u"Flat.wav";
    effects[1].type = SoundType::Effect;
    ASSERT_TRUE(WriteArchiveFile(game.DataPath("GameInfo/SoundEffects.sounddata"), ArchiveType::Text, [&](Archive& a) {
        a.WriteInt(u"numEffects", static_cast<int>(effects.size()));
        for (SoundDataPool::EffectData& item : effects) a.WriteObject(u"effect", item);
    }));
    g_Core->GetDataFileSystem()->RefreshIndex();
    g_SoundSystem->GetSoundDataPool().Load();
    ASSERT_GT(g_SoundSystem->GetSoundDataPool().GetCount(), 0);
    // A fresh snapshot is needed for each activation, since the count of draws is measured from
    // it.
    before = g_Core->GetRandomStream(0);
    stress->Activate(true);
    EXPECT_TRUE(drawsFrom(before, PlaySoundStressTestDebugMenuItem::kDraws));

    // From here on the game counts as networked. The sounds stay loaded and the frame is the same,
    // so the only thing left to stop the draws is the network.
    FakeNetwork network(*TheGame()->networkSystem);
    network.ConnectClient(7, 1);
    before = g_Core->GetRandomStream(0);
    stress->Activate(true);
    EXPECT_TRUE(drawsFrom(before, 0));
    // A single line for three activations: the run without sounds and the run with them were both
    // silent.
    EXPECT_EQ(chat.lines, std::vector<std::u16string>{kDebugItemRefusedInNetworkedGame});
    // The client is disconnected here, while the fake network it was connected through still
    // exists.
    TheGame()->networkSystem->GetGameClient().Disconnect();
    g_SoundSystem->GetSoundDataPool().Unload();
    reports.Clear();
}

// A planet, a planet bonus, a capital ship with two pieces of its own and the debris type.
class GameDebugSpawnTargetsTest : public GameDebugMenuSpawnTest {
protected:
    // Repeats the base steps instead of calling the base version, because the extra definitions
    // have to be in place before LoadRegistry reads them, and the base version loads straight
    // after adding the player.
    void SetUp() override {
        {
            ReportRecorder quiet;
            MeshSystem::MockInfo info;
            info.boundingRadius = 500.0f;
            // The mock sits in the global mesh system until TearDown clears it, so it covers the
            // loading of the definitions, the planet and whatever the tests spawn.
            g_MeshSystem->SetMock(info);
        }
        game.AddPlayerDefinition();
        // Each pair replaces a piece of the sample's text. The pairs blank out references to
        // abilities, a ruin type and bonuses that this fixture does not define. Where a list has a
        // count in front, the count and the entries change together, as a count of 1 with no entry
        // after it would no longer match the text.
        game.AddSampleDefinition("PlanetTerran", "Planet.entity",
                                 {{"ability:0 \"PlanetAbilityMilitia\"", "ability:0 \"\""},
                                  {"ruinPlanetType \"PlanetTerranRuin\"", "ruinPlanetType \"\""},
                                  {"requiredPlanetBonusesCount 1\nbonus \"PlanetBonusFertileSoil\"", "requiredPlanetBonusesCount 0"},
                                  {"possibleRandomPlanetBonusesCount 2\nbonus \"PlanetBonusAncientMines\"\nbonus "
                                   "\"PlanetBonusCrystalCaves\"",
                                   "possibleRandomPlanetBonusesCount 0"}});
        game.AddSampleDefinition("BonusA", "PlanetBonus.entity");
        game.AddSampleDefinition("ShipCap", "CapitalShip.entity");
        game.AddSampleDefinition("DebrisA", "Debris.entity");
        game.LoadRegistry();
        ASSERT_TRUE(game.StartGlobalGame(5));
        game.CreateGlobalGamePlayers(2);
        names.debrisDefName = EntityDefName(u"DebrisA");
        // Registers the address of a fixture member, not a copy, so TearDown has to take it out
        // again before the fixture is destroyed.
        SetMiscEntityDefNames(&names);
        planet = game.CreateInGlobalGame("PlanetTerran");
        ASSERT_NE(planet, nullptr);
        // Puts the planet through the galaxy's step for created entities. The tests do not run
        // this step again, so whatever they spawn is still in the created list when they look for
        // it.
        g_Game->GetGalaxy().ProcessCreatedEntities();
        // The lines read the game's registry: here the one the test loaded.
        savedRegistry = TheGame()->entitySystem;
        TheGame()->entitySystem = &game.GetRegistry();
        reports.Clear();
    }
    void TearDown() override {
        // Goes first so that the base version stops the game with its own entity system back in
        // place. The definition names and the mesh mock are taken away only after the game has
        // stopped.
        TheGame()->entitySystem = savedRegistry;
        GameDebugMenuSpawnTest::TearDown();
        SetMiscEntityDefNames(nullptr);
        g_MeshSystem->ClearMock();
    }
    // Mesh names of the debris among the galaxy's created entities, in list order. Other entities
    // give a null debris interface and are passed over, so spawned ships do not disturb the
    // result.
    std::vector<std::u16string> NewPieces() {
        std::vector<std::u16string> pieces;
        for (Entity* entity : g_Game->GetGalaxy().GetCreatedEntities()) {
            if (const IDebris* piece = entity->GetIDebrisPtr()) pieces.emplace_back(piece->GetMeshName());
        }
        return pieces;
    }

    MiscEntityDefNames names;
    Entity* planet = nullptr;
    EntitySystem* savedRegistry = nullptr;
};

// One line per bonus definition; a bonus needs a planet, and gets a level of its range.
TEST_F(GameDebugSpawnTargetsTest, APlanetBonusGoesToTheSubSelectedPlanetWithALevelOfItsRange) {
    SpawnPlanetBonusPage page(&menu);
    page.Activate(true);
    ASSERT_EQ(Lines(page), std::vector<std::u16string>{u"BonusA"});
    // Nothing is selected yet, so this activation has to end in the message and add no bonus.
    page.items[0]->Activate(true);
    EXPECT_EQ(chat.lines, std::vector<std::u16string>{u"Need planet selected to add planet bonus."});

    g_Selection.SelectOnly(planet);
    // Selecting a single entity also makes it the sub-selected one, which is what the spawn items
    // act on; the rest of the test rests on that.
    ASSERT_EQ(g_Selection.GetSubSelectedEntity(), planet);
    PlanetBonuses& bonuses = *planet->GetIPlanetPtr()->bonuses;
    const int before = bonuses.bonuses.Size();
    // The level is random, so one bonus would say little about its range; eight give it more
    // chances to fall outside. They share one definition, and the size check below shows that
    // repeats are all kept.
    for (int i = 0; i < 8; ++i) page.items[0]->Activate(true);
    ASSERT_EQ(bonuses.bonuses.Size(), before + 8);
    for (Entity* bonus : bonuses.bonuses) {
        const int level = bonus->GetIPlanetBonusPtr()->upgradeLevelNeeded;
        EXPECT_GE(level, 1);
        EXPECT_LE(level, 3);
    }
    // Still the one line from the attempt without a planet: the eight successful ones posted
    // nothing.
    EXPECT_EQ(chat.lines.size(), 1u);
}

// The race's random pieces, large then small, then each ship definition's own pieces; nothing
// without a sub-selected entity.
TEST_F(GameDebugSpawnTargetsTest, AllDebrisSpawnsTheRacesPiecesThenEachShipsOwn) {
    SpawnAllDebrisDebugMenuItem debris;
    debris.Activate(true);
    EXPECT_TRUE(NewPieces().empty());
    g_Selection.SelectOnly(planet);
    debris.Activate(true);
    // These are mesh names, as NewPieces reads them, not definition names. The first three belong
    // to the race, the last two to the one ship definition. The exact match also shows that the
    // attempt without a selection left nothing behind.
    EXPECT_EQ(NewPieces(), (std::vector<std::u16string>{u"Debris_TechLarge0", u"Debris_TechLarge1",
                                                        u"Debris_TechSmall0", u"DebrisA", u"DebrisB"}));
}

// A ship spawned at the selected planet brings the local player's knowledge of that planet
// up to date at once: the planet counts as just detected.
TEST_F(GameDebugSpawnTargetsTest, AShipSpawnedAtAPlanetRefreshesTheLocalPlayersRecordOfIt) {
    planet->GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
    // The pointer is kept across the spawn and read again at the end, so the test expects this
    // same record to be updated in place.
    const PlayerOrbitBodyInfo* record = planet->GetIOrbitBodyPtr()->GetLocalPlayerOrbitBodyInfo();
    ASSERT_NE(record, nullptr);
    const float before = record->GetSecondsSinceLastDetected();
    // If the time were already zero, the final check would pass without the spawn having done
    // anything.
    ASSERT_GT(before, 0.0f) << "not detected before the spawn";
    g_Selection.SelectOnly(planet);
    SpawnShipDebugMenuItem ship(SpawnPlayerSelector{}, SpawnShipDebugMenuItem::CapitalShip, EntityDefName(u"ShipCap"));
    ship.Activate(true);
    EXPECT_TRUE(chat.lines.empty()) << testing::PrintToString(chat.lines);
    EXPECT_EQ(record->GetSecondsSinceLastDetected(), 0.0f);
}

// A race's ship page holds one spawn line per ship definition of the race's list of the kind,
// in the list's order; choosing one spawns that ship at the sub-selected planet.
TEST_F(GameDebugSpawnTargetsTest, ARacesShipPageListsTheRacesShipsOfTheKindInListOrder) {
    // The definition belongs to the registry that the game is using, so the changes below are
    // visible to everything that reads it. That is why the three lists are copied first and put
    // back as soon as the pages are built.
    PlayerDef* race = game.GetRegistry().GetPlayerDefByName(EntityDefName(u"HeadlessPlayer"));
    ASSERT_NE(race, nullptr);
    PlayerDefEntities& ships = race->player.entities;
    const auto savedTitans = ships.titanInfo.page;
    const auto savedCapitals = ships.capitalShipInfo.page;
    const auto savedFrigates = ships.frigateInfo.allFrigates;
    ships.titanInfo.page.Clear();
    ships.capitalShipInfo.page.Clear();
    // The order is neither alphabetical nor reversed, so a page that sorted its lines would show
    // Alpha first and fail. Zeta and Alpha have no definition in this fixture; the page lists
    // names without needing one.
    for (const Char* name : {u"ShipCap", u"Zeta", u"Alpha"}) ships.capitalShipInfo.page.Add(EntityDefName(name));
    ships.frigateInfo.allFrigates.Clear();
    ships.frigateInfo.allFrigates.Add(EntityDefName(u"Scout"));
    const SpawnPlayerSelector second{SpawnPlayerSelector::Fixed, 1};
    SpawnShipSelectShipDefNamePage capitals(&menu, second, SpawnShipDebugMenuItem::CapitalShip,
                                            EntityDefName(u"HeadlessPlayer"));
    SpawnShipSelectShipDefNamePage frigates(&menu, second, SpawnShipDebugMenuItem::Frigate,
                                            EntityDefName(u"HeadlessPlayer"));
    SpawnShipSelectShipDefNamePage titans(&menu, second, SpawnShipDebugMenuItem::Titan, EntityDefName(u"HeadlessPlayer"));
    // Read without activating the pages: the lines are there from construction on. They are also
    // what remains in use after the lists are restored.
    EXPECT_EQ(Lines(capitals), (std::vector<std::u16string>{u"ShipCap", u"Zeta", u"Alpha"}));
    EXPECT_EQ(Lines(frigates), std::vector<std::u16string>{u"Scout"});
    // The titan list was emptied, and an empty list gives an empty page and not a placeholder
    // line.
    EXPECT_TRUE(Lines(titans).empty());
    ships.titanInfo.page = savedTitans;
    ships.capitalShipInfo.page = savedCapitals;
    ships.frigateInfo.allFrigates = savedFrigates;

    g_Selection.SelectOnly(planet);
    // Counts the capital ships of one player among the created entities. The definition is tested
    // for null before its type is read, and the whole condition adds 0 or 1 to the count.
    const auto capitalShipsOf = [](int owner) {
        int count = 0;
        for (Entity* entity : g_Game->GetGalaxy().GetCreatedEntities()) {
            count += entity->GetDef() != nullptr && entity->GetDef()->type == EntityType::CapitalShip &&
                     IPlayerOwned::GetEntityPlayerOwnerIndex(entity) == owner;
        }
        return count;
    };
    const int before = capitalShipsOf(1);
    // The first line is ShipCap, the one name of the three that the fixture has a definition for.
    capitals.items[0]->Activate(true);
    EXPECT_TRUE(chat.lines.empty()) << testing::PrintToString(chat.lines);
    EXPECT_EQ(capitalShipsOf(1), before + 1) << "the page's player's ship of the line's definition";
}

// Every spawn makes entities of the simulation, so a networked game refuses each with the one
// line and makes nothing.
TEST_F(GameDebugSpawnTargetsTest, SpawnsAreRefusedInANetworkedGame) {
    // With the planet selected, the items have the target they need, so a refusal can only come
    // from the network check.
    g_Selection.SelectOnly(planet);
    const int bonuses = planet->GetIPlanetPtr()->bonuses->bonuses.Size();
    FakeNetwork network(*TheGame()->networkSystem);
    network.ConnectClient(7, 1);
    // Makes sure that the fake connection really counts as a network game; otherwise the loop
    // would go through ordinary spawns.
    ASSERT_TRUE(g_Game->IsNetworked());
    SpawnPlanetBonusItem bonus(EntityDefName(u"BonusA"));
    SpawnAllDebrisDebugMenuItem debris;
    SpawnShipDebugMenuItem ship(SpawnPlayerSelector{}, SpawnShipDebugMenuItem::CapitalShip, EntityDefName(u"ShipCap"));
    SpawnAllShipsDebugMenuItem all(SpawnPlayerSelector{});
    SpawnCannonShellDebugMenuItem shell;
    // Carries no event definition at all, so the refusal has to come before the item makes use of
    // one.
    SpawnRandomEvent event(u"Event", nullptr);
    for (DebugMenuItem2* item : std::vector<DebugMenuItem2*>{&bonus, &debris, &ship, &all, &shell, &event}) {
        // Emptied for each item, so the comparison shows that this very item posted the line, and
        // posted it once.
        chat.lines.clear();
        item->Activate(true);
        EXPECT_EQ(chat.lines, std::vector<std::u16string>{kDebugItemRefusedInNetworkedGame});
    }
    TheGame()->networkSystem->GetGameClient().Disconnect();
    // The messages alone would not prove that nothing was made, so the planet's bonuses and the
    // debris list are checked as well.
    EXPECT_EQ(planet->GetIPlanetPtr()->bonuses->bonuses.Size(), bonuses);
    EXPECT_TRUE(NewPieces().empty());
}

// Needs no fixture, since the function works on the given text alone and touches no game state.
TEST(GameDebugMenuSkybox, TheMeshEndingIsTakenOutOfTheChosenName) {
    EXPECT_EQ(std::u16string(ChangeSkyboxDebugMenuItem::StripMeshExtension(u"Nebula.MESH").CStr()), u"Nebula");
    EXPECT_EQ(std::u16string(ChangeSkyboxDebugMenuItem::StripMeshExtension(u"Plain").CStr()), u"Plain");
    // The ending is removed wherever it occurs, not only at the end: A, .MESH, B, .MESH leaves AB.
    // Cutting just the last five characters would leave A.MESHB.
    EXPECT_EQ(std::u16string(ChangeSkyboxDebugMenuItem::StripMeshExtension(u"A.MESHB.MESH").CStr()), u"AB");
}

}  // namespace
}  // namespace Zorv::Testing

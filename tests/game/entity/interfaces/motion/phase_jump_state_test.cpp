/*
 * Sets the jump state, offsets and race values by hand and checks what IHyperspace derives from
 * them: saved text, checksum, debug lines, charge-up time, effect set, sounds and the static
 * queries. No jump is run here. A test ship reaches the race data through its players pointer and
 * playerIndex, so setting the index to -1 takes the race away without touching the lookup.
 * ReportRecorder collects the reports that a test expects or rules out, and has to exist before
 * the call it watches.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/archive/checksum.h"
#include "engine/debug/debug_text.h"
#include "engine/sound/sound_system.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/player/player_data_def.h"
#include "game/research/research_enums.h"
#include "support/motion_test_entity.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;
using Testing::ReportRecorder;

// Knows player 0 alone. Tests edit rate and race between calls, and the ship sees the change on
// its next query because nothing is handed out as a copy except the modifier value.
class ChargeResearch : public IPlayerResearchLookup {
public:
    // For another player it returns false and leaves value untouched. For player 0 a modifier
    // other than the charge-up rate succeeds with 0, so it has no effect on the result.
    bool GetResearchFloatModifier(int player, int type, float& value) const override {
        if (player != 0) return false;
        value = type == ResearchFloatModifierType::HyperspaceChargeUpRateAdjustment ? rate : 0.0f;
        return true;
    }
    bool HasJumpBlockerImmunity(int) const override { return false; }
    // Returns the address of the member itself, which lets the effect test compare pointers
    // instead of contents.
    const PlayerHyperspaceData* GetHyperspaceData(int player) const override { return player == 0 ? &race : nullptr; }
    float rate = 0.0f;
    PlayerHyperspaceData race;
};

// The pointer to member selects the one class flag to switch on, so a table of cases can name a
// ship class as data.
MotionParts Jumper(bool MotionParts::*kind) {
    MotionParts parts;
    parts.move = parts.shipPhysics = parts.hyperspace = true;
    parts.*kind = true;
    return parts;
}

TEST(PhaseJumpStateTest, SavedKeysRoundTripAndChecksum) {
    IHyperspace part;
    part.m_state = HyperspaceState::Charging;
    part.chargeUpTimeProgress = 2.5f;
    part.spawnType = HyperspaceSpawnType::PirateRaid;
    part.randomJumpTimeOffset = -0.25f;
    const std::string text = Testing::TextOf(part);
    const size_t state = text.find("state 1");
    const size_t progress = text.find("chargeUpTimeProgress 2.500000");
    const size_t spawn = text.find("spawnType 1");
    const size_t offset = text.find("randomJumpTimeOffset -0.250000");
    // find gives npos, the largest size_t, for a missing key. With offset known to be found, the
    // strictly rising chain below also fails if one of the earlier keys is absent.
    ASSERT_NE(offset, std::string::npos) << text;
    EXPECT_TRUE(state < progress && progress < spawn && spawn < offset) << text;
    EXPECT_TRUE(Testing::RecordRoundTrips(part));
    // The saved text shows Charging as 1, and the sum is that 1 plus the Fletcher-32 of the
    // progress. The random offset, though set, has no term in it.
    EXPECT_EQ(part.GetCheckSum(), 1u + CheckSum::Fletcher32(2.5f));
    const uint32_t before = part.GetCheckSum();
    // A small step from 2.5 to 2.6 has to change the sum, so that a slight drift in the charge is
    // noticed.
    part.chargeUpTimeProgress = 2.6f;
    EXPECT_NE(part.GetCheckSum(), before);
}

TEST(PhaseJumpStateTest, StateNamesAndDebugText) {
    IHyperspace part;
    part.m_state = HyperspaceState::Charging;
    part.chargeUpTimeProgress = 1.234f;
    DebugTextRender::StringInfoVector lines;
    part.AddDebugText(lines);
    ASSERT_EQ(lines.Size(), 4);
    EXPECT_EQ(std::u16string(lines[0].text.CStr()), u"HyperState: Charging");
    EXPECT_EQ(std::u16string(lines[1].text.CStr()), u"HyperChargeUpProg: 1.23");
    EXPECT_EQ(std::u16string(lines[2].text.CStr()), u"Charged: 1") << "no race: a charge-up time of 0";
    EXPECT_EQ(std::u16string(lines[3].text.CStr()), u"");
    EXPECT_EQ(std::u16string(HyperspaceState::GetName(HyperspaceState::Wormhole)), u"Wormhole");
    ReportRecorder reports;
    // A value that names no state raises an assert and still gives an empty string, so callers can
    // build text from the result without a null check.
    EXPECT_EQ(std::u16string(HyperspaceState::GetName(5)), u"") << "never null";
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

TEST(PhaseJumpStateTest, ChargeUpTimeFromRaceResearchBuffsAndTheRandomOffset) {
    ChargeResearch research;
    research.race.baseHyperspaceChargeUpTime = 10.0f;
    MotionTestEntity ship(1, Jumper(&MotionParts::capitalShip));
    ship.players = &research;
    ship.playerIndex = 0;
    research.rate = 0.25f;
    // A positive rate divides: 10 / (1 + 0.25) = 8. The random offset is added afterwards and is
    // not scaled, hence 8.5 below.
    EXPECT_FLOAT_EQ(ship.GetChargeUpTime(), 8.0f);
    ship.randomJumpTimeOffset = 0.5f;
    EXPECT_FLOAT_EQ(ship.GetChargeUpTime(), 8.5f);
    ship.randomJumpTimeOffset = 0.0f;
    research.rate = -0.25f;
    // A negative rate multiplies instead: 10 * (1 + 0.25) = 12.5, where dividing by 0.75 would
    // give about 13.33.
    EXPECT_FLOAT_EQ(ship.GetChargeUpTime(), 12.5f);
    ship.Buffs().AddFloatModifier(BuffEntityModifierType::HyperspaceChargeUpRate, 1.0f);
    // The buff is applied as a step of its own: 12.5 / (1 + 1) = 6.25. Adding it to the research
    // rate first would give 10 / 1.75, about 5.71.
    EXPECT_FLOAT_EQ(ship.GetChargeUpTime(), 6.25f);
    // A negative total departs at once.
    research.race.baseHyperspaceChargeUpTime = 0.5f;
    // Research and buff are still in force: 0.5 * 1.25 / 2 = 0.3125, and minus 1 gives -0.6875,
    // which is raised to 0. Progress 0 then already counts as charged.
    ship.randomJumpTimeOffset = -1.0f;
    EXPECT_EQ(ship.GetChargeUpTime(), 0.0f);
    ship.m_state = HyperspaceState::Charging;
    EXPECT_TRUE(ship.IsCharged());
    // Charged outside the charge is reported.
    ship.m_state = HyperspaceState::None;
    ReportRecorder reports;
    // The answer stays true here; the wrong state adds a report but does not change the result.
    EXPECT_TRUE(ship.IsCharged());
    EXPECT_EQ(reports.CountAsserts(u"!charged || m_state == HyperspaceState::Charging"), 1);
}

TEST(PhaseJumpStateTest, EffectSetsByClassAndCustomDefinition) {
    ChargeResearch research;
    // Titans and starbases share one set. Each expected pointer leads into the lookup's race, so a
    // match proves that the set comes from there.
    const struct {
        bool MotionParts::*kind;
        const IHyperspace::HyperspaceEffects* expected;
    } cases[] = {
        {&MotionParts::titan, &research.race.titanEffects},
        {&MotionParts::starBase, &research.race.titanEffects},
        {&MotionParts::capitalShip, &research.race.capitalShipEffects},
        {&MotionParts::frigate, &research.race.frigateEffects},
    };
    for (const auto& c : cases) {
        MotionTestEntity ship(1, Jumper(c.kind));
        ship.players = &research;
        ship.playerIndex = 0;
        EXPECT_EQ(ship.GetEffects(), c.expected);
        ship.hyperspaceDefinition.useCustomHyperspaceEffects = true;
        EXPECT_EQ(ship.GetEffects(), &ship.hyperspaceDefinition.effects);
        ship.hyperspaceDefinition.useCustomHyperspaceEffects = false;
        // The lookup has no race for player -1, so the entity's own set is the fallback even with
        // the custom flag off.
        ship.playerIndex = -1;
        EXPECT_EQ(ship.GetEffects(), &ship.hyperspaceDefinition.effects) << "no player";
    }
    IHyperspace bare;
    EXPECT_EQ(bare.GetEffects(), nullptr);
}

TEST(PhaseJumpStateTest, TheJumpSoundsAreLookedUpFromTheEffectSetWhileTheyHaveNoData) {
    ChargeResearch research;
    MotionTestEntity ship(1, Jumper(&MotionParts::frigate));
    ship.players = &research;
    ReportRecorder reports;
    // Empty names leave both sounds without data, nothing reported.
    ship.playerIndex = 0;
    EXPECT_EQ(ship.GetChargeUpSound().GetSoundData(), nullptr);
    EXPECT_EQ(ship.GetTravelSound().GetSoundData(), nullptr);
    EXPECT_EQ(ship.GetChargeUpSound().GetKind(), SoundKind::ThreeD);
    EXPECT_TRUE(reports.All().empty());
    // Without an owning player the race's set names nothing to look up.
    research.race.frigateEffects.chargeUpEffectSoundID = SoundID(u"NoSuchJumpSound");
    ship.playerIndex = -1;
    EXPECT_EQ(ship.GetChargeUpSound().GetSoundData(), nullptr);
    EXPECT_TRUE(reports.All().empty());
    // The remaining checks need a sound pool to search, so the test ends here when no sound system
    // is running.
    if (g_SoundSystem == nullptr) return;
    // An unknown sound stays without data (the sound pool reports only its first miss).
    ship.playerIndex = 0;
    EXPECT_EQ(ship.GetChargeUpSound().GetSoundData(), nullptr);
    // The second call meets a sound that still has no data and must give the same result as the
    // first.
    EXPECT_EQ(ship.GetChargeUpSound().GetSoundData(), nullptr);
    EXPECT_EQ(ship.GetTravelSound().GetSoundData(), nullptr);
    // A custom set is used with or without a player.
    ship.playerIndex = -1;
    ship.hyperspaceDefinition.useCustomHyperspaceEffects = true;
    ship.hyperspaceDefinition.effects.travelEffectSoundID = SoundID(u"NoSuchTravelSound");
    EXPECT_EQ(ship.GetTravelSound().GetSoundData(), nullptr);
    for (const auto& report : reports.All()) {
        // rfind with position 0 tests the start of the text, so both made-up sound names match,
        // and an empty report list passes as well.
        EXPECT_EQ(report.text.rfind(u"Sound not found: NoSuch", 0), 0u) << "only the pool's miss";
    }
}

// A null entity and one without the part must answer just like a ship in state None, so callers
// can ask about an entity without checking it first.
TEST(PhaseJumpStateTest, TheQueriesOfEntitiesWithAndWithoutThePart) {
    EXPECT_EQ(IHyperspace::GetState(nullptr), HyperspaceState::None);
    EXPECT_FALSE(IHyperspace::IsInLockedHyperspaceState(nullptr));
    EXPECT_TRUE(IHyperspace::HasNotDeparted(nullptr));
    MotionTestEntity ship(1, Jumper(&MotionParts::frigate));
    ship.m_state = HyperspaceState::Charging;
    EXPECT_TRUE(IHyperspace::IsInLockedHyperspaceState(&ship));
    EXPECT_TRUE(IHyperspace::HasNotDeparted(&ship));
    // Entering a wormhole already counts as departed, while charging does not.
    ship.m_state = HyperspaceState::EnteringWormhole;
    EXPECT_FALSE(IHyperspace::HasNotDeparted(&ship));
    // The state is left at EnteringWormhole on purpose: the queries have to look at the part flag
    // before they trust m_state.
    ship.parts.hyperspace = false;
    EXPECT_EQ(IHyperspace::GetState(&ship), HyperspaceState::None);
    EXPECT_FALSE(IHyperspace::IsInLockedHyperspaceState(&ship));
    EXPECT_TRUE(IHyperspace::HasNotDeparted(&ship));
    ship.m_state = HyperspaceState::None;
}

}  // namespace
}  // namespace Zorv

// The player-screen card: the quest card without a quest, the relationship blocks with twice
// P's maximum and the factor lines at full opacity (0 in yellow), the card without its player,
// the diplomatic rate with five decimals, the alliance status and the other player's pact row,
// the go-to-war card after the cooldown, and the pact research block (no lines after a second
// weapon modifier, the slot-level types unseen, a researched subject at its final value).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/player_diplomacy_ai_def.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/player/player_alliance.h"
#include "game/player/player_constants.h"
#include "game/player/player_system.h"
#include "game/research/player_research.h"
#include "game/window/infocards/entity_card_fixture.h"
#include "game/window/infocards/player_screen_info_card.h"
#include "game/window/screens/player_screen.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Writes one modifier in the layout of the definition file. std::to_string gives six decimals, as
// in the sample (1.0f becomes "1.000000"). The block ends with a newline so that several can be
// joined directly.
std::string FloatModifier(const std::string& type, float base, float perLevel, const std::string& linked = "") {
    return "researchModifier\n\tmodifierType \"" + type + "\"\n\tbaseValue " + std::to_string(base) +
           "\n\tperLevelValue " + std::to_string(perLevel) + (linked.empty() ? "" : "\n\t" + linked) + "\n";
}

// The exact text to be replaced in the sample definition. It has to match the sample character for
// character, tabs and count line included, and it stops before the final newline, so a replacement
// must do the same.
const char* const kSampleFloatModifiers =
    "researchFloatModifiers 3\n"
    "researchModifier\n\tmodifierType \"ArmorBaseAdjustment\"\n\tbaseValue 0.000000\n\tperLevelValue 1.000000\n"
    "researchModifier\n\tmodifierType \"WeaponIgnoresShieldsAdjustment\"\n\tbaseValue 0.050000\n"
    "\tperLevelValue 0.025000\n\tlinkedWeaponClass \"GAUSS\"\n"
    "researchModifier\n\tmodifierType \"PlanetPopulationCapAdjustment\"\n\tbaseValue 0.100000\n"
    "\tperLevelValue 0.000000\n\tlinkedPlanetType \"Terran\"";
// The counterpart for the bool modifiers, bound to the sample's text in the same way.
const char* const kSampleBoolModifiers =
    "researchBoolModifiers 3\n"
    "researchModifier\n\tmodifierType \"UnlockPact\"\n\tallianceType \"ArmorPact\"\n"
    "\tpactUnlockEntityDefName \"ResearchSubjectPactArmor\"\n"
    "researchModifier\n\tmodifierType \"ApplyBuffToShipsAfterHyperspace\"\n\tbuffToApply \"BuffArmorAfterJump\"\n"
    "researchModifier\n\tmodifierType \"ResearchVictory\"";

// Gives two players the same small set of research subjects and the same diplomacy definition,
// then paints one card object whose fields each test sets directly. Player 0 is the active player.
class PlayerScreenCard : public EntityCardFixture {
protected:
    // Derives a research subject from the sample by text replacement. Lab tiers and prerequisites
    // are taken out so that neither affects the result, and the maximum is cut from three levels
    // to one, so a single level already gives the final value.
    void AddSubject(const std::string& name, const std::vector<std::string>& floats, const std::string& bools) {
        std::string floatText = "researchFloatModifiers " + std::to_string(floats.size()) + "\n";
        for (const std::string& each : floats) floatText += each;
        // Drops the last newline, because the replaced text has none. With no modifiers this
        // leaves just "researchFloatModifiers 0".
        floatText.pop_back();
        game.AddSampleDefinition(name, "ResearchSubject.entity",
                                 {{kSampleFloatModifiers, floatText},
                                  {kSampleBoolModifiers, bools},
                                  {"onlyWorksIfTierLabsExist TRUE", "onlyWorksIfTierLabsExist FALSE"},
                                  {"NumResearchPrerequisites 1\n\tResearchPrerequisite\n\t\tSubject "
                                   "\"ResearchSubjectTechHullPlating\"\n\t\tLevel 1",
                                   "NumResearchPrerequisites 0"},
                                  {"MaxNumResearchLevels 3", "MaxNumResearchLevels 1"}});
        // SetUp walks this list to create the entities, so a subject that is not recorded here
        // would be defined but never owned by a player.
        subjects.push_back(name);
    }
    void AddDefinitions() override {
        // The unlocking subject names the pact subject; the pact subject's float modifiers.
        AddSubject("ResearchUnlockArmorPact", {},
                   "researchBoolModifiers 1\nresearchModifier\n\tmodifierType \"UnlockPact\"\n\tallianceType "
                   "\"ArmorPact\"\n\tpactUnlockEntityDefName \"ResearchPactArmor\"");
        // The order of the five modifiers is what the pact test relies on: a slot-level type that
        // gets no line, a plain one, the first weapon modifier, the second one that ends the list,
        // and one more that must then stay unseen.
        AddSubject("ResearchPactArmor",
                   {FloatModifier("CapitalShipMaxSlotLevel", 1.0f, 1.0f), FloatModifier("ArmorBaseAdjustment", 0.0f, 2.0f),
                    FloatModifier("WeaponDamageAdjustment", 0.0f, 0.1f),
                    FloatModifier("WeaponRangeAdjustment", 0.0f, 0.1f), FloatModifier("HullPointsMaxAdjustment", 0.0f, 0.1f)},
                   "researchBoolModifiers 0");
    }
    // The keys must be spelled exactly as the card looks them up, odd spellings included. The
    // relationship numbers read current value, maximum and flavour text; the modifier value text
    // leaves VALUE2 out, so rows show name, present value and next value.
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        return {
            {"IDSPlayerScreenInfoCardQuestWindowName", "Quest"},
            {"IDSPlayerScreenInfoCardQuestWindowNoQuestDesc", "No quest"},
            {"IDSPlayerScreenInfoCardRelationshipWindowName", "Relationship"},
            {"IDSPlayerScreenInfoCardRelationshipWindowBonusRelationshipStatus", "Of=*VALUE0*"},
            {"IDSPlayerScreenInfoCardRelationshipWindowBonsuRelationshipStatusNumbers", "Is=*VALUE0*/*VALUE1*/*VALUE2*"},
            {"IDSPlayerScreenInfoCardRelationshipWindowHuman", "Human"},
            {"IDSPlayerScreenInfoCardRelationshipWindowDesc", "Desc"},
            {"IDSPlayerScreenInfoCardRelationshipWindowRelationshipFactorStatus", "*VALUE0*=*VALUE1*"},
            {"IDS_RELATIONSHIPINFOCARD_AGGRESSIVENESSLABEL", "Aggression"},
            {"IDS_RELATIONSHIPINFOCARD_HATEFUL", "hateful"},
            {"IDSPlayerScreenDiplomaticPoints", "Points"},
            {"IDSPlayerScreenDiplomaticPointsDesc", "Earned"},
            {"IDS_PLAYERSCREENINFOCARD_DIPLOMACYRATE", "Rate=*VALUE0*"},
            {"IDS_RESEARCHSUBJECT_PACT_ARMOR_NAME", "Armor pact"},
            {"IDS_RESEARCHSUBJECT_PACT_ARMOR_DESCRIPTION", "Armor for both"},
            {"IDSPlayerScreenInfoCardAllianceStatusString", "Status=*VALUE0*"},
            {"IDSCanChangeAllianceNeedMoreResearch", "Needs research"},
            {"IDSCanChangeAllianceDisabledByGameSettings", "Teams locked"},
            {"IDSCanChangeAllianceNeedsBetterRelationship", "Needs friendship"},
            {"IDSPlayerScreenInfoCardAllianceStatusMutualAlliance", "mutual"},
            {"IDSPlayerScreenInfoCardAllianceStatusAllianceOfferedByActiveOnly", "ours"},
            {"IDSPlayerScreenInfoCardAllianceStatusAllianceOfferedToActiveOnly", "theirs"},
            {"IDSPlayerScreenInfoCardAllianceStatusNoAlliance", "none"},
            {"IDSPlayerScreenInfoCardOtherPlayersAlliance", "Theirs to offer"},
            {"IDSPlayerScreenInfoCardGoToWarButtonDesc", "War"},
            {"IDSResearchInfoCardModifierValue", "Value=*VALUE0*|*VALUE1*|*VALUE3*"},
            {"IDSResearchInfoCardModifierValueAtMaxLevel", "Final=*VALUE0*|*VALUE1*"},
            {"IDS_RESEARCHFLOATMODIFIER_ARMORBASEADJUSTMENT", "Armor"},
            {"IDS_RESEARCHFLOATMODIFIER_WEAPONDAMAGEADJUSTMENT", "Damage"},
            {"IDS_RESEARCHFLOATMODIFIER_WEAPONRANGEADJUSTMENT", "Range"},
            {"IDS_RESEARCHFLOATMODIFIER_HULLPOINTSMAXADJUSTMENT", "Hull"},
        };
    }
    // The base set-up has to come first, as the players and the definitions used below depend on
    // it.
    void SetUp() override {
        EntityCardFixture::SetUp();
        layout.entityIconSize = Size{24, 24};
        // The card shows twice this value as the maximum, hence the 20.00 in the relationship
        // test.
        def.maxRelationship = 10.0f;
        // Every level above 0, so a relationship of 0 is the lowest.
        for (int level = 0; level < static_cast<int>(def.flavorTextLevel.size()); ++level) {
            // The thresholds become 1, 2, 3 and so on. A relationship of 0 is below the first one,
            // which selects the "hateful" text.
            def.flavorTextLevel[level] = 1.0f + static_cast<float>(level);
        }
        for (int i = 0; i < 2; ++i) {
            IPlayer& player = PlayerOf(i);
            // Both players share this one definition, so a change a test makes to it counts for
            // either side.
            player.GetDiplomacyAI().SetDefinition(&def);
            for (const std::string& name : subjects) {
                Entity* subject = Make(name, i);
                ASSERT_NE(subject, nullptr) << name;
                player.GetResearch().AddResearchSubject(subject);
                // Keyed by player and name, because each player owns a separate entity of the same
                // subject.
                made[{i, name}] = subject;
            }
        }
    }
    // The players hold a pointer to the fixture's own definition. It is taken away while the
    // players can still be reached and before the member is destroyed.
    void TearDown() override {
        for (int i = 0; i < 2; ++i) PlayerOf(i).GetDiplomacyAI().SetDefinition(nullptr);
        EntityCardFixture::TearDown();
    }
    IPlayer& PlayerOf(int index) { return *g_Game->GetPlayerSystem()->GetPlayer(index)->GetIPlayerPtr(); }
    Entity* PlayerEntity(int index) { return g_Game->GetPlayerSystem()->GetPlayer(index); }
    // Run builds its object from a paint context, but this card takes the context as an argument
    // and must keep the fields a test has set. The pair joins the lasting card to the context of
    // the current pass.
    struct Painter {
        PlayerScreenInfoCard* card;
        InfoCardPaintContext* paint;
    };
    // Both passes use the same card object, unlike a card built anew for each pass, so a test can
    // still read the card's state after the run.
    CardPasses RunCard() {
        return Run<Painter>([](Painter& p) { p.card->PaintInfoCard(*p.paint); },
                            [this](InfoCardPaintContext* paint) { return Painter{&card, paint}; });
    }

    // Referenced by both players' diplomacy from SetUp until TearDown.
    PlayerDiplomacyAIDef def;
    // Keeps its fields from one run to the next within a test. A test therefore starts a new case
    // with Reset or ShowPactCard, or changes single fields on purpose.
    PlayerScreenInfoCard card;
    std::vector<std::string> subjects;
    std::map<std::pair<int, std::string>, Entity*> made;
};

TEST_F(PlayerScreenCard, AQuestCardWithoutAQuestAndTheDiplomaticRate) {
    card.Reset();
    card.kind = PlayerScreenInfoCard::Kind::Quest;
    EXPECT_EQ(RunCard().Texts(), (std::vector<std::u16string>{u"Quest", u"No quest"}));
    // Read after the run, so painting has not changed the docked state that Reset leaves.
    EXPECT_TRUE(card.IsDocked());

    card.Reset();
    card.kind = PlayerScreenInfoCard::Kind::DiplomaticPoints;
    card.player = PlayerEntity(1);
    CardPasses passes = RunCard();
    ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Points", u"Earned", u"Rate=0.00000"}));
    EXPECT_TRUE(SameColour(passes.rows[2].ColourOf(u"0.00000"), Color{1.0f, 1.0f, 1.0f, 1.0f})) << "0 in white";
    // A rate this small needs the five decimals: 0.000125 appears as 0.00013, while two decimals
    // would show 0.00. A rate above zero also changes the colour from white to green.
    PlayerOf(1).GetDiplomacyAI().diplomaticRate = 0.000125f;
    passes = RunCard();
    EXPECT_EQ(passes.Texts().at(2), u"Rate=0.00013");
    EXPECT_TRUE(SameColour(passes.rows[2].ColourOf(u"0.00013"), Color{0.0f, 0.5f, 0.0f, 1.0f}));
    PlayerOf(1).GetDiplomacyAI().diplomaticRate = 0.0f;
}

// Player 1 is the card's player and fills the first block; the second block turns the view round
// to player 0.
TEST_F(PlayerScreenCard, BothRelationshipBlocksShowTwicePsMaximumAndTheFactorsKeepFullOpacity) {
    card.Reset();
    card.kind = PlayerScreenInfoCard::Kind::Relationship;
    card.player = PlayerEntity(1);
    CardPasses passes = RunCard();
    const std::vector<std::u16string> texts = passes.Texts();
    ASSERT_GE(texts.size(), 7u);
    EXPECT_EQ(texts[0], u"Relationship");
    EXPECT_EQ(texts[1], u"Of=Player1");
    // The relationship is 0 and the maximum is 2 * 10 = 20, both with two decimals.
    EXPECT_EQ(texts[2], u"Is=0.00/20.00/hateful");
    EXPECT_EQ(texts[3], u"Human") << "player 1 is no computer player";
    // The first block takes rows 1 to 4, so the second begins at index 5.
    EXPECT_EQ(texts[5], u"Of=Player0");
    EXPECT_EQ(texts[6], u"Is=0.00/20.00/hateful") << "Q's block shows P's maximum too";
    EXPECT_EQ(passes.Find(u"Aggression=")->Text(), u"Aggression=0.00");
    EXPECT_TRUE(SameColour(passes.Find(u"Aggression=")->ColourOf(u"0.00"), Color{1.0f, 1.0f, 0.0f, 1.0f}))
        << "0 is yellow, at full opacity";
    // The fixed count of 23 rows makes the test fail when a factor is added to the card or left
    // out.
    EXPECT_EQ(static_cast<int>(texts.size()), 9 + 14) << "title, two blocks, the description and 14 factors";

    // Without its player: the title and the report.
    ReportRecorder reports;
    // Only the player is removed; the kind stays, so the title is still painted before the missing
    // player is reported. The measuring and the painting pass report once each, which gives two.
    card.player = nullptr;
    passes = RunCard();
    EXPECT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Relationship"}));
    EXPECT_EQ(reports.CountAsserts(u"GetPlayer() != 0"), 2) << "once a pass";
}

// Walks through the four states: none, offered by player 1, mutual, offered by player 0. A status
// is stored with the player who grants it and indexed by the receiver, so player 1's entry 0 is
// the offer to the active player.
TEST_F(PlayerScreenCard, TheAllianceStatusAndTheOtherPlayersPactRow) {
    card.Reset();
    card.kind = PlayerScreenInfoCard::Kind::Alliance;
    card.player = PlayerEntity(1);
    card.allianceType = AllianceType::ArmorPact;
    card.isActivePlayerPact = false;
    // The hint about the other player's offer appears only in this first state; as soon as either
    // side has offered, the row is gone.
    EXPECT_EQ(RunCard().Texts(), (std::vector<std::u16string>{u"Armor pact", u"Theirs to offer", u"Status=none",
                                                              u"Armor for both"}));
    PlayerOf(1).GetAlliance().GetAllianceStatus(0, AllianceType::ArmorPact).isAllied = true;
    EXPECT_EQ(RunCard().Texts(), (std::vector<std::u16string>{u"Armor pact", u"Status=theirs", u"Armor for both"}))
        << "offered to the active player: no line";
    PlayerOf(0).GetAlliance().GetAllianceStatus(1, AllianceType::ArmorPact).isAllied = true;
    EXPECT_EQ(RunCard().Texts().at(1), u"Status=mutual");
    // Withdrawing player 1's half of the mutual pact leaves only the active player's offer, so the
    // status turns to "ours" and not back to "none".
    PlayerOf(1).GetAlliance().GetAllianceStatus(0, AllianceType::ArmorPact).isAllied = false;
    EXPECT_EQ(RunCard().Texts(), (std::vector<std::u16string>{u"Armor pact", u"Status=ours", u"Armor for both"}));
}

// The active player's own row: the alliance rules' reason that disables the button, in
// "negative" with a gap; allowed, and a truce that already holds (war comes first), say nothing.
TEST_F(PlayerScreenCard, TheOwnAllianceRowSaysWhyItCannotChange) {
    card.Reset();
    card.kind = PlayerScreenInfoCard::Kind::Alliance;
    card.player = PlayerEntity(1);
    card.allianceType = AllianceType::CeaseFire;
    card.isActivePlayerPact = true;
    PlayerSystem& players = *g_Game->GetPlayerSystem();
    // The rows without any reason serve as the baseline, so the test need not spell out the title
    // and description. At least two rows are required, which also keeps the insertion after the
    // first row within the vector.
    const std::vector<std::u16string> allowed = RunCard().Texts();
    ASSERT_GE(allowed.size(), 2u);

    // This option alone is enough to block the change, so the only difference from the baseline
    // should be one extra row at index 1.
    players.economyOptions.areTeamsLocked = true;
    CardPasses passes = RunCard();
    std::vector<std::u16string> withReason = allowed;
    withReason.insert(withReason.begin() + 1, u"Teams locked");
    EXPECT_EQ(passes.Texts(), withReason) << "the reason after the title";
    EXPECT_TRUE(SameColour(passes.rows[1].ColourOf(u"Teams locked"), g_HUDColor->negative));
    players.economyOptions.areTeamsLocked = false;

    // A truce holds only when both directions are set: player 0 towards 1 and player 1 towards 0.
    for (int from : {0, 1}) PlayerOf(from).GetAlliance().GetAllianceStatus(1 - from, AllianceType::CeaseFire).isAllied = true;
    // Confirms that the rules do give a reason for a truce already in force. The missing row below
    // is then the card's own choice and not the result of an allowed change.
    ASSERT_EQ(PlayerOf(0).GetAlliance().GetAllianceChangeBlockReason(1, AllianceType::CeaseFire, true, true), 4);
    std::vector<std::u16string> mutual = RunCard().Texts();
    ASSERT_EQ(mutual.size(), allowed.size()) << "the truce holds: no reason line";
    EXPECT_EQ(mutual.front(), allowed.front());
    for (int from : {0, 1}) PlayerOf(from).GetAlliance().GetAllianceStatus(1 - from, AllianceType::CeaseFire).isAllied = false;
}

// The relationship counts only while the active player would form the alliance: once the other
// player holds it towards the active player, the row needs no better relationship.
TEST_F(PlayerScreenCard, TheOwnRowAsksForABetterRelationshipOnlyWhileTheOtherHasNotOffered) {
    card.Reset();
    card.kind = PlayerScreenInfoCard::Kind::Alliance;
    card.player = PlayerEntity(1);
    card.allianceType = AllianceType::Trade;
    card.isActivePlayerPact = true;
    // Far above the maximum of 10 set up for this fixture, so the relationship of 0 cannot meet it
    // and only the other player's offer can remove the reason.
    def.relationshipRequirement[AllianceType::Trade] = 1000.0f;
    // Paints the card anew on each call, so it reflects the alliance state at that moment, and
    // compares whole rows.
    const auto asksForFriendship = [this] {
        const std::vector<std::u16string> texts = RunCard().Texts();
        return std::find(texts.begin(), texts.end(), u"Needs friendship") != texts.end();
    };
    EXPECT_TRUE(asksForFriendship());
    PlayerOf(1).GetAlliance().GetAllianceStatus(0, AllianceType::Trade).isAllied = true;
    EXPECT_FALSE(asksForFriendship()) << "offered to the active player";
    PlayerOf(1).GetAlliance().GetAllianceStatus(0, AllianceType::Trade).isAllied = false;
    def.relationshipRequirement[AllianceType::Trade] = 0.0f;
}

TEST_F(PlayerScreenCard, TheGoToWarCardLongAfterABrokenTreatyHasNoCooldownLine) {
    card.Reset();
    card.kind = PlayerScreenInfoCard::Kind::GoToWar;
    card.player = PlayerEntity(1);
    card.goToWarTitle = u"Go to war";
    // A negative time puts the break before the start of the game clock, so the cooldown has run
    // out even though the game has only just begun.
    PlayerOf(0).GetAlliance().GetAllianceStatus(1, AllianceType::PeaceTreaty).lastBrokenAllianceTime = -100.0f;
    const CardPasses passes = RunCard();
    EXPECT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Go to war", u"War"}));
    // The exact height shows that no space is kept for the absent cooldown row and that no gap
    // follows the description.
    EXPECT_EQ(passes.paintedHeight, 24 + kGap + 16) << "title, gap, description";
}

TEST_F(PlayerScreenCard, APactCardShowsItsSubjectsModifiersUpToTheSecondWeaponModifier) {
    // Fills in the kind, the player, the alliance type and the unlocking subject in one call, so
    // no Reset is needed first.
    card.ShowPactCard(PlayerEntity(1), AllianceType::ArmorPact, true);
    // The card is opened for player 1, yet the subject comes from player 0, since it is the active
    // player's research that unlocks the pact.
    ASSERT_EQ(card.pactUnlockSubject, made.at({0, "ResearchPactArmor"})) << "the active player's pact subject";
    EXPECT_EQ(card.kind, PlayerScreenInfoCard::Kind::Pact);
    const std::vector<std::u16string> texts = RunCard().Texts();
    // The slot-level type is unseen; the second weapon modifier and all after it have no line.
    // The pact is not yet unlocked by the active player's research: the reason comes first.
    ASSERT_GE(texts.size(), 6u);
    // The size check before this guards the indexing; the exact count is compared at the end,
    // after the single rows, so a failure first shows which row differs.
    EXPECT_EQ(texts[0], u"Armor pact");
    EXPECT_EQ(texts[1], u"Needs research");
    EXPECT_EQ(texts[2], u"Status=none");
    // The active player's value now (nothing researched yet) and after the subject's research.
    EXPECT_EQ(texts[3], u"Value=Armor|0.0|2.0");
    // Base 0 plus 0.1 for one level, shown as a percentage: 0% now and 10% after the research. The
    // armour row before it is an absolute value instead, 0 + 2.0 * 1 = 2.0.
    EXPECT_EQ(texts[4], u"Value=Damage|0%|10%");
    EXPECT_EQ(texts.back(), u"Armor for both");
    // Title, reason, status, two modifiers and description. A row for the range or the hull
    // modifier would raise the count.
    EXPECT_EQ(texts.size(), 6u);

    // Researched: the final values.
    made.at({0, "ResearchPactArmor"})->GetIResearchSubjectPtr()->m_CurrentLevel = 1;
    // The level was written straight into the subject, so the player's totals have to be
    // recomputed before the card can show the new value. Level 1 is also the maximum here, which
    // selects the "Final" text.
    PlayerOf(0).GetResearch().RecomputeModifiers(false);
    // Set by hand because the subject that unlocks the pact is still at level 0. It follows the
    // recompute so that the recompute cannot undo it.
    PlayerOf(0).GetResearch().current.unlockedPacts[AllianceType::ArmorPact] = true;
    // With the reason row gone the first modifier moves from index 3 to index 2.
    EXPECT_EQ(RunCard().Texts().at(2), u"Final=Armor|2.0") << "no reason once unlocked; the player's value";
    PlayerOf(0).GetResearch().current.unlockedPacts[AllianceType::ArmorPact] = false;

    // Without the subject on the active side the block is left out.
    card.ShowPactCard(PlayerEntity(1), AllianceType::BeamWeaponPact, true);
    // The fixture creates no subject for this pact, so the lookup must also replace the armour
    // subject left from the previous call.
    EXPECT_EQ(card.pactUnlockSubject, nullptr);
}

TEST_F(PlayerScreenCard, TheHappinessWindowOfAnotherPlayersTabShowsTheRelationshipCard) {
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);
    // This window definition hides the fixture's diplomacy definition of the same name. It is
    // declared before the two windows that point to it and so outlives them.
    PlayerTabContentWindowDef def;
    PlayerTabContentWindow own(&def, 0);
    PlayerTabContentWindow other(&def, 1);
    g_DetailedInfoCardWindow->ClearContext();
    // The context was cleared just before, so a type of Invalid proves that this hover set
    // nothing.
    own.happinessWindow.OnCursorOver(Point{0, 0});
    EXPECT_EQ(g_DetailedInfoCardWindow->GetContext().m_Type, DetailedInfoCardContext::Type::Invalid)
        << "no card on the local player's own tab";
    other.happinessWindow.OnCursorOver(Point{0, 0});
    // The context keeps the address of the tab's own card and not a copy, so it may not be used
    // once the tab is gone.
    EXPECT_EQ(g_DetailedInfoCardWindow->GetContext().callback, &other.infoCard);
    EXPECT_EQ(other.infoCard.kind, PlayerScreenInfoCard::Kind::Relationship);
    EXPECT_EQ(other.infoCard.player, PlayerEntity(1));
    EXPECT_EQ(other.infoCard.perspectivePlayerIndex, -1);
    // Player 1 is no computer player: its quest window shows no card.
    g_DetailedInfoCardWindow->ClearContext();
    // The context is cleared first, or the card from the happiness window would still be there and
    // hide a quest window that does nothing.
    other.questWindow.OnCursorOver(Point{0, 0});
    EXPECT_EQ(g_DetailedInfoCardWindow->GetContext().m_Type, DetailedInfoCardContext::Type::Invalid);
    // Removes the context while both tabs still exist, so the global window keeps no pointer into
    // a local object.
    g_DetailedInfoCardWindow->ClearContext();
}

}  // namespace
}  // namespace Zorv::Testing

// The whole entity card through its measuring and painting passes: one gap after the type
// line of a capital ship (its durability lines bring it) and of a starbase (the entry's),
// command points only for an own live carrier, an artifact never held describes itself and
// nothing more, an ability shown at its next level has no use or auto-cast line, and a live
// ability's key mappings (none for a passive one, only the primary without auto-cast).
#include <gtest/gtest.h>

#include "engine/core/settings.h"
#include "engine/string/string_system.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/entity_system.h"
#include "game/core/user_input_id.h"
#include "game/userinput/user_input_system.h"
#include "game/window/infocards/entity_card_fixture.h"
#include "game/window/infocards/entity_info_card.h"

namespace Zorv::Testing {
namespace {

// Paints whole entity cards and looks for rows that must or must not be there, depending on
// whether the entity is live or a dummy, who owns it and which level is shown. RunCard sends Paint
// through the fixture's Run, and the tests search the resulting rows by the short labels from
// ExtraStrings or measure the step between two rows with StepAfter. SetUp switches the key mapping
// lines on and clears the two ability mappings, so those lines take their texts for an unbound
// input. TearDown puts the setting back and restores the default mappings before the base fixture
// is torn down.
const std::vector<std::pair<std::string, std::string>> kNoAbilities = {
    {"ability:0 \"AbilityA\"", "ability:0 \"\""},
    {"ability:1 \"AbilityB\"", "ability:1 \"\""},
    {"ability:3 \"AbilityD\"", "ability:3 \"\""}};

class EntityCardEntry : public EntityCardFixture {
protected:
    // The three abilities come from one sample and differ from it in one field at most:
    // AbilityNoAuto in auto-cast, AbilityPassive in its cost type. A difference between their
    // cards thus has a single cause. The research sample becomes an artifact through its field and
    // its minimum artifact level.
    void AddDefinitions() override {
        game.AddSampleDefinition("ShipA", "CapitalShip.entity", kNoAbilities);
        game.AddSampleDefinition("StarBaseA", "StarBase.entity");
        game.AddSampleDefinition("AbilityAuto", "AbilityArcStorm.entity");
        game.AddSampleDefinition("AbilityNoAuto", "AbilityArcStorm.entity",
                                 {{"isAutoCastAvailable TRUE", "isAutoCastAvailable FALSE"}});
        game.AddSampleDefinition("AbilityPassive", "AbilityArcStorm.entity",
                                 {{"useCostType \"ResourcesAndMustHaveCapitalCrew\"", "useCostType \"Passive\""}});
        game.AddSampleDefinition("BuffArcStorm", "BuffArcStorm.entity");
        game.AddSampleDefinition("ArtifactA", "ResearchSubject.entity",
                                 {{"ResearchField \"Combat\"", "ResearchField \"Artifact\""},
                                  {"MinimumArtifactLevel -1", "MinimumArtifactLevel 0"},
                                  {"onlyWorksIfTierLabsExist TRUE", "onlyWorksIfTierLabsExist FALSE"}});
    }
    // The auto-cast text takes its second value, so AutoCastState= is followed by the state alone.
    // None0= and None1= mark the first and second input of the card when no key is mapped to it.
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        return {
            {"IDS_INFOCARD_STRINGINFO_CAPITALSHIPTYPE", "Type=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_STARBASETYPE", "BaseType=*VALUE0*"},
            {"IDS_INFOCARD_SQUADOWNER_COMMANDPOINTS", "Points=*VALUE0*"},
            {"IDS_INFOCARD_SQUADOWNER_COMMANDPOINTSUNSPENDONEPOINT", "%d spare%s"},
            {"IDS_INFOCARD_SQUADOWNER_COMMANDPOINTSUNSPENDMANYPOINTS", "%d free%s"},
            {"IDS_INFOCARD_STRINGINFO_CAPITALSHIPCULTUREPROTECTRATE", "Protect=*VALUE0*"},
            {"IDSInfoCardArtifactUndiscoveredDesc", "Undiscovered"},
            {"IDSInfoCardArtifactUnownedStatus", "Unowned"},
            {"IDS_INFOCARD_LABEL_RESEARCHSUBJECTLEVEL", "Level=*VALUE0*/*VALUE1*"},
            {"IDSResearchInfoCardModifierValue", "Value=*VALUE0*"},
            {"IDS_RESEARCHFLOATMODIFIER_ARMORBASEADJUSTMENT", "Armor"},
            {"IDS_INFOCARD_STRINGINFO_ABILITYAUTOCASTSTATUS", "AutoCastState=*VALUE1*"},
            {"IDS_INFOCARD_AUTOCAST_ENABLED", "enabled"},
            {"IDS_INFOCARD_AUTOCAST_DISABLED", "disabled"},
            {"IDS_INFOCARD_STRINGINFO_CANUSEABILITYSTATUS", "Status=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_USERINPUT0_EMPTYMAPPING", "None0=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_USERINPUT1_EMPTYMAPPING", "None1=*VALUE0*"},
            {"IDS_USERINPUTID_MAPPINGLABEL_ABILITY", "Ability"},
            {"IDS_USERINPUTID_MAPPINGLABEL_TOGGLEABILITYAUTOCAST", "AutoCast"},
        };
    }
    // The base fixture goes first, since the rest works on the global settings and user input.
    void SetUp() override {
        EntityCardFixture::SetUp();
        // The setting is found by name because its index is not fixed here. GetKeyName may give
        // null for an index, and such an entry must not reach the string comparison.
        for (int i = 0; i < Settings::MAX_SIZE; ++i) {
            const Char* key = Settings::GetKeyName(i);
            if (key != nullptr && std::u16string(key) == u"ShowUserInputOnInfoCards") mappingsSetting = i;
        }
        ASSERT_NE(mappingsSetting, -1);
        // The old value has to be saved before the next line overwrites it, as TearDown writes it
        // back.
        savedShowMappings = g_Settings->GetBool(mappingsSetting);
        g_Settings->SetBool(mappingsSetting, true);
        // With both mappings cleared the card has to use the texts for an empty mapping, whatever
        // keys the defaults assign.
        g_UserInputSystem.ClearMappings(UserInputID::ACTION_CAPITALSHIP_ABILITY_0);
        g_UserInputSystem.ClearMappings(UserInputID::ACTION_CAPITALSHIP_ABILITY_TOGGLEAUTOCAST_0);
    }
    void TearDown() override {
        g_Settings->SetBool(mappingsSetting, savedShowMappings);
        g_UserInputSystem.SetDefaultMappings();
        EntityCardFixture::TearDown();
    }
    // The builder passed on is null, so no price or build time can appear on these cards. An input
    // of -1 means that the card is given no user input to describe.
    CardPasses RunCard(Entity* entity, bool showNextLevel = false, int userInputId = -1, int secondary = -1) {
        return Run<EntityInfoCard>([](EntityInfoCard& card) { card.Paint(); },
                                   [=](InfoCardPaintContext* paint) {
                                       return EntityInfoCard(paint, entity, nullptr, showNextLevel, userInputId,
                                                             secondary);
                                   });
    }
    // Owned by player 0, so where a dummy lacks a line, a foreign owner is not the reason.
    Entity* Dummy(const Char* name) { return game.GetRegistry().GetDummyEntity(EntityDefName(name), 0); }
    // The distance from the row to the next one.
    static int StepAfter(const CardPasses& passes, const std::u16string& prefix) {
        // A result of 16 means no gap after the row and 16 + kGap exactly one. The loop stops
        // before the last row, which has no next one, so a label found only there gives -1, as
        // does a label not found. Writing i + 1 < size instead of i < size - 1 keeps an empty row
        // list from wrapping around below zero.
        for (size_t i = 0; i + 1 < passes.rows.size(); ++i) {
            if (passes.rows[i].Text().rfind(prefix, 0) == 0) return passes.rows[i + 1].top - passes.rows[i].top;
        }
        return -1;
    }

    // Stays -1 until SetUp has found the setting.
    int mappingsSetting = -1;
    bool savedShowMappings = true;
};

TEST_F(EntityCardEntry, TypeLinesAreFollowedByOneGapOnly) {
    Entity* ship = Make("ShipA", 0);
    Entity* starBase = Make("StarBaseA", 0);
    // A definition that fails to load would give null, and the cards below need both entities.
    ASSERT_NE(ship, nullptr);
    ASSERT_NE(starBase, nullptr);
    CardPasses passes = RunCard(ship);
    ASSERT_NE(passes.Find(u"Type="), nullptr);
    // One gap only: the durability lines open with their own.
    EXPECT_EQ(StepAfter(passes, u"Type="), 16 + kGap);
    EXPECT_EQ(passes.Find(u"Protect="), nullptr) << "no culture protection";
    // Both passes have to agree on the height; a line counted in one and not in the other would
    // make them differ.
    EXPECT_EQ(passes.measuredHeight, passes.paintedHeight);

    // The star base reaches the same distance by another path through the card, so it is checked
    // on its own.
    passes = RunCard(starBase);
    ASSERT_NE(passes.Find(u"BaseType="), nullptr);
    EXPECT_EQ(StepAfter(passes, u"BaseType="), 16 + kGap);
}

TEST_F(EntityCardEntry, CommandPointsAreShownForAnOwnLiveCarrierOnly) {
    Entity* own = Make("ShipA", 0);
    Entity* foreign = Make("ShipA", 1);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(foreign, nullptr);
    // A precondition: the definition can carry squads, so a missing line on the other cards is
    // caused by the owner or by the dummy and not by the ship.
    ASSERT_TRUE(own->GetISquadOwnerPtr()->CanHaveSquads());
    const CardPasses ownCard = RunCard(own);
    const CardRow* points = ownCard.Find(u"Points=");
    ASSERT_NE(points, nullptr);
    // The new ship has no squads yet, so its whole maximum is unspent.
    const int unspent = own->GetISquadOwnerPtr()->GetMaxNumSquads();
    // With zero points there would be no count for the row below to show.
    ASSERT_GT(unspent, 0);
    // The text is filled, never used as a format: a placeholder without a value stays empty.
    const std::u16string value = std::u16string(IntToString(unspent)) + (unspent == 1 ? u" spare" : u" free");
    // For example one point reads "Points=1 spare" and three read "Points=3 free". The %s of the
    // string leaves nothing behind.
    EXPECT_EQ(points->Text(), u"Points=" + value);
    EXPECT_TRUE(SameColour(points->ColourOf(value), g_HUDColor->positive));
    // Same definition, other player: the foreign ship's points stay hidden.
    EXPECT_EQ(RunCard(foreign).Find(u"Points="), nullptr);
    Entity* dummy = Dummy(u"ShipA");
    ASSERT_NE(dummy, nullptr);
    const CardPasses passes = RunCard(dummy);
    EXPECT_EQ(passes.Find(u"Points="), nullptr);
    EXPECT_EQ(passes.Find(u"Type="), nullptr) << "a dummy has no type line";
}

// The highest ownership count decides between the two cards. At 0 the artifact has its
// undiscovered text and none of the research lines. Once the count has been above 0 it shows its
// modifiers and, as nobody holds it now, the unowned status.
TEST_F(EntityCardEntry, AnArtifactNeverHeldDescribesItselfOnlyAndOneHeldOnceShowsItsModifiers) {
    Entity* artifact = Make("ArtifactA", 0);
    ASSERT_NE(artifact, nullptr);
    IResearchSubject* subject = artifact->GetIResearchSubjectPtr();
    CardPasses passes = RunCard(artifact);
    EXPECT_NE(passes.Find(u"Undiscovered"), nullptr);
    EXPECT_EQ(passes.Find(u"Unowned"), nullptr);
    EXPECT_EQ(passes.Find(u"Value="), nullptr) << "no research card lines";
    EXPECT_EQ(passes.Find(u"Level="), nullptr);

    // Set directly on the subject, so the artifact counts as held once without any player having
    // taken it.
    subject->highestArtifactOwnershipCount = 1;
    passes = RunCard(artifact);
    EXPECT_EQ(passes.Find(u"Undiscovered"), nullptr);
    EXPECT_NE(passes.Find(u"Unowned"), nullptr);
    // The modifier's name is the first value of the line, so the row begins with Value=Armor.
    EXPECT_NE(passes.Find(u"Value=Armor"), nullptr);
    EXPECT_EQ(passes.Find(u"Level="), nullptr) << "an artifact shows no level";
}

TEST_F(EntityCardEntry, AnAbilityAtItsNextLevelHasNoUseStatusOrAutoCastLine) {
    Entity* ability = Make("AbilityAuto", 0);
    ASSERT_NE(ability, nullptr);
    // The live ability does have the line at its current level. Without this check the missing
    // lines below could as well come from the definition.
    EXPECT_NE(RunCard(ability).Find(u"AutoCastState="), nullptr);
    const CardPasses next = RunCard(ability, true);
    EXPECT_EQ(next.Find(u"AutoCastState="), nullptr);
    EXPECT_EQ(next.Find(u"Status="), nullptr);
    // The next level is not asked for here, so being a dummy is enough to drop the line.
    EXPECT_EQ(RunCard(Dummy(u"AbilityAuto")).Find(u"AutoCastState="), nullptr) << "nor has a dummy";
}

// A live ability with auto-cast shows both inputs, and without auto-cast the primary alone. A live
// passive ability shows neither, since its card ends before the mappings. The same passive
// definition as a dummy is not cut short and shows both; its auto-cast field is left as in the
// sample.
TEST_F(EntityCardEntry, ALiveAbilitysMappingsEndPassiveCardsAndNeedAutoCastForTheSecondary) {
    const int primary = UserInputID::ACTION_CAPITALSHIP_ABILITY_0;
    const int secondary = UserInputID::ACTION_CAPITALSHIP_ABILITY_TOGGLEAUTOCAST_0;
    struct Case {
        const char16_t* definition;
        bool live;
        bool first;
        bool second;
    };
    const Case cases[] = {
        {u"AbilityAuto", true, true, true},
        {u"AbilityNoAuto", true, true, false},
        {u"AbilityPassive", true, false, false},
        {u"AbilityPassive", false, true, true},
    };
    for (const Case& c : cases) {
        // Make takes a narrow string and Dummy a UTF-16 one, so the name is copied character by
        // character. That is correct for these names because they are plain ASCII.
        Entity* ability = c.live ? Make(std::string(c.definition, c.definition + std::char_traits<char16_t>::length(
                                                                                         c.definition)),
                                        0)
                                 : Dummy(c.definition);
        ASSERT_NE(ability, nullptr);
        const CardPasses passes = RunCard(ability, false, primary, secondary);
        const std::string name(c.definition, c.definition + std::char_traits<char16_t>::length(c.definition));
        // Whether the row was found is compared with the expected flag, so one check covers both
        // the cases that need the line and those that forbid it.
        EXPECT_EQ(passes.Find(u"None0=Ability") != nullptr, c.first) << name << " live " << c.live;
        EXPECT_EQ(passes.Find(u"None1=AutoCast") != nullptr, c.second) << name << " live " << c.live;
    }
}

}  // namespace
}  // namespace Zorv::Testing

// The small presentation parts of entities: the name checksum, the unit voice's pick and
// its no-repeat rule, and the highlight fade after selection or an order.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/core.h"
#include "engine/math/math.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/unit_sound.h"
#include "game/entity/interfaces/user_interface.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

// For "AB" the sum is 65 + 66 = 131. The last case shows that code units count as unsigned: two of
// 0xFFFF give 131070, where signed 16-bit units would give -2.
TEST(NamePart, TheChecksumIsTheSumOfTheCodeUnits) {
    struct Case {
        const Char* text;
        int sum;
    };
    const Case cases[] = {{u"", 0}, {u"AB", 131}, {u"\u00e9", 0xE9}, {u"\uffff\uffff", 2 * 0xFFFF}};
    for (const Case& c : cases) {
        IName name(nullptr);
        name.name = c.text;
        EXPECT_EQ(name.GetNameCheckSum(), c.sum);
    }
    IName name(nullptr);
    EXPECT_EQ(name.GetMaxNameLength(), 24);
}

class UnitSoundPart : public Testing::HeadlessGameTest {
protected:
    // Fills the list of one type and leaves the others empty. The first sound is VoiceA and those
    // after it are VoiceB.
    static IUnitSoundDefinition Sounds(int type, int count) {
        IUnitSoundDefinition def;
        for (int i = 0; i < count; ++i) def.sounds[type].push_back(SoundID(i == 0 ? u"VoiceA" : u"VoiceB"));
        return def;
    }
};

TEST_F(UnitSoundPart, PicksFromTheSecondStreamAndNeverRepeatsTheLastLineOfTwo) {
    const IUnitSoundDefinition def = Sounds(UnitSoundType::ONSELECTED, 2);
    IUnitSound voice(&def);
    // Both are copies. This one is drawn from in step with the voice and the next one is left
    // alone, so the two checks at the end show what the calls took from each stream.
    RandomStream expected = g_Core->GetRandomStream(1);
    const RandomStream simulation = g_Core->GetRandomStream(0);
    int last = -1;
    for (int call = 0; call < 20; ++call) {
        // The draw is scaled by the two sounds, and the min keeps the result a valid index should
        // the product convert to 2.
        int pick = std::min(1, Math::FloatToInt(expected.GetRandomFloat() * 2.0f));
        // A repeat moves on to the next sound: 1 after 1 becomes (1 + 1) % 2 = 0. No second draw
        // is made for it, or the streams would differ at the end.
        if (pick == last) pick = (pick + 1) % 2;
        voice.PlayUnitSound(UnitSoundType::ONSELECTED);
        EXPECT_EQ(voice.lastIndex, pick) << call;
        EXPECT_NE(voice.lastIndex, last) << call;
        EXPECT_EQ(voice.lastType, UnitSoundType::ONSELECTED);
        last = voice.lastIndex;
    }
    EXPECT_TRUE(g_Core->GetRandomStream(1) == expected);
    EXPECT_TRUE(g_Core->GetRandomStream(0) == simulation);
}

TEST_F(UnitSoundPart, OneSoundPlaysEveryTimeAndATypeWithoutSoundsDrawsNothing) {
    const IUnitSoundDefinition def = Sounds(UnitSoundType::ONCREATION, 1);
    IUnitSound voice(&def);
    for (int call = 0; call < 3; ++call) {
        voice.PlayUnitSound(UnitSoundType::ONCREATION);
        // With a single sound the no-repeat rule gives way, as (0 + 1) % 1 is 0 again.
        EXPECT_EQ(voice.lastIndex, 0);
    }
    const RandomStream before = g_Core->GetRandomStream(1);
    // A type whose list is empty and the numbers -1 and 5 must leave the voice as it was, so
    // lastType keeps the value from the calls above.
    for (int type : {static_cast<int>(UnitSoundType::ONSELECTED), -1, 5}) {
        voice.PlayUnitSound(type);
        EXPECT_EQ(voice.lastType, UnitSoundType::ONCREATION) << type;
    }
    EXPECT_TRUE(g_Core->GetRandomStream(1) == before);
}

TEST(UserInterfacePart, TheHighlightFadesOverThreeSecondsAfterSelectionOrAnOrder) {
    struct Case {
        bool selected;
        // Counts only while the unit is selected; the fourth case has the same time as the first
        // but a fade of 0.
        float selectionChange;
        // The time of the last order, stored in m_SelectedTime. It counts without a selection too,
        // and -100 puts it far enough back to have no effect.
        float attention;
        float now;
        float fade;
    };
    const Case cases[] = {
        {true, 10.0f, -100.0f, 11.5f, 0.5f},   // selected 1.5 s ago, never ordered
        {true, 10.0f, 10.0f, 10.0f, 1.0f},     // just selected
        {true, 0.0f, 0.0f, 20.0f, 0.0f},       // long ago
        {false, 10.0f, -100.0f, 10.0f, 0.0f},  // deselected: the change time does not count
        {false, 0.0f, 9.0f, 10.5f, 0.5f},      // ordered 1.5 s ago
        {true, 10.0f, 12.0f, 12.75f, 0.75f},   // the later of the two wins
    };
    for (const Case& c : cases) {
        IUserInterface ui;
        ui.m_IsSelected = c.selected;
        ui.m_SelectionChangeTime = c.selectionChange;
        ui.m_SelectedTime = c.attention;
        // The fade is 1 - (now - start) / 3, not below 0, where start is the later of the times
        // that count. For 12.75 and a start of 12 this gives 1 - 0.75 / 3 = 0.75.
        EXPECT_FLOAT_EQ(ui.GetHighlightFade(c.now), c.fade) << c.now;
    }
}

}  // namespace
}  // namespace Zorv

// What the relationship window and the gift buttons of a player's tab explain when the pointer
// rests on them (the tab's card, of the window's kind, for the tab's player), and the coins a
// gift of credits drops.
#include <gtest/gtest.h>

#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/infocards/player_screen_info_card.h"
#include "game/window/screens/player_screen_fixture.h"
#include "engine/core/settings.h"
#include "engine/sound/sound_fixture.h"
#include "support/archive_files.h"

namespace Zorv::Testing {
namespace {

// A sound system of its own with the interface sounds "BUTTONPRESS" and "EFFECT_COINDROP", on
// a fake device, at full volume: every press it plays stays listed as playing.
class ButtonSounds {
public:
    explicit ButtonSounds(Testing::HeadlessGame& game) : wasSetUp(g_Settings->IsSetup()) {
        g_Settings->SetIsSetup(true);
        std::vector<SoundDataPool::EffectData> effects = {Testing::Effect(u"BUTTONPRESS", SoundType::UI),
                                                          Testing::Effect(u"EFFECT_COINDROP", SoundType::UI)};
        for (auto& effect : effects) effect.maxNumPlayingSimultaneously = 100;
        EXPECT_TRUE(Testing::WriteArchiveFile(game.DataPath("GameInfo/SoundEffects.sounddata"), ArchiveType::Text,
                                              [&](Archive& a) {
                                                  a.WriteInt(u"numEffects", static_cast<int>(effects.size()));
                                                  for (auto& item : effects) a.WriteObject(u"effect", item);
                                              }));
        game.WriteDataFile("Sound/BUTTONPRESS.wav", "RIFF");
        game.WriteDataFile("Sound/EFFECT_COINDROP.wav", "RIFF");
        System().GetSoundDataPool().Load();
        System().SetWindowHasFocus(true);
        for (int setting = 27; setting <= 30; ++setting) g_Settings->SetFloat(setting, 1.0f);
        for (int i = 0; i < 150; ++i) System().Update();
    }
    ~ButtonSounds() {
        System().StopAllSounds();
        System().GetSoundDataPool().Unload();
        g_Settings->SetDefaults(0);
        g_Settings->SetIsSetup(wasSetUp);
    }
    SoundSystem& System() { return sounds.object; }
    int Played() const { return sounds.object.GetNumSoundsPlaying(); }
    // How many of the playing sounds have the name.
    int Playing(const std::u16string& name) {
        int count = 0;
        for (int i = 0; i < Played(); ++i) {
            const SoundData* data = sounds.object.GetPlayingSound(i)->GetSoundData();
            if (data != nullptr && name == data->GetName()) ++count;
        }
        return count;
    }

private:
    bool wasSetUp;
    Testing::FakeAudioDevice device;
    Testing::ScopedFakeTime time{0};
    Testing::ScopedSoundSystem sounds;
};

class PlayerTabHoverCardsTest : public PlayerScreenTest {
protected:
    // The kind of the tab's card when hovering the window shows it, else -1.
    int Hover(Window& window, PlayerTabContentWindow& tab) {
        g_DetailedInfoCardWindow->ClearContext();
        tab.infoCard.kind = -1;
        tab.infoCard.resource = -7;
        EXPECT_TRUE(window.OnCursorOver({0, 0})) << "handled in every case";
        const DetailedInfoCardContext& shown = g_DetailedInfoCardWindow->GetContext();
        const bool isCard = shown.m_Type == DetailedInfoCardContext::Type::Callback && shown.callback == &tab.infoCard;
        return isCard ? tab.infoCard.kind : -1;
    }
};

TEST_F(PlayerTabHoverCardsTest, TheRelationshipWindowExplainsItselfOnlyOnAnotherPlayersTab) {
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);
    PlayerTabContentWindow& other = AddTabs();
    PlayerTabContentWindow& own = *screen->GetTab(0);
    using K = PlayerScreenInfoCard::Kind;

    other.infoCard.perspectivePlayerIndex = 3;
    EXPECT_EQ(Hover(other.happinessWindow, other), K::Relationship);
    EXPECT_EQ(other.infoCard.player, Players().GetPlayer(2));
    EXPECT_EQ(other.infoCard.perspectivePlayerIndex, -1);

    EXPECT_EQ(Hover(own.happinessWindow, own), -1) << "the own tab shows no card";
    g_DetailedInfoCardWindow->ClearContext();
}

TEST_F(PlayerTabHoverCardsTest, EachGiftButtonExplainsTheResourceItGives) {
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);
    PlayerTabContentWindow& other = AddTabs();
    PlayerTradeResourcesWindow& trade = other.tradeResourcesWindow;
    struct Case {
        PlayerTradeResourceButton* button;
        int resource;
    };
    for (const Case& c : {Case{&trade.tradeCreditsButton, Resource::Credits}, Case{&trade.tradeMetalButton, Resource::Metal},
                          Case{&trade.tradeCrystalButton, Resource::Crystal}}) {
        EXPECT_EQ(Hover(*c.button, other), PlayerScreenInfoCard::Kind::GiveResources) << c.resource;
        EXPECT_EQ(other.infoCard.resource, c.resource);
    }
    // The three buttons are the window's children in credits, metal, crystal order.
    const auto& children = trade.GetChildren();
    ASSERT_EQ(children.Size(), 3);
    EXPECT_EQ(children[0], &trade.tradeCreditsButton);
    EXPECT_EQ(children[1], &trade.tradeMetalButton);
    EXPECT_EQ(children[2], &trade.tradeCrystalButton);
    g_DetailedInfoCardWindow->ClearContext();

    // A button for no resource gives nothing.
    PlayerTradeResourcesWindow::Def& def = screen->GetTabDef().tradeResourcesWindowDef;
    PlayerTradeResourceButton nothing(u"tradeNothingButton", &other, &def.tradeResourceButtonSharedDef,
                                      &def.tradeCreditsButtonDef, Resource::Invalid);
    nothing.OnScreenButtonPressed(&nothing, ButtonPressSource::CURSOR_BUTTON_0);
    EXPECT_EQ(reports.CountAsserts(u"resource != Resource::Invalid"), 1);
    std::vector<Command*> sent = TakeSent();
    EXPECT_TRUE(sent.empty());
    for (Command* command : sent) delete command;
}

// A gift of credits drops coins; metal and crystal are given silently.
TEST_F(PlayerTabHoverCardsTest, OnlyTheCreditsButtonDropsCoins) {
    PlayerTabContentWindow& other = AddTabs();
    ButtonSounds sounds(game);
    PlayerTradeResourcesWindow& trade = other.tradeResourcesWindow;
    for (PlayerTradeResourceButton* button : {&trade.tradeMetalButton, &trade.tradeCrystalButton}) {
        button->OnScreenButtonPressed(button, ButtonPressSource::CURSOR_BUTTON_0);
    }
    EXPECT_EQ(sounds.Playing(u"EFFECT_COINDROP"), 0);
    trade.tradeCreditsButton.OnScreenButtonPressed(&trade.tradeCreditsButton, ButtonPressSource::CURSOR_BUTTON_0);
    EXPECT_EQ(sounds.Playing(u"EFFECT_COINDROP"), 1);
    std::vector<Command*> sent = TakeSent();
    EXPECT_EQ(sent.size(), 3u) << "each press sends its gift";
    for (Command* command : sent) delete command;
}

}  // namespace
}  // namespace Zorv::Testing

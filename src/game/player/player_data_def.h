// The presentation part of a race definition: debris meshes, hyperspace effects and speeds,
// shield look, one sound per game event, planet elevator meshes, music, HUD skin, research
// screen layout, game-over window texts and computer player names. Each record is a nested
// object of the race file, in the order of PlayerDataDef::Transfer.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/sound/sound_id.h"
#include "engine/window/brush_ref.h"
#include "game/core/game_event_id.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/research/research_vocabulary.h"

namespace Zorv {

class Entity;

class PlayerDebrisData : public Archivable {
public:
    static constexpr int kMaxMeshNames = 10;

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    FixedVector<FixedString<256>, kMaxMeshNames> randomMeshNamesLarge;
    FixedVector<FixedString<256>, kMaxMeshNames> randomMeshNamesSmall;
};

class PlayerHyperspaceData : public Archivable {
public:
    using HyperspaceEffects = IHyperspaceDefinition::HyperspaceEffects;

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    // The frigate set, the capital ship set and the titan set, each under its prefix, then
    // the five numbers.
    template <class Io>
    void Transfer(Io& io);

    // The titan set for a titan or a starbase, the capital ship set for a capital ship, the
    // frigate set for anything else.
    const HyperspaceEffects& GetHyperspaceEffects(const Entity* entity) const;

    HyperspaceEffects titanEffects;
    HyperspaceEffects capitalShipEffects;
    HyperspaceEffects frigateEffects;
    float baseHyperspaceSpeed = 0.0f;
    float hyperspaceSpeedBetweenStarsMultiplier = 0.0f;
    float hyperspaceSpeedToFriendlyOrbitBodiesMultiplier = 0.0f;
    float baseHyperspaceAntiMatterCost = 0.0f;
    float baseHyperspaceChargeUpTime = 0.0f;
};

class PlayerShieldData : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Float(u"shieldAbsorbGrowthPerDamage", shieldAbsorbGrowthPerDamage);
        io.Float(u"shieldAbsorbDecayRate", shieldAbsorbDecayRate);
        io.Float(u"shieldAbsorbBaseMin", shieldAbsorbBaseMin);
        io.Col(u"shieldColor", shieldColor);
    }

    float shieldAbsorbGrowthPerDamage = 0.0f;
    float shieldAbsorbDecayRate = 0.0f;
    float shieldAbsorbBaseMin = 0.0f;
    Color shieldColor;
};

// One sound per game event under "GameEventSound:<event name>". Files older than version 193
// lack six events; their sounds keep what they hold. Every write has all 227.
class PlayerGameEventData : public Archivable {
public:
    static constexpr int kNewEventsVersion = 193;

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    // Whether the event came into the format at version 193.
    static bool IsNewerEvent(int gameEventId);

    FixedArray<SoundID, GameEventId::Count> gameEventSounds;
};

class PlayerPlanetElevatorData : public Archivable {
public:
    static constexpr int kElevatorTypeCount = 7;
    // "TaxCenter", "CultureCenter", "MetalExtractor", "CrystalExtractor", "Bunker",
    // "GoodsFactory", "ProductionCenter"; null outside 0..6.
    static const Char* GetElevatorTypeName(int type);

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    FixedArray<FixedString<256>, kElevatorTypeCount> elevatorMeshNames;
};

class PlayerMusicThemeData : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    SoundIDVector startupMusicThemes;
    SoundIDVector neutralMusicThemes;
    SoundIDVector scareThemes;
    SoundIDVector announcements;
};

class PlayerHUDSkinData : public Archivable {
public:
    static constexpr int kSkinBrushCount = 187;
    static constexpr int kMaxFleetIcons = 10;
    // The key of a skin brush, its identifier's name; null outside 0..186.
    static const Char* GetSkinBrushName(int id);

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    LoadOnDemandBrushRef loadScreenCharacterBrush;
    FixedArray<BrushRef, kSkinBrushCount> skinBrushes;
    FixedVector<BrushRef, kMaxFleetIcons> fleetIcons;
};

class PlayerResearchScreenData : public Archivable {
public:
    static constexpr int kMaxBlocks = 3;
    static constexpr int kSlotLevelPictureCount = 9;
    // The fields the screen lays out: Combat to Fleet. PactBonus and ResearchUnlock have no
    // page of their own and are never stored.
    static constexpr int kStoredFieldCount = ResearchField::Fleet + 1;

    class BlockInfo : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io) {
            io.Rect(u"area", area);
            io.SingleLine(u"backdrop", backdrop);
            io.SingleLine(u"tierIndicatorBackdrop", tierIndicatorBackdrop);
            io.String(u"title", title);
            io.SingleLine(u"picture", picture);
        }

        Rectangle area;
        BrushRef backdrop;
        BrushRef tierIndicatorBackdrop;
        FixedString<256> title;
        BrushRef picture;
    };

    class FieldInfo : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io);

        FixedVector<BlockInfo, kMaxBlocks> blocks;
    };

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    FixedArray<FieldInfo, ResearchField::Count> fieldInfos;
    FixedArray<BrushRef, kSlotLevelPictureCount> capitalShipSlotLevelPictures;
    FixedArray<BrushRef, kSlotLevelPictureCount> shipSlotLevelPictures;
    // Set by every read; the research screen rebuilds its layout and clears it.
    bool shouldRefreshResearchScreen = true;
};

class PlayerAINameData : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    DynamicVector<FixedString<256>> names;
};

class PlayerGameOverWindowData : public Archivable {
public:
    enum VictoryKind : int { Military = 0, Flagship, Homeworld, Diplomatic, Research, Occupation, VictoryKindCount };
    // "Military", "Flagship", "Homeworld", "Diplomatic", "Research", "Occupation".
    static const Char* GetVictoryKindName(int kind);

    struct VictoryTexts {
        FixedString<256> hasWonStatusFormatStringId;
        FixedString<256> hasLostStatusFormatStringId;
        FixedString<256> hasWonPhraseStringId;
        FixedString<256> hasLostPhraseStringId;
    };

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    // The three pictures, the twelve status formats, then the twelve phrases.
    template <class Io>
    void Transfer(Io& io);

    LoadOnDemandBrushRef hasWonPicture;
    LoadOnDemandBrushRef hasLostPicture;
    LoadOnDemandBrushRef themeBackdropBrush;
    VictoryTexts victoryTexts[VictoryKindCount];
};

class PlayerDataDef : public Archivable {
public:
    PlayerDataDef() = default;
    virtual ~PlayerDataDef() = default;

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    // The ten records in file order (the game-over window comes before the AI names).
    template <class Io>
    void Transfer(Io& io) {
        io.Object(u"debrisData", debrisData);
        io.Object(u"hyperspaceData", hyperspaceData);
        io.Object(u"shieldData", shieldData);
        io.Object(u"gameEventData", gameEventData);
        io.Object(u"planetElevatorData", planetElevatorData);
        io.Object(u"musicThemeData", musicThemeData);
        io.Object(u"hudSkinData", hudSkinData);
        io.Object(u"researchScreenData", researchScreenData);
        io.Object(u"gameOverWindowData", gameOverWindowData);
        io.Object(u"aiNameData", aiNameData);
    }

    PlayerDebrisData debrisData;
    PlayerHyperspaceData hyperspaceData;
    PlayerShieldData shieldData;
    PlayerGameEventData gameEventData;
    PlayerPlanetElevatorData planetElevatorData;
    PlayerMusicThemeData musicThemeData;
    PlayerHUDSkinData hudSkinData;
    PlayerResearchScreenData researchScreenData;
    PlayerAINameData aiNameData;
    PlayerGameOverWindowData gameOverWindowData;
};

}  // namespace Zorv

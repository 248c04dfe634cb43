// The description of a quest that one player offers another: who sends it, who receives it,
// against which player, its type, reward and demanded price, what it asks to destroy, its
// duration, whether the pirates are asked, the planet it names and its level. The mission
// composing window fills it and the send-quest command carries it.
#pragma once

#include "engine/archive/archive_io.h"
#include "game/entity/support/price.h"

namespace Zorv {

class QuestInfo : public Archivable {
public:
    QuestInfo() { Reset(); }
    // Sender, receiver, target and type -1, both prices, kill value and duration 0, not a
    // pirate quest, planet -1, level 0.
    void Reset();

    // "SenderIndex", "ReceiverIndex", "TargetIndex", "Type", "Reward", "Price", "KillValue",
    // "Duration", "IsPirateQuest", "PlanetID", "Level".
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Int(u"SenderIndex", SenderIndex);
        io.Int(u"ReceiverIndex", ReceiverIndex);
        io.Int(u"TargetIndex", TargetIndex);
        io.Int(u"Type", Type);
        io.Object(u"Reward", Reward);
        io.Object(u"Price", Price);
        io.Float(u"KillValue", KillValue);
        io.Float(u"Duration", Duration);
        io.Bool(u"IsPirateQuest", IsPirateQuest);
        io.Int(u"PlanetID", PlanetID);
        io.Int(u"Level", Level);
    }

    int SenderIndex = -1;
    int ReceiverIndex = -1;
    int TargetIndex = -1;
    int Type = -1;
    Zorv::Price Reward;
    Zorv::Price Price;
    float KillValue = 0.0f;
    float Duration = 0.0f;
    bool IsPirateQuest = false;
    int PlanetID = -1;
    int Level = 0;
};

}  // namespace Zorv

// The squad section of squad definitions: the fighter types, how fast fighters are built,
// how many a full squad holds, its role, icons, texts and research prerequisites.
#pragma once

#include "engine/archive/archive_io.h"
#include "game/entity/entity_def.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/presentation_refs.h"
#include "game/entity/support/orders/research_prerequisites.h"
#include "game/player/player_entity_count_type.h"

namespace Zorv {

// Count sizes the name table, so a new role goes before it and needs its name at the same position
// in kSquadRoleNames. Invalid lies outside that table.
struct SquadRole {
    enum Enum : int { Invalid = -1, Combat = 0, Bomber, MineLayer, Count };
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

class ISquadDefinition {
public:
    // Reading and writing share Transfer, so keys and their order cannot drift apart between the
    // two; a new field needs one line there.
    void ReadContents(Archive& archive) { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.SingleLine(u"fighterEntityDef", fighterEntityDef);
        io.SingleLine(u"fighterIllusionEntityDef", fighterIllusionEntityDef);
        io.Float(u"scuttleTime", scuttleTime);
        io.Float(u"fighterConstructionTime", fighterConstructionTime);
        io.Float(u"decayWithoutOwnerRate", decayWithoutOwnerRate);
        io.Int(u"baseMaxNumFighters", baseMaxNumFighters);
        io.Enum(u"role", role, SquadRole::kNames);
        io.Enum(u"statCountType", statCountType, PlayerEntityCountType::kNames);
        io.SingleLine(u"mainViewIcon", mainViewIcon);
        io.SingleLine(u"picture", picture);
        io.SingleLine(u"launchIcon", launchIcon);
        io.SingleLine(u"dockIcon", dockIcon);
        io.String(u"nameStringID", nameStringID);
        io.String(u"descriptionStringID", descriptionStringID);
        io.Object(u"researchPrerequisites", researchPrerequisites);
    }

    // Also gives the hull maximum that a squad assumes for each fighter it is missing.
    EntityDefName fighterEntityDef;
    EntityDefName fighterIllusionEntityDef;
    float scuttleTime = 0.0f;
    float fighterConstructionTime = 0.0f;
    // Share of the maximum hull each real fighter loses per second while the squad has no owner:
    // at 0.1, a maximum of 200 loses 20 a second. At 0 there is no decay.
    float decayWithoutOwnerRate = 0.0f;
    // The carrier's adjustment is added to this in ISquad::GetMaxNumFighters.
    int baseMaxNumFighters = 0;
    // Stays Invalid until a definition has been read.
    int role = SquadRole::Invalid;
    int statCountType = -1;
    BrushRef mainViewIcon;
    BrushRef picture;
    BrushRef launchIcon;
    BrushRef dockIcon;
    FixedString<256> nameStringID;
    FixedString<256> descriptionStringID;
    ResearchPrerequisites researchPrerequisites;
};

}  // namespace Zorv

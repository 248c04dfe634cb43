// Remembers, on the thread that opens it and while it stays open, the answers of the
// questions that a search over many targets asks again for each of them: whether one player
// is hostile to another, whether a player detects a gravity well, which parent of a kind an
// entity has, and the owner player's research terms of the doomed test. Whoever opens one
// must change no alliance, no detection, no parent, no research, no player and no game time
// while it is open; within that span the remembered answers are the answers.
// Memos do not nest: an inner one is a no-op.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Zorv {

class Entity;
class Galaxy;
class IChild;
class IPlayer;
class PlayerAlliance;
class PlayerEntities;

class TargetSearchMemo;

namespace TargetSearchMemoState {
// The open memo of the thread (inline: the parent walks of every step ask for it).
inline thread_local TargetSearchMemo* t_openMemo = nullptr;
}  // namespace TargetSearchMemoState

class TargetSearchMemo {
public:
    TargetSearchMemo();
    ~TargetSearchMemo();
    TargetSearchMemo(const TargetSearchMemo&) = delete;
    TargetSearchMemo& operator=(const TargetSearchMemo&) = delete;

    // The open memo of this thread, or null.
    static TargetSearchMemo* Current() { return TargetSearchMemoState::t_openMemo; }

    // The remembered hostility of the alliance to the player index, computed by ask the
    // first time. The first few alliances asked about are remembered; the others are asked.
    template <class Ask>
    bool IsHostile(const PlayerAlliance* alliance, int otherIndex, Ask&& ask) {
        if (otherIndex < 0 || otherIndex >= kPlayerSlots) return ask();
        HostilityAnswers* answers = nullptr;
        for (int i = 0; i < hostilityCount && answers == nullptr; ++i) {
            if (hostility[static_cast<std::size_t>(i)].alliance == alliance) answers = &hostility[static_cast<std::size_t>(i)];
        }
        if (answers == nullptr) {
            if (hostilityCount == kAllianceSlots) return ask();
            answers = &hostility[static_cast<std::size_t>(hostilityCount++)];
            answers->alliance = alliance;
            answers->hostile.fill(-1);
        }
        int8_t& answer = answers->hostile[static_cast<std::size_t>(otherIndex)];
        if (answer < 0) answer = ask() ? 1 : 0;
        return answer != 0;
    }

    // The remembered answer for the player's entities and the well, computed by ask the first
    // time; the last few pairs asked are remembered.
    template <class Ask>
    bool IsWellDetected(const PlayerEntities* entities, const Entity* well, Ask&& ask) {
        for (const WellAnswer& known : wells) {
            if (known.entities == entities && known.well == well) return known.detected;
        }
        WellAnswer& slot = wells[nextWell];
        nextWell = (nextWell + 1) % kWellSlots;
        slot = WellAnswer{entities, well, ask()};
        return slot.detected;
    }

    // The remembered parent of the kind (with or without the child itself) of the child,
    // computed by ask the first time; a small table by the child's address, a later child of
    // the same place taking the place of the earlier.
    template <class Ask>
    Entity* ParentOfKind(const IChild* child, int kind, bool includeSelf, Ask&& ask) {
        const std::size_t slot = (reinterpret_cast<std::uintptr_t>(child) >> 4 ^ static_cast<std::size_t>(kind) << 1 ^
                                  static_cast<std::size_t>(includeSelf)) % kParentSlots;
        ParentAnswer& known = parents[slot];
        if (known.child != child || known.kind != kind || known.includeSelf != includeSelf) {
            known = ParentAnswer{child, ask(), kind, includeSelf};
        }
        return known.parent;
    }

    // The owner player's side of a damaged entity's shield mitigation and armour: the player
    // and the research values the two add, the same for every entity of one owner.
    struct OwnerDamageTerms {
        const IPlayer* player;
        float shieldMaxMitigation;
        float cultureShieldMitigation;
        float armorBase;
        float starBaseArmor;
        float armorInFriendlyWell;
        float tacticalStructureArmor;
        float cargoShipArmor;
    };

    // The remembered terms of the owner index in the galaxy, filled by ask the first time;
    // null for an index outside the player slots or another galaxy than the first asked.
    template <class Ask>
    const OwnerDamageTerms* DamageTermsOf(const Galaxy* galaxy, int ownerIndex, Ask&& ask) {
        if (ownerIndex < 0 || ownerIndex >= kPlayerSlots) return nullptr;
        if (damageTermsKnown != 0 && damageTermsGalaxy != galaxy) return nullptr;
        damageTermsGalaxy = galaxy;
        const uint32_t bit = uint32_t{1} << ownerIndex;
        OwnerDamageTerms& terms = damageTerms[static_cast<std::size_t>(ownerIndex)];
        if ((damageTermsKnown & bit) == 0) {
            ask(terms);
            damageTermsKnown |= bit;
        }
        return &terms;
    }

private:
    static constexpr int kPlayerSlots = 32;
    static constexpr std::size_t kParentSlots = 61;
    struct ParentAnswer {
        const IChild* child = nullptr;
        Entity* parent = nullptr;
        int kind = -1;
        bool includeSelf = false;
    };
    static constexpr int kWellSlots = 4;
    struct WellAnswer {
        const PlayerEntities* entities = nullptr;
        const Entity* well = nullptr;
        bool detected = false;
    };

    static constexpr int kAllianceSlots = 16;
    struct HostilityAnswers {
        const PlayerAlliance* alliance = nullptr;
        // -1 not yet asked, else the answer.
        std::array<int8_t, kPlayerSlots> hostile;
    };

    bool owning = false;
    std::array<HostilityAnswers, kAllianceSlots> hostility;
    int hostilityCount = 0;
    std::array<WellAnswer, kWellSlots> wells{};
    std::array<ParentAnswer, kParentSlots> parents{};
    int nextWell = 0;
    // Filled as asked: damageTermsKnown tells which slots hold an answer.
    uint32_t damageTermsKnown = 0;
    const Galaxy* damageTermsGalaxy = nullptr;
    std::array<OwnerDamageTerms, kPlayerSlots> damageTerms;
};

}  // namespace Zorv

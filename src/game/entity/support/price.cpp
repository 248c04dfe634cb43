/*
 * Turns resource numbers into names, string identifiers and the matching field of a price. Get and
 * Set pick the field with a switch over the same enumeration that indexes the name tables, so a
 * new resource needs a case in both methods as well as an entry in both tables.
 */
#include "game/entity/support/price.h"

#include "engine/debug/assert.h"
#include "game/core/archive_helpers.h"

namespace Zorv {

namespace {
// The order must follow the Resource enumeration; the assertion below checks only the number of
// entries.
const Char* const kResourceNames[] = {u"Credits", u"Metal", u"Crystal"};
static_assert(sizeof(kResourceNames) / sizeof(kResourceNames[0]) == Resource::Count);
}  // namespace

const Char* Resource::ToString(int value) { return ZV_ENUM_NAME(kResourceNames, value); }

const Char* Resource::GetNameStringID(int value) {
    static const Char* const kStringIDs[] = {u"IDS_RESOURCENAME_CREDITS", u"IDS_RESOURCENAME_METAL",
                                             u"IDS_RESOURCENAME_CRYSTAL"};
    static_assert(sizeof(kStringIDs) / sizeof(kStringIDs[0]) == Resource::Count);
    // Tested before the range check because Invalid gives null quietly, whereas -2 or 3 also
    // reports.
    if (value == Resource::Invalid) return nullptr;
    if (value < 0 || value >= Resource::Count) {
        ZV_ASSERT_MSG(false, u"false");
        return nullptr;
    }
    return kStringIDs[value];
}
const EnumNames Resource::kNames = {&Resource::ToString, Resource::Count, "Resource"};

float Price::Get(int resource) const {
    switch (resource) {
        case Resource::Credits:
            return credits;
        case Resource::Metal:
            return metal;
        case Resource::Crystal:
            return crystal;
        default:
            ZV_ASSERT_MSG(false, u"false");
            return 0.0f;
    }
}

void Price::Set(int resource, float amount) {
    switch (resource) {
        case Resource::Credits:
            credits = amount;
            break;
        case Resource::Metal:
            metal = amount;
            break;
        case Resource::Crystal:
            crystal = amount;
            break;
        default:
            ZV_ASSERT_MSG(false, u"false");
            break;
    }
}

}  // namespace Zorv

/*
 * Keeps entity definition names in fixed 80-character buffers and holds the table that maps an
 * entity type to the function creating its definition. Setting or reading a name drops its cached
 * registry index, which comparison prefers over the text. Registration must come before lookup,
 * because an unfilled slot yields null.
 */
#include "game/entity/entity_def.h"

#include "engine/debug/assert.h"

namespace Zorv {

namespace {

// Copies at most the 79 characters an EntityDefName can hold.
void CopyDefName(FixedString<80>& destination, const Char* source) {
    Char* out = destination.Data();
    int i = 0;
    for (; i < 79 && source[i] != 0; ++i) out[i] = source[i];
    out[i] = 0;
}

// One creator per entity type; constant-initialised, filled by the Register...() functions.
EntityDefCreator g_DefCreators[EntityType::Count] = {};

}  // namespace

EntityDefName::EntityDefName(const Char* s) { SetName(s); }

void EntityDefName::SetName(const Char* s) {
    ZV_ASSERT_MSG(s != nullptr, u"s != NULL");
    if (s != nullptr) {
        CopyDefName(m_Name, s);
    } else {
        m_Name.Clear();
    }
    // The index belonged to the old text; kept, it would make operator== match the previous
    // definition.
    m_Index = -1;
}

void EntityDefName::Read(const Char* label, Archive& archive) {
    archive.ReadString(label, m_Name.Data(), 80);
    // The word "Invalid" becomes the empty text, so IsValid() returns false for it.
    if (m_Name == u"Invalid") m_Name.Clear();
    m_Index = -1;
}

void EntityDefName::Write(const Char* label, Archive& archive) { archive.WriteString(label, m_Name.CStr(), 80); }

bool EntityDefName::operator==(const EntityDefName& other) const {
    // With -1 on either side there is no index to compare, so the texts decide.
    if (m_Index != -1 && other.m_Index != -1) return m_Index == other.m_Index;
    return StringLibrary::Compare(m_Name.CStr(), other.m_Name.CStr()) == 0;
}

void RegisterEntityDefClass(EntityType::Enum type, EntityDefCreator create) {
    ZV_ASSERT_MSG(type >= 0 && type < EntityType::Count, u"type >= 0 && type < EntityType::Count");
    // Registering a type again replaces its earlier creator.
    if (type >= 0 && type < EntityType::Count) g_DefCreators[type] = create;
}

EntityDefCreator GetEntityDefClass(EntityType::Enum type) {
    if (type < 0 || type >= EntityType::Count) return nullptr;
    return g_DefCreators[type];
}

}  // namespace Zorv

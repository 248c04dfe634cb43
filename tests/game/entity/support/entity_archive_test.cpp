// Saved entity references: identifiers on writing, fix-ups resolved after every entity of the
// saved game exists, and the fixed key layouts of the wrappers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/datastructures/list.h"
#include "game/entity/entity.h"
#include "game/entity/support/entity_archive.h"
#include "support/archive_files.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;
using EntityPtrList = List<Entity*>;

// An owner that keeps one of each kind of reference and writes them in a fixed order.
struct Owner : Archivable {
    Entity* single = nullptr;
    EntityPtrList list;
    FixedArray<Entity*, 5> slots;
    FixedVector<Entity*, 5> vector;
    EntityPtrList dummies;
    int after = 0;  // a key after the references: shows that reading stays in step

    // The slots are cleared by hand so that those a test leaves unfilled are written as -1.
    Owner() {
        for (int i = 0; i < 5; ++i) slots[i] = nullptr;
    }
    // Reads in exactly the order WriteContents writes. The wrappers are temporaries, but the
    // fix-ups they queue keep the addresses of the fields, so the owner must stay where it is
    // until the references are resolved. The slots and the vector go through ReadObject and get a
    // nested block; the other wrappers carry their own key and read at the level of the owner.
    void ReadContents(Archive& a) override {
        ArchivableEntityPtr(u"single", &single).ReadContents(a);
        ArchivableEntityPtrList<EntityPtrList>(u"numEntities", &list).ReadContents(a);
        ArchivableEntityPtrArray slotRefs(&slots);
        a.ReadObject(u"slots", slotRefs);
        ArchivableEntityPtrFixedVector<5> vectorRefs(&vector);
        a.ReadObject(u"vector", vectorRefs);
        ArchivableDummyEntityPtrList<EntityPtrList>(u"numDummies", &dummies).ReadContents(a);
        a.ReadInt(u"after", after);
    }
    void WriteContents(Archive& a) override {
        // The const pointer picks the wrapper's constructor for writing; the casts below do the
        // same for the containers. A wrapper built from a plain pointer is the one for reading.
        const Entity* s = single;
        ArchivableEntityPtr(u"single", &s).WriteContents(a);
        ArchivableEntityPtrList<EntityPtrList>(u"numEntities", static_cast<const EntityPtrList*>(&list)).WriteContents(a);
        ArchivableEntityPtrArray slotRefs(static_cast<const FixedArray<Entity*, 5>*>(&slots));
        a.WriteObject(u"slots", slotRefs);
        ArchivableEntityPtrFixedVector<5> vectorRefs(static_cast<const FixedVector<Entity*, 5>*>(&vector));
        a.WriteObject(u"vector", vectorRefs);
        ArchivableDummyEntityPtrList<EntityPtrList>(u"numDummies", static_cast<const EntityPtrList*>(&dummies))
            .WriteContents(a);
        a.WriteInt(u"after", after);
    }
};

class EntityReferences : public Testing::HeadlessGameTest {
protected:
    void SetUp() override {
        game.AddSampleDefinition("QuestKill", "Quest.entity");
        game.AddSampleDefinition("ResearchArmor", "ResearchSubject.entity");
        game.LoadRegistry();
        // Created in this order, the four are written with the identifiers 0 to 3, which is why
        // the expected texts can name them by their index.
        for (int i = 0; i < 4; ++i) quests.push_back(game.Create("QuestKill"));
        EntityDefName name(u"ResearchArmor");
        // The dummy comes from the registry and stands in no galaxy, so it is saved by its
        // definition name instead of an identifier.
        dummy = game.GetRegistry().GetDummyEntity(name, -1);
    }
    // The thread count is static state that outlives a test, so it is set back to 0 here, even
    // after a test that failed halfway.
    ~EntityReferences() override { EntityArchive::SetFixupThreadCount(0); }

    // Writes the owner as text, reads it back into a new owner inside a UID map with the
    // galaxy's entities; returns the text.
    std::string RoundTrip(Owner& from, Owner& into, ArchiveType type = ArchiveType::Text) {
        const std::string text = game.RecordText([&](Archive& a) { from.WriteContents(a); }, type);
        // The recorded text lacks the heading line a reader expects, so it is put in front; the
        // binary record is read back as it is.
        const std::string bytes = type == ArchiveType::Text ? "TXT\n" + text : text;
        game.ReadRecord(bytes, [&](Archive& a) { into.ReadContents(a); });
        return text;
    }

    std::vector<Entity*> quests;
    Entity* dummy = nullptr;
};

TEST_F(EntityReferences, EveryKindRoundTripsInOrderWithItsKeyLayout) {
    Owner from;
    from.single = quests[2];
    // The order 3, 0, 1 differs from the order of creation, so a list that came back sorted by
    // identifier would be noticed.
    from.list.PushBack(quests[3]);
    from.list.PushBack(quests[0]);
    from.list.PushBack(quests[1]);
    from.slots[1] = quests[1];
    from.slots[4] = quests[0];
    from.vector.Add(quests[0]);
    from.vector.Add(quests[2]);
    from.vector.Add(quests[3]);
    from.dummies.PushBack(dummy);
    from.after = 77;
    ReportRecorder reports;
    Owner into;
    const std::string text = RoundTrip(from, into);
    // The exact text fixes the saved format, key spelling included. The array writes all five
    // slots without a count, empty ones as -1; the vector writes its count and then just the
    // elements it holds.
    EXPECT_EQ(text,
              "single 2\n"
              "numEntities 3\nid 3\nid 0\nid 1\n"
              "slots\n\tEntityID -1\n\tEntityID 1\n\tEntityID -1\n\tEntityID -1\n\tEntityID 0\n"
              "vector\n\tNumEntites 3\n\tEntityID 0\n\tEntityID 2\n\tEntityID 3\n"
              "numDummies 1\ndefName \"ResearchArmor\"\n"
              "after 77\n");
    EXPECT_EQ(into.single, quests[2]);
    EXPECT_EQ(std::vector<Entity*>(into.list.begin(), into.list.end()),
              (std::vector<Entity*>{quests[3], quests[0], quests[1]}));
    EXPECT_EQ(into.slots[0], nullptr);
    EXPECT_EQ(into.slots[1], quests[1]);
    EXPECT_EQ(into.slots[4], quests[0]);
    ASSERT_EQ(into.vector.Size(), 3);
    EXPECT_EQ(into.vector[1], quests[2]);
    EXPECT_EQ(std::vector<Entity*>(into.dummies.begin(), into.dummies.end()), std::vector<Entity*>{dummy});
    EXPECT_EQ(into.after, 77);
    EXPECT_TRUE(reports.IsEmpty());

    // The binary form carries the same references.
    Owner binary;
    // The source is the owner just read, not the first one, so the references pass through text
    // and then binary. Writing the result as text again must give the first text unchanged.
    RoundTrip(into, binary, ArchiveType::Binary);
    EXPECT_EQ(binary.single, quests[2]);
    EXPECT_EQ(binary.vector.Size(), 3);
    EXPECT_EQ(binary.after, 77);
    EXPECT_EQ(game.RecordText([&](Archive& a) { binary.WriteContents(a); }), text);
    EXPECT_TRUE(reports.IsEmpty());
}

TEST_F(EntityReferences, MinusOneReadsBackAsNullAndOnlyArraySlotsSkipTheFixup) {
    game.WriteDataFile("r.txt",
                       "TXT\nsingle -1\nnumEntities 1\nid -1\nslots\n\tEntityID -1\n\tEntityID -1\n\tEntityID -1\n"
                       "\tEntityID -1\n\tEntityID -1\nvector\n\tNumEntites 1\n\tEntityID -1\nnumDummies 0\nafter 1\n");
    ReportRecorder reports;
    Owner into;
    // Starts as a real entity, so the null expected below must have been written by the fix-up and
    // is not merely left over.
    into.single = quests[0];
    EntityArchive::CreateUIDMap();
    ASSERT_TRUE(Testing::ReadArchiveFile(game.DataPath("r.txt"), [&](Archive& a) { into.ReadContents(a); }));
    // single, one list element and one vector element: the five slots add none.
    EXPECT_EQ(EntityArchive::GetUIDMap()->GetFixups().size(), 3U);
    EntityArchive::ResolveFixups();
    EXPECT_EQ(into.single, nullptr);
    // No list holds null: the element saved as none leaves the list once references resolve,
    // reported.
    EXPECT_EQ(into.list.Size(), 0);
    EXPECT_EQ(reports.CountAsserts(u"The list holds no null elements"), 1);
    ASSERT_EQ(into.vector.Size(), 1);
    // Unlike the list, the vector keeps its null element, so its size and the places of its
    // elements stay as saved.
    EXPECT_EQ(into.vector[0], nullptr);
    // Resolving also closes the map: the next read has to create a new one.
    EXPECT_EQ(EntityArchive::GetUIDMap(), nullptr);
    // The list's assert is the single report, so -1 itself counts as no entity and not as an
    // identifier that could not be found.
    EXPECT_EQ(reports.All().size(), 1u);
}

TEST_F(EntityReferences, AReferenceToAnEntityReadLaterResolves) {
    // At this point nobody is registered as 40. Reading stores the address of the pointer together
    // with the identifier, and the search is put off until the fix-ups are resolved.
    game.WriteDataFile("r.txt", "TXT\nsingle 40\n");
    Entity* target = nullptr;
    EntityArchive::CreateUIDMap();
    ASSERT_TRUE(Testing::ReadArchiveFile(game.DataPath("r.txt"),
                                         [&](Archive& a) { ArchivableEntityPtr(u"single", &target).ReadContents(a); }));
    // The entity with identifier 40 is registered only after the reference was read.
    EntityArchive::RegisterEntity(quests[1], 40);
    EntityArchive::ResolveFixups();
    EXPECT_EQ(target, quests[1]);
}

TEST_F(EntityReferences, ADanglingIdentifierIsReportedAndGivesNull) {
    game.WriteDataFile("r.txt", "TXT\nsingle 99\n");
    ReportRecorder reports;
    Entity* target = quests[0];
    EntityArchive::CreateUIDMap();
    ASSERT_TRUE(Testing::ReadArchiveFile(game.DataPath("r.txt"),
                                         [&](Archive& a) { ArchivableEntityPtr(u"single", &target).ReadContents(a); }));
    EntityArchive::ResolveFixups();
    EXPECT_EQ(target, nullptr);
    // One dangling reference gives one report, and the old pointer is replaced by null instead of
    // being left in place.
    EXPECT_EQ(reports.CountAsserts(u"pInfo != 0"), 1);
}

TEST_F(EntityReferences, AnAbandonedReadResolvesNothingItQueuedOrRegistered) {
    game.WriteDataFile("r.txt", "TXT\nsingle 40\nother 41\n");
    ReportRecorder reports;
    Entity* target = quests[0];
    Entity* other = quests[0];
    EntityArchive::CreateUIDMap();
    // Identifier 40 could be resolved and 41 could not. Had the queue survived the drop, the first
    // target would change and the second would be reported, so the checks below catch either.
    EntityArchive::RegisterEntity(quests[1], 40);
    ASSERT_TRUE(Testing::ReadArchiveFile(game.DataPath("r.txt"), [&](Archive& a) {
        ArchivableEntityPtr(u"single", &target).ReadContents(a);
        ArchivableEntityPtr(u"other", &other).ReadContents(a);
    }));
    EntityArchive::DropPendingReferences();
    // Resolving afterwards writes into none of the records the read queued (they may be gone
    // by then): each keeps the value it had.
    EntityArchive::ResolveFixups();
    EXPECT_EQ(target, quests[0]);
    EXPECT_EQ(other, quests[0]);
    EXPECT_EQ(EntityArchive::GetUIDMap(), nullptr);
    EXPECT_TRUE(reports.IsEmpty());
    // The registrations went too: a new read cannot reach the entity registered before.
    EntityArchive::CreateUIDMap();
    EntityArchive::RegisterEntity(quests[1], 40);
    // Dropping empties the map but leaves it open: the fix-up added next is accepted without a
    // report, and it then finds nobody under 40.
    EntityArchive::DropPendingReferences();
    Entity* later = quests[0];
    EntityArchive::AddFixup(&later, 40);
    EntityArchive::ResolveFixups();
    EXPECT_EQ(later, nullptr);
    EXPECT_EQ(reports.CountAsserts(u"pInfo != 0"), 1);
}

TEST_F(EntityReferences, OneMapAtATimeAndReferencesOnlyInsideIt) {
    ReportRecorder reports;
    EntityArchive::CreateUIDMap();
    const UIDMap* first = EntityArchive::GetUIDMap();
    // A second map is refused with a report and the first stays in use, so references already
    // queued in it are not lost.
    EntityArchive::CreateUIDMap();
    EXPECT_EQ(reports.CountAsserts(u"pPtr == NULL"), 1);
    EXPECT_EQ(EntityArchive::GetUIDMap(), first);
    EntityArchive::ResolveFixups();
    EXPECT_EQ(EntityArchive::GetUIDMap(), nullptr);

    reports.Clear();
    Entity* target = nullptr;
    // With no map open, adding a fix-up, registering an entity and resolving each leave one
    // report, three in all.
    EntityArchive::AddFixup(&target, 1);
    EntityArchive::RegisterEntity(quests[0], 0);
    EntityArchive::ResolveFixups();
    EXPECT_EQ(reports.CountAsserts(u"m_pUIDMap != NULL"), 3);
}

TEST_F(EntityReferences, TheFirstRegistrationOfAnIdentifierWins) {
    EntityArchive::CreateUIDMap();
    EntityArchive::RegisterEntity(quests[2], 7);
    // The second entity under identifier 7 is ignored, so both fix-ups below lead to the first.
    EntityArchive::RegisterEntity(quests[3], 7);
    Entity* a = nullptr;
    Entity* b = nullptr;
    EntityArchive::AddFixup(&a, 7);
    EntityArchive::AddFixup(&b, 7);
    EntityArchive::ResolveFixups();
    EXPECT_EQ(a, quests[2]);
    EXPECT_EQ(b, quests[2]);
}

TEST_F(EntityReferences, OneThreadOrManyGiveTheSamePointers) {
    // Many fix-ups, some dangling: the pointers and the reports must not depend on threads.
    std::vector<Entity*> resolved[3];
    std::vector<std::u16string> reportsOf[3];
    const int threadCounts[3] = {1, 4, 7};
    for (int k = 0; k < 3; ++k) {
        EntityArchive::SetFixupThreadCount(threadCounts[k]);
        // The vector gets its full size before any fix-up is added. The fix-ups hold the addresses
        // of its elements, and a later growth could move them.
        resolved[k].assign(1000, quests[0]);
        ReportRecorder reports;
        EntityArchive::CreateUIDMap();
        for (int i = 0; i < 4; ++i) EntityArchive::RegisterEntity(quests[static_cast<size_t>(i)], i * 10);
        // The identifiers run through -10, 0, 10, 20, 30 and 40 and then start again. The four in
        // the middle are registered; the first and the last belong to nobody.
        for (int i = 0; i < 1000; ++i) EntityArchive::AddFixup(&resolved[k][static_cast<size_t>(i)], (i % 6) * 10 - 10);
        EntityArchive::ResolveFixups();
        reportsOf[k] = reports.Asserts();
    }
    EXPECT_EQ(resolved[0], resolved[1]);
    EXPECT_EQ(resolved[0], resolved[2]);
    // The lists are compared whole, so the order of the reports must not depend on the number of
    // threads either, not just their count.
    EXPECT_EQ(reportsOf[0], reportsOf[1]);
    EXPECT_EQ(reportsOf[0], reportsOf[2]);
    EXPECT_EQ(resolved[0][0], nullptr);   // -10: nobody
    EXPECT_EQ(resolved[0][2], quests[1]);  // 10
    EXPECT_EQ(resolved[0][5], nullptr);   // 40: nobody
    // 1000 fix-ups hold 166 full rounds with two dangling identifiers each, 332 in all. The four
    // left over start again at -10 and add one more, giving 333.
    EXPECT_EQ(reportsOf[0].size(), 1000U / 6U * 2U + 1U);
}

TEST_F(EntityReferences, AFixedVectorPastItsCapacityKeepsWhatFitsAndStaysInStep) {
    std::string text = "TXT\nvector\n\tNumEntites 7\n";
    // The seven identifiers are 0, 1, 2, 3, 0, 1, 2. Five fit, so the last one kept is the second
    // 0.
    for (int i = 0; i < 7; ++i) text += "\tEntityID " + std::to_string(i % 4) + "\n";
    text += "after 5\n";
    game.WriteDataFile("r.txt", text);
    ReportRecorder reports;
    FixedVector<Entity*, 5> vector;
    int after = 0;
    EntityArchive::CreateUIDMap();
    for (int i = 0; i < 4; ++i) EntityArchive::RegisterEntity(quests[static_cast<size_t>(i)], i);
    ASSERT_TRUE(Testing::ReadArchiveFile(game.DataPath("r.txt"), [&](Archive& a) {
        ArchivableEntityPtrFixedVector<5> refs(&vector);
        a.ReadObject(u"vector", refs);
        a.ReadInt(u"after", after);
    }));
    EntityArchive::ResolveFixups();
    ASSERT_EQ(vector.Size(), 5);
    EXPECT_EQ(vector[4], quests[0]);
    // The two elements that don't fit are still read from the file. If reading stopped at the
    // fifth, the next key would be looked for among the leftover identifiers.
    EXPECT_EQ(after, 5);
    // One report for each element past the capacity: 7 - 5 = 2.
    EXPECT_EQ(reports.CountAsserts(u"m_CurrentSize < MAX_SIZE"), 2);
    EXPECT_EQ(reports.Errors().size(), 0U);
}

TEST_F(EntityReferences, CountsTheFileCannotHoldAreRefusedWithoutReading) {
    // The count promises two billion elements, but one follows. It has to be refused before a loop
    // or an allocation relies on it.
    game.WriteDataFile("r.txt", "TXT\nnumEntities 2000000000\nid 1\n");
    ReportRecorder reports;
    EntityPtrList list;
    EntityArchive::CreateUIDMap();
    ASSERT_TRUE(Testing::ReadArchiveFile(game.DataPath("r.txt"), [&](Archive& a) {
        ArchivableEntityPtrList<EntityPtrList>(u"numEntities", &list).ReadContents(a);
        // The failure shows on the archive inside the callback; the call that opened the file
        // still returns true.
        EXPECT_TRUE(a.HasFailed());
    }));
    EntityArchive::ResolveFixups();
    // Not even the one identifier present is taken: a refused count leaves the list empty.
    EXPECT_EQ(list.Size(), 0);
    EXPECT_EQ(reports.Errors().size(), 1U);
}

TEST_F(EntityReferences, ANullListElementIsWrittenAsMinusOne) {
    Owner from;
    from.list.PushBack(nullptr);
    from.vector.Add(nullptr);
    const std::string text = game.RecordText([&](Archive& a) { from.WriteContents(a); });
    // Nothing is skipped on writing: the null element is counted and takes its own line, so the
    // count always matches the lines that follow.
    EXPECT_NE(text.find("numEntities 1\nid -1\n"), std::string::npos);
    EXPECT_NE(text.find("\tNumEntites 1\n\tEntityID -1\n"), std::string::npos);
}

TEST_F(EntityReferences, DummyListsNeedNoMapAndUnknownNamesGiveNull) {
    // No map is created here, as names are looked up in the registry during the read. The first
    // name is in lower case and must still find the definition.
    game.WriteDataFile("d.txt", "TXT\nnumDummies 2\ndefName \"researcharmor\"\ndefName \"Gone\"\n");
    ReportRecorder reports;
    EntityPtrList dummies;
    ASSERT_TRUE(Testing::ReadArchiveFile(game.DataPath("d.txt"), [&](Archive& a) {
        ArchivableDummyEntityPtrList<EntityPtrList>(u"numDummies", &dummies).ReadContents(a);
    }));
    // The unknown name keeps its place as null, so the elements after such an entry would not
    // shift.
    EXPECT_EQ(std::vector<Entity*>(dummies.begin(), dummies.end()), (std::vector<Entity*>{dummy, nullptr}));
    EXPECT_EQ(reports.Errors().size(), 2U);  // the registry's line and "Entity Ref not found"
    EXPECT_EQ(reports.Asserts().size(), 0U);

    // A galaxy entity in a dummy list is reported on writing.
    reports.Clear();
    EntityPtrList wrong;
    // An entity that lives in the galaxy does not belong in a list saved by definition name, where
    // the individual would be lost.
    wrong.PushBack(quests[0]);
    game.RecordText([&](Archive& a) {
        ArchivableDummyEntityPtrList<EntityPtrList>(u"numDummies", static_cast<const EntityPtrList*>(&wrong))
            .WriteContents(a);
    });
    EXPECT_EQ(reports.CountAsserts(u"entity->GetGalaxy() == NULL"), 1);
}

TEST_F(EntityReferences, WrappersWithoutTargetsAreReported) {
    ReportRecorder reports;
    game.RecordText([&](Archive& a) {
        // A bare null would not say which constructor is meant; the casts choose the ones for
        // writing. Each wrapper then has to report its missing target and return without following
        // it.
        ArchivableEntityPtr(u"k", static_cast<const Entity* const*>(nullptr)).WriteContents(a);
        ArchivableEntityPtrList<EntityPtrList>(u"k", static_cast<const EntityPtrList*>(nullptr)).WriteContents(a);
        ArchivableEntityPtrArray(static_cast<const FixedArray<Entity*, 5>*>(nullptr)).WriteContents(a);
        ArchivableEntityPtrFixedVector<5>(static_cast<const FixedVector<Entity*, 5>*>(nullptr)).WriteContents(a);
    });
    EXPECT_EQ(reports.CountAsserts(u"m_ppConstEntity != NULL"), 1);
    EXPECT_EQ(reports.CountAsserts(u"m_pConstList != NULL"), 1);
    EXPECT_EQ(reports.CountAsserts(u"m_pConstArray != NULL"), 1);
    EXPECT_EQ(reports.CountAsserts(u"m_pConstVector != NULL"), 1);
}

}  // namespace
}  // namespace Zorv

/*
 * Exercises vertex and index buffers that hand out space by appending, with a fake device standing
 * behind them. The fixture creates both buffers on that device, and its tests fill them through
 * pairs of Lock and Unlock, then check offsets, counters, lock flags and recorded draws. A refused
 * lock returns null and leaves the text of its assert in a ReportRecorder. The buffers must be
 * released before the device shuts down, after which no live device object may remain.
 */
#include <gtest/gtest.h>

#include "engine/render/dynamic_buffers.h"
#include "support/fake_device.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// Eight fields of 4 bytes give 32 bytes, the size that kFvf describes and the stride the device
// must receive.
struct Vertex32 {
    float x, y, z;
    uint32_t diffuse;
    float u, v, u2, v2;
};
constexpr uint32_t kFvf = Direct3D::Fvf::Xyz | Direct3D::Fvf::Diffuse | Direct3D::Fvf::Tex2;

class DynamicBufferTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(machine.Create());
        vertices.Create(machine.Device());
        indices.Create(machine.Device());
    }
    void TearDown() override {
        vertices.Release();
        indices.Release();
        machine.Shutdown();
        EXPECT_EQ(Direct3D::GetLiveCount(), 0);
    }
    // Turns a locked pointer into a vertex index: 96 bytes past the start of the buffer is 96 / 32
    // = 3. The device buffer must exist.
    int Offset(const Vertex32* p) {
        return static_cast<int>(reinterpret_cast<const uint8_t*>(p) - vertices.GetDeviceBuffer()->Bytes()) /
               static_cast<int>(sizeof(Vertex32));
    }

    Testing::FakeDevice machine;
    DynamicVertexBuffer<Vertex32> vertices{4000, kFvf};
    DynamicIndexBuffer<uint16_t> indices{6000};
};

TEST_F(DynamicBufferTest, LocksFollowOneAnotherUntilTheOwnerDiscards) {
    Vertex32* first = vertices.Lock(3);
    vertices.Unlock();
    Vertex32* second = vertices.Lock(4);
    vertices.Unlock();
    EXPECT_EQ(Offset(first), 0);
    EXPECT_EQ(Offset(second), 3);
    EXPECT_EQ(vertices.GetVerticesUsedCount(), 7);
    EXPECT_EQ(vertices.GetDeviceBuffer()->LastLockFlags(), Direct3D::kLockNoOverwrite);

    // The mark takes effect at the next lock, which starts again at 0, counts from there and
    // clears the mark.
    vertices.MarkForDiscard();
    Vertex32* third = vertices.Lock(2);
    vertices.Unlock();
    EXPECT_EQ(Offset(third), 0);
    EXPECT_EQ(vertices.GetVerticesUsedCount(), 2);
    EXPECT_EQ(vertices.GetDeviceBuffer()->LastLockFlags(), Direct3D::kLockDiscard);
    EXPECT_FALSE(vertices.IsDiscardNeeded());
}

TEST_F(DynamicBufferTest, TheWholeCapacityLocksAndOneMoreIsRefused) {
    ReportRecorder reports;
    ASSERT_NE(vertices.Lock(4000), nullptr);
    vertices.Unlock();
    EXPECT_EQ(vertices.GetVerticesAvailableCount(), 0);
    EXPECT_EQ(vertices.Lock(1), nullptr);
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"nVerticesNeeded <= GetVerticesAvailableCount()"});
    EXPECT_EQ(vertices.GetVerticesUsedCount(), 4000);

    ASSERT_NE(indices.Lock(6000), nullptr);
    indices.Unlock();
    // Drops the vertex assert so that the comparison below sees the index assert alone.
    reports.Clear();
    EXPECT_EQ(indices.Lock(1), nullptr);
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"nIndicesNeeded <= GetIndicesAvailableCount()"});
}

TEST_F(DynamicBufferTest, ASecondLockWithoutUnlockIsRefused) {
    ReportRecorder reports;
    ASSERT_NE(vertices.Lock(1), nullptr);
    EXPECT_EQ(vertices.Lock(1), nullptr);
    // The two buffer classes spell this condition differently, with and without a blank, so each
    // text must match its own class.
    EXPECT_EQ(reports.CountAsserts(u"! m_IsLocked"), 1);
    vertices.Unlock();
    ASSERT_NE(indices.Lock(1), nullptr);
    EXPECT_EQ(indices.Lock(1), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"!m_IsLocked"), 1);
    indices.Unlock();
}

TEST_F(DynamicBufferTest, AnIndexedDrawTakesAThirdOfTheIndices) {
    vertices.Lock(5);
    vertices.Unlock();
    indices.Lock(7);
    indices.Unlock();
    // Seven indices make 7 / 3 = 2 whole triangles; the seventh is left out.
    vertices.DrawIndexed(machine.Device(), indices.GetDeviceBuffer(), 7);
    ASSERT_EQ(machine.Device()->draws.size(), 1u);
    EXPECT_EQ(machine.Device()->draws[0].primitiveCount, 2u);
    EXPECT_EQ(machine.Device()->draws[0].vertexCount, 5u);
    EXPECT_EQ(machine.Device()->fvf, kFvf);
    EXPECT_EQ(machine.Device()->streamStride, 32u);
    EXPECT_EQ(machine.Device()->indices, indices.GetDeviceBuffer());

    // The five vertices in use give 5 / 2 = 2 lines, or 5 points.
    vertices.DrawLineList(machine.Device());
    vertices.DrawPointList(machine.Device());
    EXPECT_EQ(machine.Device()->draws[1].primitiveCount, 2u);
    EXPECT_EQ(machine.Device()->draws[2].primitiveCount, 5u);
}

TEST_F(DynamicBufferTest, AFailedDeviceLockGivesNothingAndChangesNothing) {
    ReportRecorder reports;
    // The failure is armed for one call, so the second lock goes through.
    Direct3D::FailNextCalls(Direct3D::Call::LockBuffer, 1);
    EXPECT_EQ(vertices.Lock(3), nullptr);
    EXPECT_FALSE(vertices.IsLocked());
    EXPECT_EQ(vertices.GetVerticesUsedCount(), 0);
    EXPECT_NE(vertices.Lock(3), nullptr);
    vertices.Unlock();
}

TEST(DynamicBuffers, ReleaseOnDeviceLossAndTheCreationChecks) {
    Testing::FakeDevice machine;
    ASSERT_TRUE(machine.Create());
    ReportRecorder reports;
    DynamicVertexBuffer<Vertex32> vertices(10, kFvf);
    vertices.Create(machine.Device());
    vertices.Lock(4);
    vertices.Unlock();
    // Sets the mark so that Release has something to clear.
    vertices.MarkForDiscard();
    vertices.Release();
    EXPECT_EQ(vertices.GetDeviceBuffer(), nullptr);
    EXPECT_EQ(vertices.GetVerticesUsedCount(), 0);
    EXPECT_FALSE(vertices.IsDiscardNeeded());
    EXPECT_TRUE(reports.Asserts().empty());
    // Without a device buffer a lock is refused.
    EXPECT_EQ(vertices.Lock(1), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"m_pVertexBuffer != NULL"), 1);

    // A vertex type whose size the format does not give is reported when bound.
    reports.Clear();
    // A position alone takes 12 bytes, against the 32 of Vertex32.
    DynamicVertexBuffer<Vertex32> wrong(10, Direct3D::Fvf::Xyz);
    wrong.Create(machine.Device());
    wrong.SetStreamSource(machine.Device());
    EXPECT_EQ(reports.CountAsserts(u"vertexFormatSize == vertexStructSize"), 1);
    wrong.Release();
}

TEST(DynamicBuffers, AnIndexTypeOtherThan16BitsIsReported) {
    ReportRecorder reports;
    // The constructor itself reports the 4-byte index; neither a device nor Create is needed.
    DynamicIndexBuffer<uint32_t> wide(10);
    EXPECT_EQ(reports.CountAsserts(u"sizeof(INDEX_TYPE) == sizeof(WORD)"), 1);
}

}  // namespace
}  // namespace Zorv

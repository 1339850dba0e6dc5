#include "geometry/point_class.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "itemstack/runtime_error.h"
#include "itemstack/variant.h"
#include "support/address_sanitizer.h"

namespace drawonme {
namespace {

TEST(PointClass, StartsAtOriginAndInitSetsBothCoordinates) {
    const auto point = makeRef<PointClass>();
    EXPECT_EQ(point->x, 0.0F);
    EXPECT_EQ(point->y, 0.0F);
    point->Init(3.5F, -2.0F);
    EXPECT_EQ(point->x, 3.5F);
    EXPECT_EQ(point->y, -2.0F);
}

TEST(PointClass, AnswersItsMembersByNameWithTheirCurrentValue) {
    const auto point = makeRef<PointClass>();
    point->Init(1.25F, 7.0F);
    const Variant held(point);
    point->x = 2.5F;  // a later change shows: the read is not a snapshot

    const Variant x = held.member("x");
    EXPECT_EQ(x.kind(), Variant::Kind::Single);
    EXPECT_EQ(x.toSingle(), 2.5F);
    EXPECT_EQ(held.member("Y").toSingle(), 7.0F);
}

TEST(PointClass, RejectsAnUnknownMemberName) {
    const Variant held(makeRef<PointClass>());
    for (const char* name : {"z", "", "xx", "Init"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW((void)held.member(name), RuntimeError);
    }
}

TEST(PointClass, IsSharedByTheVariantsThatHoldIt) {
    const auto point = makeRef<PointClass>();
    {
        const Variant a(point);
        const Variant b = a;
        EXPECT_EQ(point->refCount(), 3U);
        EXPECT_EQ(b.as<PointClass>().get(), point.get());
    }
    EXPECT_EQ(point->refCount(), 1U);
}

// Points come from a pool that reuses the memory of released points: live points must keep
// their own coordinates and never share storage, across chunks and after the pool empties.
TEST(PointClass, KeepsItsCoordinatesWhileOthersAreMadeAndReleased) {
    for (int round = 0; round < 2; ++round) {  // the second round starts from an emptied pool
        SCOPED_TRACE(round);
        std::vector<Ref<PointClass>> points;
        for (int i = 0; i < 10'000; ++i) {
            points.push_back(makeRef<PointClass>());
            points.back()->Init(static_cast<float>(i), static_cast<float>(-i));
        }
        for (std::size_t i = 0; i < points.size(); i += 2) {
            points[i] = nullptr;
        }
        for (int i = 0; i < 5'000; ++i) {
            points.push_back(makeRef<PointClass>());
            EXPECT_EQ(points.back()->x, 0.0F);
            points.back()->Init(static_cast<float>(20'000 + i), 0);
        }
        std::set<const PointClass*> distinct;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (!points[i]) {
                continue;
            }
            ASSERT_TRUE(distinct.insert(points[i].get()).second) << "two live points share memory";
            if (i < 10'000) {
                ASSERT_EQ(points[i]->x, static_cast<float>(i));
                ASSERT_EQ(points[i]->y, static_cast<float>(-static_cast<int>(i)));
            } else {
                ASSERT_EQ(points[i]->x, static_cast<float>(20'000 + i - 10'000));
            }
        }
        EXPECT_EQ(distinct.size(), 10'000U);
    }
}

#ifdef DRAWONME_ASAN
// Points come from a pool, not the heap; its free slots are poisoned, so reading a point after
// its release is caught as it would be on the heap, even once its slot is free again.
TEST(PointClassDeathTest, ReadingAReleasedPointIsCaught) {
    EXPECT_DEATH(
        {
            PointClass* released = nullptr;
            {
                const auto point = makeRef<PointClass>();
                released = point.get();
            }
            const volatile float x = released->x;
            (void)x;
        },
        "use-after-poison");
}
#endif

}  // namespace
}  // namespace drawonme

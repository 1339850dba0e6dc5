#include "geometry/point_class.h"

#include <gtest/gtest.h>

#include "itemstack/runtime_error.h"
#include "itemstack/variant.h"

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

}  // namespace
}  // namespace drawonme

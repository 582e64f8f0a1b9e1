/*
 * Checks that a forced reachability value overrides the current one both ways, and that
 * std::nullopt brings back the value read at the start.
 */
#include "engine/net/reachability.h"

#include <gtest/gtest.h>

namespace lh {
namespace {

TEST(Reachability, ForcedValueWinsUntilCleared) {
    const bool real = Reachability::IsReachable();
    Reachability::Force(!real);
    EXPECT_EQ(Reachability::IsReachable(), !real);
    Reachability::Force(real);
    EXPECT_EQ(Reachability::IsReachable(), real);
    Reachability::Force(std::nullopt);
    EXPECT_EQ(Reachability::IsReachable(), real);
}

}  // namespace
}  // namespace lh

/*
 * Counts live probes to show when pooled objects die: clearing the pool destroys those nobody
 * retained, while a failed init destroys the object without any clear.
 */
#include <gtest/gtest.h>

#include "engine/base/Ref.h"

namespace {

struct Probe : engine::Ref {
    static int alive;
    Probe() { ++alive; }
    ~Probe() override { --alive; }
    bool init(bool ok) { return ok; }
};
int Probe::alive = 0;

TEST(Autorelease, PoolReleasesAtDrainAndRetainedObjectsSurvive) {
    auto& pool = engine::AutoreleasePool::current();
    pool.clear();
    Probe* kept = engine::createAutoreleased<Probe>(true);
    Probe* dropped = engine::createAutoreleased<Probe>(true);
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(dropped, nullptr);
    // Clearing the pool gives up its one reference: the count goes from 2 to 1 here, but from 1 to
    // 0 for the other probe.
    kept->retain();
    EXPECT_EQ(Probe::alive, 2);
    pool.clear();
    EXPECT_EQ(Probe::alive, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(Probe::alive, 0);
}

TEST(Autorelease, FailedInitYieldsNullAndFreesTheObject) {
    EXPECT_EQ(engine::createAutoreleased<Probe>(false), nullptr);
    EXPECT_EQ(Probe::alive, 0);
}

}  // namespace

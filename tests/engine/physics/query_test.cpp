// Scene tests of line casts, ray casts and overlap queries.
#include <gmock/gmock.h>

#include "engine/physics/physics_2d.h"
#include "physics_scene.h"

using namespace engine;
using physics_test::PhysicsScene;

namespace {

// Layer numbers the fixture gives its walls: the ground gets the first, the posts and the sensor
// the second. A mask of one therefore leaves the other out.
constexpr int kGround = 8, kEnemy = 9;

// A small static scene measured by the expected numbers below. The ground's top is at y = 0, the
// posts are 0.5 wide and reach from y = 0 to 2, and the sensor spans x 2.75 to 3.25 in the gap
// between the first two posts. A horizontal cast at y = 1 passes through the posts and the sensor
// and misses the ground.
class QueryTest : public PhysicsScene {
  protected:
    QueryTest() {
        ground = &Wall("ground", {0, -0.5f}, {40, 1});
        ground->gameObject().SetLayer(kGround);
        for (int i = 0; i < 4; ++i) {  // posts at x = 2, 4, 6, 8
            posts[i] = &Wall("post" + std::to_string(i), {2.0f + 2 * i, 1}, {0.5f, 2});
            posts[i]->gameObject().SetLayer(kEnemy);
        }
        // The last argument makes this wall a trigger, so whether a query reports it depends on
        // the trigger setting. It shares the posts' layer, so a mask alone can't keep it out.
        sensor = &Wall("sensor", {3, 1}, {0.5f, 2}, true);
        sensor->gameObject().SetLayer(kEnemy);
        Frames(1);
    }
    BoxCollider2D* ground;
    BoxCollider2D* posts[4];
    BoxCollider2D* sensor;
};

TEST_F(QueryTest, LinecastReportsTheFirstHitWithPointNormalAndFraction) {
    const RaycastHit2D hit =
        world().Linecast({0, 1}, {10, 1}, LayerMask::Of(kEnemy), QueryTriggers::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, posts[0]);
    EXPECT_NEAR(hit.point.x, 1.75f, 1e-4);
    EXPECT_NEAR(hit.point.y, 1, 1e-4);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4);
    // The fraction is the distance over the line's length: 1.75 / 10.
    EXPECT_NEAR(hit.fraction, 0.175f, 1e-4);
    EXPECT_NEAR(hit.distance, 1.75f, 1e-4);
    EXPECT_EQ(hit.transform(), &posts[0]->transform());
    EXPECT_EQ(hit.rigidbody(), nullptr);

    // Masks leave layers out; the ground lies below the line either way.
    EXPECT_FALSE(world().Linecast({0, 1}, {10, 1}, LayerMask::Of(kGround)));
    // An empty mask matches nothing, although this line runs straight down into the ground; the
    // same line with the default mask finds it.
    EXPECT_EQ(world().Linecast({0, 1}, {0, -3}, LayerMask::GetMask({})).collider, nullptr);
    EXPECT_EQ(world().Linecast({0, 1}, {0, -3}).collider, ground);
}

TEST_F(QueryTest, TriggersAreIncludedOrExcludedPerQueryAndByDefault) {
    // The start lies between the first post, which ends at 2.25, and the sensor, which begins at
    // 2.75. The first thing ahead is the trigger, and post 1 at 3.75 is next once triggers are
    // ignored.
    const Vec2 a{2.5f, 1}, b{10, 1};
    EXPECT_EQ(world().Linecast(a, b, LayerMask::All(), QueryTriggers::Collide).collider, sensor);
    EXPECT_EQ(world().Linecast(a, b, LayerMask::All(), QueryTriggers::Ignore).collider, posts[1]);
    EXPECT_EQ(world().Linecast(a, b).collider, sensor) << "queries hit triggers by default";
    // This setting changes just the default: a query that asks for Collide still reports the
    // sensor.
    world().SetQueriesHitTriggers(false);
    EXPECT_EQ(world().Linecast(a, b).collider, posts[1]);
    EXPECT_EQ(world().Linecast(a, b, LayerMask::All(), QueryTriggers::Collide).collider, sensor);
}

// The start (2, 1) is the centre of post 0. With starts in colliders allowed, the hit point is the
// start itself; with them switched off, post 0 is skipped as a whole, its far side included, and
// post 1 is reported.
TEST_F(QueryTest, ACastStartingInsideAColliderHitsItAtFractionZero) {
    const RaycastHit2D hit =
        world().Linecast({2, 1}, {10, 1}, LayerMask::Of(kEnemy), QueryTriggers::Ignore);
    EXPECT_EQ(hit.collider, posts[0]);
    EXPECT_EQ(hit.fraction, 0);
    EXPECT_EQ(hit.point, (Vec2{2, 1}));
    world().SetQueriesStartInColliders(false);
    EXPECT_EQ(
        world().Linecast({2, 1}, {10, 1}, LayerMask::Of(kEnemy), QueryTriggers::Ignore).collider,
        posts[1]);
}

TEST_F(QueryTest, LinecastAllIsSortedNearestFirstAndBoundedByTheBuffer) {
    RaycastHit2D hits[8];
    // The line runs from right to left, so nearest first means falling x. That is the reverse of
    // the order in which the posts were made, so creation order can't pass for sorting.
    const int n = world().LinecastAll({10, 1}, {0, 1}, hits, LayerMask::Of(kEnemy));
    ASSERT_EQ(n, 5);
    EXPECT_EQ(hits[0].collider, posts[3]);
    EXPECT_EQ(hits[1].collider, posts[2]);
    EXPECT_EQ(hits[2].collider, posts[1]);
    EXPECT_EQ(hits[3].collider, sensor);
    EXPECT_EQ(hits[4].collider, posts[0]);
    for (int i = 1; i < n; ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance);

    // A buffer that is too small holds the nearest hits, not whichever were found first, and the
    // result is the number written, not the number of matches.
    RaycastHit2D three[3];
    ASSERT_EQ(world().LinecastAll({10, 1}, {0, 1}, three, LayerMask::Of(kEnemy)), 3);
    EXPECT_EQ(three[2].collider, posts[1]) << "the nearest three";
    RaycastHit2D one[1];
    ASSERT_EQ(world().LinecastAll({10, 1}, {0, 1}, one, LayerMask::Of(kEnemy)), 1);
    EXPECT_EQ(one[0].collider, posts[3]);
    EXPECT_EQ(world().LinecastAll({10, 1}, {0, 1}, std::span<RaycastHit2D>(), LayerMask::All()), 0);
}

TEST_F(QueryTest, RaycastStopsAtItsLength) {
    EXPECT_FALSE(world().Raycast({0, 1}, {1, 0}, 1.5f, LayerMask::Of(kEnemy)));
    // The direction need not have length 1: {5, 0} is normalised, so the ray ends at x = 3 and not
    // at 15, and the fraction is measured against the length 3.
    const RaycastHit2D hit = world().Raycast({0, 1}, {5, 0}, 3, LayerMask::Of(kEnemy));
    EXPECT_EQ(hit.collider, posts[0]);
    EXPECT_NEAR(hit.distance, 1.75f, 1e-4);
    EXPECT_NEAR(hit.fraction, 1.75f / 3, 1e-4);
    EXPECT_TRUE(world().Raycast({0, 1}, {1, 0}, INFINITY, LayerMask::Of(kEnemy)));
    EXPECT_FALSE(world().Raycast({0, 1}, {0, 0}, 10)) << "no direction, no ray";
    RaycastHit2D hits[4];
    // The ray ends at x = 4.5 and enters post 0 at 1.75, the sensor at 2.75 and post 1 at 3.75.
    // Triggers count by default, hence three.
    EXPECT_EQ(world().RaycastAll({0, 1}, {1, 0}, 4.5f, hits, LayerMask::Of(kEnemy)), 3);
}

TEST_F(QueryTest, OverlapCircleHonoursCapacityAndReturnsTheNearestFirst) {
    // Crate i is centred at x = 20 + 0.3·i and is 0.2 wide. The circle below reaches x = 22.5, so
    // crate 8, starting at 22.3, is in and crate 9, starting at 22.6, is out: nine of ten.
    for (int i = 0; i < 10; ++i)
        Wall("crate" + std::to_string(i), {20.0f + 0.3f * i, 5}, {0.2f, 0.2f})
            .gameObject()
            .SetLayer(kEnemy);
    Collider2D* found[10] = {};
    EXPECT_EQ(world().OverlapCircleAll({20, 5}, 2.5f, found, LayerMask::Of(kEnemy)), 9);
    Collider2D* five[5] = {};
    ASSERT_EQ(world().OverlapCircleAll({20, 5}, 2.5f, five, LayerMask::Of(kEnemy)), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(five[i]->gameObject().Name(), "crate" + std::to_string(i));
    EXPECT_EQ(world().OverlapCircleAll({20, 5}, 2.5f, five, LayerMask::Of(kGround)), 0);
    // Crates 6 and 7 both overlap this circle. Crate 6 ends at 21.9, 0.1 from the centre, while
    // crate 7 starts at 22.0 and touches it, so crate 7 is the nearest.
    EXPECT_EQ(world().OverlapCircle({22, 5}, 0.2f, LayerMask::All())->gameObject().Name(),
              "crate7");
    EXPECT_EQ(world().OverlapCircle({30, 30}, 1, LayerMask::All()), nullptr);
}

TEST_F(QueryTest, OverlapBoxAndPointFindWhatTheyCover) {
    Collider2D* found[8] = {};
    // The size is the full width, so the box covers x 2.9 to 7.1. It also overlaps the sensor,
    // which ends at 3.25, so the count of two depends on ignoring triggers.
    EXPECT_EQ(world().OverlapBoxAll({5, 1}, {4.2f, 0.5f}, 0, found, LayerMask::Of(kEnemy),
                                    QueryTriggers::Ignore),
              2);  // posts at 4 and 6
    // Both posts are equally far from the box's centre; the tie is expected to put the left one,
    // also made first, in front.
    EXPECT_EQ(found[0], posts[1]);
    EXPECT_EQ(found[1], posts[2]);
    // Turned upright the same box reaches only the post at 5±0.25... there is none.
    EXPECT_EQ(world().OverlapBox({5, 1}, {4.2f, 0.2f}, 90, LayerMask::Of(kEnemy)), nullptr);
    EXPECT_EQ(world().OverlapPoint({6, 1}), posts[2]);
    EXPECT_EQ(world().OverlapPoint({3, 1}, LayerMask::All(), QueryTriggers::Ignore), nullptr);
    EXPECT_EQ(world().OverlapPoint({3, 1}), sensor);
}

// No frame runs between a change and the query after it, so adding, resizing and deactivating must
// each reach the query structures by themselves.
TEST_F(QueryTest, QueriesSeeCollidersAddedAndRemovedAtOnce) {
    EXPECT_EQ(world().OverlapPoint({15, 1}), nullptr);
    auto& crate = Wall("crate", {15, 1}, {1, 1});
    EXPECT_EQ(world().OverlapPoint({15, 1}), &crate);
    crate.SetSize({3, 1});
    // At width 3 the crate covers x 13.5 to 16.5; at its former width it ended at 15.5, short of
    // this point.
    EXPECT_EQ(world().OverlapPoint({16.2f, 1}), &crate) << "resized at once";
    crate.gameObject().SetActive(false);
    EXPECT_EQ(world().OverlapPoint({15, 1}), nullptr);
}

TEST_F(QueryTest, ACollideMadeOfManyShapesIsReportedOnce) {
    GameObject& hill = Object("hill", {50, 0});
    hill.AddComponent<EdgeCollider2D>(std::vector<Vec2>{{-3, 0}, {-1, 1}, {0, 1}, {1, 1}, {3, 0}});
    RaycastHit2D hits[4];
    // At y = 0.5 the line crosses both flanks of the hill, at x = 48 and x = 52. These are two
    // segments of one collider, so one hit comes back.
    EXPECT_EQ(world().LinecastAll({46, 0.5f}, {54, 0.5f}, hits, LayerMask::All()), 1);
    Collider2D* found[4] = {};
    EXPECT_EQ(world().OverlapCircleAll({50, 1}, 1.5f, found, LayerMask::All()), 1);
    // The edge is solid from below too.
    EXPECT_EQ(world().Linecast({50, -2}, {50, 3}).collider, hill.GetComponent<Collider2D>());
    EXPECT_NEAR(world().Linecast({50, 3}, {50, -2}).point.y, 1, 1e-4);
}

TEST_F(QueryTest, TheStaticFacadeQueriesTheActiveScene) {
    EXPECT_EQ(&Physics2D::World(), &world());
    EXPECT_EQ(
        Physics2D::Linecast({0, 1}, {10, 1}, LayerMask::Of(kEnemy), QueryTriggers::Ignore).collider,
        posts[0]);
    Collider2D* found[2] = {};
    // The circle covers x 3.5 to 4.5 and stays clear of the sensor, which ends at 3.25, so post 1
    // is the single match.
    EXPECT_EQ(Physics2D::OverlapCircleAll({4, 1}, 0.5f, found, LayerMask::Of(kEnemy)), 1);
}

}  // namespace

/*
 * Checks that HeroCameraLink points the game camera at a newly spawned hero, turns on slow motion
 * and grey scale when he dies, and on ReviveByGem targets him again and takes the grey away.
 */
#include <gtest/gtest.h>

#include "engine/time/time.h"
#include "stage/camera_follow.h"
#include "stage/hero_camera_link.h"
#include "stage/slow_motion.h"
#include "units/rambo_test_support.h"

namespace {

using framework::EventID;

class HeroCameraLinkTest : public rambo_test::RamboSceneTest {
  protected:
    HeroCameraLinkTest() { withTestStage = false; }
};

TEST_F(HeroCameraLinkTest, TheGameCameraFollowsTheHeroAndSlowsItsDeath) {
    CameraFollow& camera = CameraFollow::GetOrCreate();
    Rambo& rambo = SpawnHero({3, 0.2f});
    auto* link = camera.GetComponent<HeroCameraLink>();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(camera.Target(), &rambo.gameObject());

    rambo.TakeDamage(5000.0f);
    Frames(1);
    auto* slow = camera.GetComponent<SlowMotion>();
    ASSERT_NE(slow, nullptr);
    EXPECT_TRUE(slow->IsShowing());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), SlowMotion::kTimeScale);
    EXPECT_TRUE(link->GreyScale());

    // With the target dropped first, the next check passes only if the revive event itself sets it
    // again.
    camera.SetTarget(nullptr);
    Post<EventID::ReviveByGem>();
    EXPECT_EQ(camera.Target(), &rambo.gameObject());
    EXPECT_FALSE(link->GreyScale());
}

}  // namespace

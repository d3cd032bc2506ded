/*
 * Each enable restarts the attack animation on track 0, and a listener attached on the first
 * enable switches the object off when that animation completes.
 */
#include "weapons/wind_blade.h"

#include "engine/animation/skeleton_animation.h"
#include "engine/core/game_object.h"

void WindBlade::Awake() {
    if (!skeletonAnimation)
        skeletonAnimation =
            engine::Ref<engine::SkeletonAnimation>(GetComponent<engine::SkeletonAnimation>());
}

void WindBlade::OnEnable() {
    engine::SkeletonAnimation* skeleton = skeletonAnimation.Get();
    if (!skeleton) return;
    // The flag limits the registration to one per component, however often the object is shown
    // again.
    if (!listening_) {
        listening_ = true;
        engine::AnimationStateListener listener;
        listener.complete = [this](engine::TrackEntry& entry) {
            if (entry.GetAnimation().Name() == animAttack && isDeactiveCompleteAnimation)
                gameObject().SetActive(false);
        };
        skeleton->State().AddListener(*this, std::move(listener));
    }
    if (auto entry = skeleton->State().SetAnimation(0, animAttack, false))
        entry->SetTimeScale(animTimeScale);
}

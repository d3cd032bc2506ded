/*
 * Answers questions about a gun's shooter, plays its sounds and runs the on and off state of
 * beams. Button events, OnEnable, OnDisable and Update decide when a beam changes, and all of them
 * go through SwitchBeam, which keeps beamOn_ in step with ShowBeam. A damage tick calls
 * HasTickRound before its damage and SpendTickRound after it, and either can switch the beam off.
 */
#include "weapons/special_gun.h"

#include "engine/time/time.h"
#include "framework/event_dispatcher.h"
#include "framework/sound_manager.h"
#include "units/rambo.h"

Rambo* ShooterHero(BaseUnit* shooter) {
    return dynamic_cast<Rambo*>(shooter);
}

AttackData ShooterGunHit(BaseUnit* shooter) {
    if (Rambo* hero = ShooterHero(shooter)) return hero->GetGunAttackData();
    return shooter ? shooter->GetCurentAttackData() : AttackData();
}

AttackData ShooterCurrentHit(BaseUnit* shooter) {
    return shooter ? shooter->GetCurentAttackData() : AttackData();
}

bool ShooterIsFiring(BaseUnit* shooter) {
    const Rambo* hero = ShooterHero(shooter);
    return hero && hero->isFiring;
}

bool ShooterIsDead(BaseUnit* shooter) {
    if (!shooter) return false;
    const Rambo* hero = ShooterHero(shooter);
    // The hero also counts as dead once its state is Die, even while isDead is not set.
    return shooter->isDead || (hero && hero->state == PlayerState::Die);
}

void PlayLoop(engine::AudioSource* source, const std::string& clip, bool loop) {
    auto* sounds = framework::SoundManager::Instance();
    if (!source || !sounds) return;
    // A clip that is not found leaves the source as it was.
    if (engine::AudioClipPtr sound = sounds->GetAudioClip(clip)) {
        source->SetClip(sound);
        source->SetLoop(loop);
        source->Play();
    }
}

void StopLoop(engine::AudioSource* source) {
    if (source) source->Stop();
}

void ContinuousGun::Awake() {
    BaseGun::Awake();
    framework::RegisterListener<framework::EventID::ClickButtonShoot>(
        *this, [this](const bool& pressed) {
            if (!gameObject().ActiveInHierarchy()) return;
            // Fire input takes over from the pause, so the end of the pause no longer switches the
            // beam by itself.
            pausedOff_ = false;
            if (pressed != beamOn_) SwitchBeam(pressed);
        });
}

void ContinuousGun::OnEnable() {
    if (resumesOnShow && !beamOn_ && ShooterIsFiring(Shooter())) SwitchBeam(true);
}

void ContinuousGun::OnDisable() {
    pausedOff_ = false;
    if (beamOn_) SwitchBeam(false);
}

void ContinuousGun::Update() {
    // Checked before the pause, and clears its mark, so a dead shooter's beam does not return when
    // time resumes.
    if (ShooterIsDead(Shooter())) {
        pausedOff_ = false;
        if (beamOn_) SwitchBeam(false);
        return;
    }
    const bool paused = engine::Time::timeScale() <= 0;
    if (paused && beamOn_) {
        SwitchBeam(false);
        // Set only when the pause itself ended a running beam; one that was off stays off
        // afterwards.
        pausedOff_ = true;
    } else if (!paused && pausedOff_) {
        pausedOff_ = false;
        if (ShooterIsFiring(Shooter())) SwitchBeam(true);
    }
}

void ContinuousGun::SwitchBeam(bool on) {
    if (!on) {
        beamOn_ = false;
        ShowBeam(false);
        return;
    }
    if (!isInfinityAmmo && ammo <= 0) {
        ConsumeAmmo(1);  // keeps 0 and reports OutOfAmmo
        return;
    }
    beamOn_ = true;
    ShowBeam(true);
}

bool ContinuousGun::HasTickRound() {
    if (isInfinityAmmo || ammo > 0) return true;
    ConsumeAmmo(1);  // keeps 0 and reports OutOfAmmo
    if (beamOn_) SwitchBeam(false);
    return false;
}

void ContinuousGun::SpendTickRound() {
    // With 2 rounds this leaves 1 and returns below. With 1 it leaves 0, and the second
    // ConsumeAmmo finds nothing and reports OutOfAmmo.
    ConsumeAmmo(1);
    // The last round is gone: say so now and go off, the beam has nothing left to fire.
    if (isInfinityAmmo || ammo > 0) return;
    ConsumeAmmo(1);
    // The report may already have led to the gun being hidden, and OnDisable then switched the
    // beam off.
    if (beamOn_) SwitchBeam(false);
}

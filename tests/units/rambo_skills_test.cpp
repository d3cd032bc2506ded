#include <gtest/gtest.h>

#include <functional>

#include "framework/static_value.h"
#include "rambo_test_support.h"
#include "support/event_recording.h"
#include "units/rambo_0.h"
#include "weapons/base_grenade.h"
#include "weapons/bomb_support.h"

namespace {

using framework::EventID;
using rambo_test::RamboSceneTest;
using unit_test::TestUnit;

// The camera's view as bullets and the bomb rain see it, recording its shakes.
class TestView : public engine::Component, public GameCameraView {
  public:
    ViewEdges edges{{-8, 4}, {8, 4}, {0, 8}, {0, -1}};
    int shakes = 0;
    void Awake() override { GameCameraView::Provide(*this, *this); }
    void OnDestroy() override { GameCameraView::Withdraw(*this); }
    ViewEdges Edges() const override { return edges; }
    bool IsSlowMotionShowing() const override { return false; }
    void AddShake(float, float) override { ++shakes; }
    void ShowSlowMotion(float, std::function<void()> onEnd) override {
        if (onEnd) onEnd();
    }
};

class RamboSkillsTest : public RamboSceneTest {
  protected:
    void SetUp() override {
        RamboSceneTest::SetUp();
        GameData::playerRamboSkills.emplace();
        GameData::playerRamboSkills->items[0] = {};
        view = &scene().CreateObject("View").AddComponent<TestView>();
        testing_support::ListenToEach<EventID::ActiveRage, EventID::ActiveBomb,
                                      EventID::ActiveReflectShield, EventID::BonusCoinCollected,
                                      EventID::BonusExpWin>(
            listenerOwner, [this](EventID id, const auto&... payload) {
                posted.push_back({id, std::any(payload...)});
            });
    }
    void TearDown() override {
        GameData::playerRamboSkills.reset();
        RamboSceneTest::TearDown();
    }

    // Writes a level into the player's skill record (the record the hero reads when created).
    void Learn(int skillId, int level) {
        GameData::playerRamboSkills->items[0].levels[skillId] = level;
    }
    Rambo_0& Hero() {
        SpawnHero();
        return *static_cast<Rambo_0*>(hero);
    }
    TestUnit& Enemy(const std::string& name = "Enemy", engine::Vec2 at = {3, 0}) {
        TestUnit& enemy = MakeUnit(name, 1, at);
        enemy.gameObject().SetTag(framework::StaticValue::TAG_ENEMY);
        return enemy;
    }
    // The hero's numbers free of chance: no critical hits.
    void NoCriticals(Rambo_0& rambo) {
        rambo.ReloadStats();
        rambo.stats.AdjustStats(-1e6f, StatsType::CriticalRate);
    }
    int ActiveBombs() {
        int n = 0;
        for (auto* bomb : scene().FindObjectsOfType<BombSupportSkill>(false))
            n += bomb->gameObject().ActiveInHierarchy();
        return n;
    }
    std::string CooldownText() const { return ui->textCooldownSkill->GetText(); }
    bool SkillTextShown() const { return ui->textCooldownSkill->gameObject().ActiveSelf(); }

    TestView* view = nullptr;
};

TEST_F(RamboSkillsTest, LevelsAndValuesComeFromTheRecordAndTheTable) {
    Learn(0, 3);   // Blade Master, values 10 15 20 25 30
    Learn(5, 4);   // Air Strike has three values: level 4 is past the table
    Learn(17, 1);  // Berserk
    GameData::playerRamboSkills->items[0].levels.erase(8);  // missing: level 0
    Rambo_0& rambo = Hero();
    EXPECT_EQ(rambo.skills.increaseMeleeWeaponDamage.level, 3);
    EXPECT_FLOAT_EQ(rambo.skills.increaseMeleeWeaponDamage.value, 20);
    EXPECT_EQ(rambo.skills.activeBomb.level, 4);
    EXPECT_FLOAT_EQ(rambo.skills.activeBomb.value, -1);
    EXPECT_FALSE(rambo.skills.activeBomb.LearnedValue()) << "past the table: no effect, not -1";
    EXPECT_EQ(rambo.skills.evade.level, 0);
    EXPECT_FLOAT_EQ(rambo.skills.evade.value, -1);
    EXPECT_FALSE(rambo.skills.evade.IsLearned());
    EXPECT_EQ(rambo.skills.skills.size(), 18u);
    for (size_t i = 0; i < rambo.skills.skills.size(); ++i)
        EXPECT_EQ(rambo.skills.skills[i]->id, static_cast<int>(i));
    // Two learnt active skills: the earlier in the tree is bound, and the HUD shows its picture.
    ASSERT_EQ(rambo.skills.activeSkill, &rambo.skills.activeBomb);
    EXPECT_EQ(ui->btnActiveSkill->Drawable(), "Sprites/Skill Unlock/5");
    EXPECT_TRUE(ui->IsSkillUsable());
}

TEST_F(RamboSkillsTest, WithoutAnActiveSkillTheButtonOffersNothing) {
    Learn(0, 5);
    Rambo_0& rambo = Hero();
    EXPECT_EQ(rambo.skills.activeSkill, nullptr);
    EXPECT_FALSE(ui->IsSkillUsable());
    Tap(engine::Button::Skill);
    Frames(2);
    EXPECT_EQ(Posted(EventID::ActiveRage) + Posted(EventID::ActiveBomb) +
                  Posted(EventID::ActiveReflectShield),
              0);
}

// Each passive skill, learnt at level 1, changes the number it names; unlearnt, it changes
// nothing (the baseline is measured on the same hero before the record is read again).
TEST_F(RamboSkillsTest, EachPassiveSkillChangesItsNumber) {
    struct Case {
        const char* name;
        int skillId;
        float expectedRatio;  // learnt ÷ baseline
        std::function<float(Rambo_0&)> measure;
    };
    auto hpTaken = [this](const AttackData& hit) {
        TestUnit& victim = Enemy("Victim");
        victim.TakeDamage(hit);
        scene().Destroy(victim.gameObject());
        return victim.stats.MaxHp() - victim.stats.HP();
    };
    const Case cases[] = {
        {"melee damage", 0, 1.10f,
         [this](Rambo_0& r) {
             NoCriticals(r);
             return r.GetMeleeWeaponAttackData().damage;
         }},
        {"normal gun damage", 1, 1.05f,
         [this](Rambo_0& r) {
             NoCriticals(r);
             return r.GetGunAttackData().damage;
         }},
        {"picked-up gun damage", 2, 1.05f,
         [this](Rambo_0& r) {
             if (!r.dropGun()) r.GetGunDrop(100);
             NoCriticals(r);
             return r.GetGunAttackData().damage;
         }},
        {"grenade stun seconds (+1 on no stun)", 3, 2.0f,
         [](Rambo_0& r) {
             const auto* grenade = r.gameObject().GetComponentInChildren<BaseGrenade>(true);
             EXPECT_NE(grenade, nullptr);
             if (!grenade) return 0.0f;
             float stun = 1;
             for (const DebuffData& d : r.GetGrenadeAttackData(*grenade).debuffs)
                 if (d.type == DebuffType::Stun) stun += d.duration;
             return stun;
         }},
        {"damage to a healthy victim", 4, 1.10f,
         [this, hpTaken](Rambo_0& r) {
             NoCriticals(r);
             return hpTaken(r.GetGunAttackData());
         }},
        {"immortal seconds after a revive", 6, 4.0f / 3.0f,
         [](Rambo_0& r) { return r.GetReviveImmortalDuration(); }},
        {"maximum hit points", 7, 1.05f,
         [](Rambo_0& r) {
             r.ReloadStats();
             return r.stats.MaxHp();
         }},
        {"hit points taken from 100", 9, 0.97f,
         [this](Rambo_0& r) {
             r.stats.SetStats(r.stats.MaxHp(), StatsType::Hp);
             TestUnit& enemy = Enemy("Attacker");
             r.TakeDamage(AttackData(&enemy, 100));
             scene().Destroy(enemy.gameObject());
             return r.stats.MaxHp() - r.stats.HP();
         }},
        {"move speed", 14, 1.03f,
         [](Rambo_0& r) {
             r.ReloadStats();
             return r.stats.MoveSpeed();
         }},
        {"health pickup", 15, 1.10f,
         [](Rambo_0& r) {
             r.stats.SetStats(r.stats.MaxHp() - 900, StatsType::Hp);
             const float before = r.stats.HP();
             r.RestoreHP(0, true);
             return r.stats.HP() - before;
         }},
        {"grenade cooldown frames", 16, 0.95f,
         [this](Rambo_0& r) {
             Tap(engine::Button::Grenade);
             EXPECT_TRUE(RunUntil([&] { return r.isCooldownGrenade; }, 120));
             int frames = 0;
             while (r.isCooldownGrenade && frames < 2000) Frames(1), ++frames;
             return static_cast<float>(frames);
         }},
        {"coin bonus percent at a won stage (+1 on none)", 12, 6.0f,
         [this](Rambo_0&) {
             const auto before = Payloads<float>(EventID::BonusCoinCollected).size();
             Post<EventID::FinishStage>(0.0f);
             Frames(3);
             const auto bonus = Payloads<float>(EventID::BonusCoinCollected);
             return bonus.size() > before ? 1 + bonus.back() : 1.0f;
         }},
        {"experience bonus percent at a won stage (+1 on none)", 13, 6.0f,
         [this](Rambo_0&) {
             const auto before = Payloads<float>(EventID::BonusExpWin).size();
             Post<EventID::FinishStage>(0.0f);
             Frames(3);
             const auto bonus = Payloads<float>(EventID::BonusExpWin);
             return bonus.size() > before ? 1 + bonus.back() : 1.0f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameData::playerRamboSkills->items[0] = {};
        Rambo_0& rambo = Hero();
        const float baseline = c.measure(rambo);
        Learn(c.skillId, 1);
        rambo.skills.Init(0);
        const float learnt = c.measure(rambo);
        EXPECT_NEAR(learnt / baseline, c.expectedRatio, 0.02f) << baseline << " -> " << learnt;
        scene().Destroy(rambo.gameObject());
        Frames(1);
    }
}

TEST_F(RamboSkillsTest, EvadeDodgesByItsChance) {
    // A test table where the dodge skill is sure at level 1 and never at level 2.
    std::vector<StaticRamboSkillData> table(GameData::staticRamboSkillData->begin(),
                                            GameData::staticRamboSkillData->end());
    table[8].values = {100, 0};
    GameData::staticRamboSkillData.emplace(std::move(table));
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        GameData::playerRamboSkills->items[0] = {};
        Learn(8, level);
        Rambo_0& rambo = Hero();
        TestUnit& enemy = Enemy();
        rambo.TakeDamage(AttackData(&enemy, 100));
        rambo.TakeDamage(40.0f);
        EXPECT_FLOAT_EQ(rambo.stats.MaxHp() - rambo.stats.HP(), level == 1 ? 0 : 140);
        EXPECT_EQ(feedback->texts.back().text, level == 1 ? "EVADE" : "400");
        scene().Destroy(rambo.gameObject());
        scene().Destroy(enemy.gameObject());
        Frames(1);
    }
    BootDataLoader::LoadStaticData();
}

// The skill button starts rage once; for 60 s the HUD counts down and neither the button nor
// the event starts it again; rage itself lasts 15 s and gives the stats back.
TEST_F(RamboSkillsTest, AnActiveSkillFiresOnceThenCoolsDownForAMinute) {
    Learn(17, 1);  // rage +20 %
    Rambo_0& rambo = Hero();
    const float damage = rambo.stats.Damage(), rate = rambo.stats.AttackTimePerSecond();
    ASSERT_TRUE(ui->IsSkillUsable());
    EXPECT_FALSE(rambo.effectRage->ActiveSelf());

    Tap(engine::Button::Skill);
    Frames(2);
    EXPECT_EQ(Posted(EventID::ActiveRage), 1);
    EXPECT_TRUE(rambo.isRage);
    EXPECT_TRUE(rambo.effectRage->ActiveSelf());
    EXPECT_EQ(rambo.skeletonAnimation->GetSkeleton().GetSkin()->Name(), "rage");
    EXPECT_FLOAT_EQ(rambo.stats.Damage(), damage * 1.2f);
    EXPECT_FLOAT_EQ(rambo.stats.AttackTimePerSecond(), rate * 1.2f);
    EXPECT_FALSE(ui->IsSkillUsable());
    EXPECT_TRUE(SkillTextShown());
    EXPECT_EQ(CooldownText(), "60");

    Frames(60);
    EXPECT_EQ(CooldownText(), "59");
    Tap(engine::Button::Skill);
    Post<EventID::ActiveRage>();  // the event itself is refused while cooling
    Frames(60);
    EXPECT_EQ(Posted(EventID::ActiveRage), 2);  // the one above, not from the button
    EXPECT_EQ(CooldownText(), "58");
    EXPECT_NEAR(ui->btnActiveSkill->FillAmount(), 2.0f / 60, 1e-4f);

    Frames(60 * 13 + 10);  // just past 15 s after the start
    EXPECT_FALSE(rambo.isRage);
    EXPECT_FALSE(rambo.effectRage->ActiveSelf());
    EXPECT_EQ(rambo.skeletonAnimation->GetSkeleton().GetSkin()->Name(), "default");
    EXPECT_FLOAT_EQ(rambo.stats.Damage(), damage);
    EXPECT_FLOAT_EQ(rambo.stats.AttackTimePerSecond(), rate);
    EXPECT_TRUE(rambo.Modifiers().empty());

    Frames(60 * 44 - 10);  // 59 s after the start
    EXPECT_FALSE(ui->IsSkillUsable());
    EXPECT_EQ(CooldownText(), "1");
    Frames(62);
    EXPECT_TRUE(ui->IsSkillUsable());
    EXPECT_FALSE(SkillTextShown());
    Tap(engine::Button::Skill);
    Frames(2);
    EXPECT_EQ(Posted(EventID::ActiveRage), 3);
    EXPECT_TRUE(rambo.isRage);
}

TEST_F(RamboSkillsTest, RageEndsAtTheFirstCheckAfterDeathAndRemovesItsModifiersOnce) {
    Learn(17, 3);  // +40 %
    Rambo_0& rambo = Hero();
    // An equal modifier from elsewhere must survive rage's removal of its own.
    const ModifierData same(StatsType::Damage, ModifierType::AddPercentBase, 0.4f);
    rambo.AddModifier(same);
    Post<EventID::ActiveRage>();
    Frames(90);
    rambo.TakeDamage(1e6f);
    ASSERT_TRUE(rambo.isDead);
    EXPECT_TRUE(rambo.isRage);
    Frames(31);  // the check at 2 s
    EXPECT_FALSE(rambo.isRage);
    ASSERT_EQ(rambo.Modifiers().size(), 1u);
    EXPECT_EQ(rambo.Modifiers()[0], same);
}

TEST_F(RamboSkillsTest, TheReflectShieldSendsAShareBackWhileItLasts) {
    Learn(11, 1);  // 3 s
    Rambo_0& rambo = Hero();
    TestUnit& attacker = Enemy("Attacker");
    TestUnit& gone = Enemy("Gone");
    const AttackData fromGone(&gone, 40);
    Tap(engine::Button::Skill);
    Frames(2);
    EXPECT_EQ(Posted(EventID::ActiveReflectShield), 1);
    ASSERT_TRUE(rambo.isReflect);
    const float hp = rambo.stats.HP();
    rambo.TakeDamage(AttackData(&attacker, 40));
    EXPECT_FLOAT_EQ(rambo.stats.HP(), hp);
    EXPECT_FLOAT_EQ(attacker.stats.HP(), 100 - 40 * 0.15f);
    scene().Destroy(gone.gameObject());
    Frames(1);
    rambo.TakeDamage(fromGone);  // nobody to send it back to: nothing at all
    EXPECT_FLOAT_EQ(rambo.stats.HP(), hp);
    rambo.TakeDamage(25.0f);  // plain damage is only blocked
    EXPECT_FLOAT_EQ(rambo.stats.HP(), hp);
    EXPECT_FLOAT_EQ(attacker.stats.HP(), 94);

    Frames(60 * 3);
    EXPECT_FALSE(rambo.isReflect);
    EXPECT_FALSE(rambo.isImmortal);
    rambo.TakeDamage(AttackData(&attacker, 40));
    EXPECT_FLOAT_EQ(rambo.stats.HP(), hp - 40);
    EXPECT_FLOAT_EQ(attacker.stats.HP(), 94);
}

// A shield that ends while a revive's longer immortality runs leaves the hero immortal.
TEST_F(RamboSkillsTest, TheShieldEndingKeepsALongerReviveImmortality) {
    Learn(11, 1);  // 3 s
    Rambo_0& rambo = Hero();
    TestUnit& attacker = Enemy("Attacker");
    rambo.defaultReviveImmortalTime = 10;
    rambo.TakeDamage(AttackData(&attacker, 5000));
    ASSERT_TRUE(rambo.isDead);
    Post<EventID::ReviveByGem>();
    ASSERT_FALSE(rambo.isDead);
    Tap(engine::Button::Skill);
    Frames(2);
    ASSERT_TRUE(rambo.isReflect);
    Frames(60 * 3 + 10);
    EXPECT_FALSE(rambo.isReflect);
    EXPECT_TRUE(rambo.isImmortal);
    Frames(60 * 8);
    EXPECT_FALSE(rambo.isImmortal);
}

// The bomb rain drops one bomb per 0.3 of its value, 0.05 s apart, over the camera's view; a
// value past the table drops none but the skill still cools down.
TEST_F(RamboSkillsTest, BombRainDropsBombsByItsValue) {
    view->edges = {{-6, 100}, {6, 100}, {0, 104}, {0, 96}};  // far above: none lands in time
    struct Case {
        int level, bombs;
    };
    for (const Case c : {Case{1, 10}, Case{2, 15}, Case{3, 20}, Case{4, 0}}) {
        SCOPED_TRACE(c.level);
        GameData::playerRamboSkills->items[0] = {};
        Learn(5, c.level);
        Rambo_0& rambo = Hero();
        Tap(engine::Button::Skill);
        Frames(2);
        EXPECT_EQ(rambo.isReadyBomb, false);
        EXPECT_EQ(CooldownText(), "60");
        Frames(80);
        EXPECT_EQ(ActiveBombs(), c.bombs);
        for (auto* bomb : scene().FindObjectsOfType<BombSupportSkill>(false)) {
            const engine::Vec2 p = bomb->transform().Position();
            EXPECT_GE(p.x, -6);
            EXPECT_LE(p.x, 6);
            EXPECT_LT(p.y, 105.5f);
            EXPECT_GE(bomb->damage, 50);
            EXPECT_LE(bomb->damage, 80);
            bomb->Deactive();
        }
        scene().Destroy(rambo.gameObject());
        Frames(1);
    }
}

// A skill bomb falls through an upper floor and goes off on the ground below; a survival bomb
// goes off on the upper floor. Each unit in reach is hit once, whatever number of its colliders
// are in the blast.
TEST_F(RamboSkillsTest, BombsGoOffOnTheirFloorAndHitEachUnitOnce) {
    SpawnHero({-8, 0.05f});
    auto& upstairs = scene().CreateObject("Upstairs");
    upstairs.SetLayer(framework::GameLayers::GROUND);
    upstairs.SetTag(framework::StaticValue::TAG_GROUND_UPSTAIRS);
    upstairs.transform().SetPosition({5, 4.5f});
    upstairs.AddComponent<engine::BoxCollider2D>(engine::Vec2{4, 0.3f});
    auto enemyAt = [&](const char* name, engine::Vec2 at) -> TestUnit& {
        TestUnit& enemy = Enemy(name, at);
        enemy.gameObject().SetLayer(framework::GameLayers::BODY_ENEMY);
        enemy.gameObject()
            .AddComponent<engine::BoxCollider2D>(engine::Vec2{0.6f, 1.2f})
            .SetTrigger(true);
        auto& part = scene().CreateObject("Body Part", &enemy.transform());
        part.SetLayer(framework::GameLayers::BODY_ENEMY);
        part.SetTag(framework::StaticValue::TAG_ENEMY_BODY_PART);
        part.AddComponent<engine::BoxCollider2D>(engine::Vec2{0.4f, 0.4f}).SetTrigger(true);
        controller->AddUnit(enemy.gameObject(), enemy);
        controller->AddUnit(part, enemy);
        return enemy;
    };
    TestUnit& below = enemyAt("Below", {5.5f, 0.6f});
    TestUnit& above = enemyAt("Above", {5.5f, 5.3f});
    auto drop = [&](framework::PoolKind kind, const char* path) {
        auto* bomb = dynamic_cast<BaseBombSupport*>(SpawnBullet(kind, path));
        EXPECT_NE(bomb, nullptr);
        if (bomb) bomb->Active({5, 7}, 30, nullptr);
        return bomb;
    };
    BaseBombSupport* skill =
        drop(framework::PoolKind::SkillBomb, BulletTemplates::kBombSupportSkill);
    ASSERT_TRUE(RunUntil([&] { return !skill->gameObject().ActiveSelf(); }, 180));
    EXPECT_FLOAT_EQ(below.stats.HP(), 70);
    EXPECT_FLOAT_EQ(above.stats.HP(), 100);
    EXPECT_EQ(view->shakes, 1);

    BaseBombSupport* survival =
        drop(framework::PoolKind::SupportBomb, BulletTemplates::kBombSupportSurvival);
    ASSERT_TRUE(RunUntil([&] { return !survival->gameObject().ActiveSelf(); }, 180));
    EXPECT_FLOAT_EQ(below.stats.HP(), 70);
    EXPECT_FLOAT_EQ(above.stats.HP(), 70);
}

// Regeneration starts when a hit leaves a fifth of the hit points or less: five heals of v % of
// the maximum, one a second, never on a dead hero, and not again until 65 s after it started.
TEST_F(RamboSkillsTest, RegenerationAtLowHealthHealsFiveTimes) {
    Learn(10, 1);  // 2 % of 1000 a heal
    Rambo_0& rambo = Hero();
    TestUnit& enemy = Enemy();
    rambo.TakeDamage(AttackData(&enemy, 700));  // 300 left: not low enough
    Frames(120);
    EXPECT_FLOAT_EQ(rambo.stats.HP(), 300);
    rambo.TakeDamage(AttackData(&enemy, 150));  // 150
    Frames(60 * 6);
    EXPECT_FLOAT_EQ(rambo.stats.HP(), 250);
    rambo.TakeDamage(AttackData(&enemy, 100));  // low again, 6 s after the start
    Frames(60 * 6);
    EXPECT_FLOAT_EQ(rambo.stats.HP(), 150);
    Frames(60 * 54);  // 66 s after the start: ready again
    rambo.TakeDamage(AttackData(&enemy, 1));
    Frames(60 * 2 + 30);
    EXPECT_FLOAT_EQ(rambo.stats.HP(), 149 + 60);
    rambo.TakeDamage(1e6f);  // dead with heals to come
    ASSERT_TRUE(rambo.isDead);
    Frames(60 * 4);
    EXPECT_FLOAT_EQ(rambo.stats.HP(), 0);
}

// The campaign boosters chosen for the stage enter every stat rebuild once: a rebuild starts
// from the asset values, so another rebuild gives the same numbers.
TEST_F(RamboSkillsTest, CampaignBoostersApplyOnceInEveryRebuild) {
    GameData::mode = GameMode::Campaign;
    GameData::selectingBoosters.emplace();
    Rambo_0& plain = Hero();
    NoCriticals(plain);
    const float damage = plain.stats.Damage(), speed = plain.stats.MoveSpeed();
    const auto* grenade = plain.gameObject().GetComponentInChildren<BaseGrenade>(true);
    ASSERT_NE(grenade, nullptr);
    const float grenadeDamage = plain.GetGrenadeAttackData(*grenade).damage;
    scene().Destroy(plain.gameObject());
    Frames(1);

    GameData::selectingBoosters->items = {BoosterType::Damage, BoosterType::Speed};
    Rambo_0& boosted = Hero();
    for (int rebuild = 0; rebuild < 2; ++rebuild) {
        NoCriticals(boosted);
        EXPECT_FLOAT_EQ(boosted.stats.Damage(), damage * 1.1f);
        EXPECT_FLOAT_EQ(boosted.stats.MoveSpeed(), speed + 3.2f * 0.1f);
        const auto* g = boosted.gameObject().GetComponentInChildren<BaseGrenade>(true);
        EXPECT_FLOAT_EQ(boosted.GetGrenadeAttackData(*g).damage, grenadeDamage * 1.15f);
    }
    GameData::selectingBoosters.reset();
}

}  // namespace

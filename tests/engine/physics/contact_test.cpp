// Scene tests of contact reporting: enters and exits, to whom, when, and what ends them.
#include <gmock/gmock.h>

#include "engine/core/scene_manager.h"
#include "engine/physics/physics_2d.h"
#include "engine/time/time.h"
#include "physics_scene.h"

using namespace engine;
using physics_test::ContactLog;
using physics_test::PhysicsScene;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

class ContactTest : public PhysicsScene {};

// The body sits on the parent "ball" and the collider on its child "shape", so one pair has three
// listeners. The zone hears of the collider's object, "shape", and not of the body's; "shape" and
// "ball" each hear of the zone once.
TEST_F(ContactTest, TriggerEnterAndExitReachColliderAndBodyObjectsOncePerPair) {
    auto& zone = Wall("zone", {0, 0}, {4, 1}, true);
    Log(zone);
    GameObject& ball = Object("ball", {0, 3});
    ball.AddComponent<Rigidbody2D>();
    GameObject& shape = Object("shape", {0, 3}, &ball.transform());
    shape.AddComponent<CircleCollider2D>(0.25f);
    Log(ball);
    Log(shape);

    // The zone fills y -0.5 to 0.5 and the circle's radius is 0.25, so the pair overlaps while the
    // ball's centre is between 0.75 and -0.75. The first count must stop inside that band and the
    // second below it, or enter and exit would land in the same Take.
    Frames(48);  // 0.8 s: falling through the zone
    EXPECT_THAT(Take(), UnorderedElementsAre("zone TriggerEnter shape", "shape TriggerEnter zone",
                                             "ball TriggerEnter zone"));
    Frames(42);
    EXPECT_THAT(Take(), UnorderedElementsAre("zone TriggerExit shape", "shape TriggerExit zone",
                                             "ball TriggerExit zone"));
    EXPECT_LT(ball.transform().Position().y, -2.0f);
}

// Each receiver gets its own view of the one collision: `collider` is the partner, `otherCollider`
// the receiver's own, and normals and relative velocity flip sign between the two views.
TEST_F(ContactTest, CollisionEnterCarriesContactsWithNormalsTowardsTheReceiver) {
    auto& ground = Wall("ground", {0, 0}, {10, 1});
    auto& groundLog = Log(ground);
    Rigidbody2D& box = Body("box", {0, 2}, RigidbodyType2D::Dynamic);
    auto& boxLog = Log(box);

    Frames(60);
    EXPECT_THAT(Take(),
                UnorderedElementsAre("ground CollisionEnter box", "box CollisionEnter ground"));

    // Refers to the copy kept in the log component, which the next collision enter on the ground
    // would overwrite.
    const Collision2D& onGround = groundLog.last;
    EXPECT_EQ(onGround.collider, box.GetComponent<Collider2D>());
    EXPECT_EQ(onGround.otherCollider, &ground);
    EXPECT_EQ(onGround.rigidbody(), &box);
    // The ground is a collider without a body, so the receiver's side has no rigidbody to name.
    EXPECT_EQ(onGround.otherRigidbody(), nullptr);
    EXPECT_EQ(&onGround.gameObject(), &box.gameObject());
    // A box landing flat on a flat top touches along a whole side, which is reported as its two
    // end points.
    ASSERT_EQ(onGround.contactCount, 2);
    for (const ContactPoint2D& p : onGround.contacts()) {
        EXPECT_NEAR(p.normal.y, -1, 1e-4) << "towards the ground";
        // The ground is 1 high and centred on 0, so its top is at y 0.5.
        EXPECT_NEAR(p.point.y, 0.5f, 0.05f);
    }
    // This is the partner's velocity as seen by the receiver, taken from the approach: once the
    // box rests the value would be near 0.
    EXPECT_LT(onGround.relativeVelocity.y, -1.0f) << "the box came down on it";

    const Collision2D& onBox = boxLog.last;
    EXPECT_EQ(onBox.collider, &ground);
    EXPECT_NEAR(onBox.contacts()[0].normal.y, 1, 1e-4) << "towards the box";
    EXPECT_GT(onBox.relativeVelocity.y, 1.0f);
    // Ground top 0.5 plus half the box's height 0.5.
    EXPECT_NEAR(box.transform().Position().y, 1.0f, 0.03f) << "resting on top";
}

// Box2D makes no contact between two bodies unless one is dynamic; these pairs still report.
struct KinematicCase {
    // Becomes the suffix of the generated test name, so it must be unique and hold only letters,
    // digits or underscores.
    const char* name;
    RigidbodyType2D otherType;  // Static means a collider without a body
    bool moverTrigger, otherTrigger;
    // True in the rows where at least one side is a trigger; two solids without a dynamic body
    // between them stay silent.
    bool reported;
    friend void PrintTo(const KinematicCase& k, std::ostream* os) { *os << k.name; }
};

class KinematicPairs : public PhysicsScene, public testing::WithParamInterface<KinematicCase> {};

// Walks a kinematic mover through four phases: apart, overlapping, still overlapping and apart
// again, emptying the log between them so that a late or doubled hook shows up in the next phase.
TEST_P(KinematicPairs, ReportTriggerContactsWithStaticAndKinematicColliders) {
    const KinematicCase& k = GetParam();
    // The unit box covers x -5.5 to -4.5 here, well clear of the other one at -0.5 to 0.5.
    Rigidbody2D& mover = Body("mover", {-5, 0}, RigidbodyType2D::Kinematic, {1, 1}, k.moverTrigger);
    Log(mover);
    if (k.otherType == RigidbodyType2D::Static)
        Log(Wall("other", {0, 0}, {1, 1}, k.otherTrigger));
    else
        Log(Body("other", {0, 0}, k.otherType, {1, 1}, k.otherTrigger));
    Frames(3);
    ASSERT_THAT(Take(), IsEmpty());

    // Moved by game code, as bullets and platforms are.
    mover.transform().SetPosition({0.3f, 0});
    // At x 0.3 the mover covers -0.2 to 0.8 and overlaps the other box. A single frame could pass
    // without a fixed step, three frames can't.
    Frames(3);
    // Pairs that should stay silent skip this Take, so an unwanted enter remains in the log and
    // fails the empty check below.
    if (k.reported) {
        EXPECT_THAT(Take(),
                    UnorderedElementsAre("mover TriggerEnter other", "other TriggerEnter mover"));
    }
    Frames(3);
    EXPECT_THAT(Take(), IsEmpty()) << "one enter while they overlap";
    mover.transform().SetPosition({5, 0});
    Frames(3);
    // As above, an unwanted exit of a silent pair is left for the last check to catch.
    if (k.reported) {
        EXPECT_THAT(Take(),
                    UnorderedElementsAre("mover TriggerExit other", "other TriggerExit mover"));
    }
    EXPECT_THAT(Take(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, KinematicPairs,
    testing::Values(
        KinematicCase{"TriggerVsStaticSolid", RigidbodyType2D::Static, true, false, true},
        KinematicCase{"SolidVsStaticTrigger", RigidbodyType2D::Static, false, true, true},
        KinematicCase{"TriggerVsStaticTrigger", RigidbodyType2D::Static, true, true, true},
        KinematicCase{"TriggerVsKinematicSolid", RigidbodyType2D::Kinematic, true, false, true},
        KinematicCase{"SolidVsKinematicTrigger", RigidbodyType2D::Kinematic, false, true, true},
        KinematicCase{"SolidVsStaticSolid", RigidbodyType2D::Static, false, false, false},
        KinematicCase{"SolidVsKinematicSolid", RigidbodyType2D::Kinematic, false, false, false}),
    [](const testing::TestParamInfo<KinematicCase>& p) { return p.param.name; });

// Even a trigger is silent when neither side has a Rigidbody2D. The crate ends up wholly inside
// the zone, and the same overlap would be reported if one of them had a kinematic body, as in
// SolidVsStaticTrigger.
TEST_F(ContactTest, StaticCollidersNeverReportEachOther) {
    Log(Wall("zone", {0, 0}, {2, 2}, true));
    auto& crate = Wall("crate", {5, 0}, {1, 1});
    Frames(2);
    crate.transform().SetPosition({0, 0});
    Frames(5);
    EXPECT_THAT(Take(), IsEmpty());
}

// Ways of taking one side of a touching pair out of the simulation and back.
struct RemovalCase {
    const char* name;
    // Plain function pointers, so the lambdas in the table can't capture; what they act on arrives
    // through the two parameters.
    void (*off)(GameObject& sensor, Rigidbody2D& unit);
    // Must undo exactly what `off` did, since the test expects the same two enters afterwards in
    // each case.
    void (*on)(GameObject& sensor, Rigidbody2D& unit);
    std::vector<std::string> exits;  // delivered at once by `off`
    friend void PrintTo(const RemovalCase& r, std::ostream* os) { *os << r.name; }
};

class Removal : public PhysicsScene, public testing::WithParamInterface<RemovalCase> {};

// Lets a pair touch, breaks it with `off`, restores it with `on`, and checks the log after each
// step. Nothing moves in between, so exits and enters can come only from the switching itself.
TEST_P(Removal, EndsContactsWithExitsAndReenablingReportsFreshEnters) {
    const RemovalCase& r = GetParam();
    GameObject& sensor = Object("sensor", {0, 0});
    sensor.AddComponent<CircleCollider2D>(1.0f).SetTrigger(true);
    Log(sensor);
    // The box covers x 0.25 to 0.75 and lies inside the circle of radius 1, so the pair touches
    // from the first step.
    Rigidbody2D& unit = Body("unit", {0.5f, 0}, RigidbodyType2D::Dynamic, {0.5f, 0.5f});
    // Without gravity the unit stays in the sensor and can fall asleep; a sleeping body must still
    // lose and regain its contacts.
    unit.SetGravityScale(0);
    Log(unit);
    Frames(60);  // long enough for the unit to fall asleep
    ASSERT_THAT(Take(),
                UnorderedElementsAre("sensor TriggerEnter unit", "unit TriggerEnter sensor"));

    r.off(sensor, unit);
    // No frame runs between `off` and this Take, so the exits have to be delivered inside the call
    // that removed the side.
    EXPECT_THAT(Take(), testing::UnorderedElementsAreArray(r.exits)) << "exits come at once";
    // Steps after the removal must not repeat the exit or report the pair again.
    Frames(3);
    EXPECT_THAT(Take(), IsEmpty());

    r.on(sensor, unit);
    // Unlike exits, enters wait for a fixed step, so frames have to run first.
    Frames(3);
    EXPECT_THAT(Take(),
                UnorderedElementsAre("sensor TriggerEnter unit", "unit TriggerEnter sensor"));
    Frames(3);
    EXPECT_THAT(Take(), IsEmpty()) << "one enter per pair";
}

const std::vector<std::string> kBothExit = {"sensor TriggerExit unit", "unit TriggerExit sensor"};

// Switching off a component leaves both objects active, so both logs hear the exit. Hiding a whole
// object silences its own log, so in those two cases only the partner is told.
INSTANTIATE_TEST_SUITE_P(
    Contacts, Removal,
    testing::Values(
        RemovalCase{
            "SensorColliderDisabled",
            [](GameObject& s, Rigidbody2D&) { s.GetComponent<Collider2D>()->SetEnabled(false); },
            [](GameObject& s, Rigidbody2D&) { s.GetComponent<Collider2D>()->SetEnabled(true); },
            kBothExit},
        RemovalCase{"SensorObjectHidden",
                    [](GameObject& s, Rigidbody2D&) { s.SetActive(false); },
                    [](GameObject& s, Rigidbody2D&) { s.SetActive(true); },
                    {"unit TriggerExit sensor"}},
        RemovalCase{"UnitObjectHidden",
                    [](GameObject&, Rigidbody2D& u) { u.gameObject().SetActive(false); },
                    [](GameObject&, Rigidbody2D& u) { u.gameObject().SetActive(true); },
                    {"sensor TriggerExit unit"}},
        RemovalCase{"UnitBodyDisabled", [](GameObject&, Rigidbody2D& u) { u.SetEnabled(false); },
                    [](GameObject&, Rigidbody2D& u) { u.SetEnabled(true); }, kBothExit},
        RemovalCase{"UnitNotSimulated", [](GameObject&, Rigidbody2D& u) { u.SetSimulated(false); },
                    [](GameObject&, Rigidbody2D& u) { u.SetSimulated(true); }, kBothExit},
        RemovalCase{
            "UnitColliderDisabled",
            [](GameObject&, Rigidbody2D& u) { u.GetComponent<Collider2D>()->SetEnabled(false); },
            [](GameObject&, Rigidbody2D& u) { u.GetComponent<Collider2D>()->SetEnabled(true); },
            kBothExit}),
    [](const testing::TestParamInfo<RemovalCase>& p) { return p.param.name; });

TEST_F(ContactTest, HidingAndShowingInOneFrameReportsExitThenFreshEnter) {
    // The hero's revive disables and re-enables its body collider in one go.
    auto& zone = Wall("zone", {0, 0}, {3, 3}, true);
    // Only the zone has a log, so each event gives one entry and its order can be checked exactly.
    Log(zone);
    Rigidbody2D& hero = Body("hero", {0, 0}, RigidbodyType2D::Dynamic);
    hero.SetGravityScale(0);
    Frames(3);
    // Discards the first enter, so that what follows comes from the switching alone.
    Take();

    Collider2D& body = *hero.GetComponent<Collider2D>();
    body.SetEnabled(false);
    body.SetEnabled(true);
    // Enabling the collider again doesn't cancel the exit, and the new enter isn't delivered yet,
    // although the shapes overlap the whole time.
    EXPECT_THAT(Take(), ElementsAre("zone TriggerExit hero"));
    Frames(3);
    EXPECT_THAT(Take(), ElementsAre("zone TriggerEnter hero"));
}

TEST_F(ContactTest, DestroyedObjectsEndTheirContactsBeforeTheyGo) {
    auto& zone = Wall("zone", {0, 0}, {3, 3}, true);
    Log(zone);
    Rigidbody2D& crate = Body("crate", {0, 0}, RigidbodyType2D::Dynamic);
    crate.SetGravityScale(0);
    Frames(3);
    Take();
    scene().Destroy(crate.gameObject());
    EXPECT_THAT(Take(), IsEmpty()) << "destroy is deferred to the end of the frame";
    // A frame of 1/60 s may hold no 0.02 s step at all, so the exit must come from the destruction
    // itself. The log reads the crate's name in the hook, so the crate must still exist at that
    // moment.
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("zone TriggerExit crate"));
    Frames(3);
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(ContactTest, TriggerSwitchedToSolidAndBackActsFromTheNextStep) {
    auto& platform = Wall("platform", {0, 0}, {6, 0.5f});
    Log(platform);
    Rigidbody2D& box = Body("box", {0, 2}, RigidbodyType2D::Dynamic);
    Frames(60);
    ASSERT_THAT(Take(), ElementsAre("platform CollisionEnter box"));
    // The platform's top is at 0.25 and half the box is 0.5, so it rests at 0.75.
    ASSERT_NEAR(box.transform().Position().y, 0.75f, 0.03f);

    platform.SetTrigger(true);  // the box drops through
    // Switching the kind ends the solid contact at once with a collision exit; the overlap then
    // starts afresh as a trigger pair instead of carrying on.
    EXPECT_THAT(Take(), ElementsAre("platform CollisionExit box"));
    // Two frames last 0.033 s and so hold at least one step, too short a time for the box to fall
    // clear.
    Frames(2);
    EXPECT_THAT(Take(), ElementsAre("platform TriggerEnter box"));
    // The platform's underside is at -0.25, so the box has left once its centre is below -0.75.
    Frames(40);
    EXPECT_THAT(Take(), ElementsAre("platform TriggerExit box"));
    EXPECT_LT(box.transform().Position().y, -1.0f);

    Rigidbody2D& next = Body("next", {0, 2}, RigidbodyType2D::Dynamic);
    // No frame has run since "next" was placed with its underside at 1.5, so it can't have met the
    // platform as a trigger. The first box is long gone, which leaves one enter to expect.
    platform.SetTrigger(false);  // solid again before the next box arrives
    Frames(60);
    EXPECT_THAT(Take(), ElementsAre("platform CollisionEnter next"));
    EXPECT_NEAR(next.transform().Position().y, 0.75f, 0.03f);
}

constexpr int kEffectLayer = 12;  // collides with nothing

// A pooled bullet: on its first contact it spawns an effect with a collider of its own, pushes
// what it hit and goes back to its pool (deactivates).
class Bullet : public Component {
  public:
    // Creates, destroys, pushes and deactivates while contacts are still being delivered, so the
    // world must cope with its own set of objects changing during that pass.
    void OnTriggerEnter2D(Collider2D& other) override {
        ++hits;
        GameObject& fx = scene().CreateObject("fx");
        // Set before the collider is added, so the effect doesn't exist for a moment on a layer
        // that collides.
        fx.SetLayer(kEffectLayer);
        fx.transform().SetPosition(transform().Position());
        fx.AddComponent<CircleCollider2D>(0.2f).SetTrigger(true);
        scene().Destroy(fx, 0.1f);
        // A partner without a body has nothing to push.
        if (Rigidbody2D* rb = other.AttachedRigidbody()) rb->AddForce({1, 0}, ForceMode2D::Impulse);
        gameObject().SetActive(false);
    }
    // Bullets are hidden and not destroyed, so the test can still read this count through its
    // pointers at the end.
    int hits = 0;
};

// Destroys its object once hit often enough, and switches its armour to a trigger on the way.
class Target : public Component {
  public:
    void OnTriggerEnter2D(Collider2D&) override {
        ++enters;
        // The comparisons use equality so that each change happens at one count only. The bullets
        // are triggers themselves, so hits keep arriving as trigger enters once the armour is one
        // too.
        if (enters == 3) GetComponent<Collider2D>()->SetTrigger(true);
        if (enters == 5) scene().Destroy(gameObject());
    }
    void OnTriggerExit2D(Collider2D&) override { ++exits; }
    int enters = 0, exits = 0;
};

// At 20 units/s a bullet covers 0.4 in a 0.02 s step, which is also the spacing of the row, so the
// bullets arrive about one per step. They are 0.3 wide, so neighbours don't overlap.
TEST_F(ContactTest, ChangesMadeInsideCallbacksAreSafeAndKeepOneEnterAndExitPerPair) {
    // Cuts the effect layer off from each layer, itself included; otherwise the spawned effects
    // would add contacts of their own.
    for (int layer = 0; layer < kLayerCount; ++layer)
        world().SetLayerCollision(kEffectLayer, layer, false);
    Rigidbody2D& target = Body("target", {0, 0}, RigidbodyType2D::Dynamic);
    target.SetGravityScale(0);
    Target& t = target.gameObject().AddComponent<Target>();
    // The target is destroyed during the run, after which the plain reference must not be used;
    // this handle turns false instead.
    Ref<Target> alive(t);
    std::vector<Bullet*> bullets;
    for (int i = 0; i < 8; ++i) {
        Rigidbody2D& b = Body("bullet" + std::to_string(i), {-3.0f - 0.4f * i, 0},
                              RigidbodyType2D::Kinematic, {0.3f, 0.1f}, true);
        b.SetVelocity({20, 0});
        bullets.push_back(&b.gameObject().AddComponent<Bullet>());
    }
    Frames(60);
    ASSERT_FALSE(alive) << "destroyed by its fifth hit";
    int hits = 0;
    for (Bullet* b : bullets) {
        EXPECT_LE(b->hits, 1) << "a bullet stops at its first contact";
        hits += b->hits;
    }
    // Can exceed five, because destruction waits for the end of the frame and another bullet may
    // still hit before it.
    EXPECT_GE(hits, 5);
    // The target is gone and the bullets that hit are hidden, so a pair left here would be one
    // whose end was missed.
    EXPECT_EQ(world().ContactPairCount(), 0u);
}

// The ground is one collider of four segments. Sliding from one segment to the next changes the
// touched piece but not the partner, so there must be no exit and no second enter.
TEST_F(ContactTest, ChainOfManySegmentsIsOnePartner) {
    GameObject& ground = Object("ground", {0, 0});
    ground.AddComponent<EdgeCollider2D>(
        std::vector<Vec2>{{-5, 0}, {-2, 0}, {0, 0}, {2, 0}, {5, 0}});
    Log(ground);
    Rigidbody2D& box = Body("box", {-3, 1}, RigidbodyType2D::Dynamic, {0.8f, 0.8f});
    // Without rotation or friction the box neither tips nor brakes, so only a joint could stop it.
    box.SetFreezeRotation(true);
    box.GetComponent<Collider2D>()->SetFriction(0);
    Frames(60);
    EXPECT_THAT(Take(), ElementsAre("ground CollisionEnter box"));
    box.SetVelocity({4, 0});  // slides across the segment joints
    // One second at 4 units/s takes the box from x -3 to about 1, across the joints at -2 and 0.
    Frames(60);
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_GT(box.transform().Position().x, 0.0f);
    // Half the box's height of 0.8, as the line lies at y 0.
    EXPECT_NEAR(box.transform().Position().y, 0.4f, 0.03f) << "no snag at the joints";
}

TEST_F(ContactTest, ResizingAndMirroringKeepTouchingPairsQuiet) {
    Log(Wall("ground", {0, 0}, {10, 1}));
    Rigidbody2D& hero = Body("hero", {0, 2}, RigidbodyType2D::Dynamic, {0.6f, 1.09f});
    hero.SetFreezeRotation(true);
    auto& body = *hero.GetComponent<BoxCollider2D>();
    Frames(60);
    ASSERT_THAT(Take(), ElementsAre("ground CollisionEnter hero"));
    for (int i = 0; i < 6; ++i) {
        const bool crouch = i % 2 == 0;
        // Both poses keep the feet at the same height: standing, 1.09 / 2 = 0.545 below the
        // centre; crouching, 0.245 + 0.6 / 2 = 0.545. Between this call and the next the box is
        // briefly wrong, with its feet only 0.3 below the centre when crouching, and that passing
        // state must not be reported.
        body.SetSize({0.6f, crouch ? 0.6f : 1.09f});
        body.SetOffset({0, crouch ? -0.245f : 0});
        // Mirrors at i = 0 and i = 3, one a crouch and the other standing, so both poses are
        // flipped while touching.
        hero.transform().SetLocalScale({i % 3 == 0 ? -1.0f : 1.0f, 1});
        Frames(10);
    }
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(ContactTest, LayersThatDoNotCollidePassThroughAndRuntimeLayerChangesApply) {
    constexpr int kBullets = 9, kGhosts = 10;
    world().SetLayerCollision(kBullets, kGhosts, false);
    auto& zone = Wall("zone", {0, 0}, {2, 2}, true);
    // The layer is set after the collider exists, so the change has to reach shapes already made.
    zone.gameObject().SetLayer(kGhosts);
    Log(zone);
    Rigidbody2D& bullet = Body("bullet", {0, 0}, RigidbodyType2D::Dynamic, {0.2f, 0.2f});
    bullet.SetGravityScale(0);
    bullet.gameObject().SetLayer(kBullets);
    Frames(3);
    EXPECT_THAT(Take(), IsEmpty());

    bullet.gameObject().SetLayer(0);  // now it meets the zone
    Frames(3);
    EXPECT_THAT(Take(), ElementsAre("zone TriggerEnter bullet"));
    bullet.gameObject().SetLayer(kBullets);  // and leaves it again
    // The exit is looked for only after some steps, so this test doesn't settle whether it comes
    // at once.
    Frames(3);
    EXPECT_THAT(Take(), ElementsAre("zone TriggerExit bullet"));

    bullet.gameObject().SetLayer(0);
    Frames(3);
    Take();
    // Neither object changes layer here; the matrix alone has to end a pair that is already
    // touching.
    world().SetLayerCollision(0, kGhosts, false);  // the matrix itself, at run time
    Frames(3);
    EXPECT_THAT(Take(), ElementsAre("zone TriggerExit bullet"));
}

TEST_F(ContactTest, ObjectsKeptAcrossSceneChangesKeepColliding) {
    engine.Scenes().Register("First", [](Scene&) {});
    engine.Scenes().Register("Second", [](Scene&) {});
    engine.Scenes().Register("Third", [](Scene&) {});
    engine.Scenes().LoadScene("First");
    // Lets the requested load take effect before any object is created.
    Frames(1);
    auto& ground = Wall("ground", {0, 0}, {10, 1});
    Log(ground);
    Rigidbody2D& box = Body("box", {0, 3}, RigidbodyType2D::Dynamic);
    engine.DontDestroyOnLoad(ground.gameObject());
    engine.DontDestroyOnLoad(box.gameObject());
    engine.Scenes().LoadScene("Second");
    Frames(60);
    EXPECT_THAT(Take(), ElementsAre("ground CollisionEnter box"));
    EXPECT_NEAR(box.transform().Position().y, 1.0f, 0.03f);
    // The ground has no Rigidbody2D and isn't counted, so the box is the only body.
    EXPECT_EQ(PhysicsWorld::Of(engine.Scenes().Persistent()).BodyCount(), 1u);

    // Kept and unloaded with no step in between (paused): the old world hands them over.
    Rigidbody2D& crate = Body("crate", {3, 3}, RigidbodyType2D::Dynamic);
    // The crate is 3 to the right of the resting box, so the two don't touch and the ground
    // reports only the new partner.
    engine.DontDestroyOnLoad(crate.gameObject());
    // With time stopped, frames run but no fixed steps do, so the scene change happens before the
    // crate has been simulated in the persistent world.
    Time::SetTimeScale(0);
    engine.Scenes().LoadScene("Third");
    Frames(2);
    // The scale is set through a static call and has to return to 1 for the crate to fall.
    Time::SetTimeScale(1);
    Frames(60);
    EXPECT_THAT(Take(), ElementsAre("ground CollisionEnter crate"));
    EXPECT_NEAR(crate.transform().Position().y, 1.0f, 0.03f);
    EXPECT_EQ(PhysicsWorld::Of(engine.Scenes().Persistent()).BodyCount(), 2u);
}

// Disabling the listening component doesn't silence its contact hooks, whereas hiding its object
// does.
TEST_F(ContactTest, HooksReachDisabledComponentsOfActiveObjects) {
    auto& zone = Wall("zone", {0, 0}, {3, 3}, true);
    ContactLog& watcher = Log(zone);
    watcher.SetEnabled(false);
    Rigidbody2D& crate = Body("crate", {0, 0}, RigidbodyType2D::Dynamic);
    crate.SetGravityScale(0);
    Frames(3);
    EXPECT_THAT(Take(), ElementsAre("zone TriggerEnter crate"));
}

}  // namespace

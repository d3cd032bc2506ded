// Bodies step 50 times a second while frames come 60 times a second: what is drawn moves evenly
// every frame, what the simulation sees stays on its steps, and drawing gives every transform
// back exactly as the simulation left it.
#include <gmock/gmock.h>

#include <cmath>
#include <functional>

#include "engine/time/time.h"
#include "physics_scene.h"

using namespace engine;
using physics_test::PhysicsScene;

namespace {

// Sees the world when the frame is drawn, as a renderer does.
class DrawProbe : public EngineModule {
  public:
    std::function<void()> onRender;
    void Render(Engine& /*engine*/) override {
        if (onRender) onRender();
    }
    bool Draws() const override { return true; }
};

// Moves its object by its transform in every fixed step (how game code drives a bullet).
class FixedStepMover : public Component {
  public:
    explicit FixedStepMover(Vec2 velocity) : velocity_(velocity) {}
    void FixedUpdate() override { transform().Translate(velocity_ * Time::deltaTime()); }

  private:
    Vec2 velocity_;
};

class DrawnMotionTest : public PhysicsScene {
  protected:
    DrawProbe& probe = engine.AddModule<DrawProbe>();
};

TEST_F(DrawnMotionTest, MovingBodiesAreDrawnEvenlyWhileTheSimulationKeepsItsSteps) {
    world().SetGravity({0, 0});
    constexpr float kSpeed = 3;  // units per second: 0.06 a step, 0.05 a frame
    struct Case {
        const char* name;
        std::function<Rigidbody2D&()> make;
    };
    const Case cases[] = {
        {"dynamic body with a velocity",
         [&]() -> Rigidbody2D& {
             Rigidbody2D& rb = Body("dynamic", {0, 0}, RigidbodyType2D::Dynamic);
             rb.SetVelocity({kSpeed, 0});
             return rb;
         }},
        {"kinematic body with a velocity",
         [&]() -> Rigidbody2D& {
             Rigidbody2D& rb = Body("kinematic", {0, 3}, RigidbodyType2D::Kinematic);
             rb.SetVelocity({kSpeed, 0});
             return rb;
         }},
        {"trigger moved by its transform in fixed steps",
         [&]() -> Rigidbody2D& {
             Rigidbody2D& rb =
                 Body("bullet", {0, 6}, RigidbodyType2D::Kinematic, {0.2f, 0.2f}, true);
             rb.gameObject().AddComponent<FixedStepMover>(Vec2{kSpeed, 0});
             return rb;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody2D& rb = c.make();
        // The drawn part hangs below the body, as sprites and skeletons do.
        GameObject& picture = Object("picture", rb.transform().Position(), &rb.transform());
        std::vector<float> drawn, simulated;
        probe.onRender = [&] { drawn.push_back(picture.transform().Position().x); };
        for (int frame = 0; frame < 90; ++frame) {
            Frames(1);
            simulated.push_back(rb.transform().Position().x);
            ASSERT_EQ(rb.transform().Position(), rb.Position()) << "given back after drawing";
        }
        probe.onRender = nullptr;
        int framesWithoutStep = 0;
        for (size_t i = 10; i < drawn.size(); ++i) {
            EXPECT_NEAR(drawn[i] - drawn[i - 1], kSpeed / 60, 2e-4) << "frame " << i;
            const float stepped = (simulated[i] - simulated[i - 1]) / (kSpeed * 0.02f);
            EXPECT_NEAR(stepped, std::round(stepped), 1e-2) << "whole steps, frame " << i;
            if (simulated[i] == simulated[i - 1]) ++framesWithoutStep;
        }
        EXPECT_GT(framesWithoutStep, 10) << "one frame in six runs no step";
        // The picture runs at most one step behind the simulation.
        EXPECT_LE(simulated.back() - drawn.back(), kSpeed * 0.02f + 1e-4);
        EXPECT_GE(simulated.back() - drawn.back(), 0);
        scene().Destroy(rb.gameObject());
        Frames(1);
    }
}

TEST_F(DrawnMotionTest, JumpsAreDrawnAtOnceAndGameCodeMovesWin) {
    world().SetGravity({0, 0});
    Rigidbody2D& rb = Body("runner", {0, 0}, RigidbodyType2D::Dynamic);
    rb.SetVelocity({3, 0});
    std::vector<Vec2> drawn;
    probe.onRender = [&] { drawn.push_back(rb.transform().Position()); };
    Frames(10);

    rb.SetPosition({50, 0});  // a teleport: never slides across the screen
    Frames(1);
    EXPECT_GT(drawn.back().x, 49.9f);
    EXPECT_EQ(rb.DrawnPosition(), rb.transform().Position());

    Frames(5);
    rb.transform().SetPosition({-20, 4});  // game code places the object between steps
    drawn.clear();
    engine.Frame(0.001);  // a frame too short for a step: drawn where game code put it
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0], (Vec2{-20, 4}));
    probe.onRender = nullptr;
}

}  // namespace

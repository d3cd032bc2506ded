#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "stage/paralax_object.h"
#include "stage_test_support.h"

namespace {

using engine::Json;
using engine::Vec2;
using namespace stage_test;

class ParalaxObjectTest : public StageSceneTest {
  protected:
    void SetUp() override {
        StageSceneTest::SetUp();
        BuildMap(TiledMap(
            {Prop("stageNameId", "string", "9.4"), Prop("cameraInitialPoint", "object", 1)},
            {ObjectLayer("Points", {Point(1, "View", {30, 5})}),
             ObjectLayer("Background",
                         {Rect(2, "Sky", "Decoration", {30, 5}, {16, 10}),
                          Rect(3, "Dune A", "ParalaxPiece", {20, 4}, {20, 2},
                               {Prop("band", "string", "far")}),
                          Rect(4, "Dune B", "ParalaxPiece", {40, 4}, {20, 2},
                               {Prop("band", "string", "far")}),
                          Rect(5, "Rock", "ParalaxPiece", {30, 3}, {4, 2},
                               {Prop("band", "string", "near")})},
                         {Prop("class", "string", "ParalaxObject"), Prop("farSpeed", "float", 6),
                          Prop("nearSpeed", "float", 2), Prop("startPoint", "float", 20),
                          Prop("endPoint", "float", -20)})}));
        ASSERT_TRUE(problems.empty()) << problems.front();
        parallax = map->gameObject().GetComponentInChildren<ParalaxObject>();
        cameraFollow->SetInitialPoint({30, 5});
        MoveHero({30, 1});
        Frames(2);
    }
    float LocalX(const std::string& name) {
        return parallax->transform().Find(name)->LocalPosition().x;
    }
    // The hero walks right at 6 units a second for `frames` frames.
    void Walk(int frames, bool moving = true) {
        hero->SetIsMoving(moving);
        for (int i = 0; i < frames; ++i) {
            MoveHero(hero->transform().Position() + Vec2{0.1f, 0});
            Frames(1);
        }
    }
    ParalaxObject* parallax = nullptr;
};

TEST_F(ParalaxObjectTest, PiecesRideWithTheCameraAndScrollAgainstIt) {
    ASSERT_NE(parallax, nullptr);
    EXPECT_EQ(parallax->farObjects.size(), 2u);
    EXPECT_NEAR(LocalX("Dune A"), -10, 1e-3);  // placed as seen from the first view
    EXPECT_NEAR(LocalX("Sky"), 0, 1e-3);

    Walk(60);
    EXPECT_NEAR(LocalX("Dune A"), -16, 0.3);  // 6 units a second, backwards
    EXPECT_NEAR(LocalX("Rock"), -2, 0.2);     // 2 units a second
    EXPECT_NEAR(LocalX("Sky"), 0, 1e-3);      // not a piece: it stays in the view

    // The camera still moves but the hero stands (pushed by a platform, say): nothing scrolls.
    const float before = LocalX("Dune B");
    Walk(30, false);
    EXPECT_FLOAT_EQ(LocalX("Dune B"), before);
}

TEST_F(ParalaxObjectTest, APiecePassingTheEndComesBackAtTheStart) {
    Walk(110);  // Dune A passes x -20 after 10 / 6 s
    EXPECT_GT(LocalX("Dune A"), 0);
    EXPECT_LE(LocalX("Dune A"), 20);
    // The band keeps its spacing across the wrap.
    EXPECT_NEAR(std::fabs(LocalX("Dune A") - LocalX("Dune B")), 20, 0.05);
}

TEST_F(ParalaxObjectTest, AScrollingPictureMovesItsTextureAgainstTheCameraAndWraps) {
    auto& sky = scene().CreateObject("Scrolling Sky");
    auto& picture = sky.AddComponent<engine::SpriteRenderer>();
    sky.AddComponent<ParalaxUV>().speed = 0.8f;
    Frames(1);

    Walk(60);
    EXPECT_NEAR(picture.uvOffset.x, 0.8f, 0.03f);  // texture widths a second
    Walk(30);
    EXPECT_NEAR(picture.uvOffset.x, 0.2f, 0.03f);  // 1.2 wraps within one width
    const float before = picture.uvOffset.x;
    Walk(30, false);
    EXPECT_FLOAT_EQ(picture.uvOffset.x, before);
}

}  // namespace

/*
 * Draws the on-screen sticks and buttons from the state that Input holds at that moment, keeping
 * only the alwaysShown_ flag itself. Draw first checks that there is an engine, an input module
 * and enabled controls, then sends each picture through one painter as a square centred on its
 * control. Pictures are issued from back to front, so knobs cover bases and icons cover discs.
 */
#include "engine/render/on_screen_controls_view.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/art_library.h"
#include "engine/render/ui_render_painter.h"

namespace engine {

namespace {

ui::ImageDraw Disc(std::string_view drawable, Vec2 center, float radius, Color color) {
    ui::ImageDraw d;
    d.drawable = drawable;
    d.rect = {center.x - radius, center.y - radius, radius * 2, radius * 2};
    d.color = color;
    return d;
}

}  // namespace

OnScreenControlsView::OnScreenControlsView() : Renderer(RenderSpace::Screen) {
    SetSortingLayer("Foreground");
}

std::string OnScreenControlsView::IconFor(std::string_view buttonName) {
    return "Art/Hud/icon_" + std::string(buttonName);
}

void OnScreenControlsView::Draw(DrawContext& context) {
    if (!Engine::Exists()) return;
    Input* input = Engine::Current().GetModule<Input>();
    // Checked before alwaysShown_, so that flag cannot bring up disabled controls.
    if (!input || !input->OnScreen().Enabled()) return;
    if (!alwaysShown_ && !input->TouchControlsShown()) return;
    UiRenderPainter painter(context, ArtLibrary::Find());
    const Color white = Color::White();

    for (const auto& stick : input->OnScreen().Sticks()) {
        const float r = stick.radiusPixels;
        painter.DrawImage(Disc("Art/Hud/stick_base", stick.center, r * 1.15f, white));
        // Values are y up; the screen is y down.
        const Vec2 knob{stick.center.x + stick.value.x * r, stick.center.y - stick.value.y * r};
        // The knob grows while a pointer holds the stick: with r 100 it goes from 50 to 55, and an
        // attack icon on it from 35 to 38.5.
        const float k = r * (stick.pointer ? 0.55f : 0.5f);
        painter.DrawImage(Disc("Art/Hud/stick_knob", knob, k, white));
        if (stick.attack)
            painter.DrawImage(
                Disc(IconFor(ButtonName(Button::Shoot)), knob, k * 0.7f, {1, 1, 1, 0.85f}));
    }
    for (const auto& button : input->OnScreen().Buttons()) {
        const bool held = button.pointer.has_value();
        const float r = button.radiusPixels * (held ? 0.92f : 1.0f);
        painter.DrawImage(
            Disc(held ? "Art/Hud/button_pressed" : "Art/Hud/button", button.center, r, white));
        // The icon scales with the shrunken r, so disc and icon move together. IconFor's temporary
        // string lives until this statement ends, which keeps the view given to Disc valid during
        // DrawImage.
        painter.DrawImage(Disc(IconFor(ButtonName(button.button)), button.center, r * 0.62f,
                               held ? white : Color{1, 1, 1, 0.9f}));
    }
}

}  // namespace engine

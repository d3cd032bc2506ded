/*
 * Builds a full menu panel that stands in for a screen: a card with title, icon, wrapped text and
 * a BACK button, plus a stretched empty node for later content. The panel is returned inactive, so
 * the caller decides when it appears. Other code reaches the text afterwards by node path, which
 * ties TextOf to the names given in Create.
 */
#include "meta/menu/menu_placeholder.h"

#include "engine/core/game_object.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_objects.h"
#include "framework/ui_builders.h"

using namespace engine;
namespace ub = framework::ui_builders;

ui::Image& MenuPlaceholder::Create(Scene& scene, Transform& parent, const std::string& name,
                                   const std::string& title, const std::string& text,
                                   const std::string& icon) {
    auto& panel = ub::Panel(scene, parent, name, Color::White(), "Art/Menu/background");
    Transform& p = panel.transform();
    auto& card = ub::Picture(scene, p, "Card", "Art/Menu/sheet", {0.5f, 0.5f}, {820, 460}, {0, 30});
    card.SetPreserveAspect(false);
    Transform& c = card.transform();
    ub::Label(scene, c, "Title", title, 44, {0.5f, 0}, {760, 56}, {0, 20});
    ub::Picture(scene, c, "Icon", icon, {0.5f, 0}, {130, 130}, {0, 96});
    auto& line = ub::Label(scene, c, "Text", text, 26, {0.5f, 0}, {700, 110}, {0, 236});
    line.SetWrap(true);
    line.SetColor(Color::FromRgba8(220, 228, 240));
    auto& back = ub::TextButton(
        scene, c, "Back", "BACK", {0.5f, 1}, {240, 72}, {0, -28},
        [] {
            // The module is looked up at click time, and with none present the press does nothing.
            if (auto* ui = ui::UiModule::Find()) ui->Back();
        },
        Color{0.45f, 0.5f, 0.58f, 1});
    ui::RectTransform& mount = ui::CreateUiObject(scene, "Mount", p);
    mount.Stretch(0, 72, 0, 0);
    auto& scope = panel.gameObject().AddComponent<ui::FocusScope>();
    scope.SetDefault(&back);
    panel.gameObject().SetActive(false);
    return panel;
}

// Relies on the "Card" and "Text" names set in Create; renaming either node makes this return
// null, as does a panel built elsewhere without that path.
ui::Text* MenuPlaceholder::TextOf(GameObject& panel) {
    Transform* t = panel.transform().Find("Card/Text");
    return t ? t->gameObject().GetComponent<ui::Text>() : nullptr;
}

/*
 * Shows skeleton rigs one at a time and lets a person pick the rig, skin and animation, play or
 * step through it, and watch its bones and events. BuildRigViewerScene sets up the camera, a floor
 * line and one RigViewer, which parses the rigs named by FindRigs up front. After Awake, window
 * events reach Handle and Click, which call the Select, Step and Set methods; these change the
 * viewer's fields and the current skeleton. Choosing a rig replaces both skeleton and lists, so
 * the skin and animation indices belong to the current rig alone. Update copies the resulting
 * state into the texts.
 */
#include "app/rig_viewer.h"

#include <SDL.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "engine/animation/rig_parser.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_renderer.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/window_module.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/resources/resources.h"

namespace app {

using namespace engine;

namespace {

// Kept in ascending order, since ChangeTimeScale moves one index at a time towards slower or
// faster. timeScale_ is an index into this array, not a speed.
constexpr std::array kTimeScales{0.1f, 0.25f, 0.5f, 1.0f, 1.5f, 2.0f};
constexpr size_t kLogLines = 12;
// Shared by the skeleton's position and the floor line, so the two must move together.
constexpr float kFeetY = -1.2f;
// The lists: logical pixels, one row per entry.
constexpr float kListX = 20, kListTop = 20, kRow = 19, kListWidth = 230;
const Color kSelected = Color::FromRgba8(255, 214, 80);
const Color kUnselected = Color::FromRgba8(210, 220, 235);
const Color kHeader = Color::FromRgba8(120, 170, 230);

// The remainder in C++ keeps the sign of the dividend, hence the second step: for i = -1 and n =
// 5, -1 + 5 gives 4, the last entry. An empty list gives 0, which is not a valid index there, so
// callers still test for emptiness before indexing.
int Wrap(int i, int n) {
    return n > 0 ? ((i % n) + n) % n : 0;
}

// Creates the text empty; the caller fills it in. The top alignment matters for the lists: the
// object's y is the upper edge of its row, and Click tests against that.
TextRenderer& AddText(Scene& scene, const char* name, Vec2 at, float size, Color color,
                      TextAlign align = TextAlign::Left) {
    GameObject& go = scene.CreateObject(name);
    go.transform().SetPosition(at);
    auto& t = go.AddComponent<TextRenderer>("", RenderSpace::Screen);
    t.fontSize = size;
    t.style.face = FontFace::Regular;
    t.style.color = color;
    t.style.align = align;
    t.style.verticalAlign = TextVerticalAlign::Top;
    t.style.outlineWidth = 0.08f;
    t.SetSortingLayer("Text");
    return t;
}

// The bones of the skeleton on the same object as lines from each bone's origin along its +x
// axis (its authored length, or a short tick), with a dot at the origin.
class BoneOverlay : public Renderer {
  public:
    void Draw(DrawContext& context) override {
        auto* anim = GetComponent<SkeletonAnimation>();
        if (!anim) return;
        anim->Pose();
        const Affine2 toWorld = anim->SkeletonToWorld();
        // The size of one pixel in world units, so lines and dots keep their thickness on screen
        // at any zoom.
        const float px = 1 / context.PixelsPerUnit();
        static const Vec2 kNoUv[4]{};
        for (const Bone& bone : anim->GetSkeleton().Bones()) {
            const Affine2 m = toWorld * bone.World();
            const float length = bone.Data().length > 0 ? bone.Data().length : 0.05f;
            const Vec2 a = m.Apply({0, 0}), b = m.Apply({length, 0});
            Vec2 n = (b - a).Normalized();
            n = Vec2{-n.y, n.x} * (1.5f * px);
            const Color c =
                bone.Name() == "aim" ? Color{1, 0.3f, 0.3f, 1} : Color{1, 1, 0.3f, 0.9f};
            context.Quad(nullptr, {a - n, b - n, b + n, a + n}, kNoUv, c);
            // Half the side of the dot, a square of 6 pixels. It is drawn after the bone's line
            // and so covers the line's start.
            const Vec2 d{3 * px, 3 * px};
            context.Quad(nullptr, {a - d, {a.x + d.x, a.y - d.y}, a + d, {a.x - d.x, a.y + d.y}},
                         kNoUv, Color{1, 0.5f, 0.1f, 1});
        }
    }
};

}  // namespace

// Returns resource paths without the extension, the form LoadJson and the search in Awake use:
// "soldier.json" becomes "Rig/soldier". With the error code passed in, a folder that cannot be
// opened gives an empty list instead of an exception. Directory order is unspecified, so sorting
// keeps the indices predictable.
std::vector<std::string> FindRigs() {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(resources().Root() / "Rig", ec))
        if (e.path().extension() == ".json") out.push_back("Rig/" + e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

RigViewer::RigViewer(std::vector<std::string> rigPaths) : rigPaths_(std::move(rigPaths)) {
    for (const std::string& path : rigPaths_) {
        std::shared_ptr<const RigData> rig;
        if (const auto json = resources().LoadJson(path))
            rig = ParseRig(*json, std::filesystem::path(path).filename().string()).rig;
        if (!rig) spdlog::error("rig viewer: \"{}\" does not load", path);
        // A rig that failed is stored as null, so that rigs_ and rigPaths_ keep matching indices.
        // BuildSkeleton tests for the null.
        rigs_.push_back(std::move(rig));
    }
}

// Without an engine or a window module no events arrive, but a rig is still selected and the
// viewer can be driven through its methods.
void RigViewer::Awake() {
    if (Engine::Exists())
        if (auto* window = Engine::Current().GetModule<WindowModule>())
            listener_ = window->AddEventListener([this](const SDL_Event& e) { Handle(e); });
    // It opens on the soldier, the rig most of the game wears, when there is one.
    const auto soldier = std::find(rigPaths_.begin(), rigPaths_.end(), "Rig/soldier");
    SelectRig(soldier == rigPaths_.end() ? 0 : static_cast<int>(soldier - rigPaths_.begin()));
}

// The listener captures this, so it has to be removed before the viewer goes away. The engine may
// already be gone by then, which is why it is tested first.
void RigViewer::OnDestroy() {
    if (listener_ && Engine::Exists())
        if (auto* window = Engine::Current().GetModule<WindowModule>())
            window->RemoveEventListener(listener_);
    listener_ = 0;
}

SkeletonAnimation* RigViewer::Skeleton() const {
    return skeleton_.Get();
}

// The order counts: BuildLists and PlayCurrent both read the skeleton that BuildSkeleton has just
// made. Skin and animation go back to 0 first because the old indices could lie beyond the new
// rig's lists. The mix is 0 since a new skeleton has no earlier animation to fade from.
void RigViewer::SelectRig(int index) {
    rig_ = Wrap(index, static_cast<int>(rigs_.size()));
    skin_ = 0;
    animation_ = 0;
    BuildSkeleton();
    BuildLists();
    PlayCurrent(0);
}

// Accepts an index outside the list and wraps it, so the keys can simply pass the current one plus
// or minus 1.
void RigViewer::SelectSkin(int index) {
    if (!skeleton_) return;
    const auto& skins = skeleton_->GetSkeleton().Data().Skins();
    skin_ = Wrap(index, static_cast<int>(skins.size()));
    if (!skins.empty()) skeleton_->GetSkeleton().SetSkin(skins[skin_]->Name());
}

void RigViewer::SelectAnimation(int index) {
    if (!skeleton_) return;
    animation_ = Wrap(index, static_cast<int>(skeleton_->GetSkeleton().Data().Animations().size()));
    PlayCurrent(-1);
}

// Picks the first animation with exactly this name. If there is none, or no skeleton, it returns
// false and leaves the current one playing.
bool RigViewer::SelectAnimation(std::string_view name) {
    if (!skeleton_) return false;
    const auto& all = skeleton_->GetSkeleton().Data().Animations();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].Name() == name) {
            SelectAnimation(static_cast<int>(i));
            return true;
        }
    return false;
}

// mix < 0: the rig's own mix from the animation before (so switching shows the cross-fade).
void RigViewer::PlayCurrent(float mix) {
    if (!skeleton_) return;
    const auto& all = skeleton_->GetSkeleton().Data().Animations();
    if (all.empty()) return;
    AnimationState& state = skeleton_->State();
    // Only track 0 is set here. The others are emptied because a caller can reach the state
    // through Skeleton() and may have layered animations on them.
    state.ClearTrack(1), state.ClearTrack(2), state.ClearTrack(3);
    if (TrackEntryPtr e = state.SetAnimation(0, all[animation_], loop_); e && mix >= 0)
        e->SetMixDuration(mix);
    // Being paused is expressed as a time scale of 0, so an animation picked while paused does not
    // start running.
    state.SetTimeScale(playing_ ? TimeScale() : 0);
}

// The flag is stored even without a skeleton; PlayCurrent applies it to the next one.
void RigViewer::SetPlaying(bool playing) {
    playing_ = playing;
    if (skeleton_) skeleton_->State().SetTimeScale(playing_ ? TimeScale() : 0);
}

// Always leaves the viewer paused. A step back from track time 0.50 by 0.10 restarts the animation
// and runs it for 0.40; from 0.05 the target is clamped to 0. Going back therefore costs a replay
// of everything up to the target.
void RigViewer::Step(float seconds) {
    SetPlaying(false);
    if (!skeleton_) return;
    AnimationState& state = skeleton_->State();
    const TrackEntryPtr entry = state.GetCurrent(0);
    if (!entry) return;
    float advance = seconds;
    if (seconds < 0) {
        // Times only run forward in the state: seek by starting the animation again and running
        // it up to the target, keeping quiet about what that passes.
        advance = std::max(0.0f, entry->TrackTime() + seconds);
        // Must follow the line above, which reads the time of the entry that this call replaces.
        // The mix of 0 keeps a cross-fade out of the pose being sought.
        PlayCurrent(0);
        quiet_ = true;
    }
    // The pause has set the scale to 0, which would cancel the advance, so it is 1 just for this
    // update.
    state.SetTimeScale(1);
    state.Update(advance);
    state.Apply(skeleton_->GetSkeleton());
    state.SetTimeScale(0);
    quiet_ = false;
}

void RigViewer::Restart() {
    PlayCurrent(0);
}

// The chosen speed, also while paused, when the state itself runs at 0.
float RigViewer::TimeScale() const {
    return kTimeScales[static_cast<size_t>(timeScale_)];
}

// Stops at the slowest and fastest speed instead of wrapping. Calling SetPlaying with the
// unchanged flag passes the new speed on while playing and keeps a paused viewer paused.
void RigViewer::ChangeTimeScale(int steps) {
    timeScale_ = std::clamp(timeScale_ + steps, 0, static_cast<int>(kTimeScales.size()) - 1);
    SetPlaying(playing_);
}

// Changes the running entry in place, without a restart, and is remembered for animations started
// later.
void RigViewer::SetLoop(bool loop) {
    loop_ = loop;
    if (skeleton_)
        if (TrackEntryPtr e = skeleton_->State().GetCurrent(0)) e->SetLoop(loop);
}

void RigViewer::SetShowBones(bool show) {
    showBones_ = show;
    if (skeleton_)
        if (auto* overlay = skeleton_->GetComponent<BoneOverlay>()) overlay->SetEnabled(show);
}

float RigViewer::AnimationTime() const {
    const TrackEntryPtr e = skeleton_ ? skeleton_->State().GetCurrent(0) : nullptr;
    return e ? e->AnimationTime() : 0;
}

const std::string& RigViewer::AnimationName() const {
    // Static because the function returns a reference, which has to outlive the call.
    static const std::string none;
    const TrackEntryPtr e = skeleton_ ? skeleton_->State().GetCurrent(0) : nullptr;
    return e ? e->AnimationName() : none;
}

const std::string& RigViewer::SkinName() const {
    static const std::string none;
    const Skin* skin = skeleton_ ? skeleton_->GetSkeleton().GetSkin() : nullptr;
    return skin ? skin->Name() : none;
}

// Silent while Step replays towards an earlier time, as those events were not newly reached.
// Otherwise the oldest lines make way once kLogLines is exceeded.
void RigViewer::Note(std::string line) {
    if (quiet_) return;
    log_.push_back(std::move(line));
    while (log_.size() > kLogLines) log_.pop_front();
}

void RigViewer::BuildSkeleton() {
    if (skeleton_) scene().Destroy(skeleton_->gameObject());
    // Reset before the early return, so a rig that failed to load leaves skeleton_ empty. The
    // other methods test for that.
    skeleton_.Reset();
    if (rigs_.empty() || !rigs_[rig_]) return;
    GameObject& go = scene().CreateObject("Skeleton");
    go.transform().SetPosition({-0.3f, kFeetY});
    auto& anim = go.AddComponent<SkeletonAnimation>(rigs_[rig_]);
    // The flip and the bone display are settings of the viewer, so each new skeleton takes them
    // over.
    anim.GetSkeleton().SetFlipX(flip_);
    go.AddComponent<SkeletonRenderer>().sortingOrder = 10;
    auto& bones = go.AddComponent<BoneOverlay>();
    bones.SetSortingLayer("Foreground");
    bones.SetEnabled(showBones_);
    anim.State().AddListener(
        *this,
        {.start = nullptr,
         .end = nullptr,
         .complete =
             [this](TrackEntry& e) {
                 Note(fmt::format("{:5.2f}  ({} complete)", e.AnimationTime(), e.AnimationName()));
             },
         .event =
             [this](TrackEntry& e, const Event& ev) {
                 std::string payload;
                 // Zero and empty values are left out. An event "hit" with int 2 at 0.5 s reads "
                 // 0.50  hit  int 2".
                 if (ev.intValue) payload += fmt::format("  int {}", ev.intValue);
                 if (ev.floatValue != 0) payload += fmt::format("  float {}", ev.floatValue);
                 if (!ev.stringValue.empty()) payload += fmt::format("  \"{}\"", ev.stringValue);
                 Note(fmt::format("{:5.2f}  {}{}", e.AnimationTime(), ev.Name(), payload));
             }});
    skeleton_ = anim;
}

// The rig list is built even when the current rig failed, so another can still be picked. With two
// rigs, the header stands at y 20, the rigs at 39 and 58, and after half a row of space the skin
// header at 86.5.
void RigViewer::BuildLists() {
    for (const auto& o : listObjects_)
        if (o) scene().Destroy(*o);
    listObjects_.clear();
    entries_.clear();
    float y = kListTop;
    const auto header = [&](const char* title) {
        TextRenderer& t = AddText(scene(), "Header", {kListX, y}, 16, kHeader);
        t.text = title;
        t.style.face = FontFace::Bold;
        listObjects_.emplace_back(&t.gameObject());
        y += kRow;
    };
    // The list number is 0 for rigs, 1 for skins and 2 for animations. Click and RefreshTexts
    // depend on the same numbering.
    const auto entry = [&](const std::string& name, int list, int index) {
        TextRenderer& t = AddText(scene(), "Entry", {kListX + 10, y}, 16, kUnselected);
        t.text = name;
        listObjects_.emplace_back(&t.gameObject());
        entries_.push_back({t, list, index});
        y += kRow;
    };
    header("RIG  (R)");
    for (size_t i = 0; i < rigPaths_.size(); ++i) entry(rigPaths_[i], 0, static_cast<int>(i));
    if (skeleton_) {
        const RigData& rig = skeleton_->GetSkeleton().Data();
        y += kRow / 2;
        header("SKIN  (S)");
        for (size_t i = 0; i < rig.Skins().size(); ++i)
            entry(rig.Skins()[i]->Name(), 1, static_cast<int>(i));
        y += kRow / 2;
        header("ANIMATION  (Up / Down)");
        for (size_t i = 0; i < rig.Animations().size(); ++i)
            entry(rig.Animations()[i].Name(), 2, static_cast<int>(i));
    }
}

void RigViewer::Click(float x, float y) {
    if (x < kListX || x > kListX + kListWidth) return;
    for (const ListEntry& e : entries_) {
        if (!e.text) continue;
        const float top = e.text->transform().Position().y;
        // The lower edge is excluded, so touching rows never both match: a row at 39 takes y from
        // 39 to just under 58. Headers are not in entries_ and do not react.
        if (y < top || y >= top + kRow) continue;
        if (e.list == 0) SelectRig(e.index);
        if (e.list == 1) SelectSkin(e.index);
        if (e.list == 2) SelectAnimation(e.index);
        return;
    }
}

void RigViewer::Handle(const SDL_Event& event) {
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT)
        return Click(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
    // Repeated key-down events are not filtered out, so holding an arrow key keeps stepping or
    // moving through the list.
    if (event.type != SDL_KEYDOWN) return;
    const bool shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
    switch (event.key.keysym.sym) {
        case SDLK_UP:
            return SelectAnimation(animation_ - 1);
        case SDLK_DOWN:
            return SelectAnimation(animation_ + 1);
        case SDLK_s:
            return SelectSkin(skin_ + (shift ? -1 : 1));
        case SDLK_r:
            return SelectRig(rig_ + 1);
        case SDLK_SPACE:
            return SetPlaying(!playing_);
        case SDLK_LEFT:
            return Step(shift ? -0.1f : -1.0f / 60);
        case SDLK_RIGHT:
            return Step(shift ? 0.1f : 1.0f / 60);
        case SDLK_HOME:
            return Restart();
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return ChangeTimeScale(-1);
        // On many keyboards plus is Shift with the equals key, so the plain key counts as faster
        // too.
        case SDLK_EQUALS:
        case SDLK_PLUS:
        case SDLK_KP_PLUS:
            return ChangeTimeScale(1);
        case SDLK_l:
            return SetLoop(!loop_);
        case SDLK_f:
            flip_ = !flip_;
            if (skeleton_) skeleton_->GetSkeleton().SetFlipX(flip_);
            return;
        case SDLK_b:
            return SetShowBones(!showBones_);
        default:
            return;
    }
}

void RigViewer::RefreshTexts() {
    // Indexed by ListEntry::list, so the order has to be rigs, skins, animations.
    const int current[3] = {rig_, skin_, animation_};
    for (const ListEntry& e : entries_)
        if (e.text) e.text->style.color = e.index == current[e.list] ? kSelected : kUnselected;
    if (status_) {
        const TrackEntryPtr e = skeleton_ ? skeleton_->State().GetCurrent(0) : nullptr;
        const float duration = e ? e->GetAnimation().Duration() : 0;
        status_->text = fmt::format(
            "{}   skin {}\n{}   {:.2f} / {:.2f} s\n{}   x{}   {}{}",
            rig_ < static_cast<int>(rigPaths_.size()) ? rigPaths_[rig_] : "", SkinName(),
            AnimationName(), AnimationTime(), duration, playing_ ? "playing" : "paused",
            TimeScale(), loop_ ? "loop" : "once", flip_ ? "   flipped" : "");
    }
    if (events_) {
        std::string text = "EVENTS\n";
        for (const std::string& line : log_) text += line + "\n";
        events_->text = text;
    }
}

void RigViewer::Update() {
    // The fixed texts are made on the first update; until then RefreshTexts skips them. Testing
    // status_ alone is enough, as all three are made together. The positions assume a logical
    // screen of 1280 by 720: 1260 leaves a margin of 20 on the right and 640 is the middle.
    if (!status_) {
        status_ = AddText(scene(), "Status", {1260, 20}, 18, Color::White(), TextAlign::Right);
        events_ = AddText(scene(), "Events", {1260, 110}, 16, kUnselected, TextAlign::Right);
        TextRenderer& help = AddText(scene(), "Help", {640, 690}, 15, kHeader, TextAlign::Center);
        help.text =
            "Space play/pause   Left/Right step (Shift 0.1 s)   Home restart   -/+ speed   "
            "L loop   F flip   B bones   click a name to pick it";
    }
    RefreshTexts();
}

void BuildRigViewerScene(Scene& scene) {
    GameObject& camObj = scene.CreateObject("Main Camera");
    camObj.SetTag("MainCamera");
    auto& cam = camObj.AddComponent<Camera>();
    // Half the visible height, so the view is 3 units high and the feet at -1.2 stand 0.3 above
    // its lower edge.
    cam.orthographicSize = 1.5f;
    cam.backgroundColor = Color::FromRgba8(52, 60, 74);

    auto& floor = scene.CreateObject("Floor").AddComponent<LineRenderer>();
    floor.SetPositions({{-4, kFeetY}, {4, kFeetY}});
    floor.SetWidth(0.012f, 0.012f);
    floor.SetColors(Color::FromRgba8(140, 150, 170), Color::FromRgba8(140, 150, 170));
    floor.SetSortingLayer("Background");

    scene.CreateObject("Rig Viewer").AddComponent<RigViewer>(FindRigs());
}

}  // namespace app

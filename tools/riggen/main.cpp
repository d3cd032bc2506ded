// riggen: writes the committed rig files from code. The file's name picks the rig ("tank.json"
// is the tank); `riggen --list` names them all.
//
//   riggen OUT.json               write the rig the file is named after
//   riggen --check FILE.json...   exit 1 when a FILE differs from what riggen writes (stale)
//   riggen --preview DIR [NAME]   write PNG strips of every animation and skin of a rig (default
//                                 the soldier), posed by the engine's own runtime
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "boss_rigs.h"
#include "engine/animation/animation_state.h"
#include "engine/animation/rig_parser.h"
#include "engine/animation/skeleton.h"
#include "roster_rigs.h"
#include "soldier_rig.h"
#include "submarine_rig.h"

namespace {

// A rig's name and the function that builds it. Holding a pointer means a rig is built only when
// it is asked for, and Preview also compares it to recognise the soldier.
struct RigMaker {
    const char* name;
    riggen::Json (*build)();
};
constexpr RigMaker kRigs[] = {
    {"soldier", riggen::BuildSoldierRig},        {"tank", riggen::BuildTankRig},
    {"tank_cannon", riggen::BuildTankCannonRig}, {"helicopter", riggen::BuildHelicopterRig},
    {"bomber", riggen::BuildBomberRig},          {"spider", riggen::BuildSpiderRig},
    {"monkey", riggen::BuildMonkeyRig},          {"marine", riggen::BuildMarineRig},
    {"boss_megatank", riggen::BuildMegatankRig}, {"boss_megatron", riggen::BuildMegatronRig},
    {"boss_venom", riggen::BuildVenomRig},       {"boss_submarine", riggen::BuildSubmarineRig},
};

// Needs an exact match and returns null for an unknown name. The result points into the constant
// table, so it stays valid for the whole run.
const RigMaker* FindRig(const std::string& name) {
    for (const RigMaker& rig : kRigs)
        if (name == rig.name) return &rig;
    return nullptr;
}

// The rig a file is named after.
const RigMaker* RigOfFile(const std::string& path) {
    // Directory and extension are dropped: "assets/tank.json" and "tank.json" both give "tank".
    const RigMaker* rig = FindRig(std::filesystem::path(path).stem().string());
    if (!rig) std::fprintf(stderr, "riggen: %s names no rig (riggen --list)\n", path.c_str());
    return rig;
}

// The exact contents of a rig file, indented by one space and ending in a newline. Write and Check
// both go through here, so a freshly written file compares equal.
std::string Text(const RigMaker& rig) {
    return rig.build().dump(1) + "\n";
}

int Write(const std::string& path) {
    const RigMaker* rig = RigOfFile(path);
    if (!rig) return 2;
    // Binary mode stops platforms such as Windows from changing the line ends, which would break
    // Check's exact comparison. The name is looked up first, so a file that names no rig is never
    // created or emptied.
    std::ofstream out(path, std::ios::binary);
    out << Text(*rig);
    if (!out) {
        std::fprintf(stderr, "riggen: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}

int Check(const std::string& path) {
    const RigMaker* rig = RigOfFile(path);
    if (!rig) return 2;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A file that can't be opened leaves the stream failed and is reported as stale too. Status 1
    // means the file differs; 2 means its name fits no rig.
    if (in && text.str() == Text(*rig)) return 0;
    std::fprintf(stderr,
                 "riggen: %s is stale; regenerate it with build/<preset>/tools/riggen/riggen %s\n",
                 path.c_str(), path.c_str());
    return 1;
}

// Draws the skeleton's commands into the renderer, `scale` pixels per unit, origin at `at`.
void Draw(SDL_Renderer* r, const engine::Skeleton& s, engine::Vec2 at, float scale) {
    std::vector<engine::SkeletonDrawCommand> commands;
    s.BuildDrawCommands(engine::Affine2::Trs({}, 0, {1, 1}), commands);
    std::vector<engine::ShapeVertex> tris;
    for (const auto& c : commands) engine::AppendShapeTriangles(c, tris);
    std::vector<SDL_Vertex> v;
    v.reserve(tris.size());
    for (const auto& t : tris)
        v.push_back({{at.x + t.position.x * scale, at.y - t.position.y * scale},
                     {static_cast<Uint8>(t.color.r * 255), static_cast<Uint8>(t.color.g * 255),
                      static_cast<Uint8>(t.color.b * 255), static_cast<Uint8>(t.color.a * 255)},
                     {0, 0}});
    SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

// A drawing surface with a sky background. The order is construct, Ground, any drawing, then Save
// once, which frees both members, so the sheet can't be used after it. The constructor leaves the
// ground colour set for Ground.
struct Sheet {
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    Sheet(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, 0x9C, 0xC8, 0xE8, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, 0x6D, 0x8B, 0x4A, 255);
    }
    void Ground(int y) {
        SDL_Rect g{0, y, surface->w, surface->h - y};
        SDL_RenderFillRect(renderer, &g);
    }
    void Save(const std::filesystem::path& file) {
        // Flushes the queued drawing into the surface before it is saved. The renderer is
        // destroyed before the surface because it draws into it.
        SDL_RenderPresent(renderer);
        IMG_SavePNG(surface, file.string().c_str());
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

int Preview(const std::string& dir, const RigMaker& maker) {
    const auto result = engine::ParseRig(maker.build(), maker.name);
    if (!result.rig) return 1;
    std::filesystem::create_directories(dir);
    constexpr int kColumns = 8, kCellW = 260, kCellH = 380;
    constexpr float kScale = 110;
    for (const engine::Animation& a : result.rig->Animations()) {
        Sheet sheet(kColumns * kCellW, kCellH);
        sheet.Ground(kCellH - 40);
        engine::Skeleton s(result.rig);
        engine::AnimationState state(result.rig);
        state.SetAnimation(0, a, true);
        // The floor keeps an animation with keys at time 0 alone from having no length, which
        // would make the last column's time negative.
        const float d = std::max(a.Duration(), 0.01f);
        // Aim poses are shown aimed a little upwards.
        if (const auto* aim = s.FindBone("aim")) s.SetBoneOverride(aim->Index(), {2, 1.5f});
        for (int i = 0; i < kColumns; ++i) {
            // Spreads eight samples from start to end: for 1.4 s they are 0.2 s apart. The last is
            // pulled back by 0.0001 s because the animation loops, and at its full length it would
            // show the first frame again.
            state.GetCurrent(0)->SetTrackTime(d * static_cast<float>(i) / (kColumns - 1) -
                                              (i == kColumns - 1 ? 1e-4f : 0));
            state.Apply(s);
            s.UpdateWorldTransform();
            Draw(sheet.renderer, s, {static_cast<float>(i * kCellW + kCellW / 2), kCellH - 40.0f},
                 kScale);
        }
        sheet.Save(std::filesystem::path(dir) / (a.Name() + ".png"));
    }
    // Every skin at twice the size, then the hero mirrored (facing left, as enemies start).
    const auto& skins = result.rig->Skins();
    constexpr int kSkinCell = 330;
    Sheet sheet(static_cast<int>(skins.size() + 1) * kSkinCell, 2 * kCellH);
    sheet.Ground(2 * kCellH - 50);
    // Runs one step past the last skin. The modulo then picks the first skin again and the flip
    // test is true: with three skins, the fourth cell is skin 0 mirrored.
    for (size_t i = 0; i <= skins.size(); ++i) {
        engine::Skeleton s(result.rig);
        s.SetSkin(skins[i % skins.size()]->Name());
        s.SetFlipX(i == skins.size());
        engine::AnimationState state(result.rig);
        const auto& first = result.rig->Animations().front();
        state.SetAnimation(0, maker.build == riggen::BuildSoldierRig ? "idleRifle" : first.Name(),
                           true);
        state.Apply(s);
        s.UpdateWorldTransform();
        Draw(sheet.renderer, s,
             {static_cast<float>(i) * kSkinCell + kSkinCell / 2.0f, 2 * kCellH - 50.0f},
             2 * kScale);
    }
    sheet.Save(std::filesystem::path(dir) / "skins.png");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string a1 = argc > 1 ? argv[1] : "";
    if (argc >= 3 && a1 == "--check") {
        int status = 0;
        // Goes through all the files even after one fails and keeps the highest status, so an
        // unknown name (2) outranks a stale file (1).
        for (int i = 2; i < argc; ++i) status = std::max(status, Check(argv[i]));
        return status;
    }
    if ((argc == 3 || argc == 4) && a1 == "--preview") {
        const RigMaker* rig = FindRig(argc == 4 ? argv[3] : "soldier");
        return rig ? Preview(argv[2], *rig) : 2;
    }
    if (argc == 2 && a1 == "--list") {
        for (const RigMaker& rig : kRigs) std::printf("%s\n", rig.name);
        return 0;
    }
    // Refusing a leading dash sends a mistyped option to the usage text instead of treating it as
    // a file name.
    if (argc == 2 && !a1.empty() && a1[0] != '-') return Write(a1);
    std::fprintf(stderr,
                 "usage: riggen OUT.json | --check FILE.json... | --preview DIR [NAME] | --list\n");
    return 2;
}

#pragma once

namespace engine {
class Scene;
}

namespace app {

// A showcase of the drawing and sound layer until the game's own scenes exist: parallax
// backgrounds scrolled by texture offset, vector-art soldier, crate and coin, world and screen
// texts, a beam and a lightning line, smoke, glints, impacts and periodic explosions with a white
// flash, and the menu music when its file is present.
void BuildDemoScene(engine::Scene& scene);

}  // namespace app

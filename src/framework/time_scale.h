#pragma once

namespace framework {

// Why the game clock runs slower than real time.
enum class TimeScaleReason {
    SlowMotion,  // a death, a boss kill, the last kill of a stage
    Pause,       // the pause panel
    VideoBreak,  // an advert covering the game
};

// The one writer of the game's time scale. Callers ask for a scale with their reason and release
// it when done; the slowest request wins (a pause or a video break at 0 over a slow motion at 0.2
// over play at 1), so releasing one returns to whatever the others still hold. The physics step
// follows the scale here too, so a slow motion's steps stay as smooth as play's. The requests are
// global like the clock: leaving a stage releases them all.
class TimeScale {
  public:
    // The fixed physics step at full speed; at scale s each step is s times as long.
    static constexpr float kPlayFixedStep = 0.02f;

    // A second request with the same reason replaces the first.
    static void Request(TimeScaleReason reason, float scale);
    static void Release(TimeScaleReason reason);
    static void ReleaseAll();
};

}  // namespace framework

#!/usr/bin/env bash
# Peak memory (resident set) of the game in a window, on a private virtual display: the title
# screen for 300 frames, then a stage played by the bot to its end. A measurement, not a test:
# it prints the figures that docs/performance.md reports.
#
#   scripts/measure-window-memory.sh [PROGRAM] [STAGE] [SECONDS]
#
# PROGRAM defaults to the release build (cmake --preset release && cmake --build --preset
# release), STAGE to 1.3 and SECONDS, the game time played (a window stays open on the result
# panel), to 140: enough for the bot to finish 1.3. Needs Xvfb and GNU time (/usr/bin/time).
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-build/release/src/app/brindle}"
stage="${2:-1.3}"
seconds="${3:-140}"
[ -x "$program" ] || { echo "no program at $program (build the release preset first)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "GNU time (/usr/bin/time) is needed: apt-get install time" >&2; exit 1; }

work="$(mktemp -d)"
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"

peak() {  # label, then the program's arguments
    local label="$1"; shift
    /usr/bin/time -f "%M" -o "$work/peak" "$program" --mute --data-dir "$work/data-$label" "$@" \
        >/dev/null 2>&1
    printf '%-28s %6d MB\n' "$label" $(( $(cat "$work/peak") / 1024 ))
}

peak "title (300 frames)" --frames 300
peak "stage $stage (autoplay)" --stage "$stage" --autoplay --seed 3 --max-seconds "$seconds"
peak "stage $stage headless" --headless --stage "$stage" --autoplay --seed 3 \
    --max-seconds "$seconds"

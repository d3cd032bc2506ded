#!/usr/bin/env bash
# Checks that clang accepts every source of the project: each translation unit of a configured
# build (compile_commands.json, default build/asan) is compiled by clang++ with -fsyntax-only,
# which writes nothing. A full clang build, with the libFuzzer targets: `cmake --preset clang`.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/asan}
jobs=${JOBS:-2}
[[ -f "$build/compile_commands.json" ]] || { echo "no $build/compile_commands.json: configure first" >&2; exit 2; }
python3 - "$build/compile_commands.json" <<'PY' | xargs -0 -P "$jobs" -n 1 bash -c 'eval "$0"'
import json, shlex, sys
for entry in json.load(open(sys.argv[1])):
    args = shlex.split(entry["command"])
    out = ["clang++"]
    skip = False
    for a in args[1:]:
        if skip:
            skip = False
            continue
        if a in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if a in ("-c", "-MD") or a.startswith("-Wshadow=") or a.startswith("-fsanitize"):
            continue
        out.append(a)
    out.append("-fsyntax-only")
    sys.stdout.write("cd " + shlex.quote(entry["directory"]) + " && " + shlex.join(out) + "\0")
PY
status=${PIPESTATUS[1]}
if [[ $status -ne 0 ]]; then
    echo "clang refused sources of $build (see above)" >&2
    exit 1
fi
echo "clang accepts every source of $build"

#!/usr/bin/env bash
# Installs the dependencies, builds the game in release mode and starts it.
# Extra arguments are passed to the game (see `brindle --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target brindle
exec build/release/src/app/brindle --resources resources "$@"

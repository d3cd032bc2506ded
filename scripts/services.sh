#!/usr/bin/env bash
# Starts a local Brindle online server (time and week, accounts, tournament, leaderboards) for
# the game on this machine: installs the dependencies, builds brindle-services in release mode,
# writes a config file on the first run, and serves on 127.0.0.1:7350 until Ctrl+C.
#
# Everything the server keeps (config, key files, the SQLite database) lives outside this
# checkout, in $BRINDLE_SERVICES_DATA, else $XDG_DATA_HOME/brindle-services, else
# ~/.local/share/brindle-services. Extra arguments go to `brindle-services serve`
# (e.g. --ready-file FILE); `build/release/services/brindle-services --help` lists the options.
set -euo pipefail
cd "$(dirname "$0")/.."
data="${BRINDLE_SERVICES_DATA:-${XDG_DATA_HOME:-$HOME/.local/share}/brindle-services}"
mkdir -p "$data"
chmod 700 "$data"

scripts/install-deps.sh >/dev/null
cmake --preset release -DBRINDLE_BUILD_BENCH=OFF >/dev/null
cmake --build --preset release --target brindle-services >/dev/null

config="$data/services.ini"
if [ ! -f "$config" ]; then
  cat >"$config" <<INI
; Brindle services, made by scripts/services.sh. Every option of
; \`brindle-services --help\` can be set here by its long name.
http = 127.0.0.1:7350
rooms = 127.0.0.1:7777
data-dir = $data
content = $PWD/resources
min-version = 1
latest-version = 1
daily-entry-limit = 5
region = local=127.0.0.1:7777
INI
  echo "Wrote $config"
fi
echo "Serving on http://127.0.0.1:7350 (data in $data); Ctrl+C stops."
exec build/release/services/brindle-services --config "$config" serve "$@"

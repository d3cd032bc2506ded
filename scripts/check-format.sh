#!/usr/bin/env bash
# Fails when a C++ file of the project differs from what clang-format makes of it.
# Pass --fix to rewrite the files instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -co --exclude-standard -- '*.h' '*.cpp' | grep -v '^build/')
[ ${#files[@]} -gt 0 ] || exit 0
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/brindle-format.log; then
  grep -E '^[^ ].*: (error|warning):' /tmp/brindle-format.log | cut -d: -f1 | sort -u | sed 's/^/needs formatting: /'
  echo "Run scripts/check-format.sh --fix"
  exit 1
fi
echo "Formatting is clean (${#files[@]} files)."

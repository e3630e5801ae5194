#!/usr/bin/env bash
# House rules that a plain text search can hold, over every tracked C++ file.
# Each rule is a pattern that must not appear outside the files allowed to
# hold it; a rule broken names its files and lines, and the script exits 1.
# Usage: scripts/check-source-rules.sh
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)"
cd "$root"

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.h' '*.cpp')
else
  mapfile -t files < <(find . -path ./build -prune -o -path './build-*' -prune -o \
    \( -name '*.h' -o -name '*.cpp' \) -type f -print | sed 's#^\./##' | sort)
fi

failed=0
# rule NAME REGEX ALLOWED-PATHS-REGEX WHY
rule() {
  local name="$1" pattern="$2" allowed="$3" why="$4" hits
  hits="$(printf '%s\n' "${files[@]}" | grep -Ev "$allowed" | xargs -r grep -nE "$pattern" -- || true)"
  if [[ -n "$hits" ]]; then
    echo "check-source-rules: $name: $why" >&2
    sed 's/^/  /' <<<"$hits" >&2
    failed=1
  fi
}

# A file the suite writes is replaced whole or not at all, also on a full
# disk: QSaveFile reports success for a file cut short there.
rule direct-save-file '\bQSaveFile\b' '^core/util/file_writer\.(h|cpp)$' \
  'write files through zq::util::AtomicFileWriter or writeFileAtomically (core/util/file_writer.h)'

if ((failed)); then
  exit 1
fi
echo "check-source-rules: ${#files[@]} files keep the house rules"

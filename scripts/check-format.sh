#!/usr/bin/env bash
# Checks that every C++ source of the tree is formatted as the repository's
# .clang-format says, with clang-format 14 (Debian 12's; other versions lay
# some constructs out differently). Names the files that are not and exits 1.
# With --fix it formats them in place instead. Files named after the options
# are the only ones checked or formatted (several engineers' uncommitted
# work in one tree is then left alone); without, every source git knows or
# would add (untracked but not ignored) that exists.
# Usage: scripts/check-format.sh [--fix] [FILE...]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)"
cd "$root"

fix=0
if [[ "${1:-}" == --fix ]]; then
  fix=1
  shift
fi
for named in "$@"; do
  if [[ "$named" == -* || ! -f "$named" ]]; then
    echo "usage: scripts/check-format.sh [--fix] [FILE...] ($named: no such file)" >&2
    exit 2
  fi
done

tool="${CLANG_FORMAT:-clang-format}"
if ! command -v "$tool" >/dev/null 2>&1; then
  echo "check-format: $tool not found (scripts/install-deps.sh installs clang-format)" >&2
  exit 1
fi
version="$("$tool" --version)"
if [[ ! "$version" =~ version\ 14\. ]]; then
  echo "check-format: needs clang-format 14, found: $version" >&2
  exit 1
fi

if (($# > 0)); then
  files=("$@")
elif git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # A new file not yet added counts as much as a committed one; one deleted
  # but still in the index does not.
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp' |
                       sort -u | while IFS= read -r f; do [[ -f "$f" ]] && printf '%s\n' "$f"; done)
else
  mapfile -t files < <(find . -path ./build -prune -o -path './build-*' -prune -o \
    \( -name '*.h' -o -name '*.cpp' \) -type f -print | sed 's#^\./##' | sort)
fi
if ((${#files[@]} == 0)); then
  echo "check-format: no sources found" >&2
  exit 1
fi

if ((fix)); then
  "$tool" -i --style=file "${files[@]}"
  echo "check-format: formatted ${#files[@]} files"
  exit 0
fi

# One error line per place that differs; the files are what the reader needs.
if report="$("$tool" --dry-run -Werror --style=file "${files[@]}" 2>&1)"; then
  echo "check-format: ${#files[@]} files formatted as .clang-format says"
  exit 0
fi
echo "check-format: not formatted as .clang-format says (scripts/check-format.sh --fix formats them):" >&2
grep -oE '^[^:]+:[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u | sed 's/^/  /' >&2
exit 1

#!/usr/bin/env bash
# Keeps the schema scripts of a commit as a state users' databases may be in:
# tests/support/schema_states/<commit date>-<commit>.tar.gz, the central,
# company and demo folders as the commit had them. The upgrade test makes
# databases from every kept state and upgrades them with today's scripts.
# Run it for the last commit before a change of the schema that a user
# could have installed (README, "Database upgrades"):
#   scripts/keep-schema-state.sh [COMMIT]      (default HEAD)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)"
cd "$root"
commit="$(git rev-parse --short=8 "${1:-HEAD}")"
date="$(git show -s --format=%cd --date=format:%Y%m%d "$commit")"
out="tests/support/schema_states/$date-$commit.tar.gz"
mkdir -p "$(dirname "$out")"
# Only what makes the databases: the scripts and the lists of their earlier
# checksums; the update database and the demo's sample files are not kept.
mapfile -t files < <(git ls-tree -r --name-only "$commit" schema |
                     grep -E '\.sql$|/earlier_checksums\.txt$' | grep -v '^schema/update/')
git archive --format=tar "$commit" "${files[@]}" | gzip -n -9 > "$out.part"
mv "$out.part" "$out"
echo "$out"

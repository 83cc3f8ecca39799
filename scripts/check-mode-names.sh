#!/usr/bin/env bash
# Fails when a driving mode's stored name is spelled outside the saved-state
# catalogue and the mode table: everything else names a mode by its GameMode.
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
allowed='^src/app/(SavedState\.cpp|ModeTable\.h|ModeTable\.cpp):'
cd "$root"
bad=$(grep -rnE '"(CityMode|Highway|Offroad)"' src | grep -vE "$allowed" || true)
if [[ -n "$bad" ]]; then
    echo "mode names spelled outside the mode table:" >&2
    echo "$bad" >&2
    exit 1
fi
files=$(grep -rlE '"(CityMode|Highway|Offroad)"' src | wc -l)
echo "mode names: spelled in $files file(s), all in the mode table or the saved-state catalogue"

#!/usr/bin/env bash
# Fails when an engine file (src/platform) includes game code: the engine may
# include only its own headers ("platform/...") and system or library headers.
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
bad=$(grep -rnE '^\s*#\s*include\s*"' "$root/src/platform" | grep -vE '#\s*include\s*"platform/' || true)
if [[ -n "$bad" ]]; then
    echo "engine code includes game code:" >&2
    echo "$bad" >&2
    exit 1
fi
echo "engine includes: only engine headers"

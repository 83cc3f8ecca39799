#!/usr/bin/env bash
# Fails when a class under src/content has a frame, fixed or late step, a
# scene-system step or a physics callback: content builds objects and sets
# fields, and behaviour lives in the game folders (src/traffic, src/player,
# src/effects, src/gameplay...).
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"
steps='\b(Update|FixedUpdate|LateUpdate|FixedStep|AfterFixedSteps|Animate|On(Trigger|Collision)(Enter|Stay|Exit))\s*\([^)]*\)\s*(const\s*)?(override|final)\b'
bad=$(grep -rnE "$steps" src/content || true)
if [[ -n "$bad" ]]; then
    echo "components with a step in src/content (move them to a game folder):" >&2
    echo "$bad" >&2
    exit 1
fi
echo "content: no component steps"

#!/usr/bin/env bash
# Killing the game at any moment never leaves a store the next launch cannot read.
set -euo pipefail
BIN="$1"
D="$(mktemp -d)"
trap 'rm -rf "$D"' EXIT
for i in $(seq 1 25); do
  "$BIN" --headless --data-dir "$D" --set-pref "Run$i" int "$i" --set-pref Score int "$i" 2>/dev/null &
  pid=$!
  sleep "0.0$((RANDOM % 10))"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  "$BIN" --dump-prefs --data-dir "$D" >"$D/dump.txt" 2>"$D/err.txt" || { echo "FAIL: unreadable after kill $i"; cat "$D/err.txt"; exit 1; }
  if grep -q "cannot be read" "$D/err.txt"; then echo "FAIL: store damaged after kill $i"; exit 1; fi
done
# A run that ends normally keeps its writes.
"$BIN" --headless --frames 5 --data-dir "$D" --set-pref Final int 7 2>/dev/null
"$BIN" --dump-prefs --data-dir "$D" | grep -qxF $'Final\tint\t7' || { echo "FAIL: final write lost"; exit 1; }
echo "1 passed, 0 failed"

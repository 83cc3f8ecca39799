#!/usr/bin/env bash
# Killed (kill -9) right after a level's result has been counted, the game
# has the coins and the unlock in its store at the next launch.
set -euo pipefail
BIN="$1"
D="$(mktemp -d)"
trap 'rm -rf "$D"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
mkfifo "$D/log"
"$BIN" --headless --demo city:1 --data-dir "$D/data" 2>"$D/log" &
pid=$!
killed=0
while IFS= read -r line; do
  echo "$line" >>"$D/seen"
  # The total's count-up starts once the coins and the unlock are written.
  if [[ "$line" == *"ThirdCounter : true"* ]]; then
    kill -9 "$pid" && killed=1
    break
  fi
done <"$D/log"
set +e; wait "$pid"; rc=$?; set -e
[ "$killed" -eq 1 ] && [ "$rc" -eq 137 ] || fail "the run was not killed after its result (rc $rc): $(tail -3 "$D/seen")"
"$BIN" --dump-prefs --data-dir "$D/data" >"$D/prefs" 2>"$D/err" || fail "store unreadable: $(cat "$D/err")"
grep -q "cannot be read" "$D/err" && fail "store damaged"
grep -qxF $'Score\tint\t1000' "$D/prefs" || fail "coins: $(grep Score "$D/prefs" || echo none)"
grep -qxF $'LevelUnlockedCityMode\tint\t1' "$D/prefs" || fail "unlock: $(grep LevelUnlocked "$D/prefs" || echo none)"
echo "1 passed, 0 failed"

#!/usr/bin/env bash
# The attract demo plays every City level from launch, headless: through the
# menu (unlocking a locked level and weather by rewarded video) and the level
# to its counted result; the coins and the unlock are saved.
set -euo pipefail
BIN="$1"
D="$(mktemp -d)"
trap 'rm -rf "$D"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
weathers=(sunny rainy snow storm night)
for n in 1 2 3 4 5; do
  w="${weathers[$((n - 1))]}"
  "$BIN" --headless --demo "city:$n" --weather "$w" --data-dir "$D/$n" 2>"$D/$n.log" \
    || fail "city:$n ($w): $(grep -E 'busgame:|error' "$D/$n.log" | tail -3)"
  grep -q "Demo finished: level $n complete" "$D/$n.log" || fail "city:$n did not report completion"
  "$BIN" --dump-prefs --data-dir "$D/$n" >"$D/$n.prefs"
  grep -qxF $'Score\tint\t1000' "$D/$n.prefs" || fail "city:$n: $(grep Score "$D/$n.prefs")"
  grep -qxF $'LevelUnlockedCityMode\tint\t'"$n" "$D/$n.prefs" || fail "city:$n unlock: $(grep LevelUnlocked "$D/$n.prefs")"
  grep -qxF $'Weather\tint\t'"$((n - 1))" "$D/$n.prefs" || fail "city:$n weather"
done
# A bad demo request is refused.
set +e; "$BIN" --headless --demo city:9 --data-dir "$D/x" >/dev/null 2>&1; rc=$?; set -e
[ "$rc" -eq 2 ] || fail "city:9 gave $rc"
echo "1 passed, 0 failed"

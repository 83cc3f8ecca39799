#!/usr/bin/env bash
# The attract demo plays every City level from launch, headless: through the
# menu (unlocking a locked level and weather by rewarded video) and the level
# to its counted result; the coins and the unlock are saved. A range of levels
# plays in a row, pressing Next on each result, in any mode with levels.
set -euo pipefail
BIN="$1"
D="$(mktemp -d)"
trap 'rm -rf "$D"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
pref() { "$BIN" --dump-prefs --data-dir "$1" | grep -qxF "$2" || fail "$1: no '$2' in: $(grep "${2%%$'\t'*}" <("$BIN" --dump-prefs --data-dir "$1"))"; }
weathers=(sunny rainy snow storm night)
# The runs are independent: play them side by side, then check each.
play() { # NAME ARGS...
  local name="$1"; shift
  local rc=0
  "$BIN" --headless "$@" --data-dir "$D/$name" 2>"$D/$name.log" || rc=$?
  echo "$rc" >"$D/$name.rc"
}
for n in 1 2 3 4 5; do play "$n" --demo "city:$n" --weather "${weathers[$((n - 1))]}" & done
# Levels 4 and 5 in a row: 4 unlocked by video in the menu, 5 by completing 4.
play r --demo city:4-5 &
# The same in another mode: Next chains the highway's scenes and writes the unlock.
play h --demo highway:1-2 &
wait
played() { # NAME: it exited 0
  [ "$(cat "$D/$1.rc")" -eq 0 ] || fail "$1: $(grep -E 'busgame:|error' "$D/$1.log" | tail -3)"
}
for n in 1 2 3 4 5; do
  played "$n"
  grep -q "Demo finished: city level $n complete" "$D/$n.log" || fail "city:$n did not report completion"
  pref "$D/$n" $'Score\tint\t1000'
  pref "$D/$n" $'LevelUnlockedCityMode\tint\t'"$n"
  pref "$D/$n" $'Weather\tint\t'"$((n - 1))"
done
played r
[ "$(grep -c 'Scene loaded: GamePlayCity' "$D/r.log")" -eq 2 ] || fail "city:4-5 did not load two levels"
grep -q "Demo finished: city levels 4 to 5 complete" "$D/r.log" || fail "city:4-5 not reported"
pref "$D/r" $'Score\tint\t2000'
pref "$D/r" $'LevelIndexCityMode\tint\t4'
played h
grep -q "Scene loaded: HighwayLevel1" "$D/h.log" || fail "highway:1-2 did not chain to HighwayLevel1"
pref "$D/h" $'Score\tint\t2000'

# A bad demo request is refused.
for spec in city:9 city:0 city:3-2 city:1-6 city:2- bogus:1; do
  set +e; "$BIN" --headless --demo "$spec" --data-dir "$D/x" >/dev/null 2>&1; rc=$?; set -e
  [ "$rc" -eq 2 ] || fail "$spec gave $rc"
done
echo "1 passed, 0 failed"

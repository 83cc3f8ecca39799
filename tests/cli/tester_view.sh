#!/usr/bin/env bash
# The tester's command line: unknown scenes and weathers are refused with the
# names there are, network reachability can be forced either way, log lines
# carry the frame and game time, the demo says when the frame limit ended it,
# and the demo and a tester script together report both outcomes.
set -euo pipefail
BIN="$1"
D="$(mktemp -d)"
trap 'rm -rf "$D"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
refused() { # ARGS...: exit status 2 with a message; the message in $D/err
  set +e; "$BIN" "$@" --data-dir "$D/r" >/dev/null 2>"$D/err"; local rc=$?; set -e
  [ "$rc" -eq 2 ] || fail "'$*' gave $rc: $(cat "$D/err")"
}

refused --headless --scene Bogus
grep -q "MainMenu" "$D/err" && grep -q "GamePlayCity" "$D/err" || fail "no scene list: $(cat "$D/err")"
refused --headless --weather foggy
grep -q "sunny" "$D/err" || fail "no weather list: $(cat "$D/err")"
refused --headless --demo city:1 --weather foggy
refused --online --offline

# Without the demo the weather is the saved choice.
"$BIN" --weather night --data-dir "$D/w" --dump-prefs | grep -qxF $'Weather\tint\t4' || fail "--weather not saved"

# Forced reachability: the free-coins video needs the network.
cat >"$D/coins.txt" <<'SCRIPT'
wait-until-active MainMenu/Canvas/ProfilePanel/Window/Save 6
tap Canvas/ProfilePanel/Window/Save
wait-until-active Canvas/MainmenuPanel/FreeCoins 4
tap Canvas/MainmenuPanel/FreeCoins
SCRIPT
cp "$D/coins.txt" "$D/online.txt"; echo "expect-inactive Canvas/NoInternetPanel" >>"$D/online.txt"
cp "$D/coins.txt" "$D/offline.txt"; echo "expect-active Canvas/NoInternetPanel" >>"$D/offline.txt"
"$BIN" --headless --online --ads nofill --data-dir "$D/on" --script "$D/online.txt" 2>"$D/on.log" \
  || fail "--online: $(tail -2 "$D/on.log")"
"$BIN" --headless --offline --data-dir "$D/off" --script "$D/offline.txt" 2>"$D/off.log" \
  || fail "--offline: $(tail -2 "$D/off.log")"

# Log lines with the frame and the game time.
"$BIN" --headless --frames 200 --log-time --data-dir "$D/t" 2>/dev/null
grep -qE '^\[frame [0-9]+, t=[0-9]+\.[0-9]{3} s\] Scene loaded: Splash' "$D/t/busgame.log" \
  || fail "no timestamps: $(head -5 "$D/t/busgame.log")"

# The frame limit ends a demo run, and says so.
set +e; "$BIN" --headless --demo city --frames 30 --data-dir "$D/f" 2>"$D/f.log"; rc=$?; set -e
[ "$rc" -eq 1 ] || fail "--demo city --frames 30 gave $rc"
grep -q "frame limit" "$D/f.log" || fail "frame limit not named: $(cat "$D/f.log")"

# The demo and a tester script in one run: both finish and both are reported.
printf 'wait-until-active MainMenu/Canvas/MainmenuPanel/Play 10\nexpect-pref SetProfile 1\n' >"$D/both.txt"
"$BIN" --headless --demo city:1 --script "$D/both.txt" --data-dir "$D/b" 2>"$D/b.log" \
  || fail "demo and script: $(grep busgame: "$D/b.log")"
for line in "demo menu script finished" "tester script finished" "busgame: demo: city level 1 complete" \
            "busgame: tester script: all checks passed"; do
  grep -q "$line" "$D/b.log" || fail "missing '$line': $(grep -E 'finished|busgame:' "$D/b.log")"
done
# A script that outlasts the demo: the run goes on after the demo's verdict
# until the script is done, and the frame limit still ends it.
panel=OverlayCanvas/GameCompleteCanvas/GameCompletePanel
printf 'wait-until-active %s 400\nwait 30\nexpect-active %s\n' "$panel" "$panel" >"$D/after.txt"
"$BIN" --headless --demo city:1 --script "$D/after.txt" --data-dir "$D/a" 2>"$D/a.log" \
  || fail "script after the demo: $(grep busgame: "$D/a.log")"
grep -q "busgame: tester script: all checks passed" "$D/a.log" \
  || fail "script after the demo not passed: $(grep busgame: "$D/a.log")"
printf 'wait 100000\n' >"$D/long.txt"
set +e; "$BIN" --headless --demo city:1 --script "$D/long.txt" --frames 12000 --data-dir "$D/l" 2>"$D/l.log"; rc=$?; set -e
[ "$rc" -eq 1 ] || fail "a script past the frame limit gave $rc"
for line in "busgame: demo: city level 1 complete" "tester script: it did not finish before the run ended"; do
  grep -q "$line" "$D/l.log" || fail "missing '$line': $(grep busgame: "$D/l.log")"
done
printf 'wait 1\nexpect-pref Score 99\n' >"$D/bad.txt"
set +e; "$BIN" --headless --demo city:1 --script "$D/bad.txt" --data-dir "$D/c" 2>"$D/c.log"; rc=$?; set -e
[ "$rc" -eq 1 ] || fail "a failing script with the demo gave $rc"
grep -q "busgame: tester script line 2" "$D/c.log" || fail "script failure not named: $(grep busgame: "$D/c.log")"
echo "1 passed, 0 failed"

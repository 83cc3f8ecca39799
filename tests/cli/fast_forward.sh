#!/usr/bin/env bash
# A tester's fast-forward runs the game ahead without drawing: in a window the
# first frame drawn is the one where it stops (the main menu, not the splash),
# a screenshot right after shows that frame, and a wait for an object that
# never comes fails naming the line; a scene load takes the frames it takes
# headless. Usage: fast_forward.sh /path/to/busgame
set -euo pipefail
BIN="$1"
D="$(mktemp -d)"
trap 'rm -rf "$D"' EXIT
unset DISPLAY WAYLAND_DISPLAY
export SDL_AUDIODRIVER=dummy
fail() { echo "FAIL: $*"; exit 1; }

cat >"$D/ahead.txt" <<SCRIPT
fast-forward-until-active MainMenu/Canvas/ProfilePanel/Window/Save 10
screenshot $D/menu.png
fast-forward 1.5
expect-active Canvas/ProfilePanel
SCRIPT
"$BIN" --window 640x360 --frames 3000 --data-dir "$D/a" --script "$D/ahead.txt" 2>"$D/a.err" \
  || fail "fast-forward run: $(tail -3 "$D/a.err")"
grep -qE "First frame shown after [0-9]+ ms: MainMenu" "$D/a/busgame.log" \
  || fail "frames were drawn before the menu: $(grep 'First frame' "$D/a/busgame.log")"
[ -s "$D/menu.png" ] || fail "no screenshot after the fast-forward"

# The frames it takes are a headless run's: the City, which a worker prepares
# while its loading bar runs, starts in the same frame as in the headless demo.
printf 'fast-forward-until-active GamePlayCity/OverlayCanvas/StartPanel 60\n' >"$D/city.txt"
"$BIN" --window 640x360 --frames 6000 --demo city:1 --log-time --data-dir "$D/w" \
  --script "$D/city.txt" 2>"$D/w.err" || fail "windowed demo: $(tail -3 "$D/w.err")"
"$BIN" --headless --frames 6000 --demo city:1 --log-time --data-dir "$D/h" 2>/dev/null || true
loaded() { grep -o '^\[frame [0-9]*, t=[0-9.]* s\] Scene loaded: GamePlayCity' "$1/busgame.log" | head -1; }
[ -n "$(loaded "$D/h")" ] && [ "$(loaded "$D/w")" = "$(loaded "$D/h")" ] \
  || fail "the City started at '$(loaded "$D/w")' fast-forwarded, '$(loaded "$D/h")' headless"

printf 'fast-forward-until-active Canvas/Nowhere 0.5\n' >"$D/never.txt"
set +e; "$BIN" --headless --data-dir "$D/n" --script "$D/never.txt" 2>"$D/n.err"; rc=$?; set -e
[ "$rc" -eq 1 ] || fail "a fast-forward that timed out gave $rc"
grep -q "tester script line 1 (fast-forward-until-active Canvas/Nowhere 0.5): no object" "$D/n.err" \
  || fail "timeout not named: $(cat "$D/n.err")"
echo "1 passed, 0 failed"

#!/usr/bin/env bash
# The launch path of the real binary: boot, splash, main menu in that order;
# the launch values are saved; other keys survive a relaunch; bad input is
# refused with a message.
set -euo pipefail
BIN="$1"
D="$(mktemp -d)"
trap 'rm -rf "$D"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$BIN" --help | grep -q -- "--dump-prefs" || fail "--help lacks --dump-prefs"

"$BIN" --set-pref Score int 2500 --set-pref MusicVolume float 0.25 --set-pref ProfileName string "Ann Lee" \
  --data-dir "$D" --dump-prefs >/dev/null
"$BIN" --headless --frames 400 --data-dir "$D" 2>"$D/log.txt"
grep -o 'Scene loaded: [A-Za-z0-9]*' "$D/log.txt" | tr '\n' ' ' | grep -q "Scene loaded: Boot Scene loaded: Splash Scene loaded: MainMenu" \
  || fail "scene order: $(cat "$D/log.txt")"

"$BIN" --dump-prefs --data-dir "$D" >"$D/dump.txt"
for line in $'QualityIndex\tint\t1' $'ControlIndex\tint\t0' $'SetProfile\tint\t0' $'Vehicle\tint\t0' \
            $'SoundVolume\tfloat\t1' $'MusicVolume\tfloat\t1' $'Score\tint\t2500' $'ProfileName\tstring\tAnn Lee'; do
  grep -qxF "$line" "$D/dump.txt" || fail "missing '$line' in: $(cat "$D/dump.txt")"
done
sort -c "$D/dump.txt" || fail "dump not sorted"

# A tester script: passing and failing checks.
cat >"$D/ok.txt" <<'SCRIPT'
# reach the menu: the profile editor comes first in every launch
wait-until-active MainMenu/Canvas/ProfilePanel/Window/Save 6
tap Canvas/ProfilePanel/Window/Save
wait-until-active Canvas/MainmenuPanel/Play 4
expect-active Canvas/MainmenuPanel
expect-text Canvas/MainmenuPanel/Play PLAY
tap Canvas/MainmenuPanel/Play
wait-until-active Canvas/VehicleSelectionPanel/Play 4
tap Canvas/VehicleSelectionPanel/Play
wait-until-active Canvas/ModePanel 1
expect-active Canvas/ModePanel
expect-pref Score 2500
SCRIPT
"$BIN" --headless --data-dir "$D" --script "$D/ok.txt" 2>"$D/ok.log" || fail "passing script failed: $(tail -3 "$D/ok.log")"
printf 'wait 0.1\nexpect-active Splash/Canvas/Nothing\n' >"$D/bad.txt"
if "$BIN" --headless --data-dir "$D" --script "$D/bad.txt" 2>"$D/bad.log"; then fail "failing script passed"; fi
grep -q "script line 2" "$D/bad.log" || fail "failure does not name the line: $(cat "$D/bad.log")"

# A gameplay scene started by name plays its own mode, as the menus would have
# set it: a fresh folder and a folder saved for another mode alike.
for scene in "HighwayLevel2:Highway:LevelIndexHighway:2" "GamePlayCity:CityMode" "GamePlayOffroad:Offroad"; do
  IFS=: read -r name mode key index <<<"$scene"
  S="$(mktemp -d "$D/scene.XXXX")"
  "$BIN" --set-pref ModeName string Offroad --data-dir "$S" --dump-prefs >/dev/null
  [ "$name" = GamePlayOffroad ] && rm -rf "$S" && S="$(mktemp -d "$D/scene.XXXX")"
  "$BIN" --headless --scene "$name" --frames 5 --data-dir "$S" 2>/dev/null
  "$BIN" --dump-prefs --data-dir "$S" >"$S/dump.txt"
  grep -qxF $'ModeName\tstring\t'"$mode" "$S/dump.txt" || fail "--scene $name: $(grep ModeName "$S/dump.txt")"
  if [ -n "${key:-}" ]; then
    grep -qxF "$key"$'\tint\t'"$index" "$S/dump.txt" || fail "--scene $name: $(grep "$key" "$S/dump.txt")"
  fi
done

# Bad command lines are refused with exit status 2.
for args in "--frames lots" "--set-pref Score int x" "--set-pref Score number 1" "--bogus"; do
  set +e; "$BIN" $args --data-dir "$D" --dump-prefs >/dev/null 2>&1; rc=$?; set -e
  [ "$rc" -eq 2 ] || fail "'$args' gave $rc"
done
echo "1 passed, 0 failed"

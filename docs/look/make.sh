#!/usr/bin/env bash
# Re-creates the review shots into OUTDIR (default docs/look/shots): each from
# a fixed seed and a fresh saved state, 1920x1080 unless the name says
# otherwise, at medium quality. Needs xvfb-run (Mesa's software GL is enough).
#   bash docs/look/make.sh [OUTDIR]
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="${1:-$here/shots}"
game="${BUSGAME:-$root/build/src/busgame}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
unlock=(--set-pref BuyWeather1 int 1 --set-pref BuyWeather2 int 1 --set-pref BuyWeather3 int 1
        --set-pref BuyWeather4 int 1 --set-pref QualityIndex int 1)

# shot NAME WxH FRAMES ARGS...
shot() {
    local name=$1 size=$2 frames=$3
    shift 3
    xvfb-run -a -s "-screen 0 ${size}x24" "$game" --window "$size" --seed 1 --ads nofill \
        --data-dir "$work/$name" "${unlock[@]}" --frames "$frames" \
        --screenshot "$out/$name.png" "$@" >"$work/$name.log" 2>&1 ||
        { echo "$name failed:"; tail -5 "$work/$name.log"; return 1; }
    echo "$out/$name.png"
}
# level NAME SCENE WEATHER [WxH] [SCRIPT]
level() {
    shot "$1" "${4:-1920x1080}" 700 --scene "$2" --set-pref Weather int "$3" \
        --script "$here/${5:-drive.txt}"
}

level city_chase_day GamePlayCity 0 &
level city_cabin_day GamePlayCity 0 1920x1080 cabin.txt &
level city_night GamePlayCity 4 &
level city_rain GamePlayCity 1 &
wait
level city_snow GamePlayCity 2 &
level city_storm GamePlayCity 3 &
level city_cabin_night GamePlayCity 4 1920x1080 cabin.txt &
# mode_level NAME SCENE MODE INDEXKEY INDEX WEATHER: a level of another mode.
mode_level() {
    shot "$1" 1920x1080 700 --scene "$2" --set-pref ModeName string "$3" \
        --set-pref "$4" int "$5" --set-pref Weather int "$6" --script "$here/drive.txt"
}
mode_level highway_day HighwayLevel1 Highway LevelIndexHighway 1 0 &
mode_level highway_night HighwayLevel2 Highway LevelIndexHighway 2 4 &
wait
# Offroad level 1 opens with its cut scene: the shots start levels 3 and 2.
mode_level offroad_day GamePlayOffroad Offroad LevelIndexOffroad 2 0 &
mode_level offroad_rain GamePlayOffroad Offroad LevelIndexOffroad 1 1 &
mode_level offroad_snow GamePlayOffroad Offroad LevelIndexOffroad 2 2 &
level hud_1280x720 GamePlayCity 0 1280x720 &
level hud_2400x1080 GamePlayCity 0 2400x1080 &
wait
level hud_1600x1200 GamePlayCity 0 1600x1200 &
shot garage 1920x1080 900 --scene MainMenu --script "$here/garage.txt" &
# The result screen after the demo driver has played City level 1: the
# script runs the game ahead undrawn to the counted result.
shot result 1920x1080 30000 --demo city:1 --weather sunny --script "$here/result.txt" &
wait

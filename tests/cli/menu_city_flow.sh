#!/usr/bin/env bash
# A tester clicks the City flow of the menu from a fresh install: profile
# Save, Play, garage Play on bus 0, City, level 1, Sunny; the choice is saved
# and the City gameplay scene loads. Then the same with no network and no
# video fill: the notices show and nothing unlocks.
set -euo pipefail
BIN="$1"
D="$(mktemp -d)"
trap 'rm -rf "$D"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cat >"$D/city.txt" <<'SCRIPT'
wait-until-active MainMenu/Canvas/ProfilePanel/Window/Save 6
expect-text Canvas/ProfilePanel/Window/Fields/NameField PLAYER
tap Canvas/ProfilePanel/Window/Save
wait-until-active Canvas/MainmenuPanel/Play 4
# the daily calendar greets the player; close it first
expect-active Canvas/DailyRewardPanel
tap Canvas/DailyRewardPanel/Window/Close
expect-inactive Canvas/DailyRewardPanel
expect-text Canvas/MainmenuPanel/Coins/Amount " $ 0"
tap Canvas/MainmenuPanel/Play
wait-until-active Canvas/VehicleSelectionPanel/Play 4
expect-text Canvas/VehicleSelectionPanel/PriceTag/CarPriceText PURCHASED
tap Canvas/VehicleSelectionPanel/Right
expect-text Canvas/VehicleSelectionPanel/PriceTag/CarPriceText 2500$
expect-active Canvas/VehicleSelectionPanel/CarBuy/Buy
tap Canvas/VehicleSelectionPanel/Left
tap Canvas/VehicleSelectionPanel/Play
wait-until-active Canvas/ModePanel/CityMode 2
expect-pref Vehicle 0
tap Canvas/ModePanel/CityMode
wait-until-active Canvas/LevelSelectionPanel/CityLevels/Level0 4
expect-pref ModeName CityMode
expect-active Canvas/LevelSelectionPanel/CityLevels/Level1/Lock
tap Canvas/LevelSelectionPanel/CityLevels/Level0
wait-until-active Canvas/WeatherPanel/Weather0 2
expect-pref LevelIndexCityMode 0
expect-active Canvas/WeatherPanel/Weather1/Lock
tap Canvas/WeatherPanel/Weather0
expect-pref Weather 0
expect-active Canvas/LoadingPanel
wait 4
SCRIPT
"$BIN" --headless --data-dir "$D/a" --script "$D/city.txt" 2>"$D/city.log" || fail "city flow: $(tail -3 "$D/city.log")"
grep -q "Scene loaded: GamePlayCity" "$D/city.log" || fail "GamePlayCity did not load"

cat >"$D/offline.txt" <<'SCRIPT'
wait-until-active MainMenu/Canvas/ProfilePanel/Window/Save 6
tap Canvas/ProfilePanel/Window/Save
wait-until-active Canvas/MainmenuPanel/FreeCoins 4
tap Canvas/MainmenuPanel/FreeCoins
expect-active Canvas/NoInternetPanel
expect-text Canvas/MainmenuPanel/Coins/Amount " $ 0"
wait 2.2
expect-inactive Canvas/NoInternetPanel
SCRIPT
"$BIN" --headless --offline --data-dir "$D/b" --script "$D/offline.txt" 2>"$D/offline.log" || fail "offline: $(tail -3 "$D/offline.log")"

cat >"$D/nofill.txt" <<'SCRIPT'
wait-until-active MainMenu/Canvas/ProfilePanel/Window/Save 6
tap Canvas/ProfilePanel/Window/Save
wait-until-active Canvas/MainmenuPanel/Play 4
tap Canvas/MainmenuPanel/Play
wait-until-active Canvas/VehicleSelectionPanel/Right 4
tap Canvas/VehicleSelectionPanel/Right
tap Canvas/VehicleSelectionPanel/CarBuy/WatchVideo
wait 0.2
expect-active Canvas/NoAdPanel
expect-active Canvas/VehicleSelectionPanel/CarBuy/Buy
expect-text Canvas/VehicleSelectionPanel/CarBuy/WatchVideo/RewardAdText (1)
SCRIPT
"$BIN" --headless --ads nofill --data-dir "$D/c" --script "$D/nofill.txt" 2>"$D/nofill.log" || fail "nofill: $(tail -3 "$D/nofill.log")"
echo "3 passed, 0 failed"

#!/usr/bin/env bash
# A data folder that cannot be written (a read-only mount): the game shows the
# saved state, says it cannot save, and neither moves the store aside nor
# loses it. Needs a private mount namespace; skipped where there is none.
set -euo pipefail
BIN="$1"
D="$(mktemp -d)"
trap 'rm -rf "$D"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
mkdir -p "$D/data" "$D/ro"
"$BIN" --headless --frames 5 --data-dir "$D/data" --set-pref Score int 1234 \
  --set-pref ProfileName string Ann 2>/dev/null
if ! unshare --mount true 2>/dev/null; then echo "0 passed, 0 failed, 1 skipped"; exit 0; fi
export BIN D
unshare --mount bash -c '
  mount --bind "$D/data" "$D/ro" && mount -o remount,bind,ro "$D/ro" || exit 3
  "$BIN" --dump-prefs --data-dir "$D/ro" >"$D/dump" 2>"$D/dump.err"
  "$BIN" --headless --frames 30 --data-dir "$D/ro" --set-pref Score int 99 >/dev/null 2>"$D/run.err"
' || { rc=$?; [ "$rc" -eq 3 ] && { echo "0 passed, 0 failed, 1 skipped"; exit 0; }; fail "run in the read-only folder exited $rc: $(tail -3 "$D/run.err")"; }
grep -qxF $'Score\tint\t1234' "$D/dump" || fail "saved coins not shown: $(cat "$D/dump.err")"
grep -qxF $'ProfileName\tstring\tAnn' "$D/dump" || fail "saved profile not shown"
grep -q "Progress cannot be saved" "$D/run.err" || fail "no word that saving failed: $(tail -3 "$D/run.err")"
ls "$D/data" | grep -q broken && fail "the store was moved aside"
"$BIN" --dump-prefs --data-dir "$D/data" | grep -qxF $'Score\tint\t1234' || fail "store changed"
echo "1 passed, 0 failed"

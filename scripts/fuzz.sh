#!/usr/bin/env bash
# Fuzzes each target for MINUTES minutes (default 1) with Debian's clang and
# libFuzzer, under address and undefined-behaviour sanitizers:
#   bash scripts/fuzz.sh MINUTES [TARGET...]
# Targets: level_files saved_store set_pref tester_script nav_cache (default: all).
# A crash, hang or leak is written to tests/fuzz-corpus/TARGET/ as
# crash-*, timeout-*, leak-* or oom-*: commit it with the fix, and the normal
# test run replays it from then on. The growing corpus stays in
# build-fuzz/corpus/TARGET and seeds the next run.
set -euo pipefail
cd "$(dirname "$0")/.."
MINUTES="${1:-1}"
shift || true
TARGETS=("$@")
[ ${#TARGETS[@]} -gt 0 ] || TARGETS=(level_files saved_store set_pref tester_script nav_cache)

# The fuzz build alone needs clang and its runtime (libFuzzer); the game's own
# build does not.
need=()
for p in clang libclang-rt-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
bash scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target $(printf 'fuzz_%s ' "${TARGETS[@]}")

export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
status=0
for t in "${TARGETS[@]}"; do
  kept="tests/fuzz-corpus/$t"
  work="build-fuzz/corpus/$t"
  mkdir -p "$kept" "$work"
  seeds=("$kept")
  [ "$t" = level_files ] && seeds+=(assets/levels/*/)
  dict=()
  [ -f "fuzz/$t.dict" ] && dict=(-dict="fuzz/$t.dict")
  echo "== $t: $MINUTES min"
  if ! "build-fuzz/fuzz/fuzz_$t" "$work" "${seeds[@]}" "${dict[@]}" \
      -max_total_time=$((MINUTES * 60)) -timeout=20 -rss_limit_mb=4096 -max_len=65536 \
      -artifact_prefix="$kept/" -print_final_stats=1 2>"build-fuzz/fuzz_$t.log"; then
    echo "   found a fault: $(ls -t "$kept" | head -1) (log: build-fuzz/fuzz_$t.log)"
    status=1
  fi
  grep -E "stat::number_of_executed_units|cov:" "build-fuzz/fuzz_$t.log" | tail -2 || true
done
exit $status

#!/usr/bin/env bash
# Every performance figure of the game in one run, one line each:
#   metric<TAB>value<TAB>unit
# Usage: bash bench/report.sh [BUILD_DIR]   (default: build)
# The benchmarks run headless (a few seconds each); the windowed figures
# start the real game under a virtual display (xvfb-run) and are left out,
# with a note on stderr, when there is none.
set -euo pipefail
build="${1:-build}"
bench="$build/bench"
game="$build/src/busgame"
for b in bench_traffic bench_game_frame bench_pedestrians bench_city_world bench_audio_mix \
    bench_text_layout bench_offroad bench_ad_panels bench_highway bench_draw_calls bench_driving_judge \
    bench_gl_window_floor; do
    [[ -x "$bench/$b" ]] || { echo "report: $bench/$b is missing; build first" >&2; exit 2; }
done
[[ -x "$bench/bench_drawn_frame_allocs" ]] || { echo "report: $bench/bench_drawn_frame_allocs is missing; build first" >&2; exit 2; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Runs benchmark ROW of binary NAME, CSV out, appended to $tmp/NAME.csv
# (one run per row: the CSV form wants the same counters on every row).
run() {
    local name=$1 row=$2
    shift 2
    "$bench/$name" --benchmark_filter="^$row\$" --benchmark_format=csv "$@" \
        >>"$tmp/$name.csv" 2>/dev/null
}
# The value of COLUMN (real_time or a counter) of benchmark ROW of NAME.
col() {
    awk -F, -v row="\"$2\"" -v want="$3" '
        /^name,/ { delete idx; for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); idx[$i] = i }; next }
        $1 == row { print $(idx[want]); exit }' "$tmp/$1.csv"
}
emit() { printf '%s\t%s\t%s\n' "$1" "$2" "$3"; }
calc() { awk "BEGIN { printf \"%.${2:-2}f\", $1 }"; }

# The median of COLUMN over every run of benchmark ROW of NAME.
median() {
    awk -F, -v row="\"$2\"" -v want="$3" '
        /^name,/ { delete idx; for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); idx[$i] = i }; next }
        $1 == row { v[n++] = $(idx[want]) + 0 }
        END {
            for (i = 1; i < n; ++i)
                for (j = i; j > 0 && v[j - 1] > v[j]; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
            print n % 2 ? v[(n - 1) / 2] : (v[n / 2 - 1] + v[n / 2]) / 2
        }' "$tmp/$1.csv"
}

# Traffic: three launches of each row, interleaved, and the median of each
# (a single launch on a shared machine sometimes lands far off).
for round in 1 2 3; do
    for n in 0 16 64 512 4096; do run bench_traffic BM_CityFrameWithTraffic/$n --benchmark_min_time=0.5; done
done
run bench_traffic BM_CarProbesAndDriveStep --benchmark_min_time=0.5
run bench_traffic BM_EachCarsProbesAndDriveStep/512 --benchmark_min_time=0.5
f0=$(median bench_traffic BM_CityFrameWithTraffic/0 real_time)
for n in 16 64 512 4096; do
    fn=$(median bench_traffic BM_CityFrameWithTraffic/$n real_time)
    cars=$(col bench_traffic BM_CityFrameWithTraffic/$n cars)
    emit "traffic_us_per_car_$n" "$(calc "($fn - $f0) / $cars" 3)" us
done
emit probe_drive_limit_us "$(calc "$(col bench_traffic BM_CarProbesAndDriveStep real_time)" 3)" us
# The same step for each of the 512 cars where it is: their own share at that density.
emit probe_drive_us_each_512 \
    "$(calc "$(col bench_traffic BM_EachCarsProbesAndDriveStep/512 real_time) / $(col bench_traffic BM_EachCarsProbesAndDriveStep/512 cars)" 3)" us

run bench_pedestrians BM_PedestrianFrame/512 --benchmark_min_time=0.5
emit pedestrian_us_each_512 \
    "$(calc "$(col bench_pedestrians BM_PedestrianFrame/512 real_time) * 1000 / 512" 3)" us

run bench_game_frame BM_CityFrame --benchmark_min_time=0.5
run bench_game_frame BM_CityFrameLongRoads --benchmark_min_time=0.5
for row in BM_BuildCity/iterations:10 BM_BuildCityBakingItsSurface/iterations:5 \
    BM_MaxAllocsPerFrameCity/iterations:1 BM_MaxAllocsPerFrameMenu/iterations:1 \
    BM_MaxAllocsPerFrameHighway/iterations:1 BM_MaxAllocsPerFrameOffroad/iterations:1; do
    run bench_game_frame "$row"
done
emit city_frame_us "$(calc "$(col bench_game_frame BM_CityFrame real_time)" 1)" us
emit city_frame_long_roads_us "$(calc "$(col bench_game_frame BM_CityFrameLongRoads real_time)" 1)" us
emit city_build_ms "$(calc "$(col bench_game_frame BM_BuildCity/iterations:10 real_time)" 2)" ms
# The first load of a map (or of a changed one) also bakes its walkable surface.
emit city_build_baking_ms \
    "$(calc "$(col bench_game_frame BM_BuildCityBakingItsSurface/iterations:5 real_time)" 2)" ms
emit max_allocs_per_frame_city \
    "$(col bench_game_frame BM_MaxAllocsPerFrameCity/iterations:1 max_allocs)" allocs
emit max_allocs_per_frame_menu \
    "$(col bench_game_frame BM_MaxAllocsPerFrameMenu/iterations:1 max_allocs)" allocs
emit max_allocs_per_frame_highway \
    "$(col bench_game_frame BM_MaxAllocsPerFrameHighway/iterations:1 max_allocs)" allocs
emit max_allocs_per_frame_offroad \
    "$(col bench_game_frame BM_MaxAllocsPerFrameOffroad/iterations:1 max_allocs)" allocs
# The City driven by the demo driver, the most of its five weathers.
run bench_game_frame 'BM_MaxAllocsPerFrameCityDriven/weather:[0-9]/iterations:1'
emit max_allocs_per_frame_city_driven "$(awk -F, '
    /^name,/ { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); if ($i == "max_allocs") c = i }; next }
    /^"BM_MaxAllocsPerFrameCityDriven/ && $c > m { m = $c } END { print m + 0 }' \
    "$tmp/bench_game_frame.csv")" allocs

# Sound: a City's voices through the positional mixer, per frame.
run bench_audio_mix BM_MixCityVoices --benchmark_min_time=0.5
emit audio_mix_frame_us "$(calc "$(col bench_audio_mix BM_MixCityVoices real_time)" 1)" us
# Text: forty HUD labels in several scripts laid out, as every drawn frame does.
run bench_text_layout BM_LayoutFortyLabels --benchmark_min_time=0.5
emit ui_text_layout_us "$(calc "$(col bench_text_layout BM_LayoutFortyLabels real_time)" 1)" us
run bench_highway BM_HighwayFrame --benchmark_min_time=0.5
run bench_highway BM_BuildHighway/iterations:10
emit highway_frame_us "$(calc "$(col bench_highway BM_HighwayFrame real_time)" 1)" us
emit highway_build_ms "$(calc "$(col bench_highway BM_BuildHighway/iterations:10 real_time)" 2)" ms

run bench_offroad BM_OffroadFrame/iterations:3000
run bench_offroad BM_BuildOffroad/iterations:5
run bench_offroad BM_BuildOffroadBakingItsSurface/iterations:3
run bench_offroad BM_HeightFieldProbe --benchmark_min_time=0.3
emit offroad_frame_us "$(calc "$(col bench_offroad BM_OffroadFrame/iterations:3000 real_time)" 1)" us
emit offroad_build_ms "$(calc "$(col bench_offroad BM_BuildOffroad/iterations:5 real_time)" 2)" ms
emit offroad_build_baking_ms \
    "$(calc "$(col bench_offroad BM_BuildOffroadBakingItsSurface/iterations:3 real_time)" 2)" ms
emit heightfield_probe_us "$(calc "$(col bench_offroad BM_HeightFieldProbe real_time)" 3)" us

# The driving judge's rules over one physics step of a City drive, and one
# step's inputs quantized and recorded.
run bench_driving_judge BM_DrivingJudgeStep --benchmark_min_time=0.2
run bench_driving_judge BM_ReplayRecordStep --benchmark_min_time=0.2
emit driving_judge_us "$(calc "$(col bench_driving_judge BM_DrivingJudgeStep real_time) / 1000" 3)" us
emit replay_record_us_per_step "$(calc "$(col bench_driving_judge BM_ReplayRecordStep real_time) / 1000" 4)" us

# The local ad network's banners placed clear of the driving HUD, per windowed frame.
run bench_ad_panels BM_AdBannersOverCityHud/1 --benchmark_min_time=0.2
emit ad_banner_placement_us "$(calc "$(col bench_ad_panels BM_AdBannersOverCityHud/1 real_time)" 1)" us
# The same banners on a frame whose interface did not change: they stay where they were placed.
run bench_ad_panels BM_AdBannersSteadyFrame --benchmark_min_time=0.2
emit ad_banner_steady_frame_us "$(calc "$(col bench_ad_panels BM_AdBannersSteadyFrame real_time)" 1)" us

# Per-frame work as the windowed game draws it at medium quality (3D view,
# sun shadows, UI): draw calls, triangles and texture binds of each mode's
# level in the sun, and the most of any mode and weather (each case's figure
# is the largest over its frames).
if run bench_draw_calls 'BM_DrawCalls/mode:[0-9]/weather:[0-9]/iterations:60' &&
    [[ -n "$(col bench_draw_calls BM_DrawCalls/mode:0/weather:0/iterations:60 draw_calls)" ]]; then
    mode=0
    for name in city highway offroad; do
        row=BM_DrawCalls/mode:$mode/weather:0/iterations:60
        emit "draw_calls_$name" "$(col bench_draw_calls "$row" draw_calls)" calls
        emit "triangles_$name" "$(col bench_draw_calls "$row" triangles)" triangles
        emit "texture_binds_$name" "$(col bench_draw_calls "$row" texture_binds)" binds
        mode=$((mode + 1))
    done
    emit draw_calls_city_shadow \
        "$(col bench_draw_calls BM_DrawCalls/mode:0/weather:0/iterations:60 shadow_draw_calls)" calls
    most() {
        awk -F, -v col="$1" '
            /^name,/ { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); if ($i == col) c = i }; next }
            /^"BM_DrawCalls/ && $c + 0 > m { m = $c + 0 } END { print m + 0 }' "$tmp/bench_draw_calls.csv"
    }
    emit draw_calls_most "$(most draw_calls)" calls
    emit triangles_most "$(most triangles)" triangles
else
    echo "report: no offscreen GL context; draw_calls_* left out" >&2
fi

# Heap allocations of a drawn frame (offscreen GL, real renderer): the most of
# one frame over 300 of each mode's demo-driven level (sunny, medium quality)
# and of the main menu, after 60 frames of shader and glyph warm-up; what the
# GL driver allocates is left out.
if run bench_drawn_frame_allocs 'BM_MaxAllocsPerDrawnFrame(City|Highway|Offroad|Menu)/iterations:1' &&
    [[ -n "$(col bench_drawn_frame_allocs BM_MaxAllocsPerDrawnFrameCity/iterations:1 max_allocs)" ]]; then
    for name in City Highway Offroad Menu; do
        emit "max_allocs_per_drawn_frame_${name,,}" \
            "$(col bench_drawn_frame_allocs BM_MaxAllocsPerDrawnFrame$name/iterations:1 max_allocs)" allocs
    done
else
    echo "report: no offscreen GL context; max_allocs_per_drawn_frame_* left out" >&2
fi

if command -v xvfb-run >/dev/null && [[ -x /usr/bin/time ]]; then
    data="$tmp/data"
    mkdir -p "$data"
    # The first frame: process start to the splash on screen, measured by the
    # game itself; the median of three launches (the first one makes the data
    # folder).
    for i in 1 2 3; do
        xvfb-run -a -s "-screen 0 1280x720x24" "$game" --data-dir "$data" --window 1280x720 \
            --frames 3 >"$tmp/first.log" 2>&1 || true
        sed -n 's/.*First frame shown after \([0-9]*\) ms.*/\1/p' "$tmp/first.log" | head -1
    done >"$tmp/first.ms"
    ms=$(sort -n "$tmp/first.ms" | sed -n 2p)
    emit windowed_first_frame_ms "${ms:-nan}" ms
    # A windowed City level for 600 frames: the process's peak resident memory,
    # and the peak of its own anonymous memory (heap and private mappings,
    # sampled every 50 ms). The rest of the resident figure is file-backed:
    # mostly the code of the GL driver (a software one under Xvfb), shared
    # with every other process that loads it.
    cat >"$tmp/city.sh" <<'RUN'
"$@" &
timer=$!
pid=
while [[ -z "$pid" ]] && kill -0 "$timer" 2>/dev/null; do
    pid=$(pgrep -P "$timer" | head -1 || true)
    [[ -n "$pid" ]] || sleep 0.01
done
peak=0
while kill -0 "$pid" 2>/dev/null; do
    kb=$(awk '/^RssAnon:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
    ((${kb:-0} > peak)) && peak=$kb
    sleep 0.05
done
wait
echo "peak anonymous kbytes: $peak"
RUN
    xvfb-run -a -s "-screen 0 1280x720x24" bash "$tmp/city.sh" /usr/bin/time -v "$game" \
        --data-dir "$data" --window 1280x720 --scene GamePlayCity --frames 600 \
        >"$tmp/city.log" 2>&1 || true
    kb=$(sed -n 's/.*Maximum resident set size (kbytes): \([0-9]*\).*/\1/p' "$tmp/city.log")
    emit windowed_city_peak_rss_mb "$(calc "${kb:-0} / 1024" 1)" MB
    anon=$(sed -n 's/^peak anonymous kbytes: \([0-9]*\)$/\1/p' "$tmp/city.log")
    emit windowed_city_peak_anon_mb "$(calc "${anon:-0} / 1024" 1)" MB
    # Each mode's gameplay scene for 600 frames at medium quality: the
    # process's peak resident memory, and the most the game held on the GPU
    # at once (textures with their mips, vertex and index buffers, render
    # targets, shadow maps; the game reports it at exit). Started by scene:
    # a demo from the boot would spend those frames in the menus.
    for pair in city:GamePlayCity highway:HighwayLevel0 offroad:GamePlayOffroad; do
        mode=${pair%%:*}
        xvfb-run -a -s "-screen 0 1280x720x24" /usr/bin/time -v "$game" --data-dir "$data" \
            --window 1280x720 --set-pref QualityIndex int 1 --scene "${pair#*:}" --frames 600 \
            >"$tmp/mode_$mode.log" 2>&1 || true
        kb=$(sed -n 's/.*Maximum resident set size (kbytes): \([0-9]*\).*/\1/p' "$tmp/mode_$mode.log")
        emit "windowed_peak_rss_mb_$mode" "$(calc "${kb:-0} / 1024" 1)" MB
        gpu=$(sed -n 's/^GPU uploads peaked at \([0-9.]*\) MB$/\1/p' "$tmp/mode_$mode.log" | tail -1)
        emit "gpu_upload_mb_$mode" "${gpu:-nan}" MB
    done
    # The floor under both: an empty window with a GL context, cleared and
    # shown, and nothing of the game in it (the GL driver's own share).
    xvfb-run -a -s "-screen 0 1280x720x24" /usr/bin/time -v "$bench/bench_gl_window_floor" \
        >"$tmp/floor.log" 2>&1 || true
    kb=$(sed -n 's/.*Maximum resident set size (kbytes): \([0-9]*\).*/\1/p' "$tmp/floor.log")
    emit windowed_empty_gl_peak_rss_mb "$(calc "${kb:-0} / 1024" 1)" MB
else
    echo "report: xvfb-run or /usr/bin/time missing; windowed figures left out" >&2
fi

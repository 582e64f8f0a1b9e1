#!/usr/bin/env bash
# Level one's opening view against the bare program, on 2 cores under Xvfb with llvmpipe:
# RUNS alternating runs of each (default 3), medians of their frame_ms median and p99, the
# frame against bare's, and llvmpipe's fragment count per frame (ps_invocations, GALLIUM_HUD);
# then the colour pass's overdraw and the peak RSS of level one in the game against bare's.
#   bench/render/frame_table.sh [BUILD_DIR] [RUNS] [FRAMES]
set -euo pipefail
build="${1:-build}"
runs="${2:-3}"
frames="${3:-600}"
house="$build/bench/render/bench_render_house"
bare="$build/bench/render/bench_render_bare"
hud=$(mktemp -d)
trap 'rm -rf "$hud"' EXIT

x() { xvfb-run -a -s "-screen 0 1280x720x24" env LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 "$@"; }
# One run: prints "frame_median frame_p99 draws tris scale".
run() {
  x taskset -c "${LH_BENCH_CORES:-0,1}" "$@" --frames "$frames" --no-vsync --frame-report 2>/dev/null |
    awk '/^frames/ { print $10, $12, ($14 == "" ? "-" : $14), ($16 == "" ? "-" : $16), ($18 == "" ? "-" : $18) }'
}
# Fragments per frame: the median of the per-frame counts after the first 20 frames.
fragments() {
  rm -rf "$hud"/*
  x env GALLIUM_HUD_PERIOD=0 GALLIUM_HUD_DUMP_DIR="$hud" GALLIUM_HUD=ps-invocations \
    "$@" --frames 120 --no-vsync >/dev/null 2>&1
  tail -n +20 "$hud/ps_invocations" | sort -n | awk '{ v[NR] = $1 } END { printf "%.2f", v[int((NR + 1) / 2)] / 1e6 }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

declare -A name=([bare]="bare" [auto]="automatic scale" [s75]="scale 0.75" [s100]="scale 1.0")
declare -A args=([bare]="$bare" [auto]="$house --opening" [s75]="$house --opening --render-scale 0.75"
                 [s100]="$house --opening --render-scale 1.0")
order=(bare auto s75 s100)
declare -A med p99 info
for k in "${order[@]}"; do med[$k]=""; p99[$k]=""; done
for ((r = 0; r < runs; ++r)); do
  for k in "${order[@]}"; do
    # shellcheck disable=SC2086
    read -r m p d t s < <(run ${args[$k]})
    med[$k]+="$m "$'\n'; p99[$k]+="$p "$'\n'
    info[$k]="$d $t $s"
  done
done
bareMed=$(printf '%s' "${med[bare]}" | median)
printf '| view | frame ms (median) | p99 ms | frame vs bare | p99 vs bare median | fragments / frame | draws | triangles | scale |\n'
printf '|---|---|---|---|---|---|---|---|---|\n'
for k in "${order[@]}"; do
  m=$(printf '%s' "${med[$k]}" | median); p=$(printf '%s' "${p99[$k]}" | median)
  # shellcheck disable=SC2086
  f=$(fragments ${args[$k]})
  read -r d t s <<<"${info[$k]}"
  printf '| %s | %s | %s | %.2fx | %.2fx | %s M | %s | %s | %s |\n' "${name[$k]}" "$m" "$p" \
    "$(echo "$m / $bareMed" | bc -l)" "$(echo "$p / $bareMed" | bc -l)" "$f" "$d" "$t" "$s"
done
# The colour pass's overdraw: the 3D pass alone at the window's size, drawn straight on it.
f=$(fragments "$house" --opening --render-scale 1.0 --no-smoothing --no-ui)
printf '\nColour pass alone (opening view, scale 1.0, no UI, no smoothing): %s M fragments, %.2f per pixel of 1280x720\n' \
  "$f" "$(echo "$f * 1000000 / (1280 * 720)" | bc -l)"
# Peak RSS of level one in the game against bare's, over RSS_FRAMES frames each.
rss() { x /usr/bin/time -f "%M" taskset -c "${LH_BENCH_CORES:-0,1}" "$@" 2>&1 >/dev/null | tail -n 1; }
game="$build/lullaby"
if [ -x "$game" ]; then
  g=$(SDL_AUDIODRIVER=dummy rss "$game" --scene 1 --frames "${RSS_FRAMES:-300}")
  b=$(rss "$bare" --frames "${RSS_FRAMES:-300}" --no-vsync)
  printf 'Peak RSS: level one %.1f MB, bare %.1f MB (%.2fx)\n' "$(echo "$g / 1000" | bc -l)" \
    "$(echo "$b / 1000" | bc -l)" "$(echo "$g / $b" | bc -l)"
fi

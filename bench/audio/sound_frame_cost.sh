#!/usr/bin/env bash
# What sound costs the game's frame and its start, on 2 cores (taskset -c 0,1) under Xvfb:
#   bench/audio/sound_frame_cost.sh build/lullaby [FRAMES] [ROUNDS] [BASELINE_LULLABY]
# Level one in a window, the player in the hall, FRAMES frames without vsync, twice a round:
# once with no sound device (OpenAL Soft finds no backend: the game runs silent) and once on
# OpenAL Soft's null device (its mixer thread mixing at real-time pace, output thrown away)
# with 16 placed sources playing (the 5 ambience beds and 11 more loops started from objects
# across the house). Prints each run's --frame-report line and the process's CPU time per
# frame (user + sys of every thread, the mixer's included, from /usr/bin/time), the medians over
# the rounds and the growth; then the CPU time of mixing 16 sources for one 1/60 s frame of
# sound (a headless run rendering them through the loopback device, against the same run
# without it); then the wall time of a windowed start that quits
# after its first frame, without and with the device, and of BASELINE_LULLABY (another build,
# e.g. one from before a change) when given (medians of 3 x ROUNDS). Everything runs in one
# Xvfb, so its own start is not in the figures.
set -euo pipefail
game=${1:?usage: sound_frame_cost.sh LULLABY [FRAMES] [ROUNDS] [BASELINE_LULLABY]}
frames=${2:-1200}
rounds=${3:-5}
baseline=${4:-}
if [ -z "${LH_BENCH_IN_XVFB:-}" ]; then
  LH_BENCH_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/sources.txt" <<'SCRIPT'
at 0.5 sound BabyIsCrying Baby
at 0.5 sound ambClock TV
at 0.5 sound ambWind Fridge
at 0.5 sound ambTvMurmur BedroomDoor
at 0.5 sound ambFridgeHum KitchenDoor
at 0.5 sound ambWind ChangingRoomDoor
at 0.5 sound ambClock Sofa
at 0.5 sound ambRedLight BedroomRedLights
at 0.5 sound ambTvMurmur HallClock
at 0.5 sound ambFridgeHum NurseryWindowDraft
at 0.5 sound ambClock KitchenWindowDraft
SCRIPT
: > "$work/none.txt"

run() {  # DRIVER SCRIPT -> the frame report line and "cpu_per_frame_ms X"
  local line
  line=$(env LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 ALSOFT_DRIVERS="$1" \
    /usr/bin/time -f "%U %S" -o "$work/time" taskset -c 0,1 "$game" --scene 1 \
    --data-dir "$work/data" --autoclose-overlays 0 --no-vsync --frame-report --frames "$frames" \
    --input "$2" --trace "$work/trace.jsonl" 2>/dev/null | grep '^frames')
  echo "$line $(awk -v f="$frames" '{printf "cpu_per_frame_ms median %.3f", ($1 + $2) * 1000 / f}' "$work/time")"
}
field() { awk -v k="$1" '{for (i = 1; i < NF; i++) if ($i == k && $(i + 1) == "median") print $(i + 2)}'; }
median() { sort -g | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

: > "$work/silent" && : > "$work/sound"
for r in $(seq "$rounds"); do
  s=$(run nosuchbackend "$work/none.txt"); echo "silent:     $s"; echo "$s" >> "$work/silent"
  v=$(run null "$work/sources.txt"); echo "16 sources: $v"; echo "$v" >> "$work/sound"
done
playing=$(grep -c '"op":"play"' "$work/trace.jsonl" || true)
echo "sounds started in the last run: $playing"
if grep -q 'audio: running silent' "$work/trace.jsonl"; then
  echo "the sound runs found no device: OpenAL Soft's null backend is missing" >&2
  exit 1
fi
for k in cpu_ms frame_ms cpu_per_frame_ms; do
  a=$(field "$k" < "$work/silent" | median)
  b=$(field "$k" < "$work/sound" | median)
  awk -v k="$k" -v a="$a" -v b="$b" 'BEGIN {printf "%s median: silent %.3f, 16 sources %.3f, growth %+.1f %%\n", k, a, b, (b / a - 1) * 100}'
done

mix() {  # SCRIPT [--audio-out FILE] -> CPU seconds of a headless run of 3600 frames
  /usr/bin/time -f "%U %S" -o "$work/time" "$game" --headless --fast --scene 1 \
    --data-dir "$work/data" --autoclose-overlays 0 --frames 3600 --input "$1" "${@:2}" \
    >/dev/null 2>&1
  awk '{printf "%.3f\n", $1 + $2}' "$work/time"
}
: > "$work/m0" && : > "$work/m1"
for r in $(seq "$rounds"); do
  mix "$work/sources.txt" >> "$work/m0"
  mix "$work/sources.txt" --audio-out "$work/mix.wav" >> "$work/m1"
done
a=$(median < "$work/m0"); b=$(median < "$work/m1")
awk -v a="$a" -v b="$b" 'BEGIN {printf "mixing 16 sources (loopback, one thread): %.3f ms of CPU per 1/60 s of sound\n", (b - a) * 1000 / 3600}'

start() {  # GAME DRIVER -> wall milliseconds of a start to the first frame and out
  local t0 t1
  t0=$(date +%s.%N)
  env LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 ALSOFT_DRIVERS="$2" SDL_AUDIODRIVER=dummy \
    taskset -c 0,1 "$1" --data-dir "$work/data" --frames 1 >/dev/null 2>&1 || echo "start of $1 exited $?" >&2
  t1=$(date +%s.%N)
  awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.1f\n", (b - a) * 1000}'
}
: > "$work/s0" && : > "$work/s1" && : > "$work/s2"
for r in $(seq $((3 * rounds))); do
  start "$game" nosuchbackend >> "$work/s0"
  start "$game" null >> "$work/s1"
  [ -n "$baseline" ] && start "$baseline" null >> "$work/s2"
done
a=$(median < "$work/s0"); b=$(median < "$work/s1")
echo "start to first frame, median ms: no device $a, null device $b ($(awk -v a="$a" -v b="$b" 'BEGIN {printf "%+.1f", b - a}') ms)"
if [ -n "$baseline" ]; then
  c=$(median < "$work/s2")
  echo "baseline $baseline: $c ms; this build with its device $(awk -v c="$c" -v b="$b" 'BEGIN {printf "%+.1f", b - c}') ms"
fi

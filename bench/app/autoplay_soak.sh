#!/usr/bin/env bash
# Soak figures of the autoplay player: the three levels played LOOPS times in one process
# (headless, fast), peak memory after loop 1 and after the last loop (and the growth between
# them; the goal is within 5 %), wall time per loop, and the whole process's figures.
# Usage: autoplay_soak.sh LULLABY [LOOPS]
set -euo pipefail
bin="$1"
loops="${2:-20}"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
timer=()
[ -x /usr/bin/time ] && timer=(/usr/bin/time -v -o "$dir/time")
"${timer[@]}" "$bin" --headless --fast --autoplay --loops "$loops" --seed 3 --data-dir "$dir/data" \
  > /dev/null 2> "$dir/err"
grep 'peak memory' "$dir/err" | python3 -c '
import re, sys
rows = [tuple(map(float, re.search(r"loop (\d+) peak memory (\d+) kB, wall ([\d.]+) s", l).groups())) for l in sys.stdin]
first, last = rows[0], rows[-1]
walls = [b[2] - a[2] for a, b in zip([(0, 0, 0)] + rows[:-1], rows)]
print("autoplay soak: %d loops" % len(rows))
print("  peak memory after loop 1: %d kB, after loop %d: %d kB (%+.1f %%)" %
      (first[1], last[0], last[1], 100.0 * (last[1] - first[1]) / first[1]))
print("  wall per loop: first %.1f s, mean %.1f s, max %.1f s" % (walls[0], sum(walls) / len(walls), max(walls)))
'
if [ -f "$dir/time" ]; then
  grep -E 'Maximum resident|Elapsed \(wall' "$dir/time" | sed 's/^\s*/  /'
fi

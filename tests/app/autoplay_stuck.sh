#!/usr/bin/env bash
# When nothing advances for 30 s the autoplay player says where it is and what it was trying,
# and ends the run with exit code 3: here the milk bottle is taken out of the house before the
# player can reach it. Usage: autoplay_stuck.sh LULLABY
set -u
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "autoplay_stuck: $*"; exit 1; }
echo "at 2 active MilkBottle 0" > "$dir/hide.txt"
"$bin" --headless --fast --autoplay --seed 1 --data-dir "$dir/data" --web-host http://127.0.0.1:9/ \
  --input "$dir/hide.txt" --quit-after 120 --trace "$dir/trace" > "$dir/out" 2>&1
code=$?
[ $code -eq 3 ] || fail "exit code $code, expected 3"
line=$(grep 'autoplay: stuck' "$dir/out") || fail "no stuck line in the log"
for want in "nothing advanced for 30 s" "Scene1 at step 1" "Pick up the bottle on the kitchen island" "MilkBottle" "player at ("; do
  case "$line" in *"$want"*) ;; *) fail "stuck line lacks '$want': $line" ;; esac
done
# It gave up 30 s after the bottle went, not before and not much later.
python3 - "$dir/trace" <<'PY' || fail "timing"
import json, sys
recs = [json.loads(l) for l in open(sys.argv[1])]
quit = [r for r in recs if r["ev"] == "quit"][0]
t = quit["t"]
if not 30 <= t <= 40: sys.exit("quit at %.1f s" % t)
PY
echo "autoplay_stuck: ok"

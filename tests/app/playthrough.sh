#!/usr/bin/env bash
# Plays level one from the first bottle to the win through the QA input script (the same virtual
# input a player's taps feed) and checks every milestone step is accepted in order, the scripted
# events fire from their volumes, the next level is saved and loaded.
set -u
bin="$1"
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "playthrough: $*"; exit 1; }

out=$("$bin" --headless --fast --seed 7 --scene 1 --data-dir "$dir/data" --input "$here/level_one_playthrough.txt" \
      --trace - 2>/dev/null) || fail "run exited $?"
echo "$out" | python3 -c '
import json, sys
recs = [json.loads(l) for l in sys.stdin]
steps = [r["step"] for r in recs if r["ev"] == "milestone" and r["accepted"]]
want = [1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14]
if steps != want: sys.exit("accepted steps %s, expected %s" % (steps, want))
triggers = [r["index"] for r in recs if r["ev"] == "trigger"]
if 1 not in triggers: sys.exit("the landing volume was never entered")
saved = [r["value"] for r in recs if r["ev"] == "prefs" and r["key"] == "Last_LevelPROG"]
if saved[-1:] != [2]: sys.exit("saved level %s, expected 2" % saved)
scenes = [r["name"] for r in recs if r["ev"] == "scene"]
if scenes[-1] != "Scene2": sys.exit("scenes %s: level two never loaded" % scenes)
' || fail "level one"
echo "playthrough: ok"

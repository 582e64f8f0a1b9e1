#!/usr/bin/env bash
# Plays each level from its first task to its end through the QA input script (the same virtual
# input a player's taps feed) and checks that every milestone step is accepted in order, that the
# scripted events fire from their volumes, and that the next level is saved and loaded (level
# three: level one saved, the menu loaded). Ads run as for a player (the ads switch cannot reach
# its host, so ads start) and every test ad closes on the frame after it shows.
set -u
bin="$1"
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "playthrough: $*"; exit 1; }

# level script, accepted steps, trigger indices that must be entered, saved level, next scene
play() {
  local level="$1" script="$2" steps="$3" triggers="$4" saved="$5" next="$6"
  rm -rf "$dir/data"
  out=$("$bin" --headless --fast --autoclose-overlays 0 --web-host http://127.0.0.1:1/ --seed 7 --scene "$level" --data-dir "$dir/data" --input "$here/$script" \
        --trace - 2>/dev/null) || fail "level $level: run exited $?"
  echo "$out" | STEPS="$steps" TRIGGERS="$triggers" SAVED="$saved" NEXT="$next" python3 -c '
import json, os, sys
recs = [json.loads(l) for l in sys.stdin]
if not any(r["ev"] == "ads" and r["op"] == "init" for r in recs): sys.exit("ads never started")
steps = [r["step"] for r in recs if r["ev"] == "milestone" and r["accepted"]]
want = [int(s) for s in os.environ["STEPS"].split()]
if steps != want: sys.exit("accepted steps %s, expected %s" % (steps, want))
entered = {r["index"] for r in recs if r["ev"] == "trigger"}
missing = {int(i) for i in os.environ["TRIGGERS"].split()} - entered
if missing: sys.exit("volumes never entered: %s" % sorted(missing))
saved = [r["value"] for r in recs if r["ev"] == "prefs" and r["key"] == "Last_LevelPROG"]
if saved[-1:] != [int(os.environ["SAVED"])]: sys.exit("saved level %s, expected %s" % (saved, os.environ["SAVED"]))
scenes = [r["name"] for r in recs if r["ev"] == "scene"]
if scenes[-1] != os.environ["NEXT"]: sys.exit("scenes %s: %s never loaded" % (scenes, os.environ["NEXT"]))
' || fail "level $level"
}

play 1 level_one_playthrough.txt "1 2 3 4 5 6 7 8 9 12 13 14" "1 2" 2 Scene2
play 2 level_two_playthrough.txt "1 2 3 4 5 6 7 8 9 10 11" "" 3 Scene3
play 3 level_three_playthrough.txt "1 2 3 4 7 8 10" "1 2 3 4 5" 1 MainMenu
echo "playthrough: ok"

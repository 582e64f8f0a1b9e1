#!/usr/bin/env bash
# The autoplay player finishes all three levels by input alone: from the main menu through
# level one, two and three and back to the menu, with every milestone of each level accepted in
# order, the scripted events fired from their volumes, each level saved and won within ten
# minutes of game time, and not one teleport, aim or place. Usage: autoplay.sh LULLABY SEED...
set -u
bin="$1"
shift
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "autoplay: $*"; exit 1; }

for seed in "$@"; do
  rm -rf "$dir/data"
  "$bin" --headless --fast --autoplay --seed "$seed" --data-dir "$dir/data" --web-host http://127.0.0.1:9/ --trace "$dir/trace" \
    > "$dir/out" 2>&1
  code=$?
  [ $code -eq 0 ] || { tail -5 "$dir/out"; fail "seed $seed: run exited $code"; }
  SEED="$seed" python3 - "$dir/trace" <<'PY' || fail "seed $seed"
import json, os, sys
recs = [json.loads(l) for l in open(sys.argv[1])]
seed = os.environ["SEED"]
bad = [r for r in recs if r["ev"] in ("teleport", "aim", "place")]
if bad: sys.exit("moved by QA commands: %s" % bad[:3])
scenes = [(r["name"], r["gt"]) for r in recs if r["ev"] == "scene"]
names = [n for n, _ in scenes]
if names != ["MainMenu", "Scene1", "Scene2", "Scene3", "MainMenu"]: sys.exit("scenes %s" % names)
want = {1: [1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14], 2: list(range(1, 12)), 3: [1, 2, 3, 4, 7, 8, 10]}
for level in (1, 2, 3):
    got = [r["step"] for r in recs if r["ev"] == "milestone" and r["accepted"] and r["level"] == level]
    if got != want[level]: sys.exit("level %d accepted steps %s, expected %s" % (level, got, want[level]))
    took = scenes[level + 1][1] - scenes[level][1]
    if took > 600: sys.exit("level %d took %.0f s of game time" % (level, took))
entered = {r["index"] for r in recs if r["ev"] == "trigger"}
if not {1, 2, 3, 4, 5} <= entered: sys.exit("volumes entered: %s" % sorted(entered))
saved = [r["value"] for r in recs if r["ev"] == "prefs" and r["key"] == "Last_LevelPROG"]
if saved != [1, 2, 3, 1]: sys.exit("saved levels %s, expected the menu's 1, then 2, 3 and 1" % saved)
if not any(r["ev"] == "autoplay" and r["phase"] == "loop_done" for r in recs): sys.exit("no loop_done")
if not any(r["ev"] == "ui" and r.get("name") == "PlayButton" for r in recs): sys.exit("Play was never tapped")
print("autoplay: seed %s: levels took %s s of game time" %
      (seed, ", ".join("%.0f" % (scenes[l + 1][1] - scenes[l][1]) for l in (1, 2, 3))))
PY
done
echo "autoplay: ok"

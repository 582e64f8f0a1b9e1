#!/usr/bin/env bash
# The autoplay player finishes all three levels by input alone: from the main menu through
# level one, two and three and back to the menu, with every milestone of each level accepted in
# order, the scripted events fired from their volumes, each level saved and won within ten
# minutes of game time, and not one teleport, aim or place. With --loops N the three levels are
# played N times in one process; with --look PERCENT INVERT the player's stored look sensitivity
# and inverted look are set first (the player turns in a closed loop, so any of them will do).
# Usage: autoplay.sh LULLABY [--loops N] [--look PERCENT 0|1] SEED...
set -u
bin="$1"
shift
loops=1
look=""
if [ "${1:-}" = "--loops" ]; then loops="$2"; shift 2; fi
if [ "${1:-}" = "--look" ]; then look="$2 $3"; shift 3; fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "autoplay: $*"; exit 1; }

for seed in "$@"; do
  rm -rf "$dir/data"
  if [ -n "$look" ]; then
    mkdir -p "$dir/data"
    python3 - "$dir/data/settings.db" $look <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)")
db.executemany("INSERT OR REPLACE INTO prefs VALUES (?, ?)",
               [("Settings.LookSensitivity", int(sys.argv[2])), ("Settings.InvertY", int(sys.argv[3]))])
db.commit()
PY
  fi
  "$bin" --headless --fast --autoplay --loops "$loops" --seed "$seed" --data-dir "$dir/data" --web-host http://127.0.0.1:9/ --trace "$dir/trace" \
    > "$dir/out" 2>&1
  code=$?
  [ $code -eq 0 ] || { tail -5 "$dir/out"; fail "seed $seed: run exited $code"; }
  SEED="$seed" LOOPS="$loops" python3 - "$dir/trace" <<'PY' || fail "seed $seed"
import json, os, sys
recs = [json.loads(l) for l in open(sys.argv[1])]
seed, loops = os.environ["SEED"], int(os.environ["LOOPS"])
bad = [r for r in recs if r["ev"] in ("teleport", "aim", "place")]
if bad: sys.exit("moved by QA commands: %s" % bad[:3])
scenes = [(r["name"], r["gt"]) for r in recs if r["ev"] == "scene"]
names = [n for n, _ in scenes]
if names != ["MainMenu"] + ["Scene1", "Scene2", "Scene3", "MainMenu"] * loops: sys.exit("scenes %s" % names)
want = {1: [1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14], 2: list(range(1, 12)), 3: [1, 2, 3, 4, 7, 8, 10]}
for level in (1, 2, 3):
    got = [r["step"] for r in recs if r["ev"] == "milestone" and r["accepted"] and r["level"] == level]
    if got != want[level] * loops: sys.exit("level %d accepted steps %s, expected %s" % (level, got, want[level] * loops))
took = [scenes[i + 1][1] - scenes[i][1] for i in range(1, len(scenes) - 1) if scenes[i][0] != "MainMenu"]
if max(took) > 600: sys.exit("a level took %.0f s of game time" % max(took))
entered = {r["index"] for r in recs if r["ev"] == "trigger"}
if not {1, 2, 3, 4, 5} <= entered: sys.exit("volumes entered: %s" % sorted(entered))
saved = [r["value"] for r in recs if r["ev"] == "prefs" and r["key"] == "Last_LevelPROG"]
if saved != [1] + [2, 3, 1] * loops: sys.exit("saved levels %s, expected the menu's 1, then 2, 3 and 1" % saved)
done = [r["loop"] for r in recs if r["ev"] == "autoplay" and r["phase"] == "loop_done"]
if done != list(range(1, loops + 1)): sys.exit("loops done: %s" % done)
plays = [r for r in recs if r["ev"] == "ui" and r.get("name") == "PlayButton"]
if len(plays) != loops: sys.exit("Play tapped %d times for %d loops" % (len(plays), loops))
print("autoplay: seed %s: levels took %s s of game time" % (seed, ", ".join("%.0f" % t for t in took)))
PY
done
echo "autoplay: ok"

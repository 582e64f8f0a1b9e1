#!/usr/bin/env bash
# The QA command `visible` end to end, in a window (skipped without a display): at level one's
# start, from the kitchen door, the milk bottle is on screen; a name without an object logs.
set -u
bin="$1"
[ -n "${DISPLAY:-}" ] || { echo "visible: no display, skipped"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "visible: $*"; exit 1; }

# The door is taken away rather than swung open: windows side by side under one display steal
# each other's focus, which pauses the level (and a door's swing with it).
cat > "$dir/door.txt" <<'SCRIPT'
at 0.5 active KitchenDoor 0
at 0.6 teleport 1.85 0.76 4.7 180
at 2.0 visible MilkBottle
at 2.0 visible NoSuchThing
at 2.2 quit
SCRIPT
out=$("$bin" --fast --autoclose-overlays 0 --scene 1 --data-dir "$dir/data" --input "$dir/door.txt" --trace - 2>/dev/null) || fail "run exited $?"
echo "$out" | python3 -c '
import json, sys
recs = [json.loads(l) for l in sys.stdin]
vis = [r for r in recs if r["ev"] == "visible"]
if len(vis) != 1: sys.exit("visible records: %s" % vis)
v = vis[0]
if v["object"] != "MilkBottle" or not v["onScreen"] or not 0.0005 < v["coverage"] < 0.2:
    sys.exit("bottle from the kitchen door: %s" % v)
logs = [r["text"] for r in recs if r["ev"] == "log"]
if "visible NoSuchThing: no object by that name" not in logs: sys.exit("no log line for a missing object")
' || fail "trace"
echo "visible: ok"

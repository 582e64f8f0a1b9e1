#!/usr/bin/env bash
# The executable end to end: a headless run starts its scene and quits on time; a bad flag and
# a malformed input script each exit 2 with their message. Test ads are not what these runs
# look at, so they close by themselves (--autoclose-overlays 0).
set -u
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "smoke: $*"; exit 1; }

out=$("$bin" --headless --fast --autoclose-overlays 0 --quit-after 10 --trace - --data-dir "$dir/data" 2>/dev/null) || fail "headless run exited $?"
echo "$out" | head -1 | grep -q '"ev":"scene"' || fail "first trace line is not the scene start: $(echo "$out" | head -1)"
echo "$out" | tail -1 | grep -q '"ev":"quit"' || fail "no quit record"

err=$("$bin" --frobnicate 2>&1); rc=$?
[ $rc -eq 2 ] || fail "bad flag exited $rc"
echo "$err" | grep -q -- "--frobnicate" || fail "bad flag message: $err"

printf 'at 1 tap Jump\nat soon tap Jump\n' > "$dir/bad.txt"
err=$("$bin" --headless --fast --autoclose-overlays 0 --data-dir "$dir/data" --input "$dir/bad.txt" 2>&1); rc=$?
[ $rc -eq 2 ] || fail "bad script exited $rc"
[ "$err" = "input script line 2: 'soon' is not a time in seconds >= 0" ] || fail "bad script message: $err"
# A folder given as the script is refused like a missing file: one line, exit 2.
err=$("$bin" --headless --fast --data-dir "$dir/data" --input "$dir" 2>&1); rc=$?
[ $rc -eq 2 ] || fail "folder as script exited $rc"
[ "$err" = "input script $dir: is a folder, not a file" ] || fail "folder as script message: $err"
# Walking straight down the hall of level one for 2.5 s: a footstep after each second of walking,
# about 3.1 m covered.
cat > "$dir/walk.txt" <<'WALK'
at 0.5 dump Player
at 0.5 axis Vertical 1
at 3.0 axis Vertical 0
at 3.5 dump Player
at 3.6 quit
WALK
out=$("$bin" --headless --fast --autoclose-overlays 0 --scene 1 --data-dir "$dir/data" --input "$dir/walk.txt" --trace - 2>/dev/null) || fail "walk run exited $?"
steps=$(echo "$out" | grep -c '"ev":"footstep"')
[ "$steps" -eq 2 ] || fail "walk: $steps footsteps, expected 2"
echo "$out" | python3 -c '
import json, sys
dumps = [json.loads(l)["player"]["pos"] for l in sys.stdin if "\"ev\":\"dump\"" in l]
d = ((dumps[1][0] - dumps[0][0]) ** 2 + (dumps[1][2] - dumps[0][2]) ** 2) ** 0.5
sys.exit(0 if abs(d - 3.1) <= 0.2 else "walk: moved %.3f m" % d)
' || fail "walk distance"
# A walking key pressed and let go between two frames still moves the player a little.
printf 'at 0.5 dump Player\nat 1.0 key W\nat 1.5 dump Player\nat 1.6 quit\n' > "$dir/tap.txt"
out=$("$bin" --headless --fast --autoclose-overlays 0 --scene 1 --data-dir "$dir/data" --input "$dir/tap.txt" --trace - 2>/dev/null) || fail "key tap run exited $?"
echo "$out" | python3 -c '
import json, sys
dumps = [json.loads(l)["player"]["pos"] for l in sys.stdin if "\"ev\":\"dump\"" in l]
d = ((dumps[1][0] - dumps[0][0]) ** 2 + (dumps[1][2] - dumps[0][2]) ** 2) ** 0.5
sys.exit(0 if 0.01 < d < 0.2 else "key tap: moved %.3f m" % d)
' || fail "key tap"
# Every scene of the build starts headless and runs ten seconds of game time.
for scene in 0 1 Scene2 Scene3; do
  out=$("$bin" --headless --fast --autoclose-overlays 0 --scene "$scene" --quit-after 10 --data-dir "$dir/data" --trace - 2>/dev/null) || fail "scene $scene exited $?"
  echo "$out" | tail -1 | grep -q '"ev":"quit"' || fail "scene $scene: no quit record"
done
# Walking into level one's first trigger volume on the landing is traced with its index.
printf 'at 0.5 teleport -5.0 3.26 4.2 180\nat 0.5 axis Vertical 1\nat 2.0 quit\n' > "$dir/trigger.txt"
out=$("$bin" --headless --fast --autoclose-overlays 0 --scene 1 --data-dir "$dir/data" --input "$dir/trigger.txt" --trace - 2>/dev/null) || fail "trigger run exited $?"
echo "$out" | grep -q '"ev":"trigger".*"index":1,' || fail "no trigger record for volume 1"
# The menu's Play button starts the saved level (level one on a first launch); in the level the
# pause button freezes game time and the pause panel's Resume button lets it run again.
printf 'at 1.0 click PlayButton\nat 7.0 tap Pause\nat 8.0 click ResumeButton\nat 9.0 quit\n' > "$dir/menu.txt"
rm -rf "$dir/fresh"
out=$("$bin" --headless --fast --autoclose-overlays 0 --data-dir "$dir/fresh" --input "$dir/menu.txt" --trace - 2>/dev/null) || fail "menu run exited $?"
echo "$out" | python3 -c '
import json, sys
recs = [json.loads(l) for l in sys.stdin]
scenes = [r["name"] for r in recs if r["ev"] == "scene"]
if scenes != ["MainMenu", "Scene1"]: sys.exit("scenes %s after Play" % scenes)
last = recs[-1]
# 9 s of run clock, one of them paused.
if not 7.5 < last["gt"] < 8.5: sys.exit("game time %.2f: pause did not hold it" % last["gt"])
' || fail "menu and pause"
# Game time in the trace never goes back, whatever pauses the level: a focus loss, Esc, the
# pause button.
printf 'at 2.0 focus 0\nat 2.5 focus 1\nat 3.0 click ResumeButton\nat 4.0 key Escape\nat 4.5 click ResumeButton\nat 5.0 tap Pause\nat 5.5 click ResumeButton\nat 6.0 quit\n' > "$dir/pauses.txt"
out=$("$bin" --headless --fast --autoclose-overlays 0 --scene 1 --data-dir "$dir/data" --input "$dir/pauses.txt" --trace - 2>/dev/null) || fail "pauses run exited $?"
echo "$out" | python3 -c '
import json, sys
recs = [json.loads(l) for l in sys.stdin]
back = [(a, b) for a, b in zip(recs, recs[1:]) if b["gt"] < a["gt"]]
if back: sys.exit("game time went back: %s -> %s" % back[0])
if sum(r["ev"] == "app" for r in recs) != 2: sys.exit("focus records: %s" % [r for r in recs if r["ev"] == "app"])
' || fail "game time"
# A finger dragged a quarter of the screen's width across the view turns it 90 degrees, the
# same whether the drag takes a tenth of a second or a whole one.
cat > "$dir/drag.txt" <<'DRAG'
at 1.0 dump Player
at 1.0 drag 480 360 800 360 0.1
at 1.5 dump Player
at 1.6 drag 480 360 800 360 1.0
at 3.0 dump Player
at 3.1 quit
DRAG
out=$("$bin" --headless --fast --scene 1 --data-dir "$dir/data" --input "$dir/drag.txt" --trace - 2>/dev/null) || fail "drag run exited $?"
echo "$out" | python3 -c '
import json, sys
yaws = [json.loads(l)["player"]["yaw"] for l in sys.stdin if "\"ev\":\"dump\"" in l]
turns = [(b - a) % 360 for a, b in zip(yaws, yaws[1:])]
if len(turns) != 2 or any(abs(t - 90) > 2.7 for t in turns): sys.exit("drag: turned %s, expected 90 twice" % turns)
' || fail "drag turn"
echo "smoke: ok"

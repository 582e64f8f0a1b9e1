#!/usr/bin/env bash
# Level three's fridge event in a window at the default settings, as the player sees it: 1.5 s
# after the bottle's pick-up the moved fridge takes at least 2 % of the frame, and 3 s after it
# the kitchen fog at least 25 %. Skipped without a display. The run gets a virtual display of
# its own where xvfb-run is at hand: beside other windows on one display it can lose the focus
# to them, and a focus loss pauses the level.
set -u
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "fridge_event: $*"; exit 1; }

# Level three's playthrough up to the bottle's pick-up (tapped at 19.2 s), then nothing but
# looking on.
cat > "$dir/fridge.txt" <<'SCRIPT'
at 6.0 teleport -1.65 0.76 4.2 180
at 6.1 aim Sofa
at 6.2 tap Jump
at 15.0 teleport -4.6 3.26 3.1 180
at 15.1 aim BedroomDoor
at 15.2 tap Jump
at 16.0 teleport -4.6 3.26 1.0 0
at 16.5 teleport -4.2 3.26 1.6 0
at 16.6 aim BedroomLightSwitch
at 16.7 tap Jump
at 17.2 teleport -4.75 3.26 3.1 180
at 17.3 aim BedroomDoor
at 17.4 tap Jump
at 18.2 teleport -4.6 0.76 7.3 270
at 19.0 teleport 1.6 0.76 3.45 180
at 19.1 aim MilkBottle
at 19.2 tap Jump
at 20.7 visible Fridge
at 22.2 visible KitchenFog
at 22.4 quit
SCRIPT
run=("$bin" --fast --autoclose-overlays 0 --scene 3 --data-dir "$dir/data" --input "$dir/fridge.txt" --trace -)
if command -v xvfb-run >/dev/null 2>&1; then
  # Servers started side by side can race for a display number: a run whose server did not
  # start is tried again.
  for attempt in 1 2 3; do
    out=$(LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}" 2>/dev/null); rc=$?
    echo "$out" | grep -q '"ev":"quit"' && break
    sleep "$attempt"
  done
  [ $rc -eq 0 ] || fail "run exited $rc"
elif [ -n "${DISPLAY:-}" ]; then
  out=$("${run[@]}" 2>/dev/null) || fail "run exited $?"
else
  echo "fridge_event: no display, skipped"; exit 77
fi
echo "$out" | python3 -c '
import json, sys
recs = [json.loads(l) for l in sys.stdin]
if any(r["ev"] == "app" for r in recs): sys.exit("the window lost its focus: %s" % [r for r in recs if r["ev"] == "app"])
steps = [r["step"] for r in recs if r["ev"] == "milestone" and r["accepted"]]
if steps != [1, 2, 3, 4]: sys.exit("steps before the bottle: %s" % steps)
vis = {r["object"]: r["coverage"] for r in recs if r["ev"] == "visible"}
if vis.get("Fridge", 0) < 0.02: sys.exit("the moved fridge at 1.5 s: %s" % vis)
if vis.get("KitchenFog", 0) < 0.25: sys.exit("the fog at 3 s: %s" % vis)
print("fridge %.3f, fog %.3f" % (vis["Fridge"], vis["KitchenFog"]))
' || fail "trace"
echo "fridge_event: ok"

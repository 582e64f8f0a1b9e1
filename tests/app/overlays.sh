#!/usr/bin/env bash
# Test ads in scripted runs: an interstitial holds the game until its close button is used, so a
# run that never clicks "AdCloseButton" stays at the first one; with --autoclose-overlays 0 the
# same run closes each ad on the next frame and plays on. Ads start because the ads switch cannot
# reach its host.
set -u
bin="$1"
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "overlays: $*"; exit 1; }

run() {
  rm -rf "$dir/data"
  "$bin" --headless --fast --web-host http://127.0.0.1:1/ --seed 7 --scene 1 --data-dir "$dir/data" \
    --input "$here/level_one_playthrough.txt" --trace - "$@" 2>/dev/null || fail "run $* exited $?"
}

run | python3 -c '
import json, sys
recs = [json.loads(l) for l in sys.stdin]
ads = [r for r in recs if r["ev"] == "ads"]
shown = [r for r in ads if r["op"] == "interstitial_show" and r["available"]]
if not shown: sys.exit("held run: no interstitial was shown")
if any(r["op"] == "interstitial_closed" and r.get("shown") for r in ads): sys.exit("held run: the interstitial closed")
after = [r for r in recs if r["f"] > shown[0]["f"]]
if any(r["ev"] == "milestone" and r["accepted"] for r in after): sys.exit("held run: the level went on behind the ad")
if len({r["gt"] for r in after}) > 1: sys.exit("held run: game time moved behind the ad")
if any(r["ev"] == "scene" and r["name"] == "Scene2" for r in recs): sys.exit("held run: reached level two")
' || fail "without the flag"

run --autoclose-overlays 0 | python3 -c '
import json, sys
recs = [json.loads(l) for l in sys.stdin]
closed = [r for r in recs if r["ev"] == "ads" and r["op"] == "interstitial_closed" and r.get("shown")]
if not closed or any(r["by"] != "auto" for r in closed): sys.exit("auto run: closes %s" % closed)
if not any(r["ev"] == "scene" and r["name"] == "Scene2" for r in recs): sys.exit("auto run: level two never loaded")
' || fail "with --autoclose-overlays 0"
echo "overlays: ok"

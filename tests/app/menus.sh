#!/usr/bin/env bash
# Pause, Back and the app's focus through the QA script, headless: focus loss pauses a level
# and holds game time until Resume; Escape, P and the phone's back key toggle the pause panel;
# Back on the menu asks "Quit the game?"; Main Menu from the pause panel leaves the saved level
# alone; level one's first call of the baby is captioned.
set -u
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "menus: $*"; exit 1; }
run() { "$bin" --headless --fast --seed 7 --data-dir "$dir/data" --trace - "$@" 2>/dev/null; }

# A first launch stores the saved level (1) on the menu.
run --quit-after 1 > /dev/null || fail "first launch exited $?"

cat > "$dir/focus.txt" <<'SCRIPT'
at 6.0 focus 0
at 6.5 dump PausePanel
at 7.0 focus 1
at 8.0 dump PausePanel
at 8.5 click ResumeButton
at 9.5 dump PausePanel
at 10.0 key Escape
at 10.5 dump PausePanel
at 11.0 key Escape
at 11.5 dump PausePanel
at 12.0 key P
at 12.5 dump PausePanel
at 13.0 key "AC Back"
at 13.5 dump PausePanel
at 14.0 key P
at 14.5 click SettingsButton
at 15.0 key P
at 15.5 dump PausePanel SettingsPanel
at 16.0 key Escape
at 16.5 dump PausePanel SettingsPanel
at 17.0 key Escape
at 17.5 dump PausePanel
at 18.0 quit
SCRIPT
run --scene 1 --input "$dir/focus.txt" > "$dir/focus.out" || fail "focus run exited $?"
python3 - "$dir/focus.out" <<'PY' || fail "focus and keys"
import json, sys
recs = [json.loads(l) for l in open(sys.argv[1])]
dumps = [(r["t"], r["gt"], [o["active"] for o in r["objects"]]) for r in recs if r["ev"] == "dump"]
shown = [d[2] for d in dumps]
# ..., then over the settings screen P does not resume, Back closes the screen, Back resumes.
want = [[True], [True], [False], [True], [False], [True], [False], [True, True], [True, False], [False]]
if shown != want: sys.exit("PausePanel shown %s, expected %s" % (shown, want))
# Game time stood still from the focus loss to Resume, also after focus came back.
if abs(dumps[0][1] - dumps[1][1]) > 1e-6: sys.exit("game time ran while paused: %s" % dumps[:2])
if dumps[2][1] - dumps[1][1] < 0.9: sys.exit("game time did not run after Resume: %s" % dumps[1:3])
sound = [r["op"] for r in recs if r["ev"] == "sound" and r["op"] in ("pause", "resume")]
if sound != ["pause", "resume"]: sys.exit("sound pauses %s" % sound)
backs = [r["name"] for r in recs if r["ev"] == "ui" and r["op"] == "back"]
if backs != ["LevelCanvas", "PausePanel", "PausePanel", "SettingsPanel", "PausePanel"]:
    sys.exit("Back went to %s" % backs)
PY

cat > "$dir/menu.txt" <<'SCRIPT'
at 1.0 key Escape
at 1.5 dump QuitConfirmPanel
at 2.0 key "AC Back"
at 2.5 dump QuitConfirmPanel
at 2.8 active MoreGamesPanel 1
at 3.0 key Escape
at 3.2 dump MoreGamesPanel QuitConfirmPanel
at 3.5 key Escape
at 4.0 click ConfirmQuitButton
at 9.0 quit 3
SCRIPT
run --input "$dir/menu.txt" > "$dir/menu.out"; rc=$?
[ $rc -eq 0 ] || fail "Quit on the question exited $rc"
python3 - "$dir/menu.out" <<'PY' || fail "quit question"
import json, sys
recs = [json.loads(l) for l in open(sys.argv[1])]
shown = [[o["active"] for o in r["objects"]] for r in recs if r["ev"] == "dump"]
# Back asks, Back again cancels; on the more-games panel Back closes the panel and asks nothing.
if shown != [[True], [False], [False, False]]: sys.exit("panels shown %s" % shown)
if recs[-1]["ev"] != "quit" or recs[-1]["t"] > 5: sys.exit("the run did not end at Quit: %s" % recs[-1])
PY

cat > "$dir/mainmenu.txt" <<'SCRIPT'
at 6.0 tap Pause
at 6.5 click MainMenuButton
at 8.0 click PlayButton
at 9.0 quit
SCRIPT
run --scene 1 --input "$dir/mainmenu.txt" > "$dir/mainmenu.out" || fail "main menu run exited $?"
python3 - "$dir/mainmenu.out" <<'PY' || fail "Main Menu"
import json, sys
recs = [json.loads(l) for l in open(sys.argv[1])]
scenes = [r["name"] for r in recs if r["ev"] == "scene"]
if scenes != ["MainMenu", "Scene1", "MainMenu", "Scene1"]: sys.exit("scenes %s" % scenes)
writes = [r for r in recs if r["ev"] == "prefs" and r["key"] == "Last_LevelPROG"]
if writes: sys.exit("the saved level was written: %s" % writes)
PY

run --scene 1 --quit-after 25 > "$dir/caption.out" || fail "caption run exited $?"
python3 - "$dir/caption.out" <<'PY' || fail "caption"
import json, sys
recs = [json.loads(l) for l in open(sys.argv[1])]
call = [i for i, r in enumerate(recs) if r["ev"] == "sound" and r["op"] == "play" and r["id"] == "BabyCallMommy"]
if not call: sys.exit("the baby never called")
after = recs[call[0] + 1]
if after["ev"] != "caption" or "baby" not in after["text"]: sys.exit("no caption with the call: %s" % after)
PY
echo "menus: ok"

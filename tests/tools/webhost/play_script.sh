#!/usr/bin/env bash
# scripts/play as a newcomer runs it: the demo web host starts on a free port, the menu's More
# Games button shows within a few seconds, and the host is gone when the game ends. --web-host
# picks another host and starts none; --help works without a display.
set -u
root="$1"
build="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "play_script: $*"; exit 1; }
export LH_BUILD_DIR="$build"

printf 'at 5 dump MoreGamesButton\nat 5.1 quit\n' > "$dir/dump.txt"
out=$("$root/scripts/play" --headless --data-dir "$dir/data" --input "$dir/dump.txt" --trace - 2>/dev/null) ||
  fail "play exited $?"
echo "$out" | grep '"ev":"http"' | grep -q '"url":"http://127.0.0.1:[0-9]*/MoreGames/Android-MoreGames.json"' ||
  fail "the catalogue was not fetched from a local host"
echo "$out" | grep '"ev":"dump"' | grep -q '"button":{"interactable":true[^}]*},"components":\[[^]]*\],"euler":[^]]*\],"image":{"enabled":true' ||
  fail "More Games button not shown after 5 s: $(echo "$out" | grep '"ev":"dump"')"
[ "$(ls "$dir/data" | grep -c '\.png$')" -eq 5 ] || fail "expected five cached promo images: $(ls "$dir/data")"
# Other tests may run their own demo hosts at the same time: ask the port this game used.
port=$(echo "$out" | grep -o '"url":"http://127.0.0.1:[0-9]*/' | head -n 1 | grep -o '[0-9]*/$' | tr -d /)
(exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && fail "the demo web host on port $port outlived the game"

out=$("$root/scripts/play" --headless --data-dir "$dir/data2" --web-host http://127.0.0.1:9/elsewhere/ \
  --quit-after 1 --trace - 2>/dev/null) || fail "play --web-host exited $?"
echo "$out" | grep -q '"url":"http://127.0.0.1:9/elsewhere/games-texts-data/' || fail "--web-host was not used"

out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/scripts/play" --help 2>&1) || fail "play --help exited $?"
echo "$out" | grep -q "usage: lullaby" || fail "play --help printed: $out"
echo "play_script: ok"

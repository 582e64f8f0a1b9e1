#!/usr/bin/env bash
# The executable end to end: a headless run starts its scene and quits on time; a bad flag and
# a malformed input script each exit 2 with their message.
set -u
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "smoke: $*"; exit 1; }

out=$("$bin" --headless --fast --quit-after 10 --trace - --data-dir "$dir/data" 2>/dev/null) || fail "headless run exited $?"
echo "$out" | head -1 | grep -q '"ev":"scene"' || fail "first trace line is not the scene start: $(echo "$out" | head -1)"
echo "$out" | tail -1 | grep -q '"ev":"quit"' || fail "no quit record"

err=$("$bin" --frobnicate 2>&1); rc=$?
[ $rc -eq 2 ] || fail "bad flag exited $rc"
echo "$err" | grep -q -- "--frobnicate" || fail "bad flag message: $err"

printf 'at 1 tap Jump\nat soon tap Jump\n' > "$dir/bad.txt"
err=$("$bin" --headless --fast --data-dir "$dir/data" --input "$dir/bad.txt" 2>&1); rc=$?
[ $rc -eq 2 ] || fail "bad script exited $rc"
[ "$err" = "input script line 2: 'soon' is not a time in seconds >= 0" ] || fail "bad script message: $err"
echo "smoke: ok"

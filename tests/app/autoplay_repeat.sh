#!/usr/bin/env bash
# Two fast runs with the same seed, input and loopback web host give the same trace, line for
# line: the frame waits for HTTP replies in --fast, so they land at the same frame however busy
# the machine is. The host is the game's demo web host serving webhost/ (the ads flag, the
# more-games flag, the catalogue and its images).
# Usage: autoplay_repeat.sh LULLABY LULLABY_WEBHOST WEBHOST_ROOT
set -u
bin="$1"
webhost="$2"
root="$3"
dir=$(mktemp -d)
server=""
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$dir"' EXIT
fail() { echo "autoplay_repeat: $*"; exit 1; }

"$webhost" --root "$root" --port 0 > "$dir/host" 2>&1 &
server=$!
for _ in $(seq 100); do grep -q '^listening on ' "$dir/host" && break; sleep 0.1; done
host=$(sed -n 's/^listening on \(http[^ ]*\).*/\1/p' "$dir/host" | head -1)
[ -n "$host" ] || { cat "$dir/host"; fail "the loopback web host did not start"; }

run() {
  rm -rf "$dir/data"
  "$bin" --headless --fast --autoplay --seed 11 --data-dir "$dir/data" --web-host "$host" \
    --trace "$dir/$1" > "$dir/$1.out" 2>&1 || { tail -5 "$dir/$1.out"; fail "run $1 exited $?"; }
}
run first
run second
grep -q '"ev":"http".*"status":200' "$dir/first" || fail "no request reached the loopback host"
grep -q 'Texture Saved to' "$dir/first" || fail "the catalogue's images were not cached"
if ! cmp -s "$dir/first" "$dir/second"; then
  diff "$dir/first" "$dir/second" | head -10
  fail "the two traces differ"
fi
echo "autoplay_repeat: ok ($(wc -l < "$dir/first") identical lines)"

#!/usr/bin/env bash
# Two fast runs with the same seed, input and loopback web host give the same trace, line for
# line: the frame waits for HTTP replies in --fast, so they land at the same frame however busy
# the machine is. The host serves the ads flag, the more-games flag, a catalogue and its image.
# Usage: autoplay_repeat.sh LULLABY
set -u
bin="$1"
dir=$(mktemp -d)
server=""
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$dir"' EXIT
fail() { echo "autoplay_repeat: $*"; exit 1; }

mkdir -p "$dir/www/games-texts-data" "$dir/www/MoreGames"
python3 - "$dir/www" <<'PY'
import struct, sys, zlib
root = sys.argv[1]
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
raw = b"".join(b"\x00" + bytes([200, 120, 40] * 8) for _ in range(8))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 8, 8, 8, 2, 0, 0, 0)) + \
      chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
open(root + "/MoreGames/spot.png", "wb").write(png)
open(root + "/games-texts-data/lullaby-ads-flag.txt", "w").write("true")
open(root + "/games-texts-data/lullaby-moregames-flag.txt", "w").write("true")
PY

# A loopback host on a free port; it prints the port once it listens.
python3 -u - "$dir/www" > "$dir/port" 2>/dev/null <<'PY' &
import functools, http.server, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
print(httpd.server_address[1])
httpd.serve_forever()
PY
server=$!
for _ in $(seq 50); do [ -s "$dir/port" ] && break; sleep 0.1; done
port=$(head -1 "$dir/port")
[ -n "$port" ] || fail "the loopback host did not start"
host="http://127.0.0.1:$port/"
entries=""
for i in 1 2 3 4; do
  entries="$entries${entries:+,}{\"gameIdentifier\":\"game$i\",\"gameState\":true,\"textureFullName\":\"spot$i.png\",\"advertisingImageLink\":\"${host}MoreGames/spot.png\",\"destinationLink\":\"https://example.org/game$i\"}"
done
echo "{\"allData\":[$entries]}" > "$dir/www/MoreGames/Android-MoreGames.json"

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

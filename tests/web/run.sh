#!/usr/bin/env bash
# The browser test lane: serves the browser build (build-web/) beside the demo web host and the
# QA scripts with lullaby_webhost on a free port, and runs browser_test.mjs in Debian's chromium
# through playwright-core (installed from npm into tests/web/node_modules; no browser download).
# tests/web/run.sh [SHOTS_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build="${LH_BUILD_DIR:-$root/build}"
web="${LH_WEB_BUILD_DIR:-$root/build-web}"
command -v chromium >/dev/null || { echo "browser: chromium is missing (scripts/web installs it)" >&2; exit 1; }
[ -f "$web/index.html" ] || { echo "browser: no $web/index.html; run scripts/web" >&2; exit 1; }
[ -x "$build/lullaby_webhost" ] || { echo "browser: no $build/lullaby_webhost; run scripts/build" >&2; exit 1; }
if [ ! -d "$here/node_modules/playwright-core" ]; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi
qa=$(mktemp -d)
hostlog="$qa/host.log"
mkdir -p "$qa/site/qa"
cp "$here"/qa/*.txt "$root/tests/app/level_one_playthrough.txt" "$qa/site/qa/"
"$build/lullaby_webhost" --root "$web" --root "$root/webhost" --root "$qa/site" --port 0 >"$hostlog" 2>&1 &
hostpid=$!
# The host ends by our signal, so its status is not the lane's.
trap 'kill $hostpid 2>/dev/null || true; wait $hostpid 2>/dev/null || true; rm -rf "$qa"' EXIT
url=""
for _ in $(seq 200); do
  line=$(head -n 1 "$hostlog")
  if [[ "$line" == "listening on "* ]]; then url=${line#listening on }; break; fi
  kill -0 $hostpid 2>/dev/null || break
  sleep 0.05
done
[ -n "$url" ] || { echo "browser: the web host did not start: $(cat "$hostlog")" >&2; exit 1; }
node "$here/browser_test.mjs" "$url" "${1:-}"

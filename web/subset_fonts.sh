#!/usr/bin/env bash
# subset_fonts.sh OUT_DIR SOURCE_ROOT: the game's two DejaVu Sans faces cut down to the glyphs
# it can show: every character in the game's own sources (its words), all of printable ASCII and
# Latin-1 (names in the remote catalogue) and the typographic punctuation. Hinting is dropped
# (text is drawn at its size, antialiased), which halves what is left.
set -euo pipefail
out=$1
src=$2
fonts=/usr/share/fonts/truetype/dejavu
mkdir -p "$out"
text=$(mktemp)
trap 'rm -f "$text"' EXIT
find "$src/game" "$src/engine" "$src/app" -name '*.cpp' -o -name '*.h' | sort | xargs cat >"$text"
for f in DejaVuSans.ttf DejaVuSans-Bold.ttf; do
  pyftsubset "$fonts/$f" --output-file="$out/$f" --text-file="$text" \
    --unicodes='U+0020-007E,U+00A0-00FF,U+2010-2027,U+2030-203A,U+2190-2193,U+00D7' \
    --no-hinting --desubroutinize --layout-features='kern,liga' --name-IDs='*' 2>/dev/null
done

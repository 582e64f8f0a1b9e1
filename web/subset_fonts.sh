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
# The Python that pyftsubset runs on has fontTools.
py=$(sed -n '1s/^#!//p' "$(command -v pyftsubset)")
# Characters the sources write as escapes ("\u2605", the review card's star) are kept too: the
# text file holds only their spelling.
escaped=$($py - "$text" <<'PY'
import re, sys
s = open(sys.argv[1], encoding="utf-8", errors="replace").read()
print("".join(sorted({chr(int(h, 16)) for h in re.findall(r"\\u([0-9a-fA-F]{4})", s)})))
PY
)
printf '%s\n' "$escaped" >>"$text"
for f in DejaVuSans.ttf DejaVuSans-Bold.ttf; do
  pyftsubset "$fonts/$f" --output-file="$out/$f" --text-file="$text" \
    --unicodes='U+0020-007E,U+00A0-00FF,U+2010-2027,U+2030-203A,U+2190-2193,U+00D7' \
    --no-hinting --desubroutinize --layout-features='kern,liga' --name-IDs='*' 2>/dev/null
  # Every escaped character the face has must be in its subset, or the page draws a gap.
  $py - "$fonts/$f" "$out/$f" "$escaped" <<'PY'
import sys
from fontTools.ttLib import TTFont
full, cut = TTFont(sys.argv[1]).getBestCmap(), TTFont(sys.argv[2]).getBestCmap()
lost = [c for c in sys.argv[3] if ord(c) in full and ord(c) not in cut]
if lost:
    sys.exit("subset_fonts: %s lost %s" % (sys.argv[2], " ".join("U+%04X" % ord(c) for c in lost)))
PY
done

#!/usr/bin/env bash
# --audio-out: the mix rendered in step with the run clock into a 48 kHz stereo WAV, the same
# bytes on every run of the same script. A door sound played 2 m to the player's right is heard
# on the right: the run without it is taken away sample by sample (the mix is deterministic),
# which leaves the door alone. An output that cannot be written is logged and the run goes on.
set -u
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "audio_out: $*"; exit 1; }

# The player starts at (2.0, 0, 9.6) facing -Z, so -X is its right.
cat > "$dir/door.txt" <<'SCRIPT'
at 1.0 place KitchenWindowDraft 0.0 1.6 9.6
at 1.0 sound DoorOPEN KitchenWindowDraft
at 3.0 quit
SCRIPT
cat > "$dir/quiet.txt" <<'SCRIPT'
at 1.0 place KitchenWindowDraft 0.0 1.6 9.6
at 3.0 quit
SCRIPT
run() {
  "$bin" --headless --fast --seed 3 --autoclose-overlays 0 --scene 1 --data-dir "$dir/data" \
    --input "$dir/$1.txt" --audio-out "$dir/$2.wav" >/dev/null 2>&1 || fail "$1 run exited $?"
}
run door door
run door door_again
run quiet quiet
cmp -s "$dir/door.wav" "$dir/door_again.wav" || fail "two runs of one script rendered different sound"

python3 - "$dir" <<'PY' || exit 1
import math, struct, sys, wave
d = sys.argv[1]
def load(name):
    w = wave.open(f"{d}/{name}.wav")
    if (w.getframerate(), w.getnchannels(), w.getsampwidth()) != (48000, 2, 2):
        sys.exit(f"audio_out: {name}.wav is {w.getframerate()} Hz, {w.getnchannels()} ch, {8 * w.getsampwidth()} bit")
    n = w.getnframes()
    return struct.unpack(f"<{2 * n}h", w.readframes(n))
door, quiet = load("door"), load("quiet")
if len(door) != 2 * 3 * 48000 or len(quiet) != len(door):
    sys.exit(f"audio_out: {len(door) // 2} frames for 3 s of run clock, expected 144000")
only = [a - b for a, b in zip(door, quiet)]
def rms(ch, t0, t1):
    s = only[2 * int(t0 * 48000) + ch:2 * int(t1 * 48000):2]
    return math.sqrt(sum(x * x for x in s) / len(s))
if rms(0, 0, 0.99) + rms(1, 0, 0.99) != 0:
    sys.exit("audio_out: the runs differ before the door sound starts")
left, right = rms(0, 1.0, 2.4), rms(1, 1.0, 2.4)
if right < 300:
    sys.exit(f"audio_out: the door is hardly heard (rms {right:.0f})")
db = 20 * math.log10(right / max(left, 1e-9))
if db < 6:
    sys.exit(f"audio_out: the door on the right is only {db:.1f} dB louder on the right")
PY

out=$("$bin" --headless --fast --autoclose-overlays 0 --quit-after 1 --data-dir "$dir/data" \
  --audio-out "$dir/no/such/folder/x.wav" --trace - 2>/dev/null) || fail "an unwritable --audio-out stopped the run"
echo "$out" | grep -q 'audio: --audio-out: cannot open' || fail "no log line for the unwritable output"
exit 0

#!/usr/bin/env bash
# Buying ad removal from the main menu, as a QA run clicks it: "Remove ads", then Buy on the
# store's purchase card stores "NO_ADS", hides the banner at once and the entry, and the next start
# shows no banner and no entry; Cancel (or Back) stores nothing. Ads start because the ads switch
# cannot reach its host; the banner shows 7 s after the start.
set -u
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "remove_ads: $*"; exit 1; }

run() {  # data folder, script text
  printf "$2" > "$dir/script.txt"
  "$bin" --headless --fast --web-host http://127.0.0.1:1/ --data-dir "$dir/$1" --input "$dir/script.txt" \
    --trace - 2>/dev/null || fail "run in $1 exited $?"
}

check() {  # what to check, as Python over recs and the last dump's objects by name
  python3 -c '
import json, sys
recs = [json.loads(l) for l in sys.stdin]
dumps = [r for r in recs if r["ev"] == "dump"]
obj = {o["name"]: o for o in dumps[-1]["objects"]} if dumps else {}
store = [(r["op"], r["product"]) for r in recs if r["ev"] == "store"]
prefs = {r["key"]: r["value"] for r in recs if r["ev"] == "prefs"}
ads = [r for r in recs if r["ev"] == "ads"]
def expect(ok, what):
    if not ok: sys.exit(what)
'"$1"
}

run bought 'at 8 click RemoveAdsButton\nat 8.5 dump PurchaseCard PurchasePrice\nat 9 click PurchaseBuyButton\nat 9.5 dump AdBanner RemoveAdsButton\nat 10 quit\n' | check '
expect(any(r["op"] == "banner_show" and r["shown"] for r in ads), "no banner before the purchase")
first = [r for r in recs if r["ev"] == "dump"][0]
names = {o["name"]: o for o in first["objects"]}
expect(names["PurchaseCard"]["active"] and names["PurchasePrice"]["text"] == "$1.99", "purchase card: %s" % names)
expect(store == [("purchase_shown", "remove_ads"), ("purchase_done", "remove_ads")], "store ops %s" % store)
expect(prefs.get("NO_ADS") == 1, "NO_ADS not stored: %s" % prefs)
expect(not obj["AdBanner"]["active"], "the banner still shows")
expect(not obj["RemoveAdsButton"]["active"], "the entry still shows")
' || fail "buy"

run bought 'at 9 dump AdBanner RemoveAdsButton\nat 10 quit\n' | check '
expect(not any(r["op"] == "banner_show" and r["shown"] for r in ads), "a banner after restart")
expect(not any(r["op"] == "remove_ads" and not r["value"] for r in ads), "ads allowed again at start")
expect(not obj["RemoveAdsButton"]["active"], "the entry shows after restart")
expect(not obj.get("AdBanner", {}).get("active"), "the banner object is up")
' || fail "next start"

run cancelled 'at 8 click RemoveAdsButton\nat 9 click PurchaseCancelButton\nat 9.5 click RemoveAdsButton\nat 10 tap Back\nat 10.5 dump AdBanner RemoveAdsButton PurchaseCard\nat 11 quit\n' | check '
expect(store == [("purchase_shown", "remove_ads"), ("purchase_cancelled", "remove_ads")] * 2, "store ops %s" % store)
expect("NO_ADS" not in prefs, "NO_ADS stored after a cancel")
expect(obj["AdBanner"]["active"] and obj["RemoveAdsButton"]["active"], "banner or entry gone after a cancel")
expect("PurchaseCard" not in obj, "the purchase card is still up")
' || fail "cancel"
echo "remove_ads: ok"

#!/usr/bin/env bash
# Level design check: the levels are not won by holding the centre line. For every shipped
# level the bot plays once and a run that never steers plays once; a level passes when the
# never-steering run loses, or ends with fewer babies than the bot's. At least 6 of the 10
# levels (or 60 % of however many there are) must pass.
# Usage: level-design-check.sh BABYRUN ASSETS_DIR
set -u
babyrun=$1
assets=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
levels=$(ls "$assets/Levels" | sed -n 's/^Level\([0-9]\+\)\.json$/\1/p' | sort -n)
total=0
passed=0
for n in $levels; do
    bot=$("$babyrun" --headless --autoplay --level "$n" --data-dir "$data/bot$n" --assets "$assets" 2>/dev/null | grep '^result:')
    still=$("$babyrun" --headless --autoplay --never-steer --level "$n" --data-dir "$data/still$n" --assets "$assets" 2>/dev/null | grep '^result:')
    babies() { sed -n 's/.* babies=\([0-9]\+\).*/\1/p' <<<"$1"; }
    verdict=fail
    if [[ $still == "result: lose"* ]] || (( $(babies "$still") < $(babies "$bot") )); then
        verdict=pass
        passed=$((passed + 1))
    fi
    total=$((total + 1))
    echo "level $n: $verdict | bot: ${bot#result: } | never steering: ${still#result: }"
done
need=$(( (total * 6 + 9) / 10 ))
echo "$passed of $total levels are not won by holding the centre line (need $need)"
(( total > 0 && passed >= need ))

#!/usr/bin/env bash
# One row of the level-design table: level N played by the expert bot (seed 7), by the novice
# bot with seeds 1 to 5, and by a run that never steers. Writes the row to OUT/N.row as
#   N <expert win|lose> <expert babies> <novice wins of 5> <never-steer win|lose> <never-steer babies>
# prints the result lines, and fails when the expert does not win the level.
# Usage: level-design-row.sh BABYRUN ASSETS_DIR LEVEL OUT_DIR
set -u
babyrun=$1 assets=$2 n=$3 out=$4
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"

play() { # name, then the options
    local name=$1
    shift
    "$babyrun" --headless --autoplay --level "$n" --assets "$assets" --data-dir "$data/$name" "$@" 2>/dev/null |
        grep '^result:'
}
field() { sed -n "s/.* $1=\([0-9]\+\).*/\1/p" <<<"$2"; }
outcome() { [[ $1 == "result: win"* ]] && echo win || echo lose; }

expert=$(play expert --seed 7)
echo "expert:       ${expert:-no result}"
wins=0
for seed in 1 2 3 4 5; do
    novice=$(play "novice$seed" --novice --seed "$seed")
    echo "novice $seed:     ${novice:-no result}"
    [[ $(outcome "$novice") == win ]] && wins=$((wins + 1))
done
still=$(play still --never-steer --seed 7)
echo "never steers: ${still:-no result}"
echo "$n $(outcome "$expert") $(field babies "$expert") $wins $(outcome "$still") $(field babies "$still")" >"$out/$n.row"
[[ $(outcome "$expert") == win ]]

#!/usr/bin/env bash
# The level-design table from the rows of level-design-row.sh, one line a level, and the
# checks that make a difficulty curve:
#   - the expert bot wins every level;
#   - the novice bot wins levels 1 to 3 every time (5 of 5);
#   - the novice's share of wins falls from the first ten levels to the last ten;
#   - a run that never steers loses, or ends with fewer babies than the expert, on at least
#     60 % of the levels (holding the centre line is no way to play).
# The table is also left in ROW_DIR/table.txt.
# Usage: level-design-check.sh ROW_DIR LEVEL_COUNT
set -u
rows=$1 count=$2
exec > >(tee "$rows/table.txt")
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

printf '%-6s %-16s %-12s %-22s\n' level "expert babies" "novice wins" "never steers"
held=0
first=0 last=0
declare -a novice
for ((n = 1; n <= count; n++)); do
    if [[ ! -f $rows/$n.row ]]; then
        fail "level $n has no row (its level-design run did not finish)"
        continue
    fi
    read -r _ ewin ebabies nwins swin sbabies <"$rows/$n.row"
    novice[n]=$nwins
    if [[ $ewin == win ]]; then expert="$ebabies"; else expert="lost"; fi
    if [[ $swin == win ]]; then still="win, $sbabies babies"; else still="lose"; fi
    printf '%-6s %-16s %-12s %-22s\n' "$n" "$expert" "$nwins/5" "$still"
    [[ $ewin == win ]] || fail "the expert loses level $n"
    if [[ $swin != win ]] || ((${sbabies:-0} < ${ebabies:-0})); then held=$((held + 1)); fi
    ((n <= 10)) && first=$((first + nwins))
    ((n > count - 10)) && last=$((last + nwins))
done
for n in 1 2 3; do
    [[ ${novice[n]:-0} == 5 ]] || fail "the novice wins level $n only ${novice[n]:-0} times of 5"
done
echo "novice wins: $first of 50 on levels 1-10, $last of 50 on levels $((count - 9))-$count"
if ((count >= 20)); then
    ((last < first)) || fail "the novice wins the last ten levels as often as the first ten"
fi
need=$(((count * 6 + 9) / 10))
echo "never steering loses or ends with fewer babies on $held of $count levels (need $need)"
((held >= need)) || fail "holding the centre line does as well as steering on too many levels"
exit $failed

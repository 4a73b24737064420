#!/usr/bin/env bash
# The layering check catches what it is there for: on a small tree of two layers (high/ over
# low/), each case changes one file and expects the check's exit status and one line of its
# report.
# Usage: check-layering-test.sh CHECK_LAYERING
set -u
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A clean tree: high/ includes low/ and links it; low/ includes only itself.
make_tree() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree/src/high" "$work/tree/src/low"
    cat >"$work/tree/ARCHITECTURE.md" <<'EOF'
# Architecture
## Layers
```
high/    the upper folder
low/     the lower folder
```
## Something else
```
other/   not a layer
```
EOF
    printf '#pragma once\n#include "low/Low.h"\n' >"$work/tree/src/high/High.h"
    printf '#include "high/High.h"\n' >"$work/tree/src/high/High.cpp"
    printf '#pragma once\n' >"$work/tree/src/low/Low.h"
    printf '#include "low/Low.h"\n' >"$work/tree/src/low/Low.cpp"
    echo 'babyrun_library(high LINK babyrun_low)' >"$work/tree/src/high/CMakeLists.txt"
    echo 'babyrun_library(low LINK babyrun_external)' >"$work/tree/src/low/CMakeLists.txt"
}

failures=0
# expect NAME STATUS LINE: runs the check on the tree and wants STATUS and a line containing LINE.
expect() {
    local name=$1 status=$2 line=$3 out rc
    out=$("$check" "$work/tree" 2>&1)
    rc=$?
    if [ "$rc" -ne "$status" ] || ! grep -qF -- "$line" <<<"$out"; then
        printf 'FAIL %s: wanted status %s and a line with "%s", got %s:\n%s\n' "$name" "$status" "$line" "$rc" "$out"
        failures=$((failures + 1))
    else
        printf 'ok   %s\n' "$name"
    fi
}

make_tree
expect "a clean tree passes" 0 "0 upward includes, 0 problems in all, over 4 files in 2 layers"

make_tree
printf '#include "low/Low.h"\n#include "high/High.h"\n' >"$work/tree/src/low/Low.cpp"
expect "an upward include fails with its file and line" 1 \
    'src/low/Low.cpp:2: includes "high/High.h": high/ sits above low/'

make_tree
mkdir -p "$work/tree/src/side" && printf '#pragma once\n' >"$work/tree/src/side/Side.h"
expect "a folder missing from the layers fails" 1 "src/side/Side.h: folder side/ is not in the layers"

make_tree
printf '#pragma once\n#include "other/Thing.h"\n' >"$work/tree/src/low/Low.h"
expect "an include of a folder outside the layers fails" 1 \
    'includes "other/Thing.h", and other/ is not in the layers'

make_tree
printf '#pragma once\n#include "Low2.h"\n' >"$work/tree/src/low/Low.h"
expect "an include without its folder fails" 1 '"Low2.h" names no folder'

make_tree
echo 'babyrun_library(high)' >"$work/tree/src/high/CMakeLists.txt"
expect "a folder that includes another without linking it fails" 1 \
    "src/high/CMakeLists.txt: includes low/ but does not link babyrun_low"

make_tree
printf '#pragma once\n' >"$work/tree/src/high/High.h"
expect "a folder that links another it does not include fails" 1 \
    "src/high/CMakeLists.txt: links babyrun_low but includes nothing of low/"

make_tree
printf '# Architecture\n' >"$work/tree/ARCHITECTURE.md"
expect "a page without layers is an error of its own" 2 "no layers in"

[ "$failures" -eq 0 ]

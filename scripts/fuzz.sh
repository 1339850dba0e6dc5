#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer), replays
# every kept corpus, then fuzzes each target for SECONDS (default 75) from its corpus in
# fuzz/corpus/<target>/. New inputs go to a scratch folder, never into the repository.
#
#   scripts/fuzz.sh [SECONDS]
#
# A crash, a leak, a timeout or a failed check fails the script. The log then shows the
# report and the reproducer, as a file name and in base64 and hex; to keep it as a regression
# case, save it as fuzz/corpus/<target>/regression-<what> (the corpus tests replay it) and
# run it again with: build/fuzz/fuzz/<target> FILE
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stages.sh

seconds="${1:-75}"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"; stage_summary' EXIT

scripts/install-deps.sh
stage "fuzz: configure" cmake --preset fuzz >/dev/null
stage "fuzz: build" cmake --build --preset fuzz
stage "fuzz: replay the corpora" ctest --preset fuzz

status=0
summary=()
for corpus in fuzz/corpus/*/; do
    target="$(basename "$corpus")"
    binary="build/fuzz/fuzz/$target"
    work="$scratch/$target"
    mkdir -p "$work/corpus" "$work/artifacts"
    options=(
        -max_total_time="$seconds"
        -timeout=10
        -rss_limit_mb=2048
        -print_final_stats=1
        -artifact_prefix="$work/artifacts/"
    )
    if [ -f "fuzz/$target.dict" ]; then
        options+=(-dict="fuzz/$target.dict")
    fi
    echo "==> fuzz: $target for ${seconds}s" >&2
    if "$binary" "${options[@]}" "$work/corpus" "$corpus" >"$work/log" 2>&1; then
        outcome="ok"
    else
        outcome="FAILED"
        status=1
        echo "---- $target: the end of its log" >&2
        tail -n 80 "$work/log" >&2
        for reproducer in "$work/artifacts"/*; do
            [ -f "$reproducer" ] || continue
            echo "---- $target: reproducer $(basename "$reproducer"), $(wc -c <"$reproducer") bytes" >&2
            echo "base64: $(base64 -w0 "$reproducer")" >&2
            od -An -tx1 -v "$reproducer" | head -n 64 >&2
        done
    fi
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -n 1)"
    rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/log" | tail -n 1)"
    coverage="$(grep -o 'cov: [0-9]*' "$work/log" | tail -n 1)"
    summary+=("$target: $outcome, ${seconds}s, ${runs:-?} executions (${rate:-?}/s), ${coverage:-cov: ?}")
done

echo "==> fuzz summary" >&2
printf '    %s\n' "${summary[@]}" >&2
exit "$status"

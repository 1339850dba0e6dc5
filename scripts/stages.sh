# Sourced by the scripts that run long (CI, the tests, the fuzzers, the soak): each stage's
# elapsed time on standard error, and a table of them all at the end.
#
#   stage NAME COMMAND [ARGUMENT...]   runs COMMAND, then says how long it took (and its status
#                                      when it failed); returns its status
#   stage_summary                      in the script that began the timing (the outermost),
#                                      the table of every stage timed, nested stages indented
#                                      under the one that ran them; elsewhere nothing
#
# COMMAND is one program or script, not a shell function: inside a function, bash would not
# stop at a failing step (errexit is off under the `||` that catches the status). A script run
# as a stage that times stages of its own records them in the same table: the table's file is
# passed on in DRAWONME_STAGE_LOG, the depth in DRAWONME_STAGE_DEPTH.

if [ -z "${DRAWONME_STAGE_LOG:-}" ]; then
    DRAWONME_STAGE_LOG=$(mktemp "${TMPDIR:-/tmp}/draw-on-me-stages.XXXXXX")
    DRAWONME_STAGE_LOG_OWNED=1
    export DRAWONME_STAGE_LOG
fi

# Seconds as "42.3 s" or "12 min 05.1 s".
stage_format_seconds() {
    awk -v s="$1" 'BEGIN {
        if (s < 60) printf "%.1f s", s
        else printf "%d min %04.1f s", int(s / 60), s - 60 * int(s / 60)
    }'
}

stage() {
    local name=$1
    shift
    local depth=${DRAWONME_STAGE_DEPTH:-0}
    local start=$EPOCHREALTIME
    local line
    line=$(wc -l <"$DRAWONME_STAGE_LOG")
    echo "==> $name" >&2
    local status=0
    DRAWONME_STAGE_DEPTH=$((depth + 1)) "$@" || status=$?
    local seconds
    seconds=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')
    local outcome=""
    [ "$status" -eq 0 ] || outcome=", failed with status $status"
    echo "==> $name: $(stage_format_seconds "$seconds")$outcome" >&2
    # Recorded where the stage began, before the stages it ran, so that the table reads in the
    # order the stages started.
    local record
    record=$(printf '%s\t%s\t%s\t%s' "$depth" "$seconds" "$name" "$outcome")
    awk -v at="$line" -v record="$record" \
        'NR == at + 1 { print record } { print } END { if (NR == at) print record }' \
        "$DRAWONME_STAGE_LOG" >"$DRAWONME_STAGE_LOG.new"
    mv "$DRAWONME_STAGE_LOG.new" "$DRAWONME_STAGE_LOG"
    return "$status"
}

stage_summary() {
    [ -n "${DRAWONME_STAGE_LOG_OWNED:-}" ] || return 0
    if [ -s "$DRAWONME_STAGE_LOG" ]; then
        echo "==> time of each stage" >&2
        local depth seconds name outcome
        while IFS=$'\t' read -r depth seconds name outcome; do
            printf '    %*s%-*s %14s%s\n' $((2 * depth)) "" $((44 - 2 * depth)) "$name" \
                "$(stage_format_seconds "$seconds")" "$outcome" >&2
        done <"$DRAWONME_STAGE_LOG"
    fi
    rm -f "$DRAWONME_STAGE_LOG"
}

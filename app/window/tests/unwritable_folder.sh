#!/usr/bin/env bash
# Pictures asked for in a folder that cannot take them: a read-only folder, and a folder on a
# file system that is full. The program must name the file and the reason, end with status 1,
# and leave the folder as it was: no new file, no temporary file, the older picture of the same
# name intact.
#
# As root, permissions do not stop a write, so the folder is made read-only, or full, by a
# mount in a private mount namespace (unshare). Otherwise the folder's write permission is taken
# away, and the full file system, which needs a mount, is left out. When no case can run (root
# without the right to mount), the test is skipped (status 77).
#
# usage: unwritable_folder.sh DRAW_ON_ME
set -euo pipefail

program=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/draw-on-me-unwritable.XXXXXX")
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT

printf '10 10 1\n20 20 1\n25 22 0\n' >"$work/session.events"
failures=0
ran=0

# Runs the replay into FOLDER and checks the outcome. Prints nothing when all is well.
check() {
    local folder=$1 reason=$2 setup=$3
    # Ends with status 0 whatever the program does; only a failed setup ends it otherwise.
    local script='
        folder=$1; shift
        ( set -e; '"$setup"' ) || exit 3
        { printf "an older picture" >"$folder/kept.png"; } 2>/dev/null
        status=0
        "$@" 2>"$folder.err" || status=$?
        echo "status $status"
        ls -A "$folder"
        cat "$folder/kept.png" 2>&1
        exit 0
    '
    local outcome
    if [ "$(id -u)" -eq 0 ]; then
        if ! outcome=$(unshare --mount sh -c "$script" sh "$folder" "$program" --replay \
            "$work/session.events" --svg "$folder/new.svg" --png "$folder/kept.png" 2>&1); then
            echo "skipped ($reason): cannot mount in a private namespace: $outcome" >&2
            return
        fi
    else
        outcome=$(sh -c "$script" sh "$folder" "$program" --replay "$work/session.events" \
            --svg "$folder/new.svg" --png "$folder/kept.png" 2>&1)
    fi
    ran=1
    local expected_err="draw-on-me: cannot write $folder/kept.png: $reason"
    local expected_outcome
    expected_outcome=$(printf 'status 1\nkept.png\nan older picture')
    if [ "$outcome" != "$expected_outcome" ] || [ "$(cat "$folder.err")" != "$expected_err" ]; then
        echo "FAIL: $reason" >&2
        echo "  outcome: $outcome" >&2
        echo "  expected: $expected_outcome" >&2
        echo "  error: $(cat "$folder.err")" >&2
        echo "  expected error: $expected_err" >&2
        failures=1
    fi
}

mkdir "$work/read-only" "$work/full"
if [ "$(id -u)" -eq 0 ]; then
    # The older picture is written before the folder becomes read-only.
    check "$work/read-only" "Read-only file system" \
        'printf "an older picture" >"$folder/kept.png"; mount --bind "$folder" "$folder"; mount -o remount,bind,ro "$folder"'
    # One page: the older picture fills it, so the first byte of anything new has no room.
    check "$work/full" "No space left on device" \
        'mount -t tmpfs -o size=4k tmpfs "$folder"'
else
    printf "an older picture" >"$work/read-only/kept.png"
    chmod a-w "$work/read-only"
    check "$work/read-only" "Permission denied" ''
    echo "skipped (No space left on device): mounting a full file system needs root" >&2
fi

[ "$failures" -eq 0 ] || exit 1
[ "$ran" -eq 1 ] || exit 77
echo "ok: unwritable folders leave nothing behind"

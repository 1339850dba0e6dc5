#!/usr/bin/env bash
# Pictures of which one cannot be renamed into place: the pictures renamed before it get their
# old content back (or are removed when they are new), the error names the one that failed,
# and no temporary file is left.
#
# The picture that cannot be replaced is a mount point: a file bound over it in a private
# mount namespace (unshare), which rename refuses with EBUSY. That needs root; otherwise the
# test is skipped (status 77).
#
# usage: unreplaceable_output.sh DRAW_ON_ME
set -euo pipefail

program=$1
if [ "$(id -u)" -ne 0 ] || ! unshare --mount true 2>/dev/null; then
    echo "skipped: binding a file over another needs root and a private mount namespace" >&2
    exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/draw-on-me-unreplaceable.XXXXXX")
trap 'rm -rf "$work"' EXIT

printf '10 10 1\n20 20 1\n25 22 0\n' >"$work/session.events"
printf 'an older picture' >"$work/kept.png"
printf 'a picture in use' >"$work/busy.gif"
printf 'what is bound over it' >"$work/bound"

# The pictures are renamed in the order PNG, SVG, GIF: the PNG (which existed) and the SVG (which
# did not) are in place when the GIF fails.
outcome=$(unshare --mount sh -c '
    work=$1; shift
    mount --bind "$work/bound" "$work/busy.gif" || exit 3
    status=0
    "$@" 2>"$work.err" || status=$?
    echo "status $status"
    ls -A "$work"
    head -c 40 "$work/kept.png" | tr -c "[:print:]" "?"; echo
    cat "$work/busy.gif"
' sh "$work" "$program" --replay "$work/session.events" --png "$work/kept.png" \
    --svg "$work/new.svg" --gif "$work/busy.gif" 2>&1)
err=$(cat "$work.err")
rm -f "$work.err"

expected=$(printf 'status 1\nbound\nbusy.gif\nkept.png\nsession.events\nan older picture\nwhat is bound over it')
expected_err="draw-on-me: cannot write $work/busy.gif: Device or resource busy"
if [ "$outcome" != "$expected" ] || [ "$err" != "$expected_err" ]; then
    echo "FAIL: a picture that cannot be renamed into place" >&2
    echo "  outcome: $outcome" >&2
    echo "  expected: $expected" >&2
    echo "  error: $err" >&2
    echo "  expected error: $expected_err" >&2
    exit 1
fi
if [ "$(cat "$work/busy.gif")" != "a picture in use" ]; then
    echo "FAIL: the picture under the mount changed" >&2
    exit 1
fi
echo "ok: the pictures renamed before the failure have their old content back or are gone"

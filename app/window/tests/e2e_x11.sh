#!/usr/bin/env bash
# End to end in a real X server. Starts Xvfb on a free display, then:
# 1. starts `draw-on-me --record FILE` as a user would, draws a stroke with the left button
#    held through xdotool, checks the window's title and client size and a screenshot of it,
#    closes it (status 0), and checks that `--replay FILE --png` gives the screenshot's pixels;
# 2. starts `draw-on-me --record /dev/full`, whose first move cannot be recorded, and checks
#    the error's report: a message box and a line on standard error, then status 1;
# 3. starts `draw-on-me --play FILE --record FILE2`, pauses the playing with Space (the picture
#    stays), resumes it, checks that the picture at its end is the replay's PNG of FILE, draws
#    on, closes the window and checks that FILE2 replays to the window's last picture.
# The screenshots are kept as e2e-x11-*.png in the current directory.
#
# usage: e2e_x11.sh DRAW_ON_ME X11_CLOSE_WINDOW CHECK_SCREENSHOT
set -euo pipefail

program=$1
close_window=$2
check_screenshot=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/draw-on-me-e2e.XXXXXX")
xvfb_pid=
program_pid=
cleanup() {
    set +e
    for pid in $program_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The server and the program die with this script even when it is killed outright (as a test
# runner does on timeout), and their output goes to files, never to this script's pipes.
child() {
    exec setpriv --pdeathsig KILL "$@"
}

fail() {
    echo "FAIL: $*" >&2
    [ -s "$work/program.err" ] && sed 's/^/draw-on-me: /' "$work/program.err" >&2
    [ -s "$work/xvfb.log" ] && sed 's/^/Xvfb: /' "$work/xvfb.log" >&2
    exit 1
}

# Xvfb chooses a free display and writes its number to descriptor 3 once it accepts clients.
# -noreset: by default the server resets when its last client leaves, as each program here
# does, and a program that connects during the reset on a busy machine finds no server.
child Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb gave no display number"
export DISPLAY=":$(head -n 1 "$work/display")"
unset QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Under AddressSanitizer: libxkbcommon-x11 passes strndup a length past the end of its buffer
# (the string ends before it), which strict string checks report. Nothing of ours is involved.
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"

# Prints the visible windows titled "Draw on me", waiting up to 20 s for at least $1 of them.
windows_named_draw_on_me() {
    for _ in $(seq 200); do
        local found
        found=$(xdotool search --onlyvisible --name '^Draw on me$' 2>/dev/null || true)
        if [ "$(grep -c . <<<"$found")" -ge "$1" ]; then
            echo "$found"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Waits for the program to end and sets `status` to its exit status.
wait_for_program() {
    timeout 10 tail --pid="$program_pid" -f /dev/null || fail "the program did not end"
    status=0
    wait "$program_pid" || status=$?
    program_pid=
}

# Closes the window, which must end the program with status 0, then replays the recording $1
# into $work/$2.ppm.
close_and_replay() {
    "$close_window" "$window"
    wait_for_program
    [ "$status" -eq 0 ] || fail "the program ended with status $status after its window was closed"
    "$program" --replay "$1" --png "$work/$2.png" 2>"$work/program.err" ||
        fail "the replay of the recording $1 failed"
    convert "$work/$2.png" -depth 8 "ppm:$work/$2.ppm"
}

# 1. A session, recorded, then replayed.
child "$program" --record "$work/session.events" >/dev/null 2>"$work/program.err" &
program_pid=$!
window=$(windows_named_draw_on_me 1) || fail "no visible window named \"Draw on me\""

title=$(xdotool getwindowname "$window")
[ "$title" = "Draw on me" ] || fail "the window's title is \"$title\""
geometry=$(xwininfo -id "$window")
grep -q '^ *Width: 641$' <<<"$geometry" || fail "the client width is not 641: $geometry"
grep -q '^ *Height: 481$' <<<"$geometry" || fail "the client height is not 481: $geometry"

# A stroke with the left button held. The pause after each move lets the program handle it
# before the next, so that no two moves are merged into one.
stored=(60,60 100,90 140,120 180,150 220,180 260,210 420,330 460,360)
cursor=440,345
moves=(mousemove --window "$window" 40 40 sleep 0.1 mousedown 1 sleep 0.1)
for p in "${stored[@]}"; do
    moves+=(mousemove --window "$window" "${p%,*}" "${p#*,}" sleep 0.05)
done
moves+=(mouseup 1 sleep 0.05 mousemove --window "$window" "${cursor%,*}" "${cursor#*,}")
xdotool "${moves[@]}"

# The last cycle may still be on its way to the screen: look again for a while.
checks=(--cursor "$cursor" --stored "${stored[@]}" --empty 40,40 "$cursor" 500,100 100,400)
checked=1
for _ in $(seq 20); do
    sleep 0.25
    import -window "$window" -depth 8 "ppm:$work/shot.ppm"
    if "$check_screenshot" "$work/shot.ppm" "${checks[@]}" >"$work/check.out"; then
        checked=0
        break
    fi
done
convert "$work/shot.ppm" e2e-x11-screenshot.png
[ "$checked" -eq 0 ] || fail "the screenshot (e2e-x11-screenshot.png): $(cat "$work/check.out")"

kill -0 "$program_pid" 2>/dev/null || fail "the program ended before its window was closed"
close_and_replay "$work/session.events" replay
"$check_screenshot" "$work/shot.ppm" "${checks[@]}" --same-as "$work/replay.ppm" \
    >"$work/check.out" || fail "the replay differs from the window: $(cat "$work/check.out")"

# 2. An error in a handler: the recording cannot be written.
child "$program" --record /dev/full >/dev/null 2>"$work/program.err" &
program_pid=$!
window=$(windows_named_draw_on_me 1) || fail "no window for the failing recording"
xdotool mousemove --window "$window" 100 100
box=$(windows_named_draw_on_me 2 | grep -vx "$window" | head -n 1) || fail "no message box"
sleep 0.5
import -window "$box" -depth 8 "ppm:$work/box.ppm"
convert "$work/box.ppm" e2e-x11-error-box.png
kill -0 "$program_pid" 2>/dev/null || fail "the program ended before its message box was closed"
expected="draw-on-me: cannot record to /dev/full: No space left on device"
grep -qxF "$expected" "$work/program.err" || fail "standard error lacks \"$expected\""
"$close_window" "$box"
wait_for_program
[ "$status" -eq 1 ] || fail "the program ended with status $status after its error"

# 3. Playing a file, paused with a key, then drawing on; the played and new moves recorded.
# Differing pixels between two pictures, by ImageMagick; "0" when they are the same.
differing_pixels() {
    compare -metric AE "$1" "$2" null: 2>&1 || true
}
# Takes a screenshot of the window as $1.ppm.
screenshot() {
    import -window "$window" -depth 8 "ppm:$work/$1.ppm"
}
# Waits up to 20 s for the window to show the picture $1.ppm; keeps the last screenshot as shot.
wait_for_picture() {
    for _ in $(seq 80); do
        screenshot shot
        [ "$(differing_pixels "$work/shot.ppm" "$work/$1.ppm")" = 0 ] && return 0
        sleep 0.25
    done
    return 1
}
{
    for i in $(seq 0 149); do
        echo "$((30 + 4 * i)) $((120 + (i % 12) * 9)) 1"
    done
    echo "330 170 0"
} >"$work/play.events"
"$program" --replay "$work/play.events" --png "$work/played.png" 2>"$work/program.err" ||
    fail "the replay of the file to play failed"
convert "$work/played.png" -depth 8 "ppm:$work/played.ppm"
xdotool mousemove 1010 760  # the pointer away from the window: no move of its own
child "$program" --play "$work/play.events" --speed 40 --record "$work/recorded.events" \
    >/dev/null 2>"$work/program.err" &
program_pid=$!
window=$(windows_named_draw_on_me 1) || fail "no window for --play"
sleep 1
xdotool windowfocus --sync "$window" key space
sleep 0.3
screenshot paused
sleep 1
screenshot still
[ "$(differing_pixels "$work/paused.ppm" "$work/still.ppm")" = 0 ] ||
    fail "the picture changed after Space paused the playing"
[ "$(differing_pixels "$work/paused.ppm" "$work/played.ppm")" != 0 ] ||
    fail "the playing had ended before Space paused it"
xdotool key space
wait_for_picture played ||
    fail "after the playing, the window is not the replay's picture: $(differing_pixels \
        "$work/shot.ppm" "$work/played.ppm") pixels differ"
convert "$work/shot.ppm" e2e-x11-played.png

# Drawing on after the playing, then the recording replays to the window's picture.
moves=(mousemove --window "$window" 500 400 sleep 0.1 mousedown 1 sleep 0.1)
for p in 520,380 540,360 560,340 580,320; do
    moves+=(mousemove --window "$window" "${p%,*}" "${p#*,}" sleep 0.05)
done
moves+=(mouseup 1 sleep 0.05 mousemove --window "$window" 550 350 sleep 0.3)
xdotool "${moves[@]}"
screenshot drawn
close_and_replay "$work/recorded.events" recorded
[ "$(differing_pixels "$work/drawn.ppm" "$work/recorded.ppm")" = 0 ] ||
    fail "the recording of the played and drawn moves does not replay to the window's picture"
[ "$(grep -c . "$work/recorded.events")" -gt 151 ] ||
    fail "the recording lacks the played or the drawn moves"

echo "ok: title, client size, stroke, red circles, close, replay of the recording, error report," \
    "playing, pausing with a key, recording the played and drawn moves"

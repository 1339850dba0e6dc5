#!/usr/bin/env bash
# Makes the Debian package (scripts/package.sh) and checks it the way a distribution would:
#   - lintian finds no error and none of its hardening tags (its warnings and notes are printed);
#   - hardening-check finds the program position-independent, with the stack protector,
#     fortified functions, read-only relocations and immediate binding; the control-flow
#     protection is checked on every object linked into it instead (see below);
#   - the package holds exactly the expected files, and none of them names a path of the
#     machine that built it;
#   - the desktop entry, the AppStream metadata and the manual page, as unpacked from the
#     package, pass desktop-file-validate, appstreamcli validate-tree, mandoc's lint and man's
#     warnings;
#   - the unpacked program finds its shared libraries, reports the package's version, and
#     replays its installed examples/spiral-and-wave.events into the same PNG, byte for byte,
#     as the build's program;
#   - dpkg-shlibdeps filled in Depends;
#   - the program links no image decoder (those are for the tests): no giflib DGif* and no
#     libpng reading function among its dynamic symbols.
# Every check runs; the script ends with a summary and exits 1 when any failed.
set -euo pipefail
cd "$(dirname "$0")/.."
source_root=$PWD

package=$(scripts/package.sh)
build=build/release
built_program=$build/app/window/draw-on-me
scratch=$(mktemp -d "${TMPDIR:-/tmp}/draw-on-me-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
unpacked=$scratch/root
dpkg-deb -x "$package" "$unpacked"

app_id=org.drawonme.DrawOnMe
version=$(dpkg-deb -f "$package" Version)
depends=$(dpkg-deb -f "$package" Depends)

results=()
failed=0
# check NAME COMMAND...: runs COMMAND, prints its output under NAME, records the outcome.
check() {
    local name=$1
    shift
    echo "==> $name" >&2
    if "$@" >&2; then
        results+=("ok      $name")
    else
        results+=("FAILED  $name")
        failed=1
    fi
}

run_lintian() {
    # Root gets a reminder that lintian prefers a normal user; it is not about the package.
    lintian --fail-on error --pedantic --display-info "$package" \
        2> >(grep -v 'running with root privileges' >&2) | tee "$scratch/lintian.txt"
    local status=${PIPESTATUS[0]}
    if grep -q ' hardening-' "$scratch/lintian.txt"; then
        echo "lintian finds the program's hardening lacking" >&2
        return 1
    fi
    return "$status"
}

# A program linked on Debian 12 cannot carry the control-flow protection mark: the linker marks
# it only when every input is marked, and the C library's start files (Scrt1.o, crti.o, crtn.o)
# are not. hardening-check is told so; the objects of ours are checked instead.
hardening_check_clean() {
    hardening-check --nocfprotection "$unpacked/usr/bin/draw-on-me"
}

objects_have_control_flow_protection() {
    local objects unmarked=()
    mapfile -t objects < <(ninja -C "$build" -t inputs app/window/draw-on-me | grep '\.o$')
    if [ ${#objects[@]} -eq 0 ]; then
        echo "ninja names no object linked into the program" >&2
        return 1
    fi
    local object
    for object in "${objects[@]}"; do
        readelf -n "$build/$object" | grep -q 'x86 feature: IBT, SHSTK' || unmarked+=("$object")
    done
    echo "${#objects[@]} objects, ${#unmarked[@]} without IBT and SHSTK" >&2
    if [ ${#unmarked[@]} -gt 0 ]; then
        printf '  %s\n' "${unmarked[@]}" >&2
        return 1
    fi
}

exact_file_list() {
    local expected="$scratch/expected" found="$scratch/found"
    sort >"$expected" <<EOF
usr
usr/bin
usr/bin/draw-on-me
usr/share
usr/share/applications
usr/share/applications/$app_id.desktop
usr/share/doc
usr/share/doc/draw-on-me
usr/share/doc/draw-on-me/changelog.gz
usr/share/doc/draw-on-me/copyright
usr/share/draw-on-me
usr/share/draw-on-me/examples
$(cd examples && ls -- *.events | sed 's|^|usr/share/draw-on-me/examples/|')
usr/share/icons
usr/share/icons/hicolor
usr/share/icons/hicolor/scalable
usr/share/icons/hicolor/scalable/apps
usr/share/icons/hicolor/scalable/apps/$app_id.svg
usr/share/man
usr/share/man/man1
usr/share/man/man1/draw-on-me.1.gz
usr/share/metainfo
usr/share/metainfo/$app_id.metainfo.xml
EOF
    (cd "$unpacked" && find . -mindepth 1 | sed 's|^\./||' | sort) >"$found"
    diff -u --label expected --label "$(basename "$package")" "$expected" "$found"
}

no_build_paths() {
    if grep -rlF "$source_root" "$unpacked"; then
        echo "these files name the build's folder $source_root" >&2
        return 1
    fi
}

desktop_entry_valid() {
    desktop-file-validate "$unpacked/usr/share/applications/$app_id.desktop"
}

metadata_valid() {
    # --no-net: the screenshot's address is not fetched.
    appstreamcli validate-tree --no-net "$unpacked"
}

manual_page_clean() {
    local page="$unpacked/usr/share/man/man1/draw-on-me.1.gz"
    mandoc -T lint -W style "$page" || return 1
    local warnings
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
        echo "$warnings" >&2
        return 1
    fi
}

program_finds_libraries() {
    local missing
    missing=$(ldd "$unpacked/usr/bin/draw-on-me" | grep 'not found' || true)
    if [ -n "$missing" ]; then
        echo "$missing" >&2
        return 1
    fi
}

program_reports_version() {
    local reported
    reported=$("$unpacked/usr/bin/draw-on-me" --version) || return 1
    echo "$reported" >&2
    [ "$reported" = "draw-on-me $version" ]
}

program_replays_like_the_build() {
    "$unpacked/usr/bin/draw-on-me" --replay \
        "$unpacked/usr/share/draw-on-me/examples/spiral-and-wave.events" \
        --png "$scratch/unpacked.png" &&
        "$built_program" --replay examples/spiral-and-wave.events --png "$scratch/built.png" &&
        cmp "$scratch/unpacked.png" "$scratch/built.png"
}

depends_computed() {
    echo "Depends: $depends" >&2
    [[ "$depends" == *libqt6widgets6* && "$depends" == *libpng16-16* ]]
}

links_no_decoder() {
    local decoders
    # The packaged program is stripped: its dynamic symbols are what it imports.
    decoders=$(nm -D "$unpacked/usr/bin/draw-on-me" |
        grep -E 'DGif|png_image_begin_read|png_image_finish_read|png_read' || true)
    if [ -n "$decoders" ]; then
        echo "the program links decoders:" >&2
        echo "$decoders" >&2
        return 1
    fi
}

check "lintian" run_lintian
check "hardening-check --nocfprotection" hardening_check_clean
check "control-flow protection in every object of the program (readelf -n)" \
    objects_have_control_flow_protection
check "file list" exact_file_list
check "no build-machine paths" no_build_paths
check "desktop-file-validate" desktop_entry_valid
check "appstreamcli validate-tree --no-net" metadata_valid
check "manual page: mandoc -T lint, man --warnings" manual_page_clean
check "unpacked program finds its libraries" program_finds_libraries
check "unpacked program: --version" program_reports_version
check "unpacked program: --replay its examples/spiral-and-wave.events --png" program_replays_like_the_build
check "Depends from dpkg-shlibdeps" depends_computed
check "no image decoder in the program (nm -D)" links_no_decoder

echo "==> package check: $package ($(stat -c %s "$package") bytes), version $version"
echo "    Depends: $depends"
printf '    %s\n' "${results[@]}"
exit "$failed"

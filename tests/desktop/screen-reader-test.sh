#!/bin/sh
# The reader as a screen reader meets it: on a D-Bus session of its own with the
# desktop's accessibility bus (AT-SPI), under a real X server (Xvfb with openbox).
#
#   screen-reader-test.sh QUORVEL VESK TEST_SCREEN_READER
#
# First the view's own tests run on the bus, those of what a screen reader hears when
# the page changes included (without a bus they are skipped). Then the reader starts on
# a small book and screen_reader.py reads it through AT-SPI: the page and its colours,
# the search dialog's labelled edit, the finds, and the page at the find after Show Line.
#
# Exits 77 (skipped) when Xvfb, openbox, xdotool, ImageMagick, D-Bus, the AT-SPI bus or
# Python's pyatspi is missing.
set -eu
here=$(cd "$(dirname "$0")" && pwd)

# A session bus of its own, ended with the test: the user's desktop, if any, never
# hears of it.
if [ -z "${QUORVEL_OWN_BUS:-}" ]; then
  for tool in dbus-run-session dbus-send Xvfb openbox xdotool xdpyinfo xprop import; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is missing"; exit 77; }
  done
  [ -x /usr/libexec/at-spi-bus-launcher ] || { echo "skipped: at-spi2-core is missing"; exit 77; }
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "skipped: python3-pyatspi is missing"; exit 77; }
  QUORVEL_OWN_BUS=1 exec dbus-run-session -- sh "$0" "$@"
fi

quorvel=$(realpath "$1") vesk=$(realpath "$2") view_tests=$(realpath "$3")
. "$here/session.sh"

session_begin

QT_QPA_PLATFORM=xcb
# Qt serves AT-SPI when a screen reader is running; here none is, so it is told to.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
HOME=$work/home
export QT_QPA_PLATFORM QT_LINUX_ACCESSIBILITY_ALWAYS_ON HOME
mkdir -p "$HOME"
desktop_runtime_dir
if [ -n "${ASAN_OPTIONS:-}" ]; then
  ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
  export ASAN_OPTIONS
fi

desktop_accessibility_start "$session_artefacts/at-spi.log" || fail "no accessibility bus (its log: $session_artefacts/at-spi.log)"
x_session_start

"$view_tests" >"$session_artefacts/view-tests.log" 2>&1 || { cat "$session_artefacts/view-tests.log"; fail "the view's tests on the bus"; }
if grep -q "SKIPPED" "$session_artefacts/view-tests.log"; then
  cat "$session_artefacts/view-tests.log"
  fail "a test of the view was skipped on the bus"
fi
echo "ok: the view's tests, with the events a screen reader hears, on the bus"

make_book "$work/book"
(cd "$work/book" && exec "$quorvel" 2>>"$session_artefacts/reader.log") &
desktop_track $!
/usr/bin/python3 "$here/screen_reader.py" lovingkindness "My heart is inditing" || fail "the reader as a screen reader reads it"

#!/bin/sh
# Looks at the program as a user would: starts it on a virtual X display, waits,
# optionally plays a script of xdotool commands, and saves a picture of the screen.
#
#   scripts/screenshot.sh [-o OUT.png] [-w SECONDS] [-k XDOTOOL_SCRIPT] [-- COMMAND [ARG...]]
#
#   -o  the picture to write (default screenshot.png in the working directory)
#   -w  seconds to wait after the start, before the keys and the picture (default 3)
#   -k  a file of xdotool commands, one a line ("mousemove 530 300 click 1",
#       "sleep 1", "type Lord", "key Return"; a text with blanks is typed whole only
#       in quotes: type "way of sinners"), played after the wait; the picture
#       is taken one second after it ends. Xvfb runs no window manager, so the
#       program takes keys only once a click has gone to one of its windows:
#       begin the script with a click. Windows open at the top left corner.
#
# Without a COMMAND the reader is built and started on the sample book in run/, as
# scripts/run.sh does. The program and the display are ended afterwards.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/lib.sh"

out=screenshot.png
wait_seconds=3
keys=""
while [ "$#" -gt 0 ]; do
  case $1 in
    -o) out=$2; shift 2 ;;
    -w) wait_seconds=$2; shift 2 ;;
    -k) keys=$2; shift 2 ;;
    --) shift; break ;;
    -*) echo "usage: $0 [-o OUT.png] [-w SECONDS] [-k XDOTOOL_SCRIPT] [-- COMMAND [ARG...]]" >&2
        exit 2 ;;
    *) break ;;
  esac
done
case $out in /*) ;; *) out="$(pwd)/$out" ;; esac
if [ -n "$keys" ]; then
  case $keys in /*) ;; *) keys="$(pwd)/$keys" ;; esac
  [ -r "$keys" ] || { echo "cannot read the key script $keys" >&2; exit 2; }
fi

install_packages xvfb x11-utils imagemagick xdotool

if [ "$#" -eq 0 ]; then
  QUORVEL_PREPARE_ONLY=1 sh "$top/scripts/run.sh"
  set -- "$top/build/app/quorvel"
  workdir="$top/run"
else
  workdir=$(pwd)
fi

. "$top/scripts/desktop-session.sh"
trap desktop_stop EXIT
trap 'exit 1' HUP INT TERM
desktop_runtime_dir
desktop_display_start 99 || exit 1

# A real X display, not the tests' offscreen platform.
(
  cd "$workdir"
  unset QT_QPA_PLATFORM
  exec "$@"
) &
program_pid=$!
desktop_track "$program_pid"

sleep "$wait_seconds"
if [ -n "$keys" ]; then
  xdotool "$keys"
  sleep 1
fi
kill -0 "$program_pid" 2>/dev/null || echo "note: the program has already ended" >&2
import -window root "$out"
echo "$out"

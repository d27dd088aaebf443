#!/bin/sh
# Hears the program as a blind reader does: starts it on the sample book under Orca,
# the desktop's screen reader, on a virtual X display with a D-Bus session and an
# accessibility bus (AT-SPI) of their own, plays an optional script of xdotool
# commands, and prints what Orca spoke: the SPEECH OUTPUT lines of its debug log, and
# the lines it read aloud in a Say All.
#
#   scripts/orca.sh [-w SECONDS] [-k XDOTOOL_SCRIPT] [-l LOG]
#
#   -w  seconds to wait after the start, before the keys (default 6)
#   -k  a file of xdotool commands, one a line ("key Tab", "sleep 1", "type Lord",
#       "key KP_Add" for Say All), played after the wait; the speech is printed five
#       seconds after it ends
#   -l  where to keep Orca's whole debug log (default: it goes with the run)
#
# Speech goes to speech-dispatcher with espeak-ng and a silent audio output, so nothing
# is heard and nothing waits for a sound card. It installs Orca, speech-dispatcher and
# the display's tools when they are missing.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/lib.sh"

wait_seconds=6
keys=""
log=""
while [ "$#" -gt 0 ]; do
  case $1 in
    -w) wait_seconds=$2; shift 2 ;;
    -k) keys=$2; shift 2 ;;
    -l) log=$2; shift 2 ;;
    *) echo "usage: $0 [-w SECONDS] [-k XDOTOOL_SCRIPT] [-l LOG]" >&2; exit 2 ;;
  esac
done
if [ -n "$keys" ]; then
  case $keys in /*) ;; *) keys="$(pwd)/$keys" ;; esac
  [ -r "$keys" ] || { echo "cannot read the key script $keys" >&2; exit 2; }
fi
[ -z "$log" ] || case $log in /*) ;; *) log="$(pwd)/$log" ;; esac

# The desktop's buses are not this run's: it starts its own and ends them.
if [ -z "${QUORVEL_ORCA_SESSION:-}" ]; then
  install_packages orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng libao4 at-spi2-core \
    dbus-daemon xvfb openbox xdotool x11-utils
  QUORVEL_PREPARE_ONLY=1 sh "$top/scripts/run.sh"
  set -- -w "$wait_seconds"
  [ -z "$keys" ] || set -- "$@" -k "$keys"
  [ -z "$log" ] || set -- "$@" -l "$log"
  QUORVEL_ORCA_SESSION=1 exec dbus-run-session -- sh "$0" "$@"
fi

work=$(mktemp -d)
. "$top/scripts/desktop-session.sh"
# Newest first, each waited for: the reader ends before its display goes.
cleanup() {
  desktop_stop
  if [ -r "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" ]; then
    kill "$(cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid")" 2>/dev/null || true
  fi
  rm -rf "$work"
}

# A home of its own: Orca's settings and speech-dispatcher's silent output live there.
HOME=$work/home
XDG_CONFIG_HOME=$HOME/.config
export HOME XDG_CONFIG_HOME
desktop_runtime_dir "$work/run"
trap cleanup EXIT
trap 'exit 1' HUP INT TERM
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher"
cp -r /etc/speech-dispatcher/. "$XDG_CONFIG_HOME/speech-dispatcher/"
cat >>"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'CONF'
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
CONF
echo "default_driver=null" >"$HOME/.libao"

unset QT_QPA_PLATFORM
desktop_display_start 99 openbox || exit 1
desktop_accessibility_start || exit 1
speech-dispatcher --spawn --timeout 0 >/dev/null 2>&1 || true
orca --replace --debug-file="$work/orca.log" >/dev/null 2>&1 &
desktop_track $!
sleep 3

(cd "$top/run" && exec "$top/build/app/quorvel") &
desktop_track $!
sleep "$wait_seconds"
if [ -n "$keys" ]; then
  xdotool "$keys"
fi
sleep 5
[ -z "$log" ] || cp "$work/orca.log" "$log"
# What was spoken: Orca's own lines, and each line of a Say All as one line.
awk '/SPEECH OUTPUT:/ { sub(/^[^-]*- SPEECH OUTPUT: /, ""); sub(/\{.*$/, ""); print "spoke:    " $0 }
     /DEFAULT SAY ALL:/ { line = $0; sub(/^.*\] \x27/, "", line); sub(/\x27 \([0-9]+-[0-9]+, current: [0-9]+\)$/, "", line)
                          print "say all:  " line }' "$work/orca.log"

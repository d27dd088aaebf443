# Shared by the scripts and the desktop tests that show the program on a desktop of
# their own: a private runtime folder, a virtual X display with or without a window
# manager, and the accessibility bus on the session bus. Source it from a POSIX shell.
#
# Everything it starts is remembered; desktop_stop ends it all, newest first, and the
# sourcing script calls it from its exit trap.

desktop_pids=""

# Remembers a process for desktop_stop.
desktop_track() { desktop_pids="$1 $desktop_pids"; }

# Ends every process started here, newest first, each waited for: a program ends before
# its display goes.
desktop_stop() {
  for pid in $desktop_pids; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  desktop_pids=""
}

# Runs the command until it succeeds, for at most SECONDS; false when it never did.
#   desktop_wait SECONDS COMMAND [ARG...]
desktop_wait() {
  desktop_deadline=$(($(date +%s) + $1))
  shift
  until "$@"; do
    [ "$(date +%s)" -lt "$desktop_deadline" ] || return 1
    sleep 0.1
  done
}

# A private runtime folder, as Qt, Wayland and the buses want one, unless there is a
# usable one already: exports XDG_RUNTIME_DIR. With a FOLDER, that one is made and used.
#   desktop_runtime_dir [FOLDER]
desktop_runtime_dir() {
  if [ -n "${1:-}" ]; then
    mkdir -p "$1"
    XDG_RUNTIME_DIR=$1
  elif [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -w "${XDG_RUNTIME_DIR}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
  else
    return 0
  fi
  chmod 700 "$XDG_RUNTIME_DIR"
  export XDG_RUNTIME_DIR
}

# Starts Xvfb (1280x1024) on the first free display from :FIRST on, and with "openbox"
# the window manager on it; exports DISPLAY (and drops WAYLAND_DISPLAY), sets
# desktop_x_pid. Their output goes to LOGS/xvfb.log and LOGS/openbox.log (default: none).
# False, with the reason on stderr, when either does not come up within a minute.
#   desktop_display_start FIRST [openbox] [LOGS]
desktop_display_start() {
  desktop_display=$1
  desktop_manager=${2:-}
  desktop_logs=${3:-}
  while [ -e "/tmp/.X$desktop_display-lock" ] || [ -e "/tmp/.X11-unix/X$desktop_display" ]; do
    desktop_display=$((desktop_display + 1))
  done
  # -noreset: an X server resets itself when its last client leaves, and a client that
  # comes during the reset (the window manager, right after the check below) is turned
  # away.
  Xvfb ":$desktop_display" -screen 0 1280x1024x24 -nolisten tcp -noreset \
       >"${desktop_logs:-/dev/null}${desktop_logs:+/xvfb.log}" 2>&1 &
  desktop_x_pid=$!
  desktop_track "$desktop_x_pid"
  DISPLAY=":$desktop_display"
  export DISPLAY
  unset WAYLAND_DISPLAY
  desktop_wait 60 desktop_display_up || { echo "Xvfb did not start on $DISPLAY" >&2; return 1; }
  [ "$desktop_manager" = openbox ] || return 0
  openbox >"${desktop_logs:-/dev/null}${desktop_logs:+/openbox.log}" 2>&1 &
  desktop_track $!
  # A first start on a loaded machine may build font caches first.
  desktop_wait 60 desktop_manager_up || { echo "openbox did not start on $DISPLAY" >&2; return 1; }
}
desktop_display_up() { xdpyinfo >/dev/null 2>&1; }
desktop_manager_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

# Starts the desktop's accessibility bus (AT-SPI) on the session bus the script runs on
# (start it under dbus-run-session); its output goes to LOG (default: none). False when
# it does not answer within half a minute.
#   desktop_accessibility_start [LOG]
desktop_accessibility_start() {
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"${1:-/dev/null}" 2>&1 &
  desktop_track $!
  desktop_wait 30 desktop_accessibility_up || { echo "the accessibility bus did not start" >&2; return 1; }
}
desktop_accessibility_up() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1
}

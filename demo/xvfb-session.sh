# Sourced by the measuring scripts: a scratch folder in $work and an Xvfb of
# their own as $DISPLAY. When the script ends, the program whose process id
# is in $program is stopped, then Xvfb, and the folder goes. `runtime PID`
# gives the processor time of all the process's threads in nanoseconds.
work=$(mktemp -d)
xvfb=""
program=""
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp 4>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -1 "$work/display")"

# The scheduler's own count (/proc/PID/task/*/schedstat): the clock-tick
# counts of /proc/PID/stat are too coarse for a process that runs a few
# milliseconds a second.
runtime() { cat /proc/"$1"/task/*/schedstat | awk '{ns += $1} END {print ns}'; }

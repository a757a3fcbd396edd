#!/usr/bin/env bash
# startup_compare.sh — start-up time and resident memory of the game against a bare Qt
# window with the same controls, measured side by side on one X server.
#
# Usage: bench/startup_compare.sh [-b BUILD_DIR] [-p PROBE] [-d DISPLAY] [-n RUNS] [-k]
#
#   -b BUILD_DIR  holds tarnquill and bench/bare_window (default: $BUILD_DIR, else build/)
#   -p PROBE      startup_probe.sh (default: $STARTUP_PROBE, else ../shared/tools/startup_probe.sh
#                 relative to the repository)
#   -d DISPLAY    an X display that is already running; otherwise an Xvfb 1920x1080x24
#                 -noreset is started for this run and stopped (by its PID) at the end
#   -n RUNS       counted runs per program (default 15); the runs alternate bare window and
#                 game one by one, after one uncounted warm-up run of each, so that a machine
#                 whose load changes meanwhile weighs on both alike
#   -k            keep going: exit 0 even when a bar is missed
#
# Prints both medians (time to the first mapped window, first paint, RSS, HWM) and the
# ratios game / bare, against the bars: time to window and RSS within 1.2x.
# Exit status: 0 when both bars are met (or -k), 1 when one is missed, 2 on a usage or
# measurement error.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)
BUILD=${BUILD_DIR:-$repo/build}
PROBE=${STARTUP_PROBE:-$repo/../shared/tools/startup_probe.sh}
DISP="" RUNS=15 KEEP=0
while getopts "b:p:d:n:kh" o; do
  case $o in
    b) BUILD=$OPTARG ;; p) PROBE=$OPTARG ;; d) DISP=$OPTARG ;; n) RUNS=$OPTARG ;;
    k) KEEP=1 ;; h) sed -n '2,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) exit 2 ;;
  esac
done

GAME=$BUILD/tarnquill
BARE=$BUILD/bench/bare_window
for f in "$GAME" "$BARE"; do
  [ -x "$f" ] || { echo "startup_compare: $f not built (cmake --build $BUILD)" >&2; exit 2; }
done
[ -x "$PROBE" ] || { echo "startup_compare: no probe at $PROBE (use -p or STARTUP_PROBE)" >&2; exit 2; }

TMP=$(mktemp -d /tmp/startup_compare.XXXXXX)
XVFB_PID=""
cleanup() {
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
  rm -rf "$TMP"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [ -z "$DISP" ]; then
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$TMP/displayfd" 2>"$TMP/xvfb.log" &
  XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$TMP/displayfd" ] && break; sleep 0.05; done
  [ -s "$TMP/displayfd" ] || { echo "startup_compare: Xvfb did not start" >&2; cat "$TMP/xvfb.log" >&2; exit 2; }
  DISP=":$(head -n1 "$TMP/displayfd" | tr -dc 0-9)"
fi

echo "startup_compare: display $DISP, $RUNS counted run(s) per program, alternating"
echo "  game: $GAME"
echo "  bare: $BARE"

# One probe call per run; keep the raw figures of each counted run and the probe's notes.
probe() { # name warm-up-runs command...
  local name=$1 warm=$2; shift 2
  "$PROBE" -d "$DISP" -n 1 -w "$warm" -- "$@" >"$TMP/$name.out" 2>&1 || {
    echo "startup_compare: probe failed for $name:" >&2; cat "$TMP/$name.out" >&2; exit 2; }
  # "run N: map X ms  paint Y ms  settled Z ms  RSS R MiB  HWM H MiB ..."
  awk '/^run [0-9]+: map/ { print $4, $7, $10, $13, $16 }' "$TMP/$name.out" >>"$TMP/$name.runs"
  sed -n '/^note: program stderr/,$p' "$TMP/$name.out" | tail -n +2 >>"$TMP/$name.notes"
}
for i in $(seq "$RUNS"); do
  warm=0; [ "$i" = 1 ] && warm=1
  probe bare "$warm" "$BARE"
  probe game "$warm" "$GAME"
  if [ $((i % 5)) = 0 ]; then echo "  $i run(s) of each done"; fi
done

median() { # file column -> median
  awk -v c="$2" '$c != "-" { print $c }' "$1" | sort -g | awk '
    { v[NR] = $1 } END { if (NR == 0) { print "-"; exit }
      print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-" || b == 0) print "-"; else printf "%.2f", a / b }'; }

nb=$(wc -l <"$TMP/bare.runs") ng=$(wc -l <"$TMP/game.runs")
printf '\n%-22s %12s %12s %8s %8s\n' "median ($nb / $ng runs)" "bare" "game" "ratio" "bar"
missed=0
row() { # label column unit bar
  local b g q verdict=""
  b=$(median "$TMP/bare.runs" "$2"); g=$(median "$TMP/game.runs" "$2"); q=$(ratio "$g" "$b")
  if [ -n "$4" ]; then
    if [ "$q" != "-" ] && awk -v q="$q" -v m="$4" 'BEGIN { exit !(q <= m) }'; then verdict="met"
    else verdict="MISSED"; missed=1; fi
  fi
  printf '%-22s %9s %-2s %9s %-2s %8s %8s\n' "$1" "$b" "$3" "$g" "$3" "$q" "${verdict:+$4x $verdict}"
}
row "time to first window" 1 ms 1.2
row "first paint" 2 ms ""
row "settled" 3 ms ""
row "RSS" 4 MiB 1.2
row "HWM" 5 MiB ""
for name in bare game; do
  if [ -s "$TMP/$name.notes" ]; then
    echo; echo "$name wrote to stderr (distinct lines):"
    sed 's/^ *[0-9]* //' "$TMP/$name.notes" | sort -u | head -n 8 | sed 's/^/  /'
  fi
done
[ "$missed" = 0 ] || [ "$KEEP" = 1 ] || exit 1
exit 0

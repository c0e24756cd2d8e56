#!/usr/bin/env bash
# The processor time (user + system) of a start of the program up to its first painted main window, for
# two builds side by side. The runs alternate (A, B, A, B, ...) so that a change in the machine's load
# falls on both; each run starts the program in a copy of its build's program folder, on an X server with
# no window manager, and kills it once its window has answered after its first exposure (misura_avvio).
# Prints every run, then each build's median and spread, and B against A.
#
# Usage: bash bench/avvio_confronto.sh BUILD_A BUILD_B [RUNS]
#   BUILD_A, BUILD_B: build folders, each with the program folder Zentrova/zentrova (target zentrova);
#   RUNS: runs of each, 7 unless given.
# Environment:
#   MISURA_AVVIO  the helper (target misura_avvio, built where xcb is found); else it is looked for in
#                 the bench folder of either build.
#   DISPLAY_AVVIO an X server to use (":16"); else an Xvfb of the script's own, 1600 x 1000, on a free
#                 display, stopped at the end.
set -euo pipefail

a=${1:?build folder A}
b=${2:?build folder B}
n=${3:-7}
for d in "$a" "$b"; do
  [ -x "$d/Zentrova/zentrova" ] || { echo "$d/Zentrova/zentrova missing: build the target zentrova there" >&2; exit 1; }
done
misura=${MISURA_AVVIO:-}
for d in "$a" "$b"; do
  [ -z "$misura" ] && [ -x "$d/bench/misura_avvio" ] && misura="$d/bench/misura_avvio"
done
[ -n "$misura" ] || { echo "misura_avvio not found: build the target misura_avvio, or set MISURA_AVVIO" >&2; exit 1; }

lavoro=$(mktemp -d)
xvfb=
fine() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$lavoro"
}
trap fine EXIT INT TERM

if [ -n "${DISPLAY_AVVIO:-}" ]; then
  export DISPLAY=$DISPLAY_AVVIO
else
  # Xvfb writes its display number once it takes clients.
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$lavoro/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$lavoro/display" ] && break; sleep 0.1; done
  [ -s "$lavoro/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=:$(head -n1 "$lavoro/display")
fi
export QT_QPA_PLATFORM=xcb QT_LOGGING_RULES='qt.qpa.*=false'
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS

# One program folder, home and runtime folder for each build, kept across its runs, as a user's are.
for x in A B; do
  d=$a; [ $x = B ] && d=$b
  mkdir -p "$lavoro/$x/home" "$lavoro/$x/run"
  chmod 700 "$lavoro/$x/run"
  cp -r "$d/Zentrova" "$lavoro/$x/programma"
done
corsa() {
  HOME="$lavoro/$1/home" XDG_RUNTIME_DIR="$lavoro/$1/run" "$misura" "$lavoro/$1/programma/zentrova" 2>/dev/null
}
# A first start of each, not counted: the files the start reads come into the system's cache.
corsa A >/dev/null
corsa B >/dev/null

echo "run  A cpu ms  A paint ms   B cpu ms  B paint ms"
for i in $(seq "$n"); do
  read -r ca ta < <(corsa A)
  read -r cb tb < <(corsa B)
  printf '%3d %9.1f %11.1f %10.1f %11.1f\n' "$i" "$ca" "$ta" "$cb" "$tb"
  echo "$ca" >>"$lavoro/A.cpu"
  echo "$cb" >>"$lavoro/B.cpu"
  echo "$ta" >>"$lavoro/A.paint"
  echo "$tb" >>"$lavoro/B.paint"
done

# Median, and the spread from the lowest to the highest as a share of the median.
statistica() {
  sort -n "$1" | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.1f %.1f %.1f %.1f\n", m, v[1], v[NR], 100 * (v[NR] - v[1]) / m }'
}
read -r ma mina maxa spa < <(statistica "$lavoro/A.cpu")
read -r mb minb maxb spb < <(statistica "$lavoro/B.cpu")
read -r pa _ < <(statistica "$lavoro/A.paint")
read -r pb _ < <(statistica "$lavoro/B.paint")
echo
printf 'A %s: median %.1f ms CPU (%.1f to %.1f, spread %.1f%%), painted after %.1f ms\n' "$a" "$ma" "$mina" "$maxa" "$spa" "$pa"
printf 'B %s: median %.1f ms CPU (%.1f to %.1f, spread %.1f%%), painted after %.1f ms\n' "$b" "$mb" "$minb" "$maxb" "$spb" "$pb"
awk -v a="$ma" -v b="$mb" 'BEGIN { printf "B against A: %+.1f%% CPU\n", 100 * (b - a) / a }'

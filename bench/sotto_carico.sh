#!/usr/bin/env bash
# Runs a command with N processor-bound loops beside it (the load a busy machine adds), then stops them.
# Usage: bash bench/sotto_carico.sh N command [arguments...]
#   bash bench/sotto_carico.sh 12 build-test/bench/bench_reattivita
set -uo pipefail
n=${1:?number of loops}
shift
anelli=()
ferma() { [ ${#anelli[@]} -gt 0 ] && kill "${anelli[@]}" 2>/dev/null; wait "${anelli[@]}" 2>/dev/null; }
trap ferma EXIT INT TERM
for _ in $(seq "$n"); do
  sh -c 'while :; do :; done' &
  anelli+=($!)
done
sleep 5 # the loops settle
echo "load with $n loops: $(cut -d' ' -f1-3 /proc/loadavg)" >&2
"$@"

#!/usr/bin/env bash
# Runs one test with a home and configuration folders of its own, removed afterwards: nothing a test or a
# Qt dialog writes (file-picker history, Qt's test-mode folders) lands in the home of whoever runs the tests.
#
#   bash tests/scripts/casa_temporanea.sh PROGRAM [ARGUMENTS...]
set -uo pipefail
casa=$(mktemp -d "${TMPDIR:-/tmp}/zentrova-casa.XXXXXX") || exit 1
trap 'rm -rf -- "$casa"' EXIT
mkdir -p "$casa/home" "$casa/config" "$casa/cache" "$casa/data" "$casa/state" "$casa/runtime"
chmod 700 "$casa/runtime"
export HOME="$casa/home" XDG_CONFIG_HOME="$casa/config" XDG_CACHE_HOME="$casa/cache" \
       XDG_DATA_HOME="$casa/data" XDG_STATE_HOME="$casa/state" XDG_RUNTIME_DIR="$casa/runtime"
"$@" &
figlio=$!
# A time-out of ctest ends this script: the test goes with it.
trap 'kill -TERM "$figlio" 2>/dev/null; wait "$figlio"; exit 143' TERM INT
wait "$figlio"
esito=$?
exit $esito

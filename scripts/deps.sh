#!/usr/bin/env bash
# Installs from Debian's packages what the build, the program and the tests call, only when something is missing.
set -euo pipefail
# The DejaVu faces stand in for the Windows fonts the windows name; the extra package has the narrow
# ones ("Arial Narrow", "Impact").
pkgs=(
  cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev libbenchmark-dev # the build
  libxcb1-dev # the responsiveness benches' probe, which pings the windows through the X server
  libcups2-dev # the print queues: a job is handed over through CUPS' own library (libcups2, loaded at the first print), which says whether the queue took it
  xvfb xauth # scripts/run.sh without a display
  poppler-utils # the tests read the printed PDF files back with pdfinfo, pdftotext and pdftoppm
  cups printer-driver-cups-pdf # a test runs a print service of its own (cupsd, lpadmin, lpoptions, cupsreject) with queues of the cups-pdf driver; a service the package may start is not used
  fonts-dejavu-core fonts-dejavu-extra # the program's fonts
  qt6-translations-l10n # Qt's own dialogs (file and colour pickers, standard buttons) in Italian
  strace # the crash test kills and fails the program's rewrites at their system calls
  libsimde-dev # the tests run the AVX-512 counting loop on processors without AVX-512
)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "${missing[@]}"
fi

#!/usr/bin/env bash
# Lays out the user's program folder from a program folder the build made, or brings an existing one up to date.
#
#   bash scripts/cartella.sh [--riprendi | --avvia] SOURCE FOLDER
#
# A FOLDER that does not exist (or is empty) gets a whole copy of SOURCE: the build's folder, or a program
# folder of an earlier version whose archive, settings and files are carried over. The copy is made under a
# hidden name beside FOLDER and renamed into place only when complete, so a cut-short run leaves no half folder.
# Every run then replaces only what the program ships: the executable and the table of reduced systems.
# The archive, the settings and whatever else is in FOLDER are the user's and are never touched.
# Refused, with nothing changed: a FOLDER that is not empty and is no program folder, one that is not a folder,
# a program folder with something else than a folder at Impostazioni or a folder where a shipped file goes, a
# link to a missing target or a loop of links on its path, a missing parent folder or a mount point of /etc/fstab not mounted on its path (a disk
# not mounted), a folder this user cannot write, a folder whose program is running (nothing of it is replaced
# or copied then). Runs on one FOLDER take turns through a hidden .NAME.lock beside it.
# --riprendi checks FOLDER and only carries SOURCE over into it when FOLDER is missing or empty and a program
# ran in SOURCE (it holds .zentrova.lock, which the build never makes), replacing nothing; a SOURCE carried over
# once is marked by a hidden .NAME.ripresa beside it and not carried again, so a folder missing later (moved)
# is laid out NEW, not from stale data. Without a SOURCE it only checks FOLDER. A relative FOLDER is taken from
# the current folder. --avvia then starts the program in FOLDER (under Xvfb without a display).
# ZENTROVA_FSTAB names another table of mount points than /etc/fstab (for the tests).
set -euo pipefail

riprendi=0
avvia=0
if [ "${1:-}" = --riprendi ]; then
  riprendi=1
  shift
elif [ "${1:-}" = --avvia ]; then
  avvia=1
  shift
fi
if [ $# -ne 2 ] || [ -z "$2" ]; then
  echo "usage: $0 [--riprendi | --avvia] SOURCE FOLDER" >&2
  exit 2
fi

ferma() {
  echo "Zentrova: $*" >&2
  exit 1
}

# A link whose target is missing anywhere along the path (a disk not mounted) is refused: following it
# would lay out a folder where the disk should be.
percorso=$2
[ "${percorso#/}" != "$percorso" ] || percorso="$PWD/$percorso"
parte=""
IFS=/ read -ra componenti <<<"$percorso"
for c in "${componenti[@]}"; do
  [ -n "$c" ] || continue
  parte="$parte/$c"
  if [ -L "$parte" ] && [ ! -e "$parte" ] && [[ $(LC_ALL=C stat -L -- "$parte" 2>&1 >/dev/null) == *"Too many levels"* ]]; then
    ferma "$parte is a loop of links (it leads to $(readlink -- "$parte"), and following the links never ends):" \
          "nothing is made there. Remove or correct the link, or name another folder (bash scripts/run.sh FOLDER)."
  fi
  if [ -L "$parte" ] && [ ! -e "$parte" ]; then
    ferma "$parte is a link to $(readlink -m -- "$parte"), which is missing (a disk not mounted?):" \
          "nothing is made there. Mount it, or name another folder (bash scripts/run.sh FOLDER)."
  fi
done
cartella=$(realpath -m -- "$percorso")
nome=${cartella##*/}
genitore=${cartella%/*}
genitore=${genitore:-/}
# Only the folder itself is ever made: a missing parent is more often a disk not mounted than a slip, and a
# folder made there would be hidden by the disk once mounted.
if [ ! -e "$cartella" ] && [ ! -L "$cartella" ] && [ ! -d "$genitore" ]; then
  ferma "$genitore, the folder that would hold $cartella, does not exist (a disk not mounted?): nothing was made." \
        "Mount the disk, or make $genitore first, or name another folder (bash scripts/run.sh FOLDER)."
fi
# A mount point of the table of mount points that is not mounted is an empty folder of the disk below.
tabella=${ZENTROVA_FSTAB:-/etc/fstab}
if [ -r "$tabella" ]; then
  while read -r dispositivo punto _; do
    case $dispositivo in '' | '#'*) continue ;; esac
    case $punto in /*) ;; *) continue ;; esac
    punto=$(realpath -m -- "$(printf '%b' "$punto")")
    case "$cartella/" in
      "${punto%/}"/*)
        mountpoint -q -- "$punto" ||
          ferma "$cartella is on $punto, where $tabella mounts a disk that is not mounted now: nothing was made." \
                "Mount it (mount $punto), then run again, or name another folder (bash scripts/run.sh FOLDER)." ;;
    esac
  done <"$tabella"
fi
nuova="$genitore/.$nome.nuovo"
sorgente=""
if [ -d "$1" ]; then
  sorgente=$(realpath -e -- "$1")
elif [ $riprendi -eq 0 ]; then
  ferma "$1 holds no program: build it first."
fi
ripresa="${sorgente%/*}/.${sorgente##*/}.ripresa"
# A run that lays out or updates a program folder records it in the user's state folder: a folder laid out
# later is then not the first of all, and the user is told how to name one that was moved. Without a state
# folder nothing is recorded, and the hint is always given.
usata=""
if [ -n "${XDG_STATE_HOME:-}" ] || [ -n "${HOME:-}" ]; then
  usata="${XDG_STATE_HOME:-$HOME/.local/state}/zentrova/cartella-usata"
fi
ricorda() {
  [ -n "$usata" ] || return 0
  { mkdir -p -- "${usata%/*}" && printf '%s\n' "$cartella" >"$usata"; } 2>/dev/null || true
}

# This program's executable: a regular ELF file that names the program's lock file, which nothing else opens.
eseguibile_nostro() {
  local magia=""
  [ -f "$1" ] && [ ! -L "$1" ] && LC_ALL=C read -r -N 4 magia <"$1" && [ "$magia" = $'\177ELF' ] &&
    grep -qaF -- .zentrova.lock "$1"
}

# A program folder holds the archive, the settings or this program's executable: a folder of the user's that
# merely has a subfolder of the same name, or something else named zentrova, is not one.
cartella_del_programma() {
  [ -f "$1/Archivio/Lotto.dat" ] || [ -f "$1/Impostazioni/Velmora.ini" ] || eseguibile_nostro "$1/zentrova"
}

vuota() {
  local dentro
  [ -d "$1" ] && dentro=$(shopt -s nullglob dotglob; echo "$1"/*) && [ -z "$dentro" ]
}

# Why a folder cannot be written: a disk mounted read-only, or the folder's owner and mode.
non_scrivibile() { # folder, then what was to be done there
  local perche
  if findmnt -rno OPTIONS -T "$1" 2>/dev/null | grep -qE '(^|,)ro(,|$)'; then
    perche="it is on a disk mounted read-only"
  else
    perche="$(id -un 2>/dev/null || id -u) may not write in it: it belongs to $(stat -c '%U, with mode %A' -- "$1")"
  fi
  ferma "cannot write in $1 to $2 ($perche): nothing was changed. Make it writable (mount the disk" \
        "read-write, or change its owner or mode) or run as its owner, or name another folder (bash scripts/run.sh FOLDER)."
}

# Refuses what is no program folder, before anything is made: run again under the lock.
controlla() {
  if [ -e "$cartella" ] && [ ! -d "$cartella" ]; then
    ferma "$cartella exists and is not a folder: nothing was changed. Move it away, or name another folder" \
          "(bash scripts/run.sh FOLDER)."
  fi
  if [ -d "$cartella" ] && ! vuota "$cartella" && ! cartella_del_programma "$cartella"; then
    ferma "$cartella is not empty and is not a program folder (no Archivio/Lotto.dat," \
          "Impostazioni/Velmora.ini or program): nothing was changed. Name a new folder or an existing program folder."
  fi
  if [ -d "$cartella/zentrova" ] && [ ! -L "$cartella/zentrova" ]; then
    ferma "$cartella/zentrova is a folder, where the program should be: move it away first."
  fi
  # What stands where the program's own folder and table go is the user's: refused before anything is replaced.
  if [ -e "$cartella/Impostazioni" ] && [ ! -L "$cartella/Impostazioni" ] && [ ! -d "$cartella/Impostazioni" ]; then
    ferma "$cartella/Impostazioni is not a folder, where the program's settings folder should be: nothing was" \
          "changed. Move it away, then run again (a new Impostazioni folder is made, and the program starts with the" \
          "default settings)."
  fi
  local immediati="$cartella/Impostazioni/Immediati"
  if [ ! -L "$cartella/Impostazioni" ] && [ -e "$immediati" ] && [ ! -L "$immediati" ] && [ ! -f "$immediati" ]; then
    ferma "$immediati is $( [ -d "$immediati" ] && echo "a folder" || echo "not a file")," \
          "where the program's table of reduced systems should be: nothing was changed. Move it away first."
  fi
  # A new folder is copied beside its place; a program folder gets a new executable and table.
  if [ ! -d "$cartella" ] || vuota "$cartella"; then
    [ -w "$genitore" ] || non_scrivibile "$genitore" "lay out $cartella"
  else
    [ -w "$cartella" ] || non_scrivibile "$cartella" "update the program there"
    if [ -d "$cartella/Impostazioni" ] && [ ! -L "$cartella/Impostazioni" ] && [ ! -w "$cartella/Impostazioni" ]; then
      non_scrivibile "$cartella/Impostazioni" "update the table of reduced systems there"
    fi
  fi
}

# A running program holds the lock on .zentrova.lock in its folder (flock). The file is opened read-only, never
# created and never through a link; holding its lock here keeps a program from starting there meanwhile.
# Returns 1 when a program runs in the folder.
tenuti=()
blocca_programma() { # folder
  local f="$1/.zentrova.lock" fd esito=0
  if [ -L "$f" ] || [ ! -f "$f" ]; then
    return 0 # no program runs without that regular file
  fi
  { exec {fd}<"$f"; } 2>/dev/null || ferma "cannot read $f to tell whether the program runs in $1."
  if [ "$(stat -Lc %d:%i -- "/dev/fd/$fd")" != "$(stat -c %d:%i -- "$f")" ]; then
    exec {fd}<&-
    return 0 # replaced meanwhile by something else, which no program holds
  fi
  flock -n -E 75 "$fd" || esito=$?
  if [ $esito -eq 75 ]; then
    exec {fd}<&-
    return 1
  fi
  [ $esito -eq 0 ] || ferma "cannot tell whether the program runs in $1 (lock $f)."
  tenuti+=("$fd")
}

# A copy under way is marked inside its hidden folder, so that only a copy of ours is ever removed.
segno=.copia-di-cartella.sh
nostra() {
  [ -d "$1" ] && [ ! -L "$1" ] && [ -O "$1" ] && [ -f "$1/$segno" ]
}
pulisci() {
  if [ -n "${mia:-}" ] && nostra "$nuova"; then
    rm -rf -- "$nuova"
  fi
}

# Replaces one shipped file: copied under a hidden name beside it, then renamed over it, so a running copy
# keeps its executable and a cut-short copy never stands in the file's place.
sostituisci() {
  local da=$1 a=$2
  local tmp
  tmp="${a%/*}/.${a##*/}.nuovo"
  rm -f -- "$tmp"
  if ! cp -p -- "$da" "$tmp" || ! mv -fT -- "$tmp" "$a"; then
    rm -f -- "$tmp"
    ferma "could not write $a (see the error above): it is left as it was. Free some space or make it" \
          "writable, then run again."
  fi
}

controlla
da_riprendere() {
  [ -n "$sorgente" ] && cartella_del_programma "$sorgente" && [ ! -e "$ripresa" ] &&
    { [ -e "$sorgente/.zentrova.lock" ] || [ -L "$sorgente/.zentrova.lock" ]; }
}
# No carry-over: the folder is only checked, and nothing is made (not even the lock beside the folder).
if [ $riprendi -eq 1 ] && { ! da_riprendere || { [ -d "$cartella" ] && ! vuota "$cartella"; }; }; then
  if [ -d "$cartella" ] && ! vuota "$cartella"; then
    blocca_programma "$cartella" || ferma "the program is running in $cartella: close it first, then run again."
    # A program folder is there already: SOURCE's data was carried over by an earlier run, or is not wanted.
    if da_riprendere; then
      echo "Not carried over: $cartella was there already" >"$ripresa"
    fi
  fi
  exit 0
fi

# One run at a time per folder: the lock is a hidden file beside the folder, so that it is never part of the
# folder, is there before the folder is, and is the same for every checkout naming this folder. When the
# folder's parent cannot be written (nothing could be laid out there), the folder itself is locked.
blocco="$genitore/.$nome.lock"
[ ! -L "$blocco" ] || ferma "$blocco is a link: remove it, it is only the lock of the run command."
if ! { exec {fdcorsa}>>"$blocco"; } 2>/dev/null; then
  [ -d "$cartella" ] || non_scrivibile "$genitore" "lay out $cartella"
  exec {fdcorsa}<"$cartella"
fi
if ! flock -n "$fdcorsa"; then
  echo "Zentrova: another run is working on $cartella: waiting for it to end..." >&2
  flock "$fdcorsa"
fi
controlla

# A hidden copy left by a killed run is removed; anything else of that name is left alone.
if nostra "$nuova"; then
  rm -rf -- "$nuova"
fi

if [ ! -d "$cartella" ] || vuota "$cartella"; then
  [ ! -e "$nuova" ] && [ ! -L "$nuova" ] ||
    ferma "$nuova is in the way of a new folder and was not made by this script: move it away first."
  [ -n "$sorgente" ] && cartella_del_programma "$sorgente" || ferma "$1 is no program folder: build it first."
  blocca_programma "$sorgente" ||
    ferma "the program is running in $sorgente: close it first, then run again (its data is copied only when closed)."
  trap pulisci EXIT
  trap 'exit 130' INT TERM HUP
  mkdir -- "$nuova"
  mia=1
  echo "A copy under way by scripts/cartella.sh: a later run removes it." >"$nuova/$segno"
  cp -a -- "$sorgente" "$nuova/copia" ||
    ferma "could not copy $sorgente to lay out $cartella (see the error above): nothing was laid out." \
          "Free some space, then run again."
  rm -f -- "$nuova/copia/.zentrova.lock"
  if [ -d "$cartella" ]; then
    rmdir -- "$cartella"
  fi
  mv -T -- "$nuova/copia" "$cartella"
  rm -rf -- "$nuova"
  mia=""
  if [ $riprendi -eq 1 ]; then
    echo "Carried over to $cartella" >"$ripresa"
    echo "Zentrova: the program folder $sorgente of an earlier version was carried over to $cartella," \
         "with its archive and settings."
  else
    echo "Zentrova: a NEW program folder was made at $cartella, with the shipped archive and the default settings."
  fi
  if [ -z "$usata" ] || [ -f "$usata" ]; then
    echo "Zentrova: if your program folder is elsewhere (you moved it), name it: bash scripts/run.sh FOLDER"
  fi
  ricorda
fi

[ $riprendi -eq 0 ] || exit 0

# The executable and the table of reduced systems are the program's; nothing else is replaced, and nothing
# at all while the program runs there.
[ -x "$sorgente/zentrova" ] || ferma "$sorgente holds no program (zentrova): build it first."
blocca_programma "$cartella" || ferma "the program is running in $cartella: close it first, then run again."
sostituisci "$sorgente/zentrova" "$cartella/zentrova"
if [ -L "$cartella/Impostazioni" ]; then
  echo "Zentrova: $cartella/Impostazioni is a link: the table of reduced systems is not written through it." >&2
elif [ -f "$sorgente/Impostazioni/Immediati" ]; then
  mkdir -p -- "$cartella/Impostazioni"
  if ! cmp -s -- "$sorgente/Impostazioni/Immediati" "$cartella/Impostazioni/Immediati"; then
    sostituisci "$sorgente/Impostazioni/Immediati" "$cartella/Impostazioni/Immediati"
  fi
fi
ricorda

[ $avvia -eq 1 ] || exit 0

# The program is started without the locks of this script. The run's lock is held until the program holds its
# own, so a run that waited for this one finds the program running rather than starting a second copy.
for fd in "${tenuti[@]}"; do
  exec {fd}<&-
done
comando=("$cartella/zentrova")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  comando=(xvfb-run -a -s "-screen 0 1600x1000x24" "${comando[@]}")
fi
# The program inherits no descriptor of the run's: a lock it kept would hold every later run for its lifetime.
questo=$(realpath -- "$0")
chiudi_descrittori() { # every one above the standard three, but the one bash reads this script from
  local f n
  for f in /proc/$BASHPID/fd/*; do
    n=${f##*/}
    [ "$n" -gt 2 ] && [ "$(readlink -- "$f" 2>/dev/null)" != "$questo" ] || continue
    { exec {n}>&-; } 2>/dev/null || true
  done
}
(chiudi_descrittori && exec "${comando[@]}") &
programma=$!
trap 'kill -TERM "$programma" 2>/dev/null' INT TERM HUP
# The kernel lists held flock locks in /proc/locks by device (hexadecimal major:minor) and inode; reading it
# takes no lock of the program's.
for _ in $(seq 600); do
  kill -0 "$programma" 2>/dev/null || break
  if [ -f "$cartella/.zentrova.lock" ] && [ -r /proc/locks ] &&
     read -r maggiore minore inode < <(stat -c '%Hd %Ld %i' -- "$cartella/.zentrova.lock") &&
     grep -qE "FLOCK .* $(printf '%02x:%02x:%s' "$maggiore" "$minore" "$inode") " /proc/locks; then
    break
  fi
  sleep 0.1
done
# Then this run's locks go (the folder's, and the build's of the run command that started it).
chiudi_descrittori
esito=0
wait "$programma" || esito=$?
exit $esito

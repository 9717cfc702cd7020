#!/bin/sh
# Installs whichever of the named Debian packages is missing, as root directly or through sudo.
# Usage: install-packages.sh [--optional] PACKAGE...
# apt-get update runs only when something is missing. A package that cannot be installed is
# named on one line; with --optional that is a note and the status stays 0, otherwise it fails.
set -u
optional=0
if [ "${1:-}" = --optional ]; then optional=1; shift; fi
sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo

missing=""
for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -n "$missing" ] || exit 0

echo "Installing:$missing"
$sudo apt-get update >/dev/null || echo "apt-get update failed; trying the package lists there are"
unavailable=""
installable=""
for p in $missing; do
    candidate=$(apt-cache policy "$p" 2>/dev/null | sed -n 's/^ *Candidate: //p')
    if [ -z "$candidate" ] || [ "$candidate" = "(none)" ]; then
        unavailable="$unavailable $p"
    else
        installable="$installable $p"
    fi
done
if [ -n "$installable" ]; then
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q $installable >/dev/null
    for p in $installable; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
            unavailable="$unavailable $p"
    done
fi
for p in $unavailable; do
    if [ $optional = 1 ]; then
        echo "Note: package $p cannot be installed here; going on without it"
    else
        echo "Error: package $p cannot be installed from this system's package sources" >&2
    fi
done
[ $optional = 1 ] || [ -z "$unavailable" ]

#!/usr/bin/env bash
# Prints through the system print service: starts cupsd when none runs (root only), adds a
# raw queue on a backend that keeps the jobs' bytes, makes it this test's default printer,
# runs the print test program against it, and removes everything it set up.
# Usage: print_cups.sh TEST_PROGRAM       Exit code 77: skipped (the reason is printed).
set -euo pipefail
program="$1"
here="$(cd "$(dirname "$0")" && pwd)"

skip() {
    echo "SKIPPED: $*"
    exit 77
}
running() { lpstat -r 2>/dev/null | grep -q "scheduler is running"; }

[ -x /usr/sbin/cupsd ] && command -v lpadmin >/dev/null && command -v lpstat >/dev/null ||
    skip "the print service is not installed (packages cups and cups-client)"
command -v pdftotext >/dev/null || skip "pdftotext is not installed (package poppler-utils)"
if [ "$(id -u)" -ne 0 ]; then
    running && skip "not root: the test's backend cannot be installed for the running print service" ||
        skip "no print service is running, and only root can start one"
fi

queue="CalverdonTest$$"
scheme="calverdon-capture-$$"
backend="/usr/lib/cups/backend/$scheme"
work="$(mktemp -d)"
cupsd_pid=""
full=""
cleanup() {
    [ -n "$full" ] && umount "$full" 2>/dev/null || true
    lpadmin -x "$queue" 2>/dev/null || true
    rm -f "$backend"
    if [ -n "$cupsd_pid" ]; then
        kill "$cupsd_pid" 2>/dev/null || true
        wait "$cupsd_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

if ! running; then
    mkdir -p /run/cups
    /usr/sbin/cupsd -f &
    cupsd_pid=$!
    for _ in $(seq 100); do
        running && break
        sleep 0.1
    done
    running || { echo "cupsd did not start"; exit 1; }
fi

# The backend runs as the print service's user: the folder must be open to it.
chmod 755 "$work"
mkdir -m 777 "$work/capture"
install -m 755 "$here/cups_capture_backend" "$backend"
lpadmin -p "$queue" -v "$scheme:$work/capture" -m raw -E 2>&1 | grep -v -i deprecated || true
lpstat -v "$queue" >/dev/null || { echo "the queue $queue was not added"; exit 1; }

# A small file system of its own, for the spool file that finds no room.
mkdir "$work/full"
if mount -t tmpfs -o size=64k,mode=1777 tmpfs "$work/full" 2>/dev/null; then
    full="$work/full"
fi

# The queue is the default printer of the test program only: the system's choice stays.
PRINTER="$queue" LPDEST="$queue" CALVERDON_CAPTURE="$work/capture" CALVERDON_QUEUE="$queue" \
    CALVERDON_FULL_TMP="$full" "$program"

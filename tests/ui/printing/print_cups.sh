#!/usr/bin/env bash
# Prints through the print service: starts a cupsd of this test's own (configuration,
# state, spool, logs and socket in a temporary folder, its programs those of the system
# with a backend that keeps the jobs' bytes), adds a queue to it, makes it the default
# printer, adds a second one, runs the print test program against them, and stops it. The system's print service
# is neither needed nor touched, so the test runs as any user and meets no other session.
# Usage: print_cups.sh TEST_PROGRAM       Exit code 77: skipped (the reason is printed).
set -euo pipefail
program="$1"
here="$(cd "$(dirname "$0")" && pwd)"

skip() {
    echo "SKIPPED: $*"
    exit 77
}

[ -x /usr/sbin/cupsd ] && command -v lpadmin >/dev/null && command -v lpstat >/dev/null ||
    skip "the print service is not installed (packages cups and cups-client)"
command -v pdftotext >/dev/null || skip "pdftotext is not installed (package poppler-utils)"
[ -d /usr/lib/cups/daemon ] || skip "the print service's programs are not in /usr/lib/cups"

# A short folder name: the socket's path must stay within the system's limit.
work="$(mktemp -d /tmp/calverdon-cups.XXXXXX)"
cupsd_pid=""
cleanup() {
    if [ -n "$cupsd_pid" ]; then
        kill "$cupsd_pid" 2>/dev/null || true
        wait "$cupsd_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# Run as root, cupsd runs the backend as its own user (lp), which must reach the backend
# and write the captured jobs.
chmod 755 "$work"
mkdir -p "$work/conf" "$work/bin/backend" "$work/state" "$work/cache" "$work/spool/tmp" "$work/log"
mkdir -m 777 "$work/capture"
for part in daemon filter notifier cgi-bin driver monitor; do
    ln -s "/usr/lib/cups/$part" "$work/bin/$part"
done
install -m 755 "$here/cups_capture_backend" "$work/bin/backend/capture"

# Reached only through the socket in this test's folder: every request is allowed.
cat >"$work/conf/cupsd.conf" <<EOF
LogLevel warn
Listen $work/cups.sock
Browsing Off
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
EOF
cat >"$work/conf/cups-files.conf" <<EOF
ServerRoot $work/conf
ServerBin $work/bin
DataDir /usr/share/cups
StateDir $work/state
CacheDir $work/cache
RequestRoot $work/spool
TempDir $work/spool/tmp
ErrorLog $work/log/error_log
AccessLog $work/log/access_log
PageLog $work/log/page_log
Printcap $work/printcap
EOF

/usr/sbin/cupsd -f -c "$work/conf/cupsd.conf" -s "$work/conf/cups-files.conf" &
cupsd_pid=$!
export CUPS_SERVER="$work/cups.sock"
running() { lpstat -r 2>/dev/null | grep -q "scheduler is running"; }
for _ in $(seq 100); do
    running && break
    kill -0 "$cupsd_pid" 2>/dev/null || break
    sleep 0.1
done
if ! running; then
    echo "cupsd did not start:"
    cat "$work/log/error_log" 2>/dev/null || true
    exit 1
fi

queue="CalverdonTest"
# The queue's printer (letter.ppd) takes the application's PDF as it is, like a raw queue,
# and has margins of its own, wider than those of a PDF file made without a printer: a PDF
# file saved must take the printer's pages to hold the pages printing gives.
added=$(lpadmin -p "$queue" -v "capture:$work/capture" -P "$here/letter.ppd" -E 2>&1 | grep -v -i deprecated || true)
case "$added" in
*Unauthorized* | *Forbidden* | *"not authorized"*) skip "the print service refused to add a queue: $added" ;;
esac
lpstat -v "$queue" >/dev/null 2>&1 || { echo "the queue $queue was not added: $added"; exit 1; }
lpadmin -d "$queue"
# A second printer of the same kind, for the jobs of a printer chosen in File > Printer....
second="CalverdonSecond"
mkdir -m 777 "$work/capture2"
lpadmin -p "$second" -v "capture:$work/capture2" -P "$here/letter.ppd" -E 2>&1 | grep -v -i deprecated || true
lpstat -v "$second" >/dev/null 2>&1 || { echo "the queue $second was not added"; exit 1; }

PRINTER="$queue" LPDEST="$queue" CALVERDON_CAPTURE="$work/capture" CALVERDON_QUEUE="$queue" \
    CALVERDON_CAPTURE2="$work/capture2" CALVERDON_QUEUE2="$second" "$program"

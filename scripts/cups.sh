# A private CUPS print server for the tests: its own configuration, spool and socket under DIR,
# nothing of the machine's print system read or touched. Its queues produce PDF files through
# the cups-filters PDF driver and the file backend, so a test can read back what was printed.
# Source this file, then:
#   cups_start DIR                 write the configuration and start the server (about 0.2 s)
#   cups_add_queue DIR NAME [PPD]  add an enabled queue whose jobs land in DIR/out/NAME.pdf
#   cups_server DIR                the server's socket, for CUPS_SERVER
#   cups_stop DIR                  stop the server (no error when it is not running)

CUPS_GENERIC_PPD=/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd

cups_server() { echo "${1:?cups_server DIR}/run/cups.sock"; }

cups_start() {
    local dir=${1:?cups_start DIR}
    mkdir -p "$dir" && dir=$(cd "$dir" && pwd) || return 1
    mkdir -p "$dir/run" "$dir/spool" "$dir/cache" "$dir/state" "$dir/tmp" "$dir/log" "$dir/out" "$dir/ppd" "$dir/drivers"
    # The filters run as an unprivileged user when the server runs as root: they must reach
    # the folder and write their temporary files.
    chmod 755 "$dir"
    chmod 1777 "$dir/tmp"
    cat >"$dir/cupsd.conf" <<CONF
Listen $dir/run/cups.sock
LogLevel warn
Browsing No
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
CONF
    cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
FileDevice Yes
SystemGroup $(id -gn)
ServerBin /usr/lib/cups
DataDir /usr/share/cups
CONF
    /usr/sbin/cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
    echo $! >"$dir/run/cupsd.pid"
    local tries=0
    until [ -S "$dir/run/cups.sock" ]; do
        if ! kill -0 "$(cat "$dir/run/cupsd.pid")" 2>/dev/null || [ $tries -ge 100 ]; then
            echo "cups: the print server would not start" >&2
            cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null
            return 1
        fi
        sleep 0.05
        tries=$((tries + 1))
    done
}

cups_add_queue() {
    local dir=${1:?cups_add_queue DIR NAME [PPD]} name=${2:?cups_add_queue DIR NAME [PPD]}
    local ppd=${3:-$CUPS_GENERIC_PPD}
    CUPS_SERVER=$(cups_server "$dir") /usr/sbin/lpadmin -p "$name" -E -v "file://$dir/out/$name.pdf" \
        -P "$ppd" 2>&1 | grep -v 'drivers are deprecated' >&2 || true
    CUPS_SERVER=$(cups_server "$dir") /usr/bin/lpstat -p "$name" >/dev/null ||
        { echo "cups: the queue $name was not created" >&2; return 1; }
}

# The generic PDF printer with one more paper, given as NAME, WIDTH and HEIGHT in points: a
# queue set up for the office's own label stock.
cups_ppd_with_paper() {
    local out=${1:?} name=${2:?} width=${3:?} height=${4:?}
    awk -v n="$name" -v w="$width" -v h="$height" '
        { print }
        /^\*PageSize A4\/A4:/ { printf "*PageSize %s/%s: \"\"\n", n, n }
        /^\*PageRegion A4\/A4:/ { printf "*PageRegion %s/%s: \"\"\n", n, n }
        /^\*ImageableArea A4\/A4:/ { printf "*ImageableArea %s/%s: \"0 0 %s %s\"\n", n, n, w, h }
        /^\*PaperDimension A4\/A4:/ { printf "*PaperDimension %s/%s: \"%s %s\"\n", n, n, w, h }
    ' "$CUPS_GENERIC_PPD" >"$out"
}

cups_stop() {
    local dir=${1:?cups_stop DIR}
    [ -f "$dir/run/cupsd.pid" ] || return 0
    local pid
    pid=$(cat "$dir/run/cupsd.pid")
    if kill "$pid" 2>/dev/null; then
        local tries=0
        while kill -0 "$pid" 2>/dev/null && [ $tries -lt 50 ]; do
            sleep 0.05
            tries=$((tries + 1))
        done
        kill -9 "$pid" 2>/dev/null || true
    fi
    rm -f "$dir/run/cupsd.pid"
}

# The program on a virtual X display (Xvfb) against a sandbox with the demo data, driven by X key
# and pointer events (xdotool, through XTest), each stamped by the X server as a keyboard's are.
# Sourced by the end-to-end tests that need a real display; it starts Xvfb, the sandbox and the
# program, and gives them:
#   fail TEXT; wait_until CMD...; trace_count LINE; wait_trace LINE BEFORE;
#   person TEXT (typed 100 ms a key); keys KEY...; api PATH (the sandbox, as the demo cashier);
#   window_geometry (WIDTHxHEIGHT+X+Y of the program's window); sign_in;
#   screenshot NAME (kept in $SCREENSHOT_DIR when it is set); seconds_since_start.
# Usage in a test: source on_display.sh BUILD_DIR. Exits 77 (skipped) when a tool is missing.
# With PROGRAM_UNDER_WINE set to the folder of an installed kavrin-pdv.exe, that program runs
# under Wine (in $WINEPREFIX) instead of the build's, and KAVRIN_SANDBOX names the sandbox.
# The program's view of the screen comes from its "kavrin.ui" trace (dialog shown, data loaded),
# so every step waits for what it needs, with a time limit, instead of sleeping.
BUILD_DIR=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
SCREEN_SIZE=${SCREEN_SIZE:-1366x768}
PROGRAM="$BUILD_DIR/src/app/kavrin-pdv"
SANDBOX="${KAVRIN_SANDBOX:-$BUILD_DIR/src/sandbox/pdv-sandbox}"
SAT_DIR="$BUILD_DIR/src/sat-emulator"
WINE=""
if [ -n "${PROGRAM_UNDER_WINE:-}" ]; then
    WINE=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
fi
for tool in Xvfb xdotool curl jq ${WINE:+"$WINE"}; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIPPED: $tool is not installed (scripts/bootstrap installs it)." >&2
        exit 77
    fi
done

WORK=$(mktemp -d "${TMPDIR:-/tmp}/kavrin-keys.XXXXXX")
pids=()
cleanup() {
    local status=$?
    if [ "$status" -ne 0 ] && [ -n "${DISPLAY:-}" ] && command -v import >/dev/null 2>&1; then
        import -display "$DISPLAY" -window root "$WORK/failure.png" 2>/dev/null || true
    fi
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    if [ "$status" -ne 0 ]; then
        echo "--- program log" >&2
        cat "$WORK/program.log" >&2 2>/dev/null || true
        echo "--- sandbox log" >&2
        cat "$WORK/sandbox.log" >&2 2>/dev/null || true
        if [ -f "$WORK/failure.png" ]; then
            echo "screen at the failure: $WORK/failure.png" >&2
            return
        fi
    fi
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# Polls `$@` every 0.1 s until it succeeds, for at most $LIMIT seconds (default 30).
wait_until() {
    local deadline=$((SECONDS + ${LIMIT:-30}))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# The program's trace: "kavrin.ui: <what> <class>" lines, counted so a step waits for a new one.
# A Windows program ends its lines with CR LF.
trace_count() { tr -d '\r' <"$WORK/program.log" 2>/dev/null | grep -c "^kavrin.ui: $1\$" || true; }
# Waits until the trace line $1 has appeared more than $2 times.
wait_trace() {
    local line=$1 before=$2
    has_more() { [ "$(trace_count "$line")" -gt "$before" ]; }
    wait_until has_more || fail "the program never showed \"$line\""
}

# A virtual display on a free number (Xvfb picks it and says which once it is ready).
exec 3>"$WORK/display"
Xvfb -displayfd 3 -screen 0 "${SCREEN_SIZE}x24" -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
pids+=($!)
display_ready() { [ -s "$WORK/display" ]; }
wait_until display_ready || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
export DISPLAY=":$(head -n 1 "$WORK/display")"

"$SANDBOX" --port 0 --seed demo >"$WORK/sandbox.log" 2>&1 &
pids+=($!)
sandbox_ready() { head -n 1 "$WORK/sandbox.log" | grep -q '^http'; }
wait_until sandbox_ready || fail "the sandbox did not start"
BASE=$(head -n 1 "$WORK/sandbox.log")

mkdir -p "$WORK/home" "$WORK/receipts"
chmod 700 "$WORK/home"
PROGRAM_ARGS=(--backend-url "$BASE" --postal-code-url "$BASE"
    --update-feed-url "$BASE/kavrin/PDV/appcast.xml"
    --product-picture-url "$BASE/images/image_default.jpg" --spooler directory)
PROGRAM_STARTED=$(date +%s%N)
if [ -z "$WINE" ]; then
    HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/config" XDG_DATA_HOME="$WORK/home/data" \
        XDG_RUNTIME_DIR="$WORK/home" QT_QPA_PLATFORM=xcb QT_LOGGING_RULES="kavrin.ui.debug=true" \
        "$PROGRAM" "${PROGRAM_ARGS[@]}" --sat-library-dir "$SAT_DIR" \
        --spooler-dir "$WORK/receipts" --session-file "$WORK/home/session.json" \
        >"$WORK/program.log" 2>&1 &
else
    # The installed program finds its SAT library in its own data\assets\dlls. A Windows program
    # without a console logs to the debugger unless told to use stderr; Wine hands no QT_ variable
    # of the shell to Windows programs, so the prefix's user environment carries them.
    windows_path() { "$WINE" winepath -w "$1" 2>/dev/null | tr -d '\r'; }
    for setting in QT_FORCE_STDERR_LOGGING=1 QT_LOGGING_RULES=kavrin.ui.debug=true; do
        "$WINE" reg add 'HKCU\Environment' /v "${setting%%=*}" /d "${setting#*=}" /f >/dev/null 2>&1 ||
            fail "could not set ${setting%%=*} in the Wine prefix"
    done
    (cd "$PROGRAM_UNDER_WINE" && WINEDEBUG=-all exec "$WINE" kavrin-pdv.exe "${PROGRAM_ARGS[@]}" \
        --spooler-dir "$(windows_path "$WORK/receipts")" \
        --session-file "$(windows_path "$WORK/home/session.json")") >"$WORK/program.log" 2>&1 &
fi
pids+=($!)

# Seconds since the program was started, to two decimals.
seconds_since_start() {
    local elapsed=$(($(date +%s%N) - PROGRAM_STARTED))
    printf '%d.%02d\n' $((elapsed / 1000000000)) $((elapsed / 10000000 % 100))
}

# The whole screen as a picture, kept in $SCREENSHOT_DIR/NAME.png when that is set.
screenshot() {
    [ -n "${SCREENSHOT_DIR:-}" ] || return 0
    mkdir -p "$SCREENSHOT_DIR"
    import -window root "$SCREENSHOT_DIR/$1.png"
}

# Keys as a person types them (100 ms apart) and as a scanner sends them (a few ms apart).
person() { xdotool type --delay 100 "$1"; }
keys() { xdotool key --delay 100 "$@"; }

# The sandbox, asked as the demo cashier.
TOKEN=""
COMPANY=""
api() {
    curl -sf -H "Authorization: $TOKEN" -H "X-Company-Id: $COMPANY" "$BASE$1"
}
signin=$(curl -sf -H 'Content-Type: application/json' \
    -d '{"email":"caixa@kavrin.com.br","password":"kavrin123"}' "$BASE/auth/v1/signin")
TOKEN=$(jq -r '.content.user.token' <<<"$signin")
COMPANY=$(jq -r '.content.user.default_company.id' <<<"$signin")

# The program's top-level window as the X server has it: WIDTHxHEIGHT+X+Y.
window_geometry() {
    local window X Y WIDTH HEIGHT SCREEN
    window=$(xdotool search --onlyvisible --classname kavrin-pdv | head -n 1)
    [ -n "$window" ] || return 1
    eval "$(xdotool getwindowgeometry --shell "$window")"
    echo "${WIDTH}x${HEIGHT}+${X}+${Y}"
}

# Sign in as the demo cashier. The window asks for the keyboard itself: there is no window manager
# here. Keys go to the window that has the keyboard, so they wait until it is the program's.
sign_in() {
    program_has_keyboard() { xdotool getwindowfocus getwindowname 2>/dev/null | grep -q Kavrin; }
    if [ -n "$WINE" ]; then
        # Wine without a window manager leaves the keyboard with the window under the pointer:
        # it is given to the program's window, as a window manager would on its first show.
        give_keyboard() {
            local window
            window=$(xdotool search --onlyvisible --name Kavrin 2>/dev/null | head -n 1)
            [ -n "$window" ] && xdotool windowfocus --sync "$window" 2>/dev/null
        }
        wait_until give_keyboard || fail "the program's window never showed"
    fi
    wait_until program_has_keyboard || fail "the program's window never got the keyboard"
    screenshot sign-in
    person "caixa@kavrin.com.br"
    keys Tab
    person "kavrin123"
    keys Return
}

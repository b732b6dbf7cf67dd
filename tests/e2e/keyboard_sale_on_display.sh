#!/usr/bin/env bash
# A sale made with real keys on a real display: the program on a virtual X display (Xvfb) against
# a sandbox with the demo data, driven by X key events (xdotool, through XTest) as a keyboard and
# a scanner make them, each stamped by the X server. Sign in, open the register, scan a code (a
# scanner's burst), F10, cash by its Alt key, the rest by card in 3 instalments, F10, the
# post-sale dialog closed by its keys; then the sale is read back from the sandbox.
#
# Usage: keyboard_sale_on_display.sh BUILD_DIR. Exits 77 (skipped) when Xvfb or xdotool is missing.
# The program's view of the screen comes from its "kavrin.ui" trace (dialog shown, data loaded),
# so every step waits for what it needs, with a time limit, instead of sleeping.
set -euo pipefail

BUILD_DIR=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
PROGRAM="$BUILD_DIR/src/app/kavrin-pdv"
SANDBOX="$BUILD_DIR/src/sandbox/pdv-sandbox"
SAT_DIR="$BUILD_DIR/src/sat-emulator"
for tool in Xvfb xdotool curl jq; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIPPED: $tool is not installed (scripts/bootstrap installs it)." >&2
        exit 77
    fi
done

WORK=$(mktemp -d "${TMPDIR:-/tmp}/kavrin-keys.XXXXXX")
pids=()
cleanup() {
    local status=$?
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
        if [ -n "${DISPLAY:-}" ] && command -v import >/dev/null 2>&1; then
            import -display "$DISPLAY" -window root "$WORK/failure.png" 2>/dev/null &&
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
trace_count() { grep -c "^kavrin.ui: $1\$" "$WORK/program.log" 2>/dev/null || true; }
# Waits until the trace line $1 has appeared more than $2 times.
wait_trace() {
    local line=$1 before=$2
    has_more() { [ "$(trace_count "$line")" -gt "$before" ]; }
    wait_until has_more || fail "the program never showed \"$line\""
}

# A virtual display on a free number (Xvfb picks it and says which once it is ready).
exec 3>"$WORK/display"
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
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
HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/config" XDG_DATA_HOME="$WORK/home/data" \
    XDG_RUNTIME_DIR="$WORK/home" QT_QPA_PLATFORM=xcb QT_LOGGING_RULES="kavrin.ui.debug=true" \
    "$PROGRAM" --backend-url "$BASE" --postal-code-url "$BASE" \
    --update-feed-url "$BASE/kavrin/PDV/appcast.xml" \
    --product-picture-url "$BASE/images/image_default.jpg" --sat-library-dir "$SAT_DIR" \
    --spooler directory --spooler-dir "$WORK/receipts" --session-file "$WORK/home/session.json" \
    >"$WORK/program.log" 2>&1 &
pids+=($!)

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

# Sign in. The window asks for the keyboard itself: there is no window manager here.
wait_trace "page LoginPage" 0
person "caixa@kavrin.com.br"
keys Tab
person "kavrin123"
keys Return

# The open-register dialog: 100,00 in cash, Enter.
wait_trace "dialog OpenRegisterDialog" 0
person "10000"
keys Return
register_open() { api /private/v1/cashiers/check_cashier >/dev/null; } # 404 while none is
wait_until register_open || fail "the register did not open"
register=$(api /private/v1/cashiers/check_cashier)
jq -e '.content.start_amount == "100.00"' >/dev/null <<<"$register" ||
    fail "a register opened with 100,00 expected: $register"
cashier=$(jq '.content.id' <<<"$register")
wait_trace "ended OpenRegisterDialog" 0

# With the register open the shell starts again (a second HomePage); once its sale screen has its
# catalogue, a scanner's burst: the shampoo, 39,90.
wait_trace "page HomePage" 1
wait_trace "loaded SalesPage" 1
xdotool type --delay 4 "7891020304055"
xdotool key --delay 4 Return

# F10 opens the payment dialog once the cart has its row (until then it warns of an empty cart).
payment_opened() {
    local before
    before=$(trace_count "dialog SalesModal")
    keys F10
    LIMIT=3 wait_until eval '[ "$(trace_count "dialog SalesModal")" -gt '"$before"' ]' && return 0
    keys Escape # the warning
    return 1
}
LIMIT=30 wait_until payment_opened || fail "the payment dialog never opened"
wait_trace "loaded SalesModal" 0

# 10,00 in cash by Alt+1, typed as a person types; the rest by card: Alt+2, 3 instalments with
# the Up key, Enter on the first brand (it has the focus) picks it and confirms.
person "1000"
keys alt+1
keys alt+2
wait_trace "dialog CreditDialog" 0
wait_trace "loaded CreditDialog" 0
keys Up Up Return
wait_trace "ended CreditDialog" 0

# F10 posts the sale. In the post-sale dialog F3 prints the receipt, Enter starts a new sale.
keys F10
wait_trace "dialog PostSaleDialog" 0
keys F3
receipt_printed() { [ -n "$(ls -A "$WORK/receipts")" ]; }
wait_until receipt_printed || fail "no receipt was printed"
keys Return
wait_trace "ended PostSaleDialog" 0

# The sale, as the sandbox stored it.
sales=$(api "/private/v1/cashiers/$cashier/sales")
echo "$sales" | jq -e '.content | length == 1' >/dev/null || fail "one sale expected: $sales"
sale=$(jq '.content[0]' <<<"$sales")
echo "$sale" | jq -e '.total == "39.90"' >/dev/null || fail "total 39,90 expected: $sale"
echo "$sale" | jq -e '[.sale_payments[] | [.payment_method_name, .amount, .parcels]] | sort ==
    [["Cartão de Crédito", "29.90", 3], ["Dinheiro", "10.00", 0]]' >/dev/null ||
    fail "10,00 in cash and 29,90 by card in 3 instalments expected: $sale"
echo "The sale made with real keys: $sale"

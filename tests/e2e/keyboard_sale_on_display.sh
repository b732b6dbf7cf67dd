#!/usr/bin/env bash
# A sale made with real keys on a real display: the program on a virtual X display (Xvfb) against
# a sandbox with the demo data, driven by X key events (xdotool, through XTest) as a keyboard and
# a scanner make them, each stamped by the X server. Sign in, open the register, scan a code (a
# scanner's burst), F10, cash by its Alt key, the rest by card in 3 instalments, F10, the
# post-sale dialog closed by its keys; then the sale is read back from the sandbox.
#
# Usage: keyboard_sale_on_display.sh BUILD_DIR. Exits 77 (skipped) when Xvfb or xdotool is missing.
set -euo pipefail

source "$(dirname "$0")/on_display.sh" "$@"

wait_trace "page LoginPage" 0
echo "Start to the sign-in page: $(seconds_since_start) s"
sign_in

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
[ -z "${SCREENSHOT_DIR:-}" ] || { sleep 1 && screenshot sale-screen; }

# F10 opens the payment dialog once the cart has its row (until then it warns of an empty cart).
payment_opened() {
    local before
    before=$(trace_count "dialog PaymentDialog")
    keys F10
    LIMIT=3 wait_until eval '[ "$(trace_count "dialog PaymentDialog")" -gt '"$before"' ]' && return 0
    keys Escape # the warning
    return 1
}
LIMIT=30 wait_until payment_opened || fail "the payment dialog never opened"
wait_trace "loaded PaymentDialog" 0

# 10,00 in cash by Alt+1, typed as a person types; the rest by card: Alt+2, 3 instalments with
# the Up key, Enter on the first brand (it has the focus) picks it and confirms.
person "1000"
keys alt+1
keys alt+2
wait_trace "dialog CardPaymentDialog" 0
wait_trace "loaded CardPaymentDialog" 0
keys Up Up Return
wait_trace "ended CardPaymentDialog" 0

# F10 posts the sale. In the post-sale dialog F3 prints the receipt, Enter starts a new sale.
keys F10
wait_trace "dialog PostSaleDialog" 0
screenshot post-sale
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

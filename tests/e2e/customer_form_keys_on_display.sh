#!/usr/bin/env bash
# The customer form sent by Ctrl+Enter on a real display, again after the backend's refusal: a
# new customer with the CPF of a demo customer is refused ("CPF/CNPJ já cadastrado"), Enter closes
# the error, Ctrl+Enter sends the form again as it stands, and once the CPF is mended Ctrl+Enter
# saves it; then the customer is read back from the sandbox.
#
# Usage: customer_form_keys_on_display.sh BUILD_DIR. Exits 77 (skipped) when Xvfb or xdotool is
# missing.
set -euo pipefail

SCREEN_SIZE=1366x768
source "$(dirname "$0")/on_display.sh" "$@"

wait_trace "page LoginPage" 0
sign_in
wait_trace "dialog OpenRegisterDialog" 0
keys Escape
wait_trace "ended OpenRegisterDialog" 0

# A click at a point of the program's window (the window covers the screen at this size).
click() {
    local window
    window=$(xdotool search --onlyvisible --classname kavrin-pdv | head -n 1)
    xdotool mousemove --window "$window" "$1" "$2" click 1
    sleep 0.3
}

# "Clientes" from the side menu, then F2 for a new customer.
click 33 31
click 64 134
wait_trace "screen CustomersScreen" 0
keys F2
wait_trace "dialog CustomerFormDialog" 0

person "Cliente de Teste"
click 1020 254 # CPF: Mariana Albuquerque's, a demo customer
person "52998224725"
click 610 336 # Email
person "cliente@exemplo.com.br"
click 984 336 # Telefone
person "11987654321"

keys ctrl+Return
wait_trace "dialog MessageDialog" 0
grep -q "CPF/CNPJ já cadastrado" "$WORK/program.log" || fail "the refusal was not reported"
keys Return
wait_trace "ended MessageDialog" 0
keys ctrl+Return
wait_trace "dialog MessageDialog" 1
keys Return
wait_trace "ended MessageDialog" 1

click 1020 254
keys ctrl+a BackSpace
person "12345678909"
keys ctrl+Return
wait_trace "ended CustomerFormDialog" 0

found=$(api "/private/v1/contacts/list?search=Cliente%20de%20Teste")
echo "$found" | jq -e '[.. | objects | select(.full_name? == "Cliente de Teste" and .federal_tax_id? == "12345678909")] | length == 1' \
    >/dev/null || fail "the new customer is not in the sandbox: $found"
echo "The customer form was sent by Ctrl+Enter after the refusal: $found"

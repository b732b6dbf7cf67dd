#!/bin/sh
# Checks kavrin-fiscal end to end against the emulated SAT device: builds and sends a sale, reads
# the returned CF-e (from the Base64 and from the reply send prints), cancels it with the key as
# send prints it, in a later run that finds the sale through the emulator's default state file;
# a sale of a product and a service paid with change carries the real change;
# refusals exit with 1 and say what to do; every command answers --help; a model name that holds
# a path is refused.
# Usage: emulator_check.sh <kavrin-fiscal> <emulator folder> <fixtures folder>
set -eu
tool=$1
library_dir=$2
fixtures=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# No state file named: the tool keeps the emulator's state under the user's state folder.
unset KAVRIN_SATEMU_STATE_FILE KAVRIN_SATEMU_NOW KAVRIN_SAT_ACTIVATION_CODE 2>/dev/null || true
export XDG_STATE_HOME="$work/state"

"$tool" send --sat-library-dir "$library_dir" --company "$fixtures/company_test.json" \
    --sale "$fixtures/sale_product.json" >"$work/reply.json"
grep -q '"EEEEE": "06000"' "$work/reply.json"
test -s "$work/state/kavrin-fiscal/emulador-estado.json"
sed -n 's/.*"arquivoCFeBase64": "\([^"]*\)".*/\1/p' "$work/reply.json" >"$work/cfe.b64"
"$tool" decode "$work/cfe.b64" --info | grep -q '"invoiceNumber": "000001"'
"$tool" decode "$work/reply.json" --info | grep -q '"invoiceNumber": "000001"'
key=$(sed -n 's/.*"chaveConsulta": "\(CFe[0-9]*\)".*/\1/p' "$work/reply.json")

# A key that is not the last sale's: refused, exit 1, with what to check.
other=CFe00000000000000000000000000000000000000000000
if "$tool" cancel --sat-library-dir "$library_dir" --company "$fixtures/company_test.json" \
    --access-key "$other" >"$work/refused.json" 2>"$work/refused.txt"; then
    exit 1
fi
grep -q '"EEEEE": "07002"' "$work/refused.json"
grep -q 'O SAT só cancela o último cupom' "$work/refused.txt"

"$tool" cancel --sat-library-dir "$library_dir" --company "$fixtures/company_test.json" \
    --access-key "$key" 2>/dev/null | grep -q '"EEEEE": "07000"'

# Shampoo 39,90 and a service of 45,00 paid with 100,00 in cash: the CF-e holds the shampoo
# only, and its payment covers it plus the change the customer really got (15,10), which the
# device writes as vTroco.
"$tool" cfe --sale "$fixtures/sale_change.json" --company "$fixtures/company_test.json" \
    >"$work/change.xml"
grep -q '<pgto><MP><cMP>01</cMP><vMP>55.00</vMP></MP></pgto>' "$work/change.xml"
"$tool" send --sat-library-dir "$library_dir" --company "$fixtures/company_test.json" \
    --sale "$fixtures/sale_change.json" >"$work/change.json"
grep -q '"EEEEE": "06000"' "$work/change.json"
"$tool" decode "$work/change.json" >"$work/change-cfe.xml"
grep -q '<vCFe>39.90</vCFe>' "$work/change-cfe.xml"
grep -q '<vTroco>15.10</vTroco>' "$work/change-cfe.xml"

# A wrong activation code: the device refuses, exit 1.
printf 'errado' >"$work/code"
if "$tool" send --sat-library-dir "$library_dir" --company "$fixtures/company_test.json" \
    --sale "$fixtures/sale_product.json" --activation-code-file "$work/code" \
    >"$work/bad.json" 2>"$work/bad.txt"; then
    exit 1
fi
grep -q '"EEEEE": "06001"' "$work/bad.json"
grep -q 'Confira o código de ativação' "$work/bad.txt"
if "$tool" decode "$work/bad.json" 2>"$work/decode.txt"; then
    exit 1
fi
grep -q 'não traz um CF-e' "$work/decode.txt"

if "$tool" cancel --company "$fixtures/company_test.json" --access-key 123 2>/dev/null; then
    exit 1
else
    test $? -eq 2
fi

for command in cfe cupom send cancel decode receipt preview; do
    "$tool" "$command" --help | grep -q -- '--working-dir'
done

if "$tool" send --sat-library-dir "$library_dir" --model '../../tmp/x' \
    --company "$fixtures/company_test.json" --sale "$fixtures/sale_product.json" \
    2>"$work/err.txt"; then
    exit 1
fi
grep -q 'SAT_../../tmp/x.so não foi encontrado' "$work/err.txt"
echo "kavrin-fiscal: emulador OK"

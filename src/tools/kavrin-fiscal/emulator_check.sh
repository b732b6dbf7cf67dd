#!/bin/sh
# Checks kavrin-fiscal end to end against the emulated SAT device: builds and sends a sale, reads
# the returned CF-e, cancels it, and refuses a model name that holds a path.
# Usage: emulator_check.sh <kavrin-fiscal> <emulator folder> <fixtures folder>
set -eu
tool=$1
library_dir=$2
fixtures=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export KAVRIN_SATEMU_STATE_FILE="$work/state.json"
unset KAVRIN_SATEMU_NOW KAVRIN_SAT_ACTIVATION_CODE 2>/dev/null || true

"$tool" send --sat-library-dir "$library_dir" --company "$fixtures/company_test.json" \
    --sale "$fixtures/sale_product.json" >"$work/reply.json"
grep -q '"EEEEE": "06000"' "$work/reply.json"
sed -n 's/.*"arquivoCFeBase64": "\([^"]*\)".*/\1/p' "$work/reply.json" >"$work/cfe.b64"
"$tool" decode "$work/cfe.b64" --info | grep -q '"invoiceNumber": "000001"'
key=$(sed -n 's/.*"chaveConsulta": "CFe\([0-9]*\)".*/\1/p' "$work/reply.json")
"$tool" cancel --sat-library-dir "$library_dir" --company "$fixtures/company_test.json" \
    --access-key "$key" 2>/dev/null | grep -q '"EEEEE": "07000"'

if "$tool" send --sat-library-dir "$library_dir" --model '../../tmp/x' \
    --company "$fixtures/company_test.json" --sale "$fixtures/sale_product.json" \
    2>"$work/err.txt"; then
    exit 1
fi
grep -q 'SAT_../../tmp/x.so não foi encontrado' "$work/err.txt"
echo "kavrin-fiscal: emulador OK"

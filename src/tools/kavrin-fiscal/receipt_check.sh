#!/bin/sh
# Checks kavrin-fiscal's receipt commands end to end: a Cupom document from a sale laid out as the
# non-fiscal receipt, a fiscal receipt written to a byte file and read back by the preview, one
# printed through the directory spooler, and an unreadable document refused.
# Usage: receipt_check.sh <kavrin-fiscal> <fixtures folder>
set -eu
tool=$1
fixtures=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$tool" cupom --sale "$fixtures/fiscal/sale_combo.json" \
    --company "$fixtures/fiscal/company_production.json" >"$work/cupom.xml"
"$tool" receipt --cupom "$work/cupom.xml" >"$work/cupom.txt"
grep -q 'RECIBO SEM VALOR FISCAL' "$work/cupom.txt"
grep -q 'QTD DE ITENS                                   5' "$work/cupom.txt"

"$tool" receipt --xml "$fixtures/print/nfce_proc.xml" --out "$work/nfce.prn"
"$tool" preview "$work/nfce.prn" | grep -q 'Nota Fiscal Eletronica - NFC-E'

"$tool" receipt --xml "$fixtures/print/cfe_one_line.xml" --print --spooler directory \
    --spooler-dir "$work/spool" | grep -q 'Cupom impresso com sucesso.'
grep -q 'Nota Fiscal Eletronica - SAT' "$work/spool/PRINTER_KAVRIN-0001.txt"
test -s "$work/spool/PRINTER_KAVRIN-0001.prn"

echo 'not xml' >"$work/bad.xml"
if "$tool" receipt --xml "$work/bad.xml" 2>"$work/err.txt"; then
    exit 1
fi
grep -q 'Erro ao processar o XML do Cupom Fiscal.' "$work/err.txt"
echo "kavrin-fiscal: recibos OK"

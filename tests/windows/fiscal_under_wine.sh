#!/bin/sh
# kavrin-fiscal.exe against SAT_EMULADOR.dll under Wine, as on a Windows counter: the library sits
# in data\assets\dlls under the working folder and is loaded through the Windows loader; a sale is
# sent, its CF-e decoded and then cancelled in a later run that finds the sale through the
# emulator's state file in its Windows place, %LOCALAPPDATA%\kavrin-fiscal. A missing library is
# named with its .dll file.
# Usage: fiscal_under_wine.sh <wine> <kavrin-fiscal.exe> <SAT_EMULADOR.dll> <fixtures folder>
# (WINEPREFIX names a prefix made by wine_prefix.sh)
set -eu
wine=$1
tool=$2
library=$3
fixtures=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export WINEDEBUG=-all
unset KAVRIN_SATEMU_STATE_FILE KAVRIN_SATEMU_NOW KAVRIN_SAT_ACTIVATION_CODE 2>/dev/null || true

mkdir -p "$work/data/assets/dlls"
cp "$library" "$work/data/assets/dlls/SAT_EMULADOR.dll"
# A command's output without the carriage returns (its exit status is then tr's: failures are
# checked without it).
run() { "$wine" "$tool" "$@" | tr -d '\r'; }
windows_path() { "$wine" winepath -w "$1" 2>/dev/null | tr -d '\r'; }

local_app_data=$("$wine" cmd /c echo %LOCALAPPDATA% | tr -d '\r')
state_file="$("$wine" winepath -u "$local_app_data" 2>/dev/null | tr -d '\r')/kavrin-fiscal/emulador-estado.json"
rm -f "$state_file"

company=$(windows_path "$fixtures/company_test.json")
sale=$(windows_path "$fixtures/sale_product.json")
working=$(windows_path "$work")

run send --working-dir "$working" --company "$company" --sale "$sale" >"$work/reply.json"
grep -q '"EEEEE": "06000"' "$work/reply.json"
test -s "$state_file"
sed -n 's/.*"arquivoCFeBase64": "\([^"]*\)".*/\1/p' "$work/reply.json" >"$work/cfe.b64"
run decode "$(windows_path "$work/cfe.b64")" --info | grep -q '"invoiceNumber": "000001"'
key=$(sed -n 's/.*"chaveConsulta": "\(CFe[0-9]*\)".*/\1/p' "$work/reply.json")
test -n "$key"

run cancel --working-dir "$working" --company "$company" --access-key "$key" 2>/dev/null \
    | grep -q '"EEEEE": "07000"'

# Another model: its DLL is looked for beside the emulator's and named in the message.
if "$wine" "$tool" send --working-dir "$working" --model OUTRO --company "$company" \
    --sale "$sale" >/dev/null 2>"$work/err.txt"; then
    exit 1
fi
tr -d '\r' <"$work/err.txt" | grep -q 'SAT_OUTRO.dll não foi encontrado'
echo "kavrin-fiscal.exe: emulador OK sob Wine"

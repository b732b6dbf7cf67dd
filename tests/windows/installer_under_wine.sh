#!/usr/bin/env bash
# The Windows installer, proven under Wine in a fresh prefix:
#   1. Setup.exe /S /CurrentUser installs into %LOCALAPPDATA%\Programs\Kavrin PDV: the programs,
#      Qt's DLLs and plugins, data\assets\dlls\SAT_EMULADOR.dll, the uninstaller;
#   2. kavrin-fiscal.exe, started in the installed folder, sells through the SAT_EMULADOR.dll it
#      finds in data\assets\dlls (a CF-e with its access key);
#   3. with the program (not --tools-only): the installed kavrin-pdv.exe makes the Linux build's
#      sale with real keys (tests/e2e/keyboard_sale_on_display.sh) under Xvfb against the sandbox
#      on loopback, with the directory spooler: sign-in as the one-unit demo cashier, the register
#      opened, a scanned demo product paid in cash and by card, the receipt printed and found in
#      the spooler's folder, the sale read back from the sandbox; screenshots of the sign-in, the
#      sale screen and the post-sale dialog are kept in $KAVRIN_SCREENSHOT_DIR;
#   4. the uninstaller removes the program and leaves the unit's SAT library and the operator's
#      files in %LOCALAPPDATA%\Kavrin.
# Usage: installer_under_wine.sh [--tools-only] <Kavrin-PDV-Setup-x.y.z.exe>
# Environment: KAVRIN_SANDBOX (the host's pdv-sandbox; default build/src/sandbox/pdv-sandbox),
#              KAVRIN_SCREENSHOT_DIR (default ~/.cache/kavrin-pdv/screenshots)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
tools_only=0
if [ "${1:-}" = --tools-only ]; then
    tools_only=1
    shift
fi
setup=$(realpath "$1")
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver="$(dirname "$wine")/wineserver"
[ -x "$wineserver" ] || wineserver=wineserver
sandbox=${KAVRIN_SANDBOX:-$ROOT/build/src/sandbox/pdv-sandbox}
shots=${KAVRIN_SCREENSHOT_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/kavrin-pdv/screenshots}

work=$(mktemp -d "${TMPDIR:-/tmp}/kavrin-installer.XXXXXX")
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    "$wineserver" -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
step() { printf '%s  %s\n' "$(date +%T)" "$*"; }
fail() {
    echo "FALHOU: $*" >&2
    exit 1
}
win() { "$wine" "$@" 2>/dev/null | tr -d '\r'; }
unix_path() { "$wine" winepath -u "$1" 2>/dev/null | tr -d '\r'; }

step "Prefixo novo do Wine"
mkdir -p "$WINEPREFIX"
"$wineserver" -p >/dev/null 2>&1 </dev/null
"$wine" wineboot -i >/dev/null 2>&1
local_app_data=$(unix_path "$(win cmd /c echo %LOCALAPPDATA%)")
install_dir="$local_app_data/Programs/Kavrin PDV"

step "Instalação silenciosa (por usuário)"
# Seconds since a time from `date +%s%N`, to two decimals.
seconds_since() {
    local elapsed=$(($(date +%s%N) - $1))
    printf '%d.%02d\n' $((elapsed / 1000000000)) $((elapsed / 10000000 % 100))
}
started=$(date +%s%N)
"$wine" "$setup" /S /CurrentUser >/dev/null 2>&1 || fail "o instalador terminou com erro"
step "Instalado em $(seconds_since "$started") s"
for file in kavrin-fiscal.exe data/assets/dlls/SAT_EMULADOR.dll Desinstalar.exe; do
    [ -f "$install_dir/$file" ] || fail "falta $file na pasta instalada"
done
if [ "$tools_only" -eq 0 ]; then
    for file in kavrin-pdv.exe Qt6Core.dll Qt6Widgets.dll plugins/platforms/qwindows.dll qt.conf \
        translations/qtbase_pt_BR.qm; do
        [ -f "$install_dir/$file" ] || fail "falta $file na pasta instalada"
    done
    [ -f "$(unix_path 'C:\users')/$(whoami)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Kavrin PDV.lnk" ] ||
        fail "falta o atalho no menu Iniciar"
fi
echo "Pasta instalada: $(du -sh "$install_dir" | cut -f1)"

step "Venda SAT pelo kavrin-fiscal.exe instalado, com a DLL de data\\assets\\dlls"
fixtures=$ROOT/tests/fixtures/fiscal
reply=$(cd "$install_dir" && win kavrin-fiscal.exe send \
    --company "$(win winepath -w "$fixtures/company_test.json")" \
    --sale "$(win winepath -w "$fixtures/sale_product.json")")
echo "$reply" | grep -q '"EEEEE": "06000"' || fail "o emulador não autorizou a venda: $reply"
echo "$reply" | grep -o '"chaveConsulta": "CFe[0-9]*"'

if [ "$tools_only" -eq 0 ]; then
    [ -x "$sandbox" ] || fail "sem o pdv-sandbox do Linux em $sandbox"
    # Wine's desktop process, started by the steps above without a display, would own the
    # program's windows and fail to create them: the prefix starts again on the test's display.
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
    # The same sale with real keys that the Linux build makes (tests/e2e), by the installed program.
    step "Venda com o teclado pelo programa instalado, sob Xvfb, contra o sandbox no loopback"
    # Wine starts a fresh prefix's first program slowly: each step may wait up to 2 minutes.
    LIMIT=120 PROGRAM_UNDER_WINE="$install_dir" KAVRIN_SANDBOX="$sandbox" SCREENSHOT_DIR="$shots" \
        "$ROOT/tests/e2e/keyboard_sale_on_display.sh" "$ROOT" ||
        fail "a venda pelo programa instalado não se completou"
    echo "Telas: $shots"
fi

step "Desinstalação"
# A unit's own SAT library and the operator's files stay.
printf 'biblioteca da unidade' >"$install_dir/data/assets/dlls/SAT_UNIDADE.dll"
mkdir -p "$local_app_data/Kavrin"
printf '[kavrin]\nspooler = directory\n' >"$local_app_data/Kavrin/kavrin-pdv.ini"
# The uninstaller copies itself out of the folder and goes on from there: wait for its work.
"$wine" "$install_dir/Desinstalar.exe" /S /CurrentUser >/dev/null 2>&1 ||
    fail "o desinstalador terminou com erro"
for _ in $(seq 1 600); do
    [ -f "$install_dir/Desinstalar.exe" ] || break
    sleep 0.1
done
[ ! -f "$install_dir/kavrin-fiscal.exe" ] || fail "o desinstalador deixou kavrin-fiscal.exe"
[ ! -f "$install_dir/data/assets/dlls/SAT_EMULADOR.dll" ] || fail "o desinstalador deixou o emulador"
[ -f "$install_dir/data/assets/dlls/SAT_UNIDADE.dll" ] || fail "o desinstalador apagou a DLL da unidade"
[ -f "$local_app_data/Kavrin/kavrin-pdv.ini" ] || fail "o desinstalador apagou as configurações"
echo "Instalador sob Wine: OK"

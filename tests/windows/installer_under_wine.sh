#!/usr/bin/env bash
# The Windows installer, proven under Wine in a fresh prefix:
#   1. Setup.exe /S /CurrentUser installs into %LOCALAPPDATA%\Programs\Kavrin PDV: the programs,
#      Qt's DLLs and plugins, data\assets\dlls\SAT_EMULADOR.dll, the uninstaller;
#   2. kavrin-fiscal.exe, started in the installed folder, sells through the SAT_EMULADOR.dll it
#      finds in data\assets\dlls (a CF-e with its access key);
#   3. with the program (not --tools-only): the sandbox backend starts on loopback, the installed
#      kavrin-pdv.exe starts under Xvfb against it with the directory spooler, signs in as the
#      one-unit demo cashier, opens the register, sells a scanned demo product for cash; the
#      receipt is found in the spooler's folder and the sale in the sandbox; screenshots of the
#      sign-in and the sale screen are kept in $KAVRIN_SCREENSHOT_DIR;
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
# Seconds since a time from `date +%s.%N`, to two decimals.
seconds_since() { echo "scale=2; ($(date +%s.%N) - $1) / 1" | bc | sed 's/^\./0./'; }
started=$(date +%s.%N)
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
    step "Backend de teste no loopback"
    "$sandbox" --port 0 --seed demo >"$work/sandbox.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 1 100); do
        base_url=$(head -n 1 "$work/sandbox.log" 2>/dev/null || true)
        case "$base_url" in http*) break ;; esac
        sleep 0.1
    done
    case "$base_url" in http*) ;; *) fail "o sandbox não respondeu" ;; esac

    step "Programa instalado sob Xvfb"
    display=:$((90 + RANDOM % 100))
    Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
    pids+=($!)
    export DISPLAY=$display
    sleep 1
    receipts_unix="$work/recibos"
    mkdir -p "$receipts_unix"
    receipts=$(win winepath -w "$receipts_unix")
    started=$(date +%s.%N)
    (cd "$install_dir" && exec "$wine" kavrin-pdv.exe --backend-url "$base_url" \
        --postal-code-url "$base_url" --update-feed-url "$base_url/kavrin/PDV/appcast.xml" \
        --product-picture-url "$base_url/images/image_default.jpg" \
        --spooler directory --spooler-dir "$receipts" >"$work/program.log" 2>&1) &
    pids+=($!)
    window=""
    for _ in $(seq 1 600); do
        window=$(xdotool search --onlyvisible --name Kavrin 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "a janela do programa não apareceu: $(cat "$work/program.log")"
    echo "Início até a janela de entrada: $(seconds_since "$started") s"
    mkdir -p "$shots"
    sleep 2
    import -window root "$shots/wine-sign-in.png"

    key() { xdotool key --window "$window" --delay 150 "$@"; sleep 1; }
    type_text() { xdotool type --window "$window" --delay 30 "$1"; }
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    step "Entrada como o caixa de demonstração"
    type_text caixa@kavrin.com.br
    key Tab
    type_text kavrin123
    key Return
    sleep 4
    step "Abertura do caixa"
    key Return
    sleep 3
    step "Produto pelo código de barras"
    barcode=7891020304051
    key F6
    type_text "$barcode"
    key Return
    sleep 2
    import -window root "$shots/wine-sale-screen.png"
    step "Pagamento em dinheiro"
    key F10
    sleep 2
    key alt+1
    key F10
    for _ in $(seq 1 300); do
        ls "$receipts_unix"/*.prn >/dev/null 2>&1 && break
        sleep 0.1
    done
    import -window root "$shots/wine-after-sale.png"
    ls "$receipts_unix"/*.prn >/dev/null 2>&1 || fail "nenhum recibo no spooler de diretório"
    grep -h -i "total" "$receipts_unix"/*.txt | head -n 3
    curl -s "$base_url/kavrin/sandbox/sales" | grep -q '"id"' || fail "a venda não chegou ao sandbox"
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

#!/usr/bin/env bash
# Where the window sits on a real display, across a sign-out: the first shell covers the screen,
# the sign-in window is centred and wholly on the screen, and the next shell covers the screen
# again, at its top, with its footer on the screen (no window manager here, as at a kiosk counter).
#
# Usage: shell_placement_on_display.sh BUILD_DIR. Exits 77 (skipped) when Xvfb or xdotool is
# missing.
set -euo pipefail

SCREEN_SIZE=1366x768
source "$(dirname "$0")/on_display.sh" "$@"

expect_window() {
    local expected=$1 what=$2
    is_there() { [ "$(window_geometry)" = "$expected" ]; }
    LIMIT=10 wait_until is_there || fail "$what: the window is at $(window_geometry), not $expected"
}

# Signs in and leaves the register closed (Escape on the open-register dialog).
sign_in_to_shell() {
    local times=$1
    wait_trace "page LoginPage" "$times"
    sign_in
    wait_trace "dialog OpenRegisterDialog" "$times"
    keys Escape
    wait_trace "ended OpenRegisterDialog" "$times"
}

# Sign-out through the side menu: the menu button at the top bar's left, then "Sair", the menu's
# last entry, at the same place on every screen this tall.
sign_out() {
    local window
    window=$(xdotool search --onlyvisible --classname kavrin-pdv | head -n 1)
    xdotool mousemove --window "$window" 33 31 click 1
    sleep 0.5
    xdotool mousemove --window "$window" 64 375 click 1
}

sign_in_to_shell 0
expect_window "1366x768+0+0" "the first shell"
sign_out
expect_window "800x768+283+0" "the sign-in window"
sign_in_to_shell 1
expect_window "1366x768+0+0" "the shell after signing in again"
sign_out
sign_in_to_shell 2
expect_window "1366x768+0+0" "the shell after signing in a third time"
echo "The window stayed on the screen across two sign-outs."

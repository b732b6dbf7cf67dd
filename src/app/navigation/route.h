#pragma once

#include "core/shell/shell_position.h"

namespace pdv::app {

// A page the program opens by name rather than by constructing it: the sign-in screen (the initial
// route "/"), the password-recovery screen, and the home shell at a position. Controllers open
// pages through Navigator::open, so they never depend on the views.
struct Route {
    enum class Page { SignIn, ForgetPassword, Home };

    Page page = Page::SignIn;
    // The shell's starting position (Home only); any integer, as the shell takes one.
    int position = 0;

    static Route signIn() { return {Page::SignIn}; }
    static Route forgetPassword() { return {Page::ForgetPassword}; }
    static Route home(int position) { return {Page::Home, position}; }
    static Route home(core::ShellPosition position) { return {Page::Home, core::toInt(position)}; }

    bool operator==(const Route&) const = default;
};

// How a page opened by route stands to the pages already shown.
enum class History {
    Clear,      // every dialog closed and every page dropped (the history is cleared)
    ReplaceTop, // the topmost page replaced, the pages below and the dialogs kept
    Keep,       // shown over the current page, which stays beneath
};

} // namespace pdv::app

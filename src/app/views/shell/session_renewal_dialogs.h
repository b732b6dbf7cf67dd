#pragma once

namespace pdv::app {

struct AppContext;
class SessionRenewalController;

// Draws what the session renewal asks for: the sign-in over the shell (SessionExpiredDialog), its
// busy state, refusal and end, and the choice of unit over the sign-in screen. Wired once, at
// start-up; the controller lives as long as the application.
void showSessionRenewalWith(AppContext& context, SessionRenewalController& controller);

} // namespace pdv::app

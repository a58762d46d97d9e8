#pragma once

// Where browser sign-in and password-reset mails return to, and the test of an incoming link for an
// authentication result. The web page at the redirect address forwards the browser to the app's own
// link `<scheme>://login-callback?…`; both the web host and the scheme are build settings.
#include <optional>
#include <string>

namespace corvane {

namespace AuthRedirect {

/// The app's deep-link scheme (a reverse-domain identifier).
std::string callbackScheme();
/// "https://<web host>/login-callback".
std::string oauthRedirectTo();
/// The app's scheme, host "login-callback", and one of "access_token", "code", "error",
/// "error_code", "error_description" among the query parameters or the fragment's pairs.
bool isAuthCallback(const std::string& link);
/// The value of `key` in the link's query, else in its fragment; nothing when neither has it.
std::optional<std::string> callbackValue(const std::string& link, const std::string& key);

}  // namespace AuthRedirect

}  // namespace corvane

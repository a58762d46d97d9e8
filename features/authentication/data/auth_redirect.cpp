/*
 * Builds the addresses that browser sign-in uses and reads the results out of the links that come
 * back. isAuthCallback checks scheme and host first and then uses callbackValue to look for a
 * known result key, in the query and then in the fragment.
 */
#include "features/authentication/data/auth_redirect.h"

#include <QUrl>
#include <QUrlQuery>

namespace corvane {

namespace {

constexpr const char* kCallbackHost = "login-callback";

}  // namespace

std::string AuthRedirect::callbackScheme() { return CORVANE_LINK_SCHEME; }

std::string AuthRedirect::oauthRedirectTo() { return std::string("https://") + CORVANE_WEB_HOST + "/login-callback"; }

std::optional<std::string> AuthRedirect::callbackValue(const std::string& link, const std::string& key) {
    const QUrl url(QString::fromStdString(link));
    const QString name = QString::fromStdString(key);
    // The pairs are split while still encoded and the value is decoded afterwards, so an escaped
    // "&" or "=" inside a value does not break it apart.
    for (const QUrlQuery& pairs : {QUrlQuery(url.query(QUrl::FullyEncoded)), QUrlQuery(url.fragment(QUrl::FullyEncoded))}) {
        if (pairs.hasQueryItem(name)) {
            // A key that is present without a value gives an empty string, not none, so callers
            // that need content must check for it.
            return pairs.queryItemValue(name, QUrl::FullyDecoded).toStdString();
        }
    }
    return std::nullopt;
}

bool AuthRedirect::isAuthCallback(const std::string& link) {
    const QUrl url(QString::fromStdString(link));
    // Schemes are case-insensitive and QUrl lower-cases them; the configured one is compared alike.
    if (!url.isValid() || url.scheme() != QString::fromStdString(callbackScheme()).toLower() ||
        url.host() != QLatin1String(kCallbackHost)) {
        return false;
    }
    for (const char* key : {"access_token", "code", "error", "error_code", "error_description"}) {
        if (callbackValue(link, key)) {
            return true;
        }
    }
    return false;
}

}  // namespace corvane

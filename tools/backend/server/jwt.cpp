/*
 * Signs and verifies HS256 tokens and makes random ones, using Qt for base64, HMAC and random
 * bytes. `signJwt` and `verifyJwt` share the same encoding options and HMAC helper, so what one
 * writes the other can read. Verification reports failure as a JwtFault value, and claims are
 * returned only after the signature and expiry checks.
 */
#include "tools/backend/server/jwt.h"

#include <QByteArray>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include "tools/backend/server/outside_json.h"

namespace corvane::standin {

namespace {

constexpr auto kBase64UrlOptions = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray hmacSha256(const QByteArray& data, const std::string& secret) {
    return QMessageAuthenticationCode::hash(data, QByteArray::fromStdString(secret),
                                            QCryptographicHash::Sha256);
}

bool sameBytes(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) {
        return false;
    }
    // Collects the differences over the full length instead of stopping at the first, so the time
    // taken does not show how many leading bytes matched.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

}  // namespace

std::string base64Url(const std::string& bytes) {
    return QByteArray::fromStdString(bytes).toBase64(kBase64UrlOptions).toStdString();
}

std::string randomToken(int bytes) {
    // The buffer starts uninitialized and is filled completely below. 12 bytes give 16 characters.
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(raw.begin(), raw.end());
    return raw.toBase64(kBase64UrlOptions).toStdString();
}

// The dump throws if a claim holds text that is not UTF-8.
std::string signJwt(const nlohmann::json& claims, const std::string& secret) {
    const QByteArray header = QByteArray(R"({"alg":"HS256","typ":"JWT"})").toBase64(kBase64UrlOptions);
    const QByteArray payload = QByteArray::fromStdString(claims.dump()).toBase64(kBase64UrlOptions);
    const QByteArray signingInput = header + '.' + payload;
    return (signingInput + '.' + hmacSha256(signingInput, secret).toBase64(kBase64UrlOptions)).toStdString();
}

std::variant<nlohmann::json, JwtFault> verifyJwt(const std::string& token, const std::string& secret,
                                                 std::int64_t nowSeconds) {
    const QByteArray raw = QByteArray::fromStdString(token);
    const QList<QByteArray> parts = raw.split('.');
    if (parts.size() != 3) {
        return JwtFault::malformed;
    }
    // Without the abort option Qt skips invalid characters, and differently written tokens would
    // decode alike.
    auto header =
        QByteArray::fromBase64Encoding(parts[0], kBase64UrlOptions | QByteArray::AbortOnBase64DecodingErrors);
    auto payload =
        QByteArray::fromBase64Encoding(parts[1], kBase64UrlOptions | QByteArray::AbortOnBase64DecodingErrors);
    auto signature =
        QByteArray::fromBase64Encoding(parts[2], kBase64UrlOptions | QByteArray::AbortOnBase64DecodingErrors);
    if (!header || !payload || !signature) {
        return JwtFault::malformed;
    }
    const nlohmann::json head = parseOutsideJson(header.decoded.toStdString());
    // Only HS256 is accepted, so a token cannot choose a weaker or no algorithm.
    if (!head.is_object() || head.value("alg", nlohmann::json()) != "HS256") {
        return JwtFault::malformed;
    }
    // The HMAC covers the encoded parts as received; the claims are parsed only once it matches.
    if (!sameBytes(hmacSha256(parts[0] + '.' + parts[1], secret), signature.decoded)) {
        return JwtFault::badSignature;
    }
    nlohmann::json claims = parseOutsideJson(payload.decoded.toStdString());
    if (!claims.is_object()) {
        return JwtFault::malformed;
    }
    if (auto exp = claims.find("exp"); exp != claims.end()) {
        // `exp` is the first second at which the token is refused: with 1000, it passes at 999 and
        // fails at 1000. A value that is not a number counts as expired, while a missing one sets
        // no limit.
        if (!exp->is_number() || exp->get<double>() <= static_cast<double>(nowSeconds)) {
            return JwtFault::expired;
        }
    }
    return claims;
}

}  // namespace corvane::standin

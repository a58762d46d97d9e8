/*
 * Makes the PKCE pair of a browser sign-in: a random verifier, and a challenge derived from that
 * verifier alone.
 */
#include "core/backend/pkce.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <array>

namespace corvane::pkce {

namespace {

std::string base64UrlOf(const QByteArray& bytes) {
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals).toStdString();
}

}  // namespace

std::string newVerifier() {
    std::array<quint32, 8> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return base64UrlOf(QByteArray(reinterpret_cast<const char*>(words.data()), sizeof(words)));
}

std::string challengeOf(const std::string& verifier) {
    // Hashes the verifier's text (43 characters from `newVerifier`), not the 32 bytes it encodes,
    // as S256 requires.
    return base64UrlOf(QCryptographicHash::hash(QByteArray::fromStdString(verifier), QCryptographicHash::Sha256));
}

}  // namespace corvane::pkce

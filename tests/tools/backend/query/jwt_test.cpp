/*
 * Signs tokens with signJwt and checks what verifyJwt makes of them at a fixed time passed in, so
 * no result depends on when the tests run. The answer is a variant that holds either the claims as
 * JSON or a JwtFault. One test covers acceptance and expiry, the other the refusals and the fault
 * each must give.
 */
#include "tools/backend/server/jwt.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace corvane::standin {
namespace {

constexpr std::int64_t kNow = 1'800'000'000;

TEST(Jwt, SignedClaimsComeBackUntilTheyExpire) {
    const std::string token =
        signJwt({{"sub", "u1"}, {"role", "authenticated"}, {"exp", kNow + 60}}, "secret-a");
    auto verified = verifyJwt(token, "secret-a", kNow);
    ASSERT_TRUE(std::holds_alternative<nlohmann::json>(verified));
    EXPECT_EQ(std::get<nlohmann::json>(verified)["sub"], "u1");
    // The expiry instant itself already counts as expired: exp is kNow + 60, and a check at
    // exactly that time must fail.
    EXPECT_EQ(std::get<JwtFault>(verifyJwt(token, "secret-a", kNow + 60)), JwtFault::expired);
}

TEST(Jwt, ForgedOrMangledTokensAreRefused) {
    const std::string token = signJwt({{"sub", "u1"}, {"role", "authenticated"}}, "secret-a");
    const auto encode = [](const std::string& text) {
        return QByteArray::fromStdString(text)
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
            .toStdString();
    };
    // The genuine claims between the first and the last dot, reused so that the unsigned token
    // below is wrong only in its header and its empty signature.
    const std::string payload = token.substr(token.find('.') + 1, token.rfind('.') - token.find('.') - 1);
    struct Case {
        const char* name;
        std::string token;
        JwtFault fault;
    };
    // The swapped payload keeps the genuine header and signature, so only the signature check can
    // tell it from a real token.
    const std::vector<Case> cases{
        {"other secret", signJwt({{"role", "service_role"}}, "secret-b"), JwtFault::badSignature},
        {"payload swapped",
         token.substr(0, token.find('.') + 1) + encode(R"({"role":"service_role"})") +
             token.substr(token.rfind('.')),
         JwtFault::badSignature},
        {"algorithm none", encode(R"({"alg":"none"})") + "." + payload + ".", JwtFault::malformed},
        {"two parts", "abc.def", JwtFault::malformed},
        {"not base64", "@@.@@.@@", JwtFault::malformed},
        {"empty", "", JwtFault::malformed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto verified = verifyJwt(c.token, "secret-a", kNow);
        ASSERT_TRUE(std::holds_alternative<JwtFault>(verified));
        EXPECT_EQ(std::get<JwtFault>(verified), c.fault);
    }
}

}  // namespace
}  // namespace corvane::standin

/*
 * Checks how the backend settings are built from raw text, and that the provider holding them has
 * no usable value of its own. Blank input counts as missing because the values are trimmed first.
 */
#include "core/config/app_config.h"

#include <gtest/gtest.h>

#include "core/errors/app_exception.h"

namespace corvane {
namespace {

TEST(AppConfig, NeedsBothAddressAndKeyForTheBackend) {
    const struct {
        const char* url;
        const char* key;
        bool backend;
    } cases[] = {
        {"", "", false},
        {"https://backend.example", "", false},
        {"", "key", false},
        {"   ", "key", false},
        {"https://backend.example", "\t \n", false},
        {"https://backend.example", "key", true},
    };
    // Both values are streamed into the failure message, since one assertion serves the six cases.
    for (const auto& c : cases) {
        EXPECT_EQ(AppConfig::fromValues(c.url, c.key).hasSupabase(), c.backend) << c.url << "|" << c.key;
    }
}

TEST(AppConfig, TrimsSurroundingSpace) {
    const AppConfig config = AppConfig::fromValues("  https://backend.example \n", " key ");
    EXPECT_EQ(config.backendUrl, "https://backend.example");
    EXPECT_EQ(config.publishableKey, "key");
}

TEST(AppConfig, ProviderFailsUntilOverridden) {
    ProviderContainer bare;
    try {
        bare.read(appConfigProvider);
        FAIL() << "expected a failure";
    } catch (const UnimplementedError& error) {
        EXPECT_STREQ(error.what(), "AppConfig must be loaded in bootstrap");
    }
    const AppConfig loaded = AppConfig::fromValues("u", "k");
    // Reading yields something to dereference, so the configs are compared by value and not by
    // address.
    ProviderContainer configured({appConfigProvider.overrideWithValue(loaded)});
    EXPECT_EQ(*configured.read(appConfigProvider), loaded);
}

}  // namespace
}  // namespace corvane

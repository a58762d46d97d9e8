/*
 * Checks how a second process passes its sign-in link to the one already running, over a named
 * local channel, and how that link is picked out of the command-line arguments.
 */
#include "features/authentication/data/auth_link_channel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <future>

#include "features/authentication/data/auth_redirect.h"
#include "tests/support/qt_wait.h"

namespace corvane {
namespace {

// The process id keeps test runs going on at the same time off one another's channel.
QString uniqueChannelName() {
    return QStringLiteral("corvanes-auth-test-%1").arg(QCoreApplication::applicationPid());
}

TEST(AuthLinkChannelTest, ALaterProcessHandsItsLinkToTheListeningOne) {
    const QString name = uniqueChannelName();
    EXPECT_FALSE(AuthLinkChannel::handOver("nobody listens", 200, name));

    // Declared before the channel, so it is destroyed after it and the callback's reference stays
    // valid.
    std::vector<std::string> received;
    AuthLinkChannel channel;
    ASSERT_TRUE(channel.listen([&received](std::string link) { received.push_back(std::move(link)); }, name));
    AuthLinkChannel second;
    EXPECT_FALSE(second.listen([](std::string) {}, name));  // one listener per user

    const std::string link = AuthRedirect::callbackScheme() + "://login-callback?code=abc";
    // The other process, played by a thread with a socket of its own.
    std::future<bool> handed = std::async(std::launch::async, [&] { return AuthLinkChannel::handOver(link, 3000, name); });
    ASSERT_TRUE(testing::waitUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received, std::vector<std::string>{link});
    // The listener lives on this thread, so events are processed until the sender finishes;
    // blocking on the future straight away could keep it from completing.
    while (handed.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(handed.get());
}

TEST(AuthLinkChannelTest, OnlyAnArgumentWithTheAppsSchemeIsTheLink) {
    const std::string scheme = AuthRedirect::callbackScheme();
    EXPECT_EQ(AuthLinkChannel::linkArgument({"--gallery", scheme + "://login-callback?code=1"}),
              scheme + "://login-callback?code=1");
    // A bare scheme with nothing after it does not count as a link.
    EXPECT_FALSE(AuthLinkChannel::linkArgument({"--gallery", "https://login-callback?code=1", scheme + "://"}));
}

}  // namespace
}  // namespace corvane

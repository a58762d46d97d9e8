/*
 * A real SportsProxyClient is built around two lambdas, so code under test runs against the true
 * client type while a map lookup stands in for the network. A request is logged in paths before
 * its reply is looked up, so failed requests are counted as well, and the answer is a future that
 * is already finished. Tests fill replies before the request that needs them and read paths
 * afterwards.
 */
#pragma once

// A proxy client answering from a table of paths (a path it does not know fails as a failed search),
// recording every path it was asked.
#include <QPromise>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/errors/app_exception.h"
#include "features/import/data/sports_proxy_client.h"
#include "tests/support/test_values.h"

namespace corvane::import::testing {

struct ScriptedProxy {
    std::map<std::string, std::string> replies;
    std::vector<std::string> paths;
    // The request lambda holds this, so the client must not be asked once this struct is gone.
    std::shared_ptr<SportsProxyClient> client = std::make_shared<SportsProxyClient>(
        SportsProxyClient::Options{[this](std::string, std::string path) -> QFuture<OrderedJson> {
                                       paths.push_back(path);
                                       QPromise<OrderedJson> promise;
                                       promise.start();
                                       if (const auto found = replies.find(path); found != replies.end()) {
                                           promise.addResult(::corvane::testing::j(found->second.c_str()));
                                       } else {
                                           // Stored in the future, not thrown here, so the failure
                                           // reaches whoever takes the result.
                                           promise.setException(std::make_exception_ptr(AppException(
                                               "Sports search failed.", "sports_search_failed")));
                                       }
                                       promise.finish();
                                       return promise.future();
                                   },
                                   [] {
                                       return QtFuture::makeReadyFuture(true);
                                   }});
};

}  // namespace corvane::import::testing

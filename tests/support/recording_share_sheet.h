#pragma once

// A share sheet that records each request and completes it at once.
#include <QPromise>
#include <QStringList>
#include <vector>

#include "features/matches/export/share_sheet.h"

namespace corvane::testing {

class RecordingShareSheet : public matches::ShareSheet {
public:
    QFuture<void> shareFiles(const QStringList& paths) override {
        requests.push_back(paths);
        QPromise<void> done;
        done.start();
        done.finish();
        return done.future();
    }

    std::vector<QStringList> requests;
};

}  // namespace corvane::testing

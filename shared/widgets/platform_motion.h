#pragma once

// The one source of the platform's "animations off" setting: Windows' client-area animations, on
// Linux the desktop's animations setting where it can be read (else on), or a test's override. It
// is read at start and again whenever the application becomes active.
#include <QObject>
#include <optional>

namespace corvane::widgets {

class PlatformMotion : public QObject {
    Q_OBJECT

public:
    /// The process's one source; created on first use, after the application object.
    static PlatformMotion& instance();

    bool animationsEnabled() const { return _enabled; }
    /// Reads the setting again; tells `changed` when it differs.
    void refresh();
    /// Tests set what the platform answers; nothing reads the platform again.
    static void setOverride(std::optional<bool> enabled);

Q_SIGNALS:
    void changed(bool animationsEnabled);

private:
    PlatformMotion();
    bool _enabled = true;
};

}  // namespace corvane::widgets

#pragma once

// Qt 6.4 has no API for the system's light or dark preference: the platform palette's window colour
// tells it (dark below half lightness), and palette changes report a switch.
#include <QColor>
#include <QObject>

namespace corvane {

bool isDarkWindowColor(const QColor& window);

class SystemColorScheme : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)

public:
    explicit SystemColorScheme(QObject* parent = nullptr);

    bool dark() const { return _dark; }

Q_SIGNALS:
    void darkChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update();

    bool _dark = false;
};

}  // namespace corvane

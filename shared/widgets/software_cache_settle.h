#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>

class QQuickWindow;

namespace corvane::widgets {

/// Qt 6.4's software renderer can leave a live ShaderEffectSource showing its source as it was one
/// change before when no frame follows the change (the editor's tool rail kept an item lit after
/// another was chosen). Its picture is drawn again only when the source's item, size or liveness
/// changes. So once its window has drawn the last frame of a burst and stayed still for
/// `kQuietMs`, every settle of the window asks its cache to stop (`pause`) and, after the next
/// frame, to go live again (`resume`), which draws the picture afresh; the two frames of that round
/// start no other.
class SoftwareCacheSettle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)

public:
    static constexpr int kQuietMs = 60;

    explicit SoftwareCacheSettle(QObject* parent = nullptr);
    ~SoftwareCacheSettle() override;
    SoftwareCacheSettle(const SoftwareCacheSettle&) = delete;
    SoftwareCacheSettle& operator=(const SoftwareCacheSettle&) = delete;

    QQuickWindow* window() const { return _window; }
    void setWindow(QQuickWindow* window);

Q_SIGNALS:
    void windowChanged();
    void pause();
    void resume();

private:
    QPointer<QQuickWindow> _window;
};

}  // namespace corvane::widgets

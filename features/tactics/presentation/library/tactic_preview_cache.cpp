/*
 * Paints card previews on a small thread pool and keeps the images under a byte budget, evicting
 * the least recently used first. A card builds a TacticPreviewKey, tries find, and on a miss calls
 * request; startNext hands the newest waiting plan to a worker, and finished stores the image,
 * emits painted and refills the free slot. The maps, the use list and the counters have no lock,
 * so they must be touched on the cache's own thread: only the static paint runs on a worker, and
 * the continuation bound to the cache brings the result back.
 */
#include "features/tactics/presentation/library/tactic_preview_cache.h"

#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <utility>

namespace corvane::tactics {

namespace detail_preview_cache {

/// 64-bit FNV-1a over the values a picture is drawn from.
class Fingerprint {
public:
    void add(std::string_view bytes) {
        for (const char c : bytes) {
            _hash = (_hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
        }
        // The length ends the text, so "ab"+"c" and "a"+"bc" differ.
        add(static_cast<std::uint64_t>(bytes.size()));
    }
    // Takes the low byte first by shifting, so the result does not depend on the machine's byte
    // order. Callers cast enums and sizes to this type to select this overload rather than the
    // bool or double one.
    void add(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            _hash = (_hash ^ ((value >> (8 * i)) & 0xFFU)) * 0x100000001b3ULL;
        }
    }
    void add(double value) {
        // -0.0 and 0.0 draw alike.
        const double normal = value == 0.0 ? 0.0 : value;
        std::uint64_t bits = 0;
        std::memcpy(&bits, &normal, sizeof bits);
        add(bits);
    }
    void add(bool value) { add(static_cast<std::uint64_t>(value ? 1 : 0)); }
    void add(const teams::KitLook& kit) {
        add(static_cast<std::uint64_t>(kit.style));
        add(static_cast<std::uint64_t>(kit.primary));
        add(static_cast<std::uint64_t>(kit.secondary));
        add(static_cast<std::uint64_t>(kit.onShirtNumberArgb));
        add(static_cast<std::uint64_t>(kit.outsideNumberArgb));
    }
    std::uint64_t value() const { return _hash; }

private:
    std::uint64_t _hash = 0xcbf29ce484222325ULL;
};

}  // namespace detail_preview_cache

QSize TacticPreviewKey::pixelsOf(QSizeF size, qreal devicePixelRatio) {
    // The small slack absorbs rounding noise: 100 at a ratio of 1.1 multiplies to
    // 110.00000000000001, which would otherwise round up to 111 pixels. Negative sizes become 0.
    return {std::max(0, static_cast<int>(std::ceil(size.width() * devicePixelRatio - 1e-6))),
            std::max(0, static_cast<int>(std::ceil(size.height() * devicePixelRatio - 1e-6)))};
}

TacticPreviewKey TacticPreviewKey::of(const TacticPreviewPlan& plan, QSizeF size, qreal devicePixelRatio) {
    detail_preview_cache::Fingerprint print;
    print.add(plan.sportId);
    const geometry::OrbitCameraState& camera = plan.camera;
    for (const double value : {camera.azimuthDeg, camera.elevationDeg, camera.distanceM, camera.lookAtX,
                               camera.lookAtY, camera.fovYDeg}) {
        print.add(value);
    }
    const mapping::ViewRect& rect = plan.pitchRect;
    for (const double value : {rect.left, rect.top, rect.width, rect.height}) {
        print.add(value);
    }
    print.add(plan.pitchCamera.has_value());
    print.add(static_cast<std::uint64_t>(plan.markers.size()));
    for (const TacticPreviewMarker& marker : plan.markers) {
        for (const double value : {marker.left, marker.top, marker.size}) {
            print.add(value);
        }
        print.add(marker.specialist);
        print.add(marker.kit);
    }
    // The logical size and the ratio, not only the pixels: a box of 100 at 2 and of 200 at 1 draw
    // the same pixels at different scales.
    print.add(size.width());
    print.add(size.height());
    print.add(static_cast<double>(devicePixelRatio));
    const QSize pixels = pixelsOf(size, devicePixelRatio);
    return {print.value(), pixels.width(), pixels.height()};
}

std::size_t TacticPreviewKeyHash::operator()(const TacticPreviewKey& key) const {
    // Different shifts keep equal sides from cancelling: with one shared shift, the 300 and 300 of
    // a square box would XOR to zero.
    return static_cast<std::size_t>(key.fingerprint ^ (static_cast<std::uint64_t>(key.width) << 40) ^
                                    (static_cast<std::uint64_t>(key.height) << 20));
}

TacticPreviewCache::TacticPreviewCache(std::size_t budgetBytes, int workers, QObject* parent)
    : QObject(parent), _budgetBytes(budgetBytes), _workers(std::max(1, workers)) {
    _pool.setMaxThreadCount(_workers);
}

TacticPreviewCache::~TacticPreviewCache() {
    // The running paints finish before their results' context goes; their results are not kept.
    _pool.waitForDone();
}

QImage TacticPreviewCache::paint(const TacticPreviewPlan& plan, QSizeF size, qreal devicePixelRatio) {
    const QSize pixels = TacticPreviewKey::pixelsOf(size, devicePixelRatio);
    if (pixels.isEmpty()) {
        return {};
    }
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter starts, so that it draws in logical units; the fill is needed because
    // a new QImage holds uninitialised pixels.
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    TacticLibraryPreview::paint(painter, size, plan);
    return image;
}

std::optional<QImage> TacticPreviewCache::find(const TacticPreviewKey& key) {
    const auto kept = _kept.find(key);
    if (kept == _kept.end()) {
        return std::nullopt;
    }
    // Moves the list node without copying it, so the iterator stored in the Kept entry stays
    // valid.
    _uses.splice(_uses.begin(), _uses, kept->second.use);
    return kept->second.image;
}

void TacticPreviewCache::request(const TacticPreviewKey& key, const TacticPreviewPlan& plan, QSizeF size,
                                 qreal devicePixelRatio) {
    if (_kept.contains(key)) {
        return;
    }
    const bool wasBusy = busy();
    auto [at, added] = _waiting.try_emplace(key);
    Waiting& waiting = at->second;
    if (added) {
        waiting.plan = plan;
        waiting.size = size;
        waiting.devicePixelRatio = devicePixelRatio;
    }
    ++waiting.waiters;
    // Asking again also renews the place in the queue: with A at 1 and B at 2 waiting, a second
    // request for A gives it 3, ahead of B.
    waiting.order = ++_nextOrder;
    startNext();
    if (!wasBusy && busy()) {
        Q_EMIT busyChanged();
    }
}

void TacticPreviewCache::drop(const TacticPreviewKey& key) {
    const auto at = _waiting.find(key);
    if (at == _waiting.end() || at->second.waiters == 0) {
        return;
    }
    // A paint already started runs to its end, and finished keeps its image even with no waiters
    // left.
    if (--at->second.waiters == 0 && !at->second.started) {
        _waiting.erase(at);
        if (!busy()) {
            Q_EMIT busyChanged();
        }
    }
}

void TacticPreviewCache::startNext() {
    // At most _workers paints are handed over at a time, so none queue inside the pool and the
    // newest is chosen only when a slot is free. With two workers and requests A, B, C, D in that
    // order, A and B start at once, then D goes before C.
    while (_running < _workers) {
        auto next = _waiting.end();
        for (auto at = _waiting.begin(); at != _waiting.end(); ++at) {
            if (!at->second.started && (next == _waiting.end() || at->second.order > next->second.order)) {
                next = at;
            }
        }
        if (next == _waiting.end()) {
            return;
        }
        next->second.started = true;
        ++_running;
        // A copy, because finished erases the map entry that owns the original.
        const TacticPreviewKey key = next->first;
        // The worker gets its own copy of the plan and hands back the image.
        QtConcurrent::run(&_pool, [plan = next->second.plan, size = next->second.size,
                                   ratio = next->second.devicePixelRatio] { return paint(plan, size, ratio); })
            .then(this, [this, key](QImage image) { finished(key, std::move(image)); });
    }
}

void TacticPreviewCache::finished(const TacticPreviewKey& key, QImage image) {
    --_running;
    ++_paintedCount;
    _waiting.erase(key);
    // Kept before the signal, so a card that calls find from its painted handler gets the image.
    keep(key, image);
    Q_EMIT painted(key);
    startNext();
    if (!busy()) {
        Q_EMIT busyChanged();
    }
}

void TacticPreviewCache::keep(const TacticPreviewKey& key, QImage image) {
    if (_kept.contains(key)) {
        return;
    }
    // Read before the move below, which leaves `image` without its pixels.
    const std::size_t bytes = static_cast<std::size_t>(image.sizeInBytes());
    _uses.push_front(key);
    _kept.emplace(key, Kept{std::move(image), _uses.begin()});
    _keptBytes += bytes;
    // The least recently used go first; the newest stays even when it alone is over the budget.
    while (_keptBytes > _budgetBytes && _uses.size() > 1) {
        const auto oldest = _kept.find(_uses.back());
        _keptBytes -= static_cast<std::size_t>(oldest->second.image.sizeInBytes());
        _kept.erase(oldest);
        _uses.pop_back();
    }
}

}  // namespace corvane::tactics

#include "moc_tactic_preview_cache.cpp"

#pragma once

// The painted previews of the library's cards, shared by every card of an engine: one image per
// picture (what the plan draws at a pixel size), painted on workers so that making or moving a card
// never paints on the UI thread. Painting newest first: when the coach types on, the cards of the
// last keystroke are painted before those of the keystrokes it replaced, and a picture no card
// waits for any more is not painted at all.
#include <QImage>
#include <QObject>
#include <QSize>
#include <QThreadPool>
#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <unordered_map>
#include <vector>

#include "features/tactics/presentation/library/tactic_library_preview.h"

namespace corvane::tactics {

/// One picture: the plan's fingerprint and the image's size in device pixels. Two tactics that
/// draw alike share one image; any change that shows (a moved player, a kit, the camera, the size)
/// is another key.
struct TacticPreviewKey {
    std::uint64_t fingerprint = 0;
    int width = 0;
    int height = 0;

    /// The key of `plan` drawn in a box of `size` logical pixels at `devicePixelRatio`.
    static TacticPreviewKey of(const TacticPreviewPlan& plan, QSizeF size, qreal devicePixelRatio);
    /// The image's size in device pixels for a box of `size` logical pixels.
    static QSize pixelsOf(QSizeF size, qreal devicePixelRatio);
    bool empty() const { return width <= 0 || height <= 0; }

    friend bool operator==(const TacticPreviewKey&, const TacticPreviewKey&) = default;
};

struct TacticPreviewKeyHash {
    std::size_t operator()(const TacticPreviewKey& key) const;
};

class TacticPreviewCache : public QObject {
    Q_OBJECT

public:
    /// Painted images kept beyond those the cards hold, at most this many bytes.
    static constexpr std::size_t kDefaultBudgetBytes = std::size_t{48} << 20;

    explicit TacticPreviewCache(std::size_t budgetBytes = kDefaultBudgetBytes, int workers = 2,
                                QObject* parent = nullptr);
    ~TacticPreviewCache() override;
    TacticPreviewCache(const TacticPreviewCache&) = delete;
    TacticPreviewCache& operator=(const TacticPreviewCache&) = delete;

    /// The painted image of `key`, if any (it becomes the most recently used).
    std::optional<QImage> find(const TacticPreviewKey& key);
    /// A card waits for `key`: `painted(key)` follows once its image is ready, unless every waiter
    /// has dropped it by then. The plan is painted at most once however many cards wait, and not at
    /// all when its image is kept already (`find` has it).
    void request(const TacticPreviewKey& key, const TacticPreviewPlan& plan, QSizeF size,
                 qreal devicePixelRatio);
    /// A card no longer waits for `key` (it shows another tactic, or it went).
    void drop(const TacticPreviewKey& key);
    /// Whether any picture is waited for or being painted.
    bool busy() const { return !_waiting.empty() || _running > 0; }
    /// The bytes of the images kept.
    std::size_t keptBytes() const { return _keptBytes; }
    /// How many pictures have been painted, for tests.
    int paintedCount() const { return _paintedCount; }

    /// Paints `plan` at `size` logical pixels and `devicePixelRatio` into a new image: what a
    /// worker does, and what a card without a cache does in place.
    static QImage paint(const TacticPreviewPlan& plan, QSizeF size, qreal devicePixelRatio);

Q_SIGNALS:
    void painted(const corvane::tactics::TacticPreviewKey& key);
    void busyChanged();

private:
    struct Waiting {
        TacticPreviewPlan plan;
        QSizeF size;
        qreal devicePixelRatio = 1.0;
        int waiters = 0;
        /// Larger is newer.
        std::uint64_t order = 0;
        bool started = false;
    };
    struct Kept {
        QImage image;
        std::list<TacticPreviewKey>::iterator use;
    };

    void startNext();
    void finished(const TacticPreviewKey& key, QImage image);
    void keep(const TacticPreviewKey& key, QImage image);

    std::size_t _budgetBytes;
    int _workers;
    QThreadPool _pool;
    std::unordered_map<TacticPreviewKey, Waiting, TacticPreviewKeyHash> _waiting;
    std::unordered_map<TacticPreviewKey, Kept, TacticPreviewKeyHash> _kept;
    /// Most recently used first.
    std::list<TacticPreviewKey> _uses;
    std::size_t _keptBytes = 0;
    std::uint64_t _nextOrder = 0;
    int _running = 0;
    int _paintedCount = 0;
};

}  // namespace corvane::tactics

#include "shared/widgets/board/board_text.h"

#include <QFontMetricsF>
#include <QTransform>
#include <map>
#include <mutex>
#include <tuple>
#include <utility>

namespace corvane::board {

namespace {

// Glyphs are laid out at this pixel size and the outline scaled, so fractional sizes stay exact and
// nothing depends on the paint device's resolution.
constexpr double kLayoutPixels = 100.0;

// Markers lay the same names and numbers out on every frame: fonts, their metrics and the glyph
// outlines are kept, a bounded number of each, for the process (never destroyed, so nothing of Qt's
// outlives the application). Painting may run on the render thread, so every use holds the lock.
struct TextCaches {
    std::mutex lock;
    std::map<std::tuple<QString, int, double>, std::pair<QFont, QFontMetricsF>> fonts;
    std::map<std::pair<QString, QString>, QPainterPath> glyphs;
};

TextCaches& textCaches() {
    static TextCaches* caches = new TextCaches();
    return *caches;
}

QFont makeBoardFont(const QString& family, int weight, double layoutSpacing) {
    QFont font(family);
    font.setPixelSize(static_cast<int>(kLayoutPixels));
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setLetterSpacing(QFont::AbsoluteSpacing, layoutSpacing);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// The caches' lock is held by the caller.
const std::pair<QFont, QFontMetricsF>& cachedFont(const QString& family, int weight, double layoutSpacing) {
    auto& fonts = textCaches().fonts;
    if (fonts.size() > 64) {
        fonts.clear();
    }
    const auto key = std::make_tuple(family, weight, layoutSpacing);
    auto found = fonts.find(key);
    if (found == fonts.end()) {
        QFont font = makeBoardFont(family, weight, layoutSpacing);
        found = fonts.emplace(key, std::pair<QFont, QFontMetricsF>(font, QFontMetricsF(font))).first;
    }
    return found->second;
}

}  // namespace

QFont boardFont(const QString& family, double pixelSize, int weight, double letterSpacing) {
    const std::lock_guard guard(textCaches().lock);
    return cachedFont(family, weight, pixelSize > 0 ? letterSpacing * kLayoutPixels / pixelSize : 0.0).first;
}

BoardText BoardText::line(const QString& text, double fontSize, int weight, double letterSpacing,
                          double lineHeight, double maxWidth, const QString& family) {
    BoardText result;
    result._text = text;
    result._size = fontSize;
    const std::lock_guard guard(textCaches().lock);
    const auto& [font, metrics] =
        cachedFont(family, weight, fontSize > 0 ? letterSpacing * kLayoutPixels / fontSize : 0.0);
    result._font = font;
    const double scale = fontSize / kLayoutPixels;
    double width = metrics.horizontalAdvance(text) * scale;
    if (width > maxWidth && width > 0) {
        // Letter spacing shrinks with the glyphs, so the whole line scales by the same factor.
        result._size = fontSize * maxWidth / width;
        width = maxWidth;
    }
    result._width = width;
    result._height = result._size * lineHeight;
    // The line box shares its height between ascent and descent as the font does.
    const double glyphs = metrics.ascent() + metrics.descent();
    result._baseline = glyphs > 0 ? metrics.ascent() / glyphs * result._height : result._height;
    return result;
}

QPainterPath BoardText::path(QPointF topLeft) const {
    QPainterPath glyphs;
    {
        const std::lock_guard guard(textCaches().lock);
        auto& cache = textCaches().glyphs;
        if (cache.size() > 1024) {
            cache.clear();
        }
        const auto key = std::make_pair(_font.key(), _text);
        auto found = cache.find(key);
        if (found == cache.end()) {
            QPainterPath outline;
            outline.addText(QPointF(0, 0), _font, _text);
            found = cache.emplace(key, std::move(outline)).first;
        }
        glyphs = found->second;
    }
    const double scale = _size / kLayoutPixels;
    return QTransform::fromTranslate(topLeft.x(), topLeft.y() + _baseline).scale(scale, scale).map(glyphs);
}

void BoardText::fill(QPainter& canvas, QPointF topLeft, const QColor& color) const {
    canvas.fillPath(path(topLeft), color);
}

void BoardText::stroke(QPainter& canvas, QPointF topLeft, const QColor& color, double width) const {
    canvas.strokePath(path(topLeft), QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

}  // namespace corvane::board

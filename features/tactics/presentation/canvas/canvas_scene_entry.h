#pragma once

#include <QPainter>
#include <QRectF>
#include <QRegion>
#include <QString>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace corvane::tactics {

/// A piece of a scene entry that changes on its own (one subject's ground shadow): its key, where
/// it paints and what it paints.
struct CanvasScenePart {
    std::string key;
    QRectF paints;
    std::string stamp;
};

/// One drawn thing of the board: its key, its box in local pixels, the layer of the stack it
/// belongs to (1 the surround … 19 the camera controls) and how it paints. The list is in paint
/// order, bottom first.
struct CanvasSceneEntry {
    std::string key;
    QRectF box;
    int layer = 0;
    std::function<void(QPainter&)> paint{};
    /// What it paints, named so that two builds' entries of one key, stamp and `paints` give the same
    /// pixels, all of them inside `paints` (which `box`, the hit box, need not cover). Empty: not
    /// known, so a build that holds the entry paints the whole board again. Without a stamp,
    /// `paints` may still bound where the entry paints (empty: anywhere), for a paint of a part.
    std::string stamp{};
    QRectF paints{};
    /// With parts, `stamp` names what the parts share and each part the rest: a changed part
    /// repaints its own place only.
    std::vector<CanvasScenePart> parts{};
    /// What assistive technology announces for the entry (empty: nothing), whether as a button,
    /// and whether it is selected.
    QString accessibleLabel{};
    bool accessibleButton = false;
    bool accessibleSelected = false;
};

/// Where the board must be painted again when it shows `after` in place of `before`: each place of
/// an entry or part that came, went, changed or moved in the paint order. None when all of it must
/// be: an entry that paints without a stamp, on either side. Entries that paint nothing count not.
std::optional<QRegion> changedRegion(std::span<const CanvasSceneEntry> before,
                                     std::span<const CanvasSceneEntry> after);

/// Appends a number to a stamp, in its shortest exact form.
void appendStamp(std::string& stamp, double value);
/// Appends a rectangle's corner and size to a stamp.
void appendStamp(std::string& stamp, const QRectF& rect);

}  // namespace corvane::tactics

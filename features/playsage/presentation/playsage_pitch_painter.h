#pragma once

#include <QImage>
#include <QPainter>
#include <QSizeF>
#include <QStaticText>
#include <map>

#include "core/surfaces/surface_scene.h"
#include "features/playsage/presentation/playsage_plan_preview_model.h"

namespace corvane::playsage {

/// Draws one stage of a plan on a flat, top-down pitch whose length runs across the canvas, in the
/// user's left-right and top-bottom sense of the board. The pitch is kept as an image between paints
/// of the same size, sport and orientation; the plan is drawn afresh every time.
class PlaysagePitchPainter {
public:
    static constexpr std::uint32_t kOwnColour = 0xFF4ADE80;
    static constexpr std::uint32_t kOppositionColour = 0xFFFF917C;
    static constexpr std::uint32_t kBlockFill = 0x66525252;
    static constexpr std::uint32_t kOrangeAccent = 0xFFFF9F43;
    static constexpr std::uint32_t kCyanAccent = 0xFF22D3EE;

    void paint(QPainter& painter, QSizeF size, const PlaysagePreviewValue& value);
    /// Only the pitch of the value's sport: the baseline the plan's cost is measured against.
    void paintPitch(QPainter& painter, QSizeF size, const PlaysagePreviewValue& value);

private:
    const surfaces::SurfaceScene& sceneOf(const std::string& sportId);
    const QImage& pitchImage(QSizeF size, qreal pixelRatio, const PlaysagePreviewValue& value);

    std::string _sceneSport;
    surfaces::SurfaceScene _scene;
    QImage _pitch;
    std::string _pitchKey;
    /// The player labels laid out once ("P1", "A3", "7").
    std::map<QString, QStaticText> _labels;
};

}  // namespace corvane::playsage

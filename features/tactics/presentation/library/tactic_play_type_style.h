#pragma once

// The tactics feature's play-type rule and colours, as the UI kit asks for them.
#include "shared/widgets/play_type_style.h"

namespace corvane::tactics {

class TacticPlayTypeStyle final : public widgets::PlayTypeStyle {
public:
    QString normalizeType(const QString& type) const override;
    QColor color(bool dark, const QString& type, bool second) const override;
};

}  // namespace corvane::tactics

#pragma once

#include <QString>

namespace corvane::widgets {

/// The automation identifier of a visible label: trimmed, lower case, every run of characters
/// outside a-z and 0-9 turned into one dash, no dash at either end ("Camera / Lens" → "camera-lens").
QString testIdFromLabel(const QString& label);

}  // namespace corvane::widgets

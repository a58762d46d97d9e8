/*
 * Exposes one colour draft to QML: setters pass through a shared edit step that emits a single
 * change signal for all properties, and the colour strings are worked out from the draft on each
 * read.
 */
#include "features/teams/presentation/custom_color_model.h"

#include "features/teams/domain/kit_palette.h"

namespace corvane::teams {

namespace {

QString customColorHex(KitArgb color) {
    return QStringLiteral("#") + QString::fromStdString(KitPalette::hexRgb(color));
}

}  // namespace

CustomColorModel::CustomColorModel(KitArgb initial, QObject* parent) : QObject(parent), _draft(initial) {}

// Copies the HSV and the text first, because the change alters the draft in place; a difference in
// either emits the signal. Writing back an unchanged value stays silent, so a two-way QML binding
// does not keep triggering itself.
template <typename Edit>
void CustomColorModel::edit(Edit&& change) {
    const KitHsv before = _draft.hsv();
    const std::string text = _draft.hexText();
    change(_draft);
    if (_draft.hsv() != before || _draft.hexText() != text) {
        Q_EMIT changed();
    }
}

void CustomColorModel::setHue(double hue) {
    edit([&](CustomColorDraft& d) { d.setHue(hue); });
}

void CustomColorModel::setSaturation(double saturation) {
    edit([&](CustomColorDraft& d) { d.setSaturation(saturation); });
}

void CustomColorModel::setBrightness(double brightness) {
    edit([&](CustomColorDraft& d) { d.setValue(brightness); });
}

void CustomColorModel::setHexText(const QString& typed) {
    edit([&](CustomColorDraft& d) { d.setHexText(typed.toStdString()); });
}

QString CustomColorModel::color() const {
    return customColorHex(_draft.color());
}

QString CustomColorModel::saturationFrom() const {
    return customColorHex(_draft.saturationTrack().first);
}

QString CustomColorModel::saturationTo() const {
    return customColorHex(_draft.saturationTrack().second);
}

// Only the second end of the brightness track is exposed; the first has no property.
QString CustomColorModel::brightnessTo() const {
    return customColorHex(_draft.brightnessTrack().second);
}

}  // namespace corvane::teams

#include "moc_custom_color_model.cpp"

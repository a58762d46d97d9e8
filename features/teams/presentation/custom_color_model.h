#pragma once

// The custom colour dialog for QML: hue, saturation and brightness sliders and the hex field over
// one `CustomColorDraft`, each slider's gradient track worked out here.
#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>

#include "features/teams/presentation/kit_color_choice.h"

namespace corvane::teams {

class CustomColorModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(CustomColorModel)
    QML_UNCREATABLE("Made by TeamEditorModel.customColor()")
    Q_PROPERTY(double hue READ hue WRITE setHue NOTIFY changed)
    Q_PROPERTY(double saturation READ saturation WRITE setSaturation NOTIFY changed)
    Q_PROPERTY(double brightness READ brightness WRITE setBrightness NOTIFY changed)
    /// The field's text: as typed, or six digits after a slider move.
    Q_PROPERTY(QString hexText READ hexText WRITE setHexText NOTIFY changed)
    /// "#RRGGBB" of the current colour and of each gradient track's ends.
    Q_PROPERTY(QString color READ color NOTIFY changed)
    Q_PROPERTY(QString saturationFrom READ saturationFrom NOTIFY changed)
    Q_PROPERTY(QString saturationTo READ saturationTo NOTIFY changed)
    Q_PROPERTY(QString brightnessTo READ brightnessTo NOTIFY changed)

public:
    explicit CustomColorModel(KitArgb initial, QObject* parent = nullptr);

    double hue() const { return _draft.hsv().hue; }
    void setHue(double hue);
    double saturation() const { return _draft.hsv().saturation; }
    void setSaturation(double saturation);
    double brightness() const { return _draft.hsv().value; }
    void setBrightness(double brightness);
    QString hexText() const { return QString::fromStdString(_draft.hexText()); }
    void setHexText(const QString& typed);
    QString color() const;
    QString saturationFrom() const;
    QString saturationTo() const;
    QString brightnessTo() const;

    const CustomColorDraft& draft() const { return _draft; }

Q_SIGNALS:
    void changed();

private:
    template <typename Edit>
    void edit(Edit&& change);

    CustomColorDraft _draft;
};

}  // namespace corvane::teams

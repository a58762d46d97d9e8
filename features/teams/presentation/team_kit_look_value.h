#pragma once

// One kit's look as one value the team editor hands to QML: its pattern and its four colours as
// "#RRGGBB", the number colours resolved (automatic ones as they would be drawn).
#include <QtQml/qqmlregistration.h>

#include <QMetaType>
#include <QString>

#include "core/painting/kit_look.h"

namespace corvane::teams {

class TeamKitLookValue {
    Q_GADGET
    QML_VALUE_TYPE(teamKitLookValue)
    /// A `KitStyle` value.
    Q_PROPERTY(int style READ style CONSTANT)
    Q_PROPERTY(QString primary READ primary CONSTANT)
    Q_PROPERTY(QString secondary READ secondary CONSTANT)
    Q_PROPERTY(QString number READ number CONSTANT)
    Q_PROPERTY(QString outside READ outside CONSTANT)

public:
    TeamKitLookValue() = default;
    explicit TeamKitLookValue(const KitLook& look) : _look(look) {}

    int style() const { return static_cast<int>(_look.style); }
    QString primary() const { return hexOf(_look.primary); }
    QString secondary() const { return hexOf(_look.secondary); }
    QString number() const { return hexOf(_look.numberColor()); }
    QString outside() const { return hexOf(_look.outsideNumberColor()); }

    bool operator==(const TeamKitLookValue&) const = default;

private:
    static QString hexOf(KitArgb color);

    KitLook _look;
};

}  // namespace corvane::teams

Q_DECLARE_METATYPE(corvane::teams::TeamKitLookValue)

#pragma once

// One entry of the team editor's formation dialog: the formation's id, its shown label and its
// summary in the user's language (the id where the formation has none).
#include <QtQml/qqmlregistration.h>

#include <QMetaType>
#include <QString>

namespace corvane::teams {

class TeamFormationEntryValue {
    Q_GADGET
    QML_VALUE_TYPE(teamFormationEntry)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString summary MEMBER summary CONSTANT)

public:
    QString id;
    QString label;
    QString summary;

    bool operator==(const TeamFormationEntryValue&) const = default;
};

}  // namespace corvane::teams

Q_DECLARE_METATYPE(corvane::teams::TeamFormationEntryValue)

#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>

#include "shared/widgets/kit_values.h"

namespace corvane::widgets {

/// The swipe row's state for `SwipeToDelete`: which ways it may be swiped, and the swipe that waits
/// for its handler's answer. A swipe is asked about once; only the answer to it ends the wait.
class SwipeRowController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool deletable READ deletable WRITE setDeletable NOTIFY deletableChanged)
    Q_PROPERTY(bool hasSecondary READ hasSecondary WRITE setHasSecondary NOTIFY hasSecondaryChanged)
    /// A swipe towards the start (delete) is offered.
    Q_PROPERTY(bool towardsStart READ towardsStart NOTIFY towardsStartChanged)
    /// A swipe towards the end (the secondary action) is offered.
    Q_PROPERTY(bool towardsEnd READ towardsEnd NOTIFY towardsEndChanged)
    /// A swipe was asked about and its answer has not come yet.
    Q_PROPERTY(bool waiting READ waiting NOTIFY waitingChanged)
    /// The way of the last swipe asked about: "start", "end", or empty before the first.
    Q_PROPERTY(QString asked READ asked NOTIFY askedChanged)

public:
    explicit SwipeRowController(QObject* parent = nullptr);

    bool deletable() const { return _deletable; }
    void setDeletable(bool deletable);
    bool hasSecondary() const { return _hasSecondary; }
    void setHasSecondary(bool hasSecondary);
    bool towardsStart() const { return _towardsStart; }
    bool towardsEnd() const { return _towardsEnd; }
    bool waiting() const { return _waiting; }
    QString asked() const { return _asked; }

    /// A swipe released `offset` from rest on a row `width` wide: past 40 % of the width in an
    /// offered way it is asked about (true); otherwise the row is to slide back (false).
    Q_INVOKABLE bool release(qreal offset, qreal width);
    /// The handler's answer to the swipe asked about; without one waiting it does nothing.
    Q_INVOKABLE void respond(bool yes);
    /// The shape of a row's surface inside (flat) or outside a swipe row.
    Q_INVOKABLE corvane::widgets::RowShapeValue childShape(qreal borderWidth, bool flat, qreal radius) const;

Q_SIGNALS:
    void deletableChanged();
    void hasSecondaryChanged();
    void towardsStartChanged();
    void towardsEndChanged();
    void waitingChanged();
    void askedChanged();
    void deleteRequested();
    void secondaryRequested();
    /// The swipe asked about towards `direction` was answered.
    void answered(const QString& direction, bool yes);

private:
    void updateDirections();
    void ask(const QString& direction);

    bool _deletable = false;
    bool _hasSecondary = false;
    bool _towardsStart = false;
    bool _towardsEnd = false;
    bool _waiting = false;
    QString _asked;
};

}  // namespace corvane::widgets

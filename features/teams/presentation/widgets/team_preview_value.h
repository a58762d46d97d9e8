/*
 * Carries a sport id and its slots between C++ and QML as a copyable value. QML reads just the id
 * and the slot count, while C++ reaches the full data through `sport()` and `slots()`.
 */
#pragma once

// What a formation preview draws, as one value a card's model hands to QML.
#include <QtQml/qqmlregistration.h>

#include <QMetaType>
#include <QString>
#include <string>
#include <vector>

#include "features/teams/domain/team_preview_plan.h"

namespace corvane::teams {

class TeamPreviewValue {
    Q_GADGET
    QML_VALUE_TYPE(teamPreviewValue)
    Q_PROPERTY(QString sportId READ sportId CONSTANT)
    Q_PROPERTY(int slotCount READ slotCount CONSTANT)

public:
    // A default value is football with no slots.
    TeamPreviewValue() = default;
    TeamPreviewValue(std::string sportId, std::vector<TeamPreviewSlot> slots)
        : _sportId(std::move(sportId)), _slots(std::move(slots)) {}

    QString sportId() const { return QString::fromStdString(_sportId); }
    int slotCount() const { return static_cast<int>(_slots.size()); }
    const std::string& sport() const { return _sportId; }
    const std::vector<TeamPreviewSlot>& slots() const { return _slots; }

    // Compares the sport and the slots in order; the preview item relies on it to ignore an equal
    // value.
    bool operator==(const TeamPreviewValue&) const = default;

private:
    std::string _sportId = "football";
    std::vector<TeamPreviewSlot> _slots;
};

}  // namespace corvane::teams

Q_DECLARE_METATYPE(corvane::teams::TeamPreviewValue)

/*
 * Steps through a plan and derives the texts and rows shown beside the drawing. The stage runs
 * from 0, the setup, through the plan's steps to one past the last, the final positions. Stage,
 * selection and copy changes update the state, rebuild both row lists and then signal, so a
 * listener reads rows that match. The drawing gets its data as one value, assembled on request
 * from the same state.
 */
#include "features/playsage/presentation/playsage_plan_preview_model.h"

#include "features/playsage/domain/playsage_json.h"
#include "features/playsage/domain/playsage_preview.h"

namespace corvane::playsage {

namespace {

QString previewText(const std::string& text) {
    return QString::fromStdString(text);
}

// The static outlives the call, so rebuildRows can bind a reference to it when there is no plan
// and walk it like any other.
const OrderedJson& emptyPlan() {
    static const OrderedJson plan = OrderedJson::object();
    return plan;
}

}  // namespace

int PlaysageRowModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

QVariant PlaysageRowModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(_rows.size())) {
        return {};
    }
    const PlaysageRow& row = _rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case KeyRole:
            return previewText(row.key);
        case TitleRole:
            return previewText(row.title);
        case DetailRole:
            return previewText(row.detail);
        case OppositionRole:
            return row.opposition;
        case SelectedRole:
            return row.selected;
        default:
            return {};
    }
}

QHash<int, QByteArray> PlaysageRowModel::roleNames() const {
    return {{KeyRole, "key"},
            {TitleRole, "title"},
            {DetailRole, "detail"},
            {OppositionRole, "opposition"},
            {SelectedRole, "selected"}};
}

void PlaysageRowModel::setRows(std::vector<PlaysageRow> rows) {
    // Equal rows cause no signal. Two empty lists also end here, so the in-place branch below has
    // at least one row and its last index is never -1.
    if (rows == _rows) {
        return;
    }
    if (rows.size() == _rows.size()) {
        _rows = std::move(rows);
        Q_EMIT dataChanged(index(0), index(static_cast<int>(_rows.size()) - 1));
        return;
    }
    // A different number of rows resets the whole model, and only this path changes the count.
    beginResetModel();
    _rows = std::move(rows);
    endResetModel();
    Q_EMIT countChanged();
}

PlaysagePlanPreviewModel::PlaysagePlanPreviewModel(QObject* parent) : QObject(parent) {}

void PlaysagePlanPreviewModel::setInput(Input input, const PlaysageCopy& copy) {
    // Compared by pointer, and before the move below replaces the old plan. The same object sent
    // again keeps the stage and the selection.
    const bool samePlan = input.plan == _input.plan;
    _input = std::move(input);
    _copy = copy;
    // Set before stageChanged goes out, since canNext and stageLabel read it. Without a plan it is
    // 0, which still leaves stages 0 and 1.
    _lastStep = _input.plan ? playsageLastStep(*_input.plan) : 0;
    if (!samePlan) {
        _stage = 0;
        _selectedId.reset();
        Q_EMIT stageChanged();
        Q_EMIT selectionChanged();
    }
    rebuildRows();
    Q_EMIT planChanged();
    Q_EMIT valueChanged();
}

void PlaysagePlanPreviewModel::setCopy(const PlaysageCopy& copy) {
    _copy = copy;
    rebuildRows();
    Q_EMIT planChanged();
    // The stage itself stays, but stageLabel is notified by this signal and its text comes from
    // the copy.
    Q_EMIT stageChanged();
}

QString PlaysagePlanPreviewModel::stageLabel() const {
    if (!_copy) {
        return {};
    }
    if (_stage == 0) {
        return previewText(_copy->get("setup"));
    }
    // With a last step of 3, stage 2 ends in "2 / 3" and stage 4 gets the text for the final
    // positions.
    if (_stage > _lastStep) {
        return previewText(_copy->get("finalPositions"));
    }
    return previewText(_copy->get("step") + " " + std::to_string(_stage) + " / " + std::to_string(_lastStep));
}

PlaysagePreviewValue PlaysagePlanPreviewModel::value() const {
    PlaysagePreviewValue value;
    // The plan and the references are shared, not copied, so the value's comparison by pointer
    // finds them equal until the input brings others.
    value.plan = _input.plan;
    value.sportId = _input.sportId;
    value.stage = _stage;
    value.selectedId = _selectedId;
    value.goalReferences = _input.goalReferences;
    value.references = _input.references;
    return value;
}

QString PlaysagePlanPreviewModel::title() const {
    return _copy ? previewText(_copy->sport(_input.sportId) + " · " + _copy->get(_input.playType))
                 : QString();
}

QString PlaysagePlanPreviewModel::orientationNote() const {
    if (!_copy) {
        return {};
    }
    const auto orientation = PlaysagePreviewOrientation::of(_input.goalReferences);
    // Drawn flipped, the note that goal A is on the left would be wrong; the labels say it instead.
    if (orientation.flip) {
        return {};
    }
    return previewText(
        _copy->get(orientation.goalsKnown ? "previewOrientation" : "previewOrientationUnknown"));
}

QString PlaysagePlanPreviewModel::description() const {
    return _copy ? previewText(_copy->sport(_input.sportId) + ", " + _copy->get(_input.playType) + ", " +
                               _copy->get("setup"))
                 : QString();
}

QString PlaysagePlanPreviewModel::legend() const {
    return _copy ? previewText(_copy->get("own") + " ●  ·  " + _copy->get("opposition") + " ◆") : QString();
}

void PlaysagePlanPreviewModel::previous() {
    if (canPrevious()) {
        setStage(_stage - 1);
    }
}

void PlaysagePlanPreviewModel::next() {
    if (canNext()) {
        setStage(_stage + 1);
    }
}

void PlaysagePlanPreviewModel::toggle(const QString& planPlayerId) {
    const std::string id = planPlayerId.toStdString();
    // An empty optional equals no string, so with nobody selected a toggle selects.
    if (_selectedId == id) {
        _selectedId.reset();
    } else {
        _selectedId = id;
    }
    // The selected flag is part of each chip row, so the chips must be rebuilt; their number stays
    // the same, so they change in place.
    rebuildRows();
    Q_EMIT selectionChanged();
    Q_EMIT valueChanged();
}

void PlaysagePlanPreviewModel::setStage(int stage) {
    if (stage == _stage) {
        return;
    }
    _stage = stage;
    rebuildRows();
    Q_EMIT stageChanged();
    Q_EMIT valueChanged();
}

void PlaysagePlanPreviewModel::rebuildRows() {
    const OrderedJson& plan = _input.plan ? *_input.plan : emptyPlan();
    const auto label = [this](const std::string& id) {
        return _input.label ? _input.label(id) : id;
    };
    std::vector<PlaysageRow> chips;
    for (const OrderedJson& player : detail::listOrEmpty(plan, "players")) {
        const std::string* id = detail::text(player, "id");
        const std::string* side = detail::text(player, "side");
        // A chip is keyed and selected by its id, so a player without one gets no chip.
        if (id == nullptr) {
            continue;
        }
        chips.push_back({*id, label(*id), "", side != nullptr && *side == "opposition", _selectedId == *id});
    }
    _chips.setRows(std::move(chips));

    std::vector<PlaysageRow> lines;
    // The chips need no copy, but the lines do; until it is set the list of lines stays empty.
    if (_copy) {
        // Stages 0 and 1 both show the blocks of frame 0; stage 3 shows those of frame 2 beside
        // the actions of step 3.
        const long long frame = std::max(_stage - 1, 0);
        for (const OrderedJson& block : detail::listOrEmpty(plan, "blocks")) {
            if (detail::integer(block, "frame") != frame) {
                continue;
            }
            const std::string* actor = detail::text(block, "actorId");
            const std::string* target = detail::text(block, "targetId");
            lines.push_back({"",
                             label(actor ? *actor : "") + " · " + _copy->get("block") + " → " +
                                 label(target ? *target : ""),
                             ""});
        }
        for (const OrderedJson& action : detail::listOrEmpty(plan, "actions")) {
            if (detail::integer(action, "step") != _stage) {
                continue;
            }
            const std::string* actor = detail::text(action, "actorId");
            const std::string* kind = detail::text(action, "kind");
            // A missing actor or kind still yields a line, looked up with an empty string; the
            // receiver is added only where the action names one.
            std::string line = label(actor ? *actor : "") + " · " + _copy->get(kind ? *kind : "");
            if (const std::string* receiver = detail::text(action, "receiverId")) {
                line += " → " + label(*receiver);
            }
            lines.push_back({"", std::move(line), ""});
        }
    }
    _stageLines.setRows(std::move(lines));
}

}  // namespace corvane::playsage

#include "moc_playsage_plan_preview_model.cpp"

#pragma once

// The plan preview's state: the stage shown, the highlighted player, and the texts and rows around
// the painted pitch.
#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/json/json.h"
#include "features/playsage/domain/playsage_copy.h"

namespace corvane::playsage {

/// One line of a list: `key` (a player id where the row stands for one), `title`, `detail`,
/// `opposition` and `selected`.
struct PlaysageRow {
    std::string key;
    std::string title;
    std::string detail;
    bool opposition = false;
    bool selected = false;

    friend bool operator==(const PlaysageRow&, const PlaysageRow&) = default;
};

class PlaysageRowModel : public QAbstractListModel {
    Q_OBJECT
    QML_NAMED_ELEMENT(PlaysageRowModel)
    QML_UNCREATABLE("Given by the coach panel.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { KeyRole = Qt::UserRole + 1, TitleRole, DetailRole, OppositionRole, SelectedRole };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return static_cast<int>(_rows.size()); }
    const std::vector<PlaysageRow>& rows() const { return _rows; }
    /// Changes rows in place when only their contents changed, so the delegates stay.
    void setRows(std::vector<PlaysageRow> rows);

Q_SIGNALS:
    void countChanged();

private:
    std::vector<PlaysageRow> _rows;
};

/// What the pitch painter draws: one stage of one plan.
class PlaysagePreviewValue {
    Q_GADGET
    QML_VALUE_TYPE(playsagePreview)

public:
    std::shared_ptr<const OrderedJson> plan;
    std::string sportId = "football";
    int stage = 0;
    std::optional<std::string> selectedId;
    /// The view's "goalReferences", or null.
    OrderedJson goalReferences;
    std::shared_ptr<const std::map<std::string, std::string>> references;

    /// Repaint unless all equal: the plan and the references by identity, the rest by value.
    friend bool operator==(const PlaysagePreviewValue& a, const PlaysagePreviewValue& b) {
        return a.plan == b.plan && a.references == b.references && a.sportId == b.sportId &&
               a.stage == b.stage && a.selectedId == b.selectedId && a.goalReferences == b.goalReferences;
    }
};

/// The review's plan shown stage by stage, with its chips and the stage's lines.
class PlaysagePlanPreviewModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PlaysagePlanPreviewModel)
    QML_UNCREATABLE("Given by the coach panel.")
    Q_PROPERTY(int stage READ stage NOTIFY stageChanged)
    Q_PROPERTY(QString stageLabel READ stageLabel NOTIFY stageChanged)
    Q_PROPERTY(bool canPrevious READ canPrevious NOTIFY stageChanged)
    Q_PROPERTY(bool canNext READ canNext NOTIFY stageChanged)
    Q_PROPERTY(QString selectedId READ selectedId NOTIFY selectionChanged)
    Q_PROPERTY(corvane::playsage::PlaysagePreviewValue value READ value NOTIFY valueChanged)
    Q_PROPERTY(QString title READ title NOTIFY planChanged)
    Q_PROPERTY(QString orientationNote READ orientationNote NOTIFY planChanged)
    /// What screen readers hear of the drawing.
    Q_PROPERTY(QString description READ description NOTIFY planChanged)
    Q_PROPERTY(QString legend READ legend NOTIFY planChanged)
    Q_PROPERTY(corvane::playsage::PlaysageRowModel* chips READ chips CONSTANT)
    /// The stage's blocks, then its actions, one line each.
    Q_PROPERTY(corvane::playsage::PlaysageRowModel* stageLines READ stageLines CONSTANT)

public:
    using Label = std::function<std::string(const std::string& planPlayerId)>;

    struct Input {
        std::shared_ptr<const OrderedJson> plan;
        std::string sportId;
        std::string playType;
        OrderedJson goalReferences;
        std::shared_ptr<const std::map<std::string, std::string>> references;
        Label label;
    };

    explicit PlaysagePlanPreviewModel(QObject* parent = nullptr);

    /// A different plan object starts again at stage 0 with nobody selected.
    void setInput(Input input, const PlaysageCopy& copy);
    void setCopy(const PlaysageCopy& copy);

    int stage() const { return _stage; }
    int lastStep() const { return _lastStep; }
    QString stageLabel() const;
    bool canPrevious() const { return _stage > 0; }
    bool canNext() const { return _stage < _lastStep + 1; }
    QString selectedId() const { return QString::fromStdString(_selectedId.value_or("")); }
    PlaysagePreviewValue value() const;
    QString title() const;
    QString orientationNote() const;
    QString description() const;
    QString legend() const;
    PlaysageRowModel* chips() { return &_chips; }
    PlaysageRowModel* stageLines() { return &_stageLines; }

    Q_INVOKABLE void previous();
    Q_INVOKABLE void next();
    /// Selects the chip's player, or clears the selection when it is the selected one.
    Q_INVOKABLE void toggle(const QString& planPlayerId);

Q_SIGNALS:
    void stageChanged();
    void selectionChanged();
    void valueChanged();
    void planChanged();

private:
    void setStage(int stage);
    void rebuildRows();

    Input _input;
    std::optional<PlaysageCopy> _copy;
    int _stage = 0;
    int _lastStep = 0;
    std::optional<std::string> _selectedId;
    PlaysageRowModel _chips;
    PlaysageRowModel _stageLines;
};

}  // namespace corvane::playsage

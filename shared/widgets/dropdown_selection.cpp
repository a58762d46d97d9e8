/*
 * Looks up the index of the current value again after either input changes, and signals it only
 * when it differs.
 */
#include "shared/widgets/dropdown_selection.h"

#include <vector>

#include "shared/widgets/kit_metrics.h"

namespace corvane::widgets {

DropdownSelection::DropdownSelection(QObject* parent) : QObject(parent) {}

void DropdownSelection::setValues(const QVariantList& values) {
    if (values == _values) {
        return;
    }
    _values = values;
    // Sent before the index is worked out, so a handler still reads the old one.
    Q_EMIT valuesChanged();
    update();
}

void DropdownSelection::setCurrent(const QVariant& current) {
    // Validity is compared as well, so unset and a set value never count as the same.
    if (current == _current && current.isValid() == _current.isValid()) {
        return;
    }
    _current = current;
    Q_EMIT currentChanged();
    update();
}

void DropdownSelection::update() {
    const int index = dropdownSelectedIndex(std::vector<QVariant>(_values.begin(), _values.end()), _current);
    if (index != _index) {
        _index = index;
        Q_EMIT indexChanged();
    }
}

}  // namespace corvane::widgets

#include "moc_dropdown_selection.cpp"

#include "file_picker_theme.h"

#include <QQuickWindow>

namespace corvane::field_views {

FilePickerTheme::FilePickerTheme(QObject* parent) : QObject(parent) {
    // A colour changed while a dialog stands open (the theme switched) repaints it.
    connect(this, &FilePickerTheme::changed, this, &FilePickerTheme::apply);
}

void FilePickerTheme::setHost(QQuickItem* host) {
    if (_host != host) {
        _host = host;
        Q_EMIT changed();
    }
}

int FilePickerTheme::apply() {
    QQuickWindow* window = _host ? _host->window() : nullptr;
    if (window == nullptr) {
        return 0;
    }
    const std::pair<const char*, QColor> roles[] = {
        {"window", _surface},   {"base", _surface},         {"alternateBase", _raised},
        {"light", _raised},     {"midlight", _raised},      {"button", _raised},
        {"mid", _outline},      {"dark", _outline},         {"shadow", _shadow},
        {"windowText", _ink},   {"text", _ink},             {"buttonText", _ink},
        {"brightText", _ink},   {"placeholderText", _mutedInk}, {"toolTipBase", _raised},
        {"toolTipText", _ink},  {"highlight", _accent},     {"highlightedText", _selectedInk},
    };
    int painted = 0;
    for (QObject* dialog : window->findChildren<QObject*>()) {
        if (!dialog->inherits("QQuickFileDialogImpl")) {
            continue;
        }
        auto* palette = qvariant_cast<QObject*>(dialog->property("palette"));
        if (palette == nullptr) {
            continue;
        }
        for (const auto& [role, colour] : roles) {
            if (colour.isValid()) {
                palette->setProperty(role, colour);
            }
        }
        ++painted;
    }
    return painted;
}

}  // namespace corvane::field_views

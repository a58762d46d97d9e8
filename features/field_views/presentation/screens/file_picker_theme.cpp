/*
 * Searches the host's window for file dialogs and writes the theme's colours into their palettes,
 * one palette property at a time. A change of the host or of a colour emits changed, which runs
 * apply, and QML can call apply directly too. Nothing is remembered between runs: each one
 * searches the window anew, so a dialog created later needs another call.
 */
#include "file_picker_theme.h"

#include <QQuickWindow>
#include <vector>

namespace corvane::field_views {

FilePickerTheme::FilePickerTheme(QObject* parent) : QObject(parent) {
    // A colour changed while a dialog stands open (the theme switched) repaints it.
    connect(this, &FilePickerTheme::changed, this, &FilePickerTheme::apply);
}

void FilePickerTheme::setHost(QQuickItem* host) {
    if (_host != host) {
        // The pointer is set before the signal, because changed runs apply at once and apply reads
        // the new host.
        _host = host;
        Q_EMIT changed();
    }
}

int FilePickerTheme::apply() {
    QQuickWindow* window = _host ? _host->window() : nullptr;
    if (window == nullptr) {
        return 0;
    }
    // The names must match the palette's property names exactly, since setProperty with an unknown
    // name adds a dynamic property and recolours nothing.
    const std::pair<const char*, QColor> roles[] = {
        {"window", _surface},   {"base", _surface},         {"alternateBase", _raised},
        {"light", _raised},     {"midlight", _raised},      {"button", _raised},
        {"mid", _outline},      {"dark", _outline},         {"shadow", _shadow},
        {"windowText", _ink},   {"text", _ink},             {"buttonText", _ink},
        {"brightText", _ink},   {"placeholderText", _mutedInk}, {"toolTipBase", _raised},
        {"toolTipText", _ink},  {"highlight", _accent},     {"highlightedText", _selectedInk},
    };
    const auto paint = [&roles](QObject* control) {
        auto* palette = qvariant_cast<QObject*>(control->property("palette"));
        if (palette == nullptr) {
            return false;
        }
        for (const auto& [role, colour] : roles) {
            // A colour not set yet is invalid and leaves its role as it was.
            if (colour.isValid()) {
                palette->setProperty(role, colour);
            }
        }
        return true;
    };
    int painted = 0;
    for (QObject* dialog : window->findChildren<QObject*>()) {
        if (!dialog->inherits("QQuickFileDialogImpl") || !paint(dialog)) {
            continue;
        }
        ++painted;
        // The folder path bar resolves its palette on its own, so it is given the colours too; its
        // ground is a plain rectangle that names no colour (white), so it takes the surface.
        auto* content = qvariant_cast<QQuickItem*>(dialog->property("contentItem"));
        std::vector<QQuickItem*> open;
        // The walk starts at the parent of the content, so items beside the content are reached as
        // well as those inside it.
        if (content != nullptr && content->parentItem() != nullptr) {
            open.push_back(content->parentItem());
        }
        while (!open.empty()) {
            QQuickItem* item = open.back();
            open.pop_back();
            if (item->inherits("QQuickFolderBreadcrumbBar")) {
                paint(item);
                if (auto* ground = qvariant_cast<QQuickItem*>(item->property("background"));
                    ground != nullptr && ground->inherits("QQuickRectangle") && _surface.isValid()) {
                    ground->setProperty("color", _surface);
                }
            }
            const QList<QQuickItem*> children = item->childItems();
            open.insert(open.end(), children.begin(), children.end());
        }
    }
    return painted;
}

}  // namespace corvane::field_views

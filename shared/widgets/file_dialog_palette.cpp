/*
 * Pushes a set of colours into the palettes of the file dialogs Qt draws in one window. A changed
 * host or colour, and each visibility change of the watched dialog, leads to apply(), which finds
 * the window, searches its objects for dialogs by class name and paints them through the property
 * system. Nothing is remembered between passes, so each one starts from the objects that exist at
 * that moment.
 */
#include "shared/widgets/file_dialog_palette.h"

#include <QQuickWindow>
#include <vector>

namespace corvane::widgets {

FileDialogPalette::FileDialogPalette(QObject* parent) : QObject(parent) {
    // A colour changed while a dialog stands open (the theme switched) repaints it.
    connect(this, &FileDialogPalette::changed, this, &FileDialogPalette::apply);
}

void FileDialogPalette::setHost(QQuickItem* host) {
    if (_host != host) {
        _host = host;
        Q_EMIT changed();
    }
}

void FileDialogPalette::setDialog(QObject* dialog) {
    if (_dialog == dialog) {
        return;
    }
    // Without this the previous dialog would go on triggering repaints.
    disconnect(_opened);
    _dialog = dialog;
    // Qt builds the drawn dialog when it first opens, so it is painted on each opening.
    const int shown = dialog != nullptr ? dialog->metaObject()->indexOfSignal("visibleChanged()") : -1;
    // The signal is looked up by name because the dialog is known only as a QObject; one without
    // it is stored but not followed.
    if (shown >= 0) {
        // This form of connect needs apply() in the meta-object, so it has to stay invokable and
        // free of parameters.
        _opened = connect(dialog, dialog->metaObject()->method(shown), this,
                          metaObject()->method(metaObject()->indexOfMethod("apply()")));
    }
    Q_EMIT dialogChanged();
}

int FileDialogPalette::apply() {
    const QQuickItem* host = _host;
    for (QObject* owner = parent(); host == nullptr && owner != nullptr; owner = owner->parent()) {
        host = qobject_cast<QQuickItem*>(owner);
    }
    QQuickWindow* window = host ? host->window() : nullptr;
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
    const auto paint = [&roles](QObject* control) {
        auto* palette = qvariant_cast<QObject*>(control->property("palette"));
        // An object whose palette cannot be read as a QObject is left alone and not counted.
        if (palette == nullptr) {
            return false;
        }
        for (const auto& [role, colour] : roles) {
            // A colour that was never set is invalid and leaves the role as it was.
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
        // The walk starts at the content's parent, so the content's siblings are searched too.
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

}  // namespace corvane::widgets

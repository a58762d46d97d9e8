#pragma once

// The file dialog Qt draws in the window where the desktop has none: finding it once it shows, and
// checking that it stands in the app's colours.
#include <gtest/gtest.h>

#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>
#include <cmath>
#include <vector>

#include "tests/support/qt_wait.h"

namespace corvane::testing {

/// The file dialog shown in `window`, once it shows; null if it never does.
inline QObject* shownFileDialog(QQuickWindow& window) {
    QObject* dialog = nullptr;
    waitUntil([&] {
        for (QObject* child : window.findChildren<QObject*>()) {
            if (child->inherits("QQuickFileDialogImpl") && child->property("visible").toBool()) {
                dialog = child;
            }
        }
        return dialog != nullptr;
    });
    return dialog;
}

/// Expects `dialog` in the theme: in the dark one a dark box whose texts (the title, the filter's
/// label, the rows of the file list) stand light on it, in the light one the other way round.
inline void expectFileDialogInTheme(QObject* dialog, bool dark) {
    auto* palette = qvariant_cast<QObject*>(dialog->property("palette"));
    ASSERT_NE(palette, nullptr);
    const double ground = palette->property("window").value<QColor>().lightnessF();
    EXPECT_EQ(ground < 0.5, dark) << "the dialog's ground has the other theme's lightness";
    EXPECT_GT(std::abs(palette->property("text").value<QColor>().lightnessF() - ground), 0.5);
    auto* popupItem = qvariant_cast<QQuickItem*>(dialog->property("contentItem"));
    ASSERT_NE(popupItem, nullptr);
    int labels = 0;
    std::vector<QQuickItem*> open{popupItem->parentItem()};
    while (!open.empty()) {
        QQuickItem* item = open.back();
        open.pop_back();
        // Push buttons carry their own fill (the kit's): their labels stand on that, not on the
        // dialog. The list's rows are drawn on the dialog's colours and stay in.
        if (!item->isVisible() || item->inherits("QQuickButton")) {
            continue;
        }
        if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty()) {
            ++labels;
            EXPECT_GT(std::abs(item->property("color").value<QColor>().lightnessF() - ground), 0.4)
                << item->property("text").toString().toStdString();
        }
        const QList<QQuickItem*> children = item->childItems();
        open.insert(open.end(), children.begin(), children.end());
    }
    EXPECT_GT(labels, 0) << "the dialog's texts were not found";
}

}  // namespace corvane::testing

#pragma once

// What a coach would call a wrong-looking control, read off the item tree of a window and its grabbed
// pixels: an icon that draws nothing (or draws in its background's colour), a filled field whose
// label has gone, and a button whose look (its variant) or icon is not the one its screen gives it.
#include <QColor>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>
#include <QQuickItem>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/layout_audit.h"

namespace corvane::testing {

/// One control a screen shows: the item that carries its key and look (a kit button's own root, or
/// a plain button) and the pressable button inside it.
struct ShownControl {
    QQuickItem* control = nullptr;
    QQuickItem* button = nullptr;
};

namespace look {

/// A property of `object` read through its meta-object (declared or dynamic), null when it has none.
inline QVariant propertyOf(const QObject* object, const char* name) {
    return object->metaObject()->indexOfProperty(name) >= 0 || object->dynamicPropertyNames().contains(name)
               ? object->property(name)
               : QVariant();
}

/// A field of the button's `icon` group (`name`, `source`), empty when it has none.
inline QString iconGroupField(const QObject* button, const char* field) {
    const QVariant icon = propertyOf(button, "icon");
    const QMetaObject* meta = icon.metaType().metaObject();
    if (!icon.isValid() || meta == nullptr) {
        return {};
    }
    const int index = meta->indexOfProperty(field);
    if (index < 0) {
        return {};
    }
    const QVariant value = meta->property(index).readOnGadget(icon.constData());
    return value.typeId() == QMetaType::QUrl ? value.toUrl().toString() : value.toString();
}

/// The name of the QML type the item was made from ("AppGradientButton"), else its C++ class
/// without its namespace ("KitIcon").
inline QString typeName(const QQuickItem* item) {
    QString name = QString::fromLatin1(item->metaObject()->className());
    const int cut = name.indexOf(QLatin1String("_QML"));
    name = cut > 0 ? name.left(cut) : name;
    const int scope = name.lastIndexOf(QLatin1String("::"));
    return scope >= 0 ? name.mid(scope + 2) : name;
}

/// The key a control is known by: its own object name, else the nearest named item above it.
inline QString keyOf(const QQuickItem* item) {
    for (const QQuickItem* at = item; at != nullptr; at = at->parentItem()) {
        if (!at->objectName().isEmpty()) {
            return at == item ? at->objectName()
                              : QStringLiteral("%1 in %2").arg(typeName(item), at->objectName());
        }
    }
    return typeName(item);
}

}  // namespace look

/// The painted icon items (kit icons and images) under `item`.
inline std::vector<QQuickItem*> iconItems(QQuickItem* item) {
    std::vector<QQuickItem*> icons;
    if (!item->isVisible() || item->opacity() <= 0.01) {
        return icons;
    }
    if ((look::typeName(item) == QLatin1String("KitIcon") || item->inherits("QQuickImage")) &&
        item->width() > 0 && item->height() > 0) {
        icons.push_back(item);
    }
    for (QQuickItem* child : item->childItems()) {
        const auto below = iconItems(child);
        icons.insert(icons.end(), below.begin(), below.end());
    }
    return icons;
}

/// The icon a control shows by what its code asks for: a kit button's icon name, else the button's
/// icon name or source, else the name of the kit icon it draws itself; empty for a control without
/// one.
inline QString iconOf(const ShownControl& shown) {
    const QVariant kit = look::propertyOf(shown.control, "icon");
    if (kit.typeId() == QMetaType::QString && !kit.toString().isEmpty()) {
        return kit.toString();
    }
    for (const QQuickItem* item : {shown.control, shown.button}) {
        if (const QString name = look::iconGroupField(item, "name"); !name.isEmpty()) {
            return name;
        }
        if (const QString source = look::iconGroupField(item, "source"); !source.isEmpty()) {
            return source;
        }
    }
    // A component that draws its kit icon itself.
    for (const QQuickItem* item : iconItems(shown.control)) {
        if (const QString name = item->property("name").toString(); !name.isEmpty()) {
            return name;
        }
    }
    return {};
}

/// The look of a control: its `variant` when it has one, else what its type and switches amount to
/// ("filled", "outlined", "outlinedIcon", "text", "icon", "glass"), else its type's name.
inline QString variantOf(const ShownControl& shown) {
    for (const QQuickItem* item : {shown.control, shown.button}) {
        const QVariant variant = look::propertyOf(item, "variant");
        if (variant.typeId() == QMetaType::QString && !variant.toString().isEmpty()) {
            return variant.toString();
        }
    }
    const QString type = look::typeName(shown.control);
    const bool labelled = !look::propertyOf(shown.control, "label").toString().isEmpty() ||
                          !shown.button->property("text").toString().isEmpty();
    if (type == QLatin1String("AppGradientButton")) {
        return QStringLiteral("filled");
    }
    if (type == QLatin1String("AppOutlinedButton")) {
        return labelled ? QStringLiteral("outlined") : QStringLiteral("outlinedIcon");
    }
    if (type == QLatin1String("ToolIconButton")) {
        return QStringLiteral("icon");
    }
    if (type == QLatin1String("GlassCircleButton")) {
        return QStringLiteral("glass");
    }
    if (shown.control->inherits("QQuickToolButton")) {
        return labelled && iconOf(shown).isEmpty() ? QStringLiteral("text") : QStringLiteral("icon");
    }
    if (shown.control->inherits("QQuickButton")) {
        return shown.control->property("flat").toBool()       ? QStringLiteral("text")
               : shown.control->property("outlined").toBool() ? QStringLiteral("outlined")
                                                              : QStringLiteral("filled");
    }
    return type;
}

/// The painted controls under `root`: each shown button, taken with the kit component around it
/// when it stands in one (the item above it, up to three levels, that has an `actionable` switch),
/// or, when it has no name of its own, with the named item just above it.
inline std::vector<ShownControl> shownControls(QQuickItem* root) {
    std::vector<ShownControl> found;
    std::vector<QQuickItem*> open{root};
    while (!open.empty()) {
        QQuickItem* item = open.back();
        open.pop_back();
        if (!item->isVisible() || item->opacity() <= 0.01) {
            continue;
        }
        if (item->inherits("QQuickAbstractButton") && item->width() > 0 && item->height() > 0 &&
            detail::painted(item)) {
            QQuickItem* control = item;
            QQuickItem* named = nullptr;
            QQuickItem* above = item->parentItem();
            for (int level = 0; level < 3 && above != nullptr; ++level, above = above->parentItem()) {
                if (above->metaObject()->indexOfProperty("actionable") >= 0) {
                    control = above;
                    break;
                }
                if (named == nullptr && level < 2 && !above->objectName().isEmpty()) {
                    named = above;
                }
            }
            // An unnamed button is known by the component around it that carries its key.
            if (control == item && item->objectName().isEmpty() && named != nullptr) {
                control = named;
            }
            found.push_back({control, item});
        }
        const auto children = item->childItems();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            open.push_back(*child);
        }
    }
    return found;
}

/// How many pixels of `box` in `shot` stand out from the colour most of the box's edge shows (the
/// ground the icon is drawn on): pixels whose colour differs by more than a fifth on some channel.
inline int inkPixels(const QImage& shot, const QRect& box) {
    const QRect inside = box & shot.rect();
    if (inside.isEmpty()) {
        return 0;
    }
    std::map<QRgb, int> edge;
    for (int x = inside.left(); x <= inside.right(); ++x) {
        ++edge[shot.pixel(x, inside.top())];
        ++edge[shot.pixel(x, inside.bottom())];
    }
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        ++edge[shot.pixel(inside.left(), y)];
        ++edge[shot.pixel(inside.right(), y)];
    }
    const QRgb ground = std::max_element(edge.begin(), edge.end(), [](const auto& a, const auto& b) {
                            return a.second < b.second;
                        })->first;
    int ink = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb at = shot.pixel(x, y);
            if (std::max({std::abs(qRed(at) - qRed(ground)), std::abs(qGreen(at) - qGreen(ground)),
                          std::abs(qBlue(at) - qBlue(ground))}) > 48) {
                ++ink;
            }
        }
    }
    return ink;
}

/// One fault of a control's look: the item it concerns (to mark it on the screenshot) and what is
/// wrong with it.
struct LookFault {
    QRectF box;
    std::string what;
};

/// The controls under `root` that ask for an icon but show none in `shot` (the window grabbed as it
/// stands): no painted icon item, or one whose pixels do not stand out from the ground they are
/// drawn on. An icon that no part of the window shows (clipped away, outside it, behind a panel) is
/// left to the layout checks.
inline std::vector<LookFault> blankIcons(QQuickItem* root, const QImage& shot) {
    std::vector<LookFault> faults;
    std::vector<QQuickItem*> order;
    detail::paintOrder(root, order);
    for (const ShownControl& shown : shownControls(root)) {
        const QString icon = iconOf(shown);
        // Under a scrim (a modal's dimming of what lies behind it) a faint glyph such as a disabled
        // one loses the contrast this rule measures, though it is drawn as it should be.
        if (icon.isEmpty() || detail::covered(shown.control, order, 0.4)) {
            continue;
        }
        const QRectF box =
            shown.control->mapRectToScene(QRectF(0, 0, shown.control->width(), shown.control->height()));
        const QRectF seen = detail::seenPart(shown.control, box, shot.size());
        if (seen.isEmpty()) {
            continue;
        }
        const std::vector<QQuickItem*> icons = iconItems(shown.control);
        const std::string name =
            look::keyOf(shown.control).toStdString() + " (icon \"" + icon.toStdString() + "\")";
        if (icons.empty()) {
            faults.push_back({box, "no icon drawn: " + name});
            continue;
        }
        // An icon mostly clipped away (a row scrolled half out of its list) shows too little of its
        // drawing to judge, as one wholly hidden; it is left to the layout checks too.
        const auto judged = [&](QQuickItem* item) {
            const QRectF whole = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            const QRectF at = detail::seenPart(item, whole, shot.size());
            return !at.isEmpty() && at.width() * at.height() * 2 >= whole.width() * whole.height();
        };
        // An icon under a fade (the end of a row that scrolls) or a dimming layer of its own is
        // drawn as it should be, with the contrast this rule measures taken away.
        const auto underCover = [&](QQuickItem* item) { return detail::covered(item, order, 0.4); };
        if (std::none_of(icons.begin(), icons.end(), judged) || std::all_of(icons.begin(), icons.end(), underCover)) {
            continue;
        }
        const bool inked = std::any_of(icons.begin(), icons.end(), [&](QQuickItem* item) {
            const QRectF at = detail::seenPart(
                item, item->mapRectToScene(QRectF(0, 0, item->width(), item->height())), shot.size());
            const QRect pixels = at.toAlignedRect();
            // A stroke of a 24-unit drawing covers far more than this at any size the kit draws.
            return judged(item) &&
                   inkPixels(shot, pixels) >= std::max(4, pixels.width() * pixels.height() / 40);
        });
        if (!inked) {
            faults.push_back({box, "icon draws no pixels apart from its ground: " + name +
                                       (shown.button->isEnabled() ? "" : ", disabled")});
        }
    }
    return faults;
}

/// The fields under `root` that hold text but no longer show their label: the field's `label` (on a
/// field without that property, its placeholder, the only label such a field has) must be a painted
/// text of the field or of the item around it, not cut.
inline std::vector<LookFault> hiddenLabels(QQuickItem* root) {
    std::vector<LookFault> faults;
    std::vector<QQuickItem*> texts;
    std::vector<QQuickItem*> controls;
    detail::collect(root, texts, controls);
    for (QQuickItem* field : controls) {
        if (!field->inherits("QQuickTextInput") || field->property("text").toString().isEmpty()) {
            continue;
        }
        const QVariant own = look::propertyOf(field, "label");
        const QString label = own.isValid() ? own.toString() : field->property("placeholderText").toString();
        if (label.trimmed().isEmpty()) {
            continue;
        }
        QQuickItem* around = field->parentItem() != nullptr ? field->parentItem() : field;
        // A text of the item around the field, not one of another field beside it.
        const auto ownText = [&](const QQuickItem* text) {
            if (!around->isAncestorOf(text)) {
                return false;
            }
            for (const QQuickItem* above = text->parentItem(); above != around; above = above->parentItem()) {
                if (above != field && above->inherits("QQuickTextInput")) {
                    return false;
                }
            }
            return true;
        };
        const bool shown = std::any_of(texts.begin(), texts.end(), [&](QQuickItem* text) {
            return ownText(text) && text->property("text").toString().trimmed() == label.trimmed() &&
                   !text->property("truncated").toBool() && !detail::clipped(text);
        });
        if (!shown) {
            faults.push_back({field->mapRectToScene(QRectF(0, 0, field->width(), field->height())),
                              "label \"" + label.toStdString() +
                                  "\" not shown over its value: " + look::keyOf(field).toStdString()});
        }
    }
    return faults;
}

/// What the screens give a control: its look and icon, each checked only when set; `within` limits
/// the row to controls inside the named item (a key two screens use differently), `forms` to those
/// form factors.
struct ControlLook {
    QString key;
    QStringList variants;
    std::optional<QString> icon;
    QString within;
    QStringList forms;
    QString why;
};

/// The table of control looks and of the texts allowed to end with an ellipsis.
struct LookTable {
    std::vector<ControlLook> controls;
    /// Object name of a text that may be cut, with why.
    std::map<QString, QString> elides;

    std::vector<QString> elidingKeys() const {
        std::vector<QString> keys;
        for (const auto& [key, why] : elides) {
            keys.push_back(key);
        }
        return keys;
    }
};

/// Reads the table at `path` (JSON: `controls`, a list of {key, variant (a name or a list of names),
/// icon, within, forms, why}, and `elides`, an object of key → why); empty with `error` set when it
/// cannot be read.
inline LookTable readLookTable(const QString& path, std::string& error) {
    LookTable table;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot open " + path.toStdString();
        return table;
    }
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parse);
    if (parse.error != QJsonParseError::NoError) {
        error = path.toStdString() + ": " + parse.errorString().toStdString();
        return table;
    }
    for (const QJsonValue& row : document.object().value("controls").toArray()) {
        const QJsonObject entry = row.toObject();
        ControlLook look{entry.value("key").toString(),    {}, std::nullopt,
                         entry.value("within").toString(), {}, entry.value("why").toString()};
        const QJsonValue variant = entry.value("variant");
        if (variant.isArray()) {
            for (const QJsonValue& name : variant.toArray()) {
                look.variants << name.toString();
            }
        } else if (variant.isString()) {
            look.variants << variant.toString();
        }
        if (entry.contains("icon")) {
            look.icon = entry.value("icon").toString();
        }
        for (const QJsonValue& form : entry.value("forms").toArray()) {
            look.forms << form.toString();
        }
        table.controls.push_back(look);
    }
    const QJsonObject elides = document.object().value("elides").toObject();
    for (auto at = elides.begin(); at != elides.end(); ++at) {
        table.elides[at.key()] = at.value().toString();
    }
    return table;
}

/// The controls under `root` whose look or icon differs from their row of `table` at form factor
/// `form`.
inline std::vector<LookFault> wrongLooks(QQuickItem* root, const LookTable& table, const QString& form) {
    std::vector<LookFault> faults;
    for (const ShownControl& shown : shownControls(root)) {
        const QString key = shown.control->objectName();
        if (key.isEmpty()) {
            continue;
        }
        for (const ControlLook& row : table.controls) {
            if (row.key != key || (!row.forms.isEmpty() && !row.forms.contains(form))) {
                continue;
            }
            if (!row.within.isEmpty()) {
                bool inside = false;
                for (const QQuickItem* above = shown.control->parentItem(); above != nullptr && !inside;
                     above = above->parentItem()) {
                    inside = above->objectName() == row.within;
                }
                if (!inside) {
                    continue;
                }
            }
            const QRectF box =
                shown.control->mapRectToScene(QRectF(0, 0, shown.control->width(), shown.control->height()));
            const QString variant = variantOf(shown);
            if (!row.variants.isEmpty() && !row.variants.contains(variant)) {
                faults.push_back({box, key.toStdString() + " is \"" + variant.toStdString() + "\", not \"" +
                                           row.variants.join("\" or \"").toStdString() + "\""});
            }
            const QString icon = iconOf(shown);
            if (row.icon && icon != *row.icon) {
                faults.push_back({box, key.toStdString() + " shows icon \"" + icon.toStdString() +
                                           "\", not \"" + row.icon->toStdString() + "\""});
            }
        }
    }
    return faults;
}

}  // namespace corvane::testing

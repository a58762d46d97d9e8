/*
 * Turns four inputs into three visibility flags. Each setter ignores an equal value, otherwise
 * stores and signals it and runs update(), which asks identityCardParts() for the decision and
 * signals only the flags that flipped.
 */
#include "shared/widgets/identity_card_layout.h"

#include "shared/widgets/kit_metrics.h"

namespace corvane::widgets {

IdentityCardLayout::IdentityCardLayout(QObject* parent) : QObject(parent) {
    // Makes the flags match the default inputs before any setter runs.
    update();
}

void IdentityCardLayout::setLook(const QString& look) {
    if (look == _look) {
        return;
    }
    _look = look;
    Q_EMIT lookChanged();
    update();
}

void IdentityCardLayout::setCompact(bool compact) {
    if (compact == _compact) {
        return;
    }
    _compact = compact;
    Q_EMIT compactChanged();
    update();
}

void IdentityCardLayout::setWidth(qreal width) {
    if (width == _width) {
        return;
    }
    _width = width;
    Q_EMIT widthChanged();
    update();
}

void IdentityCardLayout::setHasPageLabel(bool hasPageLabel) {
    if (hasPageLabel == _hasPageLabel) {
        return;
    }
    _hasPageLabel = hasPageLabel;
    Q_EMIT hasPageLabelChanged();
    update();
}

void IdentityCardLayout::update() {
    // The comparison is case-sensitive: "Framed" ends up as plain.
    const IdentityCardLook look = _look == QLatin1String("framed")   ? IdentityCardLook::framed
                                  : _look == QLatin1String("inline") ? IdentityCardLook::inlined
                                                                     : IdentityCardLook::plain;
    const IdentityCardParts parts = identityCardParts(look, _compact, _width, _hasPageLabel);
    if (parts.typeMark != _typeMark) {
        _typeMark = parts.typeMark;
        // The flags are stored one by one, so a handler of this signal still reads the previous
        // badge and page label.
        Q_EMIT typeMarkChanged();
    }
    if (parts.badge != _badge) {
        _badge = parts.badge;
        Q_EMIT badgeChanged();
    }
    if (parts.pageLabel != _pageLabel) {
        _pageLabel = parts.pageLabel;
        Q_EMIT pageLabelChanged();
    }
}

}  // namespace corvane::widgets

#include "moc_identity_card_layout.cpp"

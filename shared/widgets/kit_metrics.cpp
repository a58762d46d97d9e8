/*
 * Turns the space a component is offered, together with a few flags, into sizes, variants and
 * labels. The functions are pure and independent of one another, except that fitScale relies on
 * isBounded. Only MenuWidthTracker keeps state between calls, the last width it was given.
 */
#include "shared/widgets/kit_metrics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane::widgets {

bool isBounded(double length) {
    return std::isfinite(length) && length > 0;
}

// Not a number compares false here and passes through unchanged; isBounded rejects it just as it
// rejects infinity.
double unboundedIfNegative(double length) {
    return length < 0 ? std::numeric_limits<double>::infinity() : length;
}

double fitScale(double content, double available) {
    // Written as a negated comparison so that a content length that is not a number also gives 1;
    // zero never reaches the division. Content of 200 in 100 gives 0.5, while 50 in 100 is capped
    // at 1.
    if (!isBounded(available) || !(content > 0)) {
        return 1.0;
    }
    return std::min(1.0, available / content);
}

double appLogoWidth(double height, bool wordmark) {
    return wordmark ? height * (135.0 / 44.0) : height;
}

EmptyStateVariant emptyStateVariantFor(double height) {
    // A negative height is finite and would give the bar, so an unbounded length from QML has to
    // pass through unboundedIfNegative first.
    if (!std::isfinite(height)) {
        return EmptyStateVariant::card;
    }
    if (height < 120) {
        return EmptyStateVariant::bar;
    }
    return height < 260 ? EmptyStateVariant::compactCard : EmptyStateVariant::card;
}

Insets sheetScrollPadding(double extraBottom) {
    return {24, 0, 40, 24 + extraBottom};
}

double sheetMaxHeight(double screenHeight) {
    return screenHeight * 0.8;
}

QString unreadBadgeLabel(std::int64_t count) {
    return count < 100 ? QString::number(count) : QStringLiteral("99+");
}

double chromeActionBaseSize(bool compact, bool showLabel, bool horizontal) {
    if (compact) {
        return 36;
    }
    return showLabel && !horizontal ? 52 : 44;
}

IdentityCardParts identityCardParts(IdentityCardLook look, bool compact, double width, bool hasPageLabel) {
    switch (look) {
        case IdentityCardLook::framed:
            return {true, width >= 240, hasPageLabel && width >= 320};
        case IdentityCardLook::inlined:
            return {width >= 220, width >= 220, hasPageLabel};
        case IdentityCardLook::plain:
            if (!compact) {
                return {true, true, hasPageLabel};
            }
            // Only the compact plain look depends on the width: at 150 it keeps type mark and
            // badge but drops the page label.
            return {width >= 120, true, hasPageLabel && width >= 168};
    }
    return {};
}

SwipeDirections swipeDirectionsFor(bool hasDelete, bool hasSecondary) {
    if (hasSecondary && !hasDelete) {
        return {false, true};
    }
    return {true, hasSecondary};
}

RowShape swipeChildShape(double borderWidth, bool flat, double radius) {
    return flat ? RowShape{0, 0} : RowShape{radius, borderWidth};
}

int dropdownSelectedIndex(const std::vector<QVariant>& values, const QVariant& value) {
    // An invalid value means no selection, even if the list itself holds an invalid entry.
    if (!value.isValid()) {
        return -1;
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] == value) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool MenuWidthTracker::measured(double width) {
    // An unchanged width must return false, or the measurement after each frame would ask for
    // another rebuild.
    if (_width && *_width == width) {
        return false;
    }
    _width = width;
    return true;
}

}  // namespace corvane::widgets

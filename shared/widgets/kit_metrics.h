#pragma once

// The sizes and layout choices of the UI kit that follow from the space a component is offered, as
// plain functions, so that the views only bind to them.
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <vector>

namespace corvane::widgets {

/// The scale that fits content of `content` length into `available`: never above 1, and 1 when the
/// space is unbounded (infinite, not a number or not positive) or the content is empty.
double fitScale(double content, double available);

/// Whether a length offered by the layout is a real bound.
bool isBounded(double length);
/// QML passes an unbounded length as a negative one: that as infinity, any other as it is.
double unboundedIfNegative(double length);

/// The logo's box: `height` high, and 135/44 of that wide for the wordmark, square for the icon.
double appLogoWidth(double height, bool wordmark);

enum class EmptyStateVariant { bar, compactCard, card };
/// Below 120 the one-line bar; below 260 the compact card; otherwise, and unbounded, the card.
EmptyStateVariant emptyStateVariantFor(double height);

struct Insets {
    double left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const Insets&, const Insets&) = default;
};

/// The padding of a sheet's scrolling content: 24, 0, 40, 24 + `extraBottom`.
Insets sheetScrollPadding(double extraBottom = 0);
/// The tallest a sheet may be: 80 % of the screen height.
double sheetMaxHeight(double screenHeight);
constexpr double kSheetDefaultMaxWidth = 640;

/// The unread count as the badge shows it: the count below 100, else "99+".
QString unreadBadgeLabel(std::int64_t count);

/// A chrome action's base size: 36 compact, 52 with a label under the icon, else 44.
double chromeActionBaseSize(bool compact, bool showLabel, bool horizontal);

/// What a chrome identity card shows at a width.
struct IdentityCardParts {
    bool typeMark = true;
    bool badge = true;
    bool pageLabel = false;
    friend bool operator==(const IdentityCardParts&, const IdentityCardParts&) = default;
};
enum class IdentityCardLook { framed, inlined, plain };
IdentityCardParts identityCardParts(IdentityCardLook look, bool compact, double width, bool hasPageLabel);

/// The swipe directions of a row, by which actions it has.
struct SwipeDirections {
    bool towardsStart = false;  // delete
    bool towardsEnd = false;    // secondary action
    friend bool operator==(const SwipeDirections&, const SwipeDirections&) = default;
};
SwipeDirections swipeDirectionsFor(bool hasDelete, bool hasSecondary);

/// The shape of a swipe row's surface: square and borderless when flat, else rounded with the side.
struct RowShape {
    double radius = 0;
    double borderWidth = 0;
    friend bool operator==(const RowShape&, const RowShape&) = default;
};
RowShape swipeChildShape(double borderWidth, bool flat, double radius);

/// The first index whose value equals `value`, or -1.
int dropdownSelectedIndex(const std::vector<QVariant>& values, const QVariant& value);

/// The open menu of a dropdown is exactly as wide as its field: the field's width is measured after
/// each frame and a differing (or first) measurement is stored and asks for a rebuild.
class MenuWidthTracker {
public:
    /// Returns true when the stored width changed.
    bool measured(double width);
    std::optional<double> width() const { return _width; }

private:
    std::optional<double> _width;
};

}  // namespace corvane::widgets

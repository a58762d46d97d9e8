#pragma once

#include <QQuickItem>
#include <string>

#include "features/matches/presentation/workspace/views/match_view_labels.h"
#include "tests/support/screen_harness.h"

namespace corvane::matches::testing {

/// The three layouts each view is checked at, by the layout classes the views read.
struct ViewLayout {
    const char* name;
    QSize size;
    const char* widthClass;
    bool desktopPlatform;
    bool phoneLandscape;
};
inline constexpr ViewLayout kDesktop{"desktop", {1280, 800}, "expanded", true, false};
inline constexpr ViewLayout kTablet{"tablet", {1180, 820}, "expanded", false, false};
inline constexpr ViewLayout kPhone{"phone", {390, 844}, "compact", false, false};
inline constexpr ViewLayout kPhoneLandscape{"phone-landscape", {844, 390}, "medium", false, true};

/// One workspace view in a shown window with the kit, the theme and the English catalog. The view
/// under test carries the objectName "view" and takes the layout's classes as properties.
class ViewsFixture {
public:
    explicit ViewsFixture(bool dark = false) {
        registerMatchWorkspaceViews();
        kit.theme()->setDark(dark);
    }

    /// No QML warning while the view lived.
    ~ViewsFixture() { EXPECT_EQ(kit.firstWarning(), ""); }

    /// `view` is the QML of the view's type and its bindings, placed filling the window.
    QQuickItem* load(const QByteArray& type, const QByteArray& bindings, const ViewLayout& layout) {
        const QByteArray source =
            "import Corvane.L10n\nimport Corvane.Matches.Workspace.Views\n"
            "Rectangle {\n color: \"#2E6B3F\"\n " +
            type + " {\n objectName: \"view\"\n anchors.fill: parent\n" + layoutBindings(type, layout) +
            bindings + "\n }\n}\n";
        QQuickItem* root = kit.load(source, layout.size);
        if (root == nullptr) {
            return nullptr;
        }
        view = kit.find("view");
        return view;
    }

    static QByteArray layoutBindings(const QByteArray& type, const ViewLayout& layout) {
        if (type != "MatchPresentationChrome") {
            return {};
        }
        return QByteArray(" widthClass: \"") + layout.widthClass +
               "\"\n desktopPlatform: " + (layout.desktopPlatform ? "true" : "false") +
               "\n phoneLandscape: " + (layout.phoneLandscape ? "true" : "false") + "\n";
    }

    /// A shown item of that name, or null.
    QQuickItem* shown(const char* name) { return kit.shownInWindow(QString::fromLatin1(name)); }
    void set(const char* property, const QVariant& value) {
        view->setProperty(property, value);
        kit.settle();
    }
    void click(const char* name,
               ::corvane::testing::WaitPlace where = ::corvane::testing::WaitPlace::here()) {
        QQuickItem* item = shown(name);
        ASSERT_NE(item, nullptr) << name;
        kit.click(item, std::nullopt, where);
    }
    void clickDisabled(const char* name,
                       ::corvane::testing::WaitPlace where = ::corvane::testing::WaitPlace::here()) {
        QQuickItem* item = shown(name);
        ASSERT_NE(item, nullptr) << name;
        kit.clickDisabled(item, name, where);
    }

    /// With CORVANE_SHOTS_DIR set, saves the window there as `name`.png once a frame has drawn it.
    void shoot(const std::string& name) {
        if (corvane::testing::shotsWanted()) {
            kit.settle();
            kit.saveShot(name);
        }
    }

    corvane::testing::KitFixture kit;
    QQuickItem* view = nullptr;
};

}  // namespace corvane::matches::testing

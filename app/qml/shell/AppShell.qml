import QtQuick
import QtQuick.Layouts
import Corvane.Theme
import Corvane.App
import Corvane.Routing

// The frame around the five sections: a side rail (desktop windows of any width, and phones and
// tablets at least 700 wide) or a bottom bar (phones and tablets narrower than that).
Item {
    id: shellFrame
    objectName: "app-shell"

    readonly property bool bottomNavigation: AppUi.useBottomNavigation
    readonly property bool phoneLandscape: AppUi.usePhoneLandscapeChrome

    // Every selection keeps the branch where it was left.
    function select(index) { Router.goBranch(index) }

    SideNavigation {
        id: rail
        visible: !shellFrame.bottomNavigation
        height: parent.height
        extended: AppUi.widthClass === "expanded"
        phoneLandscape: shellFrame.phoneLandscape
        // Held sideways, the rail stands clear of a cutout on the left (the corrected inset).
        leftInset: shellFrame.phoneLandscape ? AppUi.safeAreaLeft : 0
        topInset: AppUi.safeAreaTop
        bottomInset: AppUi.safeAreaBottom
        currentIndex: Router.currentBranch
        destinations: shellFrame.phoneLandscape ? Shell.barDestinations : Shell.destinations
        onSelected: (index) => shellFrame.select(index)
    }

    // The sections keep clear of the safe area except at the bottom, where the bar or the page's own
    // scrolling stands, and, beside the rail, on the left, which the rail keeps clear.
    StackLayout {
        id: branches
        objectName: "shell-branches"
        anchors.top: parent.top
        anchors.topMargin: AppUi.safeAreaTop
        anchors.right: parent.right
        anchors.rightMargin: AppUi.safeAreaRight
        anchors.left: shellFrame.bottomNavigation ? parent.left : rail.right
        anchors.leftMargin: shellFrame.bottomNavigation ? AppUi.safeAreaLeft : 0
        anchors.bottom: phoneBar.visible ? phoneBar.top : parent.bottom
        currentIndex: Router.currentBranch

        Repeater {
            model: 5
            delegate: BranchNavigator {
                required property int index
                branch: index
            }
        }
    }

    PhoneNavigationBar {
        id: phoneBar
        visible: shellFrame.bottomNavigation && Router.currentBranch < 4
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        currentIndex: Router.currentBranch
        destinations: Shell.barDestinations
        bottomInset: AppUi.safeAreaBottom
        onSelected: (index) => shellFrame.select(index)
    }
}

import QtQuick

// The workspace switcher's menu list: its items report the chosen row through `picked`.
ListView {
    signal picked(int index)
}

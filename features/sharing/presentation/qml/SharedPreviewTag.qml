import QtQuick

// The shared badge at the top left corner of a preview stack.
SharedBadge {
    x: 8
    y: 8
    elevated: true
}

import QtQuick

// The notifications' list: its tiles report the tapped one through `chosen`.
ListView {
    signal chosen(string notificationId)
}

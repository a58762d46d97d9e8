import QtQuick
import Corvane.Workspaces

// The workspace switcher at the bottom of the side rail, which the rail loads by its file.
WorkspaceSwitcher {
    rail: true
}

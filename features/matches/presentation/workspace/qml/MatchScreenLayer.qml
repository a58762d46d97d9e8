import QtQuick

// A layer of the match workspace, built while it is needed. What it builds reaches the screen and
// the board's shared blur through it (its parent from the start): Qt 6.4 has no bound components.
// The screen is held as an Item: the screen's own type would make the two files need each other.
Loader {
    property Item owner: null
    property Item backdrop: null
}

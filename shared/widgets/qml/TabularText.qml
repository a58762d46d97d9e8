import QtQuick
import Corvane.UiKit

// One line of text with tabular figures, for clocks and counters: every digit is as wide as the
// widest, so the line keeps its width while it counts (see `TabularFigures`).
TabularFigures {
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}

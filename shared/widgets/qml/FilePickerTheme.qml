import QtQuick
import Corvane.Theme
import Corvane.UiKit

// Paints Qt's own file dialog (drawn in the window where the platform has none) in the app's
// colours, light or dark, each time `dialog` opens; a theme switched while it is open repaints it.
FileDialogPalette {
    surface: Theme.surface
    raised: Theme.surfaceContainer
    ink: Theme.onSurface
    mutedInk: Theme.mutedText
    accent: Theme.primary
    selectedInk: Theme.onSurface
    outline: Theme.outlineVariant
    shadow: Theme.scrim
}

#include "features/teams/presentation/teams_qml.h"

#include "shared/widgets/board/board_qml.h"

// Written by the module's type registrar; the module has no plugin.
void qml_register_types_Corvane_Teams();

namespace corvane::teams {

void registerTeamsQmlTypes() {
    static const bool registered = [] {
        board::registerBoardQmlTypes();
        qml_register_types_Corvane_Teams();
        return true;
    }();
    (void)registered;
}

}  // namespace corvane::teams

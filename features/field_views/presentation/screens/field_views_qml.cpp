#include "features/field_views/presentation/screens/field_views_qml.h"

#include "shared/widgets/board/board_qml.h"

// Written by the module's type registrar; the module has no plugin.
void qml_register_types_Corvane_FieldViews();

namespace corvane::field_views {

void registerFieldViewsQmlTypes() {
    static const bool registered = [] {
        board::registerBoardQmlTypes();
        qml_register_types_Corvane_FieldViews();
        return true;
    }();
    (void)registered;
}

}  // namespace corvane::field_views

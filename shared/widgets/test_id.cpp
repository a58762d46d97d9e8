/*
 * Builds an ASCII identifier from a label in one pass over its lower-cased characters.
 */
#include "shared/widgets/test_id.h"

namespace corvane::widgets {

QString testIdFromLabel(const QString& label) {
    const QString lower = label.trimmed().toLower();
    QString id;
    id.reserve(lower.size());
    bool pendingDash = false;
    for (const QChar c : lower) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')) {
            // A dash waits for the next kept character, so none leads or trails: "4-3 (Beta)!"
            // gives "4-3-beta". Labels without such characters give an empty id.
            if (pendingDash && !id.isEmpty()) {
                id.append(u'-');
            }
            pendingDash = false;
            id.append(c);
        } else {
            pendingDash = true;
        }
    }
    return id;
}

}  // namespace corvane::widgets

/*
 * Writes a clarification task as a JSON object holding its prompt, question and turn count.
 */
#include "features/playsage/domain/playsage_task.h"

#include "core/json/json.h"

namespace corvane::playsage {

OrderedJson PlaysageTask::toJson() const {
    return {{"originalPrompt", originalPrompt}, {"pendingQuestion", pendingQuestion}, {"turns", turns}};
}

}  // namespace corvane::playsage

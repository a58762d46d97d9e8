#pragma once

// Moved to tests/support; kept while branches that include it here are merged.
#include "tests/support/item_search.h"

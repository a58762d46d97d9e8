#pragma once

// The export request the workspace's views share with the workspace: the domain's type.
#include "features/matches/domain/match_export_request.h"

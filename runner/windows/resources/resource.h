#pragma once

// The program's icon group: the window class and the shell show it.
#define IDI_APP_ICON 101

// The menu is still to come; until then ESCAPE opens nothing.
#include "menu/menu_screen.h"

void RunMenu() {}

// The modal in-game menu.
#pragma once

void RunMenu();

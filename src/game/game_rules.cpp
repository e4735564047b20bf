// The game world is still to come: rocks, ship, shots, explosions and the rules that update
// them. Until then a frame has nothing to update.
#include "game/game_rules.h"

void StartGame() {}
void UpdateGame() {}
void EndGame() {}

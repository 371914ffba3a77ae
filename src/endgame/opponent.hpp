// The opponent's two attacks, shared by its turn and its attack file.
#pragma once

float opponent_distance();                   // to the player, in single precision
void opponent_melee();                       // a blow the player may parry
void opponent_magic();                       // one of three spells, by a draw

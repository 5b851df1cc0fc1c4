// What a cell of the game's unit grid holds: a free place, a place taken by a unit, or no place.
#pragma once

enum class UnitSlot { EMPTY, OCCUPIED, NONE };

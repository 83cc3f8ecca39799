#pragma once
class GameObject;

// Returns `child`, logging an error when it is not at the index its role
// names (gameplay/LevelChildRoles.h): builders make children in the order
// the game finds them again.
GameObject* AtRole(GameObject* child, int role);

#pragma once

class GameObject;

// The City's set pieces beyond its streets: props on the verges of the ring
// road and a lorry broken down beside it.
void BuildCitySetPieces(GameObject* environment);

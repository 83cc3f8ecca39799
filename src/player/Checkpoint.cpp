/*
 * Shows entry 0 at start; PlayerScript::PassCheckpoint shows the later ones.
 */
#include "player/Checkpoint.h"
#include "platform/core/GameObject.h"

void Checkpoint::Start() {
    if (!checkpoints.empty() && checkpoints[0]) checkpoints[0]->gameObject()->SetActive(true);
}

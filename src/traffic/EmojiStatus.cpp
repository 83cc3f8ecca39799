/*
 * Hides the Emoji object on request and ignores an unset one.
 */
#include "traffic/EmojiStatus.h"

void EmojiStatus::EmojiDeactive() {
    if (Emoji) Emoji->SetActive(false);
}

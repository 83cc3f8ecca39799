/*
 * Derives nodeState once, in Awake, from whether nextNode's object carries a Node; without a
 * nextNode it logs and leaves the label unchanged.
 */
#include "traffic/Node.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void Node::Awake() {
    if (!previousNode) Log::Error("previousNode is missing on : " + parentPath + " Node " + name());
    if (!nextNode) {
        Log::Error("NextNode is missing on : " + parentPath + " Node " + name());
        return;
    }
    nodeState = nextNode->gameObject()->GetComponent<Node>() ? "NextPoint" : "PreviousPoint";
}

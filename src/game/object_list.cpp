// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/object_list.h"

// There is no tail pointer, so each append walks from the head to the last node.
void Append(ObjectList& list, Entity* entity) {
    auto* node = new ObjectNode{entity, nullptr};
    if (list.head == nullptr) {
        list.head = node;
        return;
    }
    ObjectNode* last = list.head;
    while (last->next != nullptr) last = last->next;
    last->next = node;
}

void Clear(ObjectList& list) {
    ObjectNode* node = list.head;
    while (node != nullptr) {
        // The next link is read before the node is freed, because it cannot be read afterwards.
        ObjectNode* following = node->next;
        delete node->entity;
        delete node;
        node = following;
    }
    list.head = nullptr;
}

void SweepDead(ObjectList& list) {
    // link points at whichever pointer leads to the current node, the head or a predecessor's
    // next, so unlinking is one assignment with no special case for the head.
    ObjectNode** link = &list.head;
    while (*link != nullptr) {
        ObjectNode* node = *link;
        // A node with a null entity is removed too, and deleting a null pointer does nothing.
        if (node->entity != nullptr && node->entity->IsAlive() != 0) {
            link = &node->next;
            continue;
        }
        *link = node->next;
        delete node->entity;
        delete node;
    }
}

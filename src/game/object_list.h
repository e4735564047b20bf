// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The owning singly linked list of entities the game keeps its rocks, shots and explosions in.
#pragma once

#include "game/entity.h"

struct ObjectNode {
    Entity* entity;  // owned
    ObjectNode* next;
};

struct ObjectList {
    ObjectNode* head = nullptr;
};

// Adds the entity at the tail; the list owns it from then on. A walker that takes `next`
// after handling a node reaches a node appended meanwhile in the same pass.
void Append(ObjectList& list, Entity* entity);
// Destroys every entity and node; the list is empty afterwards.
void Clear(ObjectList& list);
// Destroys and unlinks every entity that is no longer alive; the rest keep their order.
void SweepDead(ObjectList& list);

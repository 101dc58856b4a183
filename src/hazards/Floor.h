#pragma once

#include "platform/core/Component.h"

// Marks a house floor, so the house can find the floor's navigation obstacle.
class Floor : public hh::Behaviour {
public:
    const char* TypeName() const override { return "Floor"; }
};

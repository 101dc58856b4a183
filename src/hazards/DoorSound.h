#pragma once

#include "platform/core/Component.h"

#include <string>

// The sound of the door on the same object opening (a name in the AudioManager's table, so it
// follows the settings' sound switch). Doors far from the thief open unheard: a neighbour's
// door across the map would only puzzle him.
class DoorSound : public hh::Behaviour {
public:
    const char* TypeName() const override { return "DoorSound"; }

    std::string openSound;
    float hearRange = 0; // world units from the thief; 0 hears every door

    // After the door's own update has opened or closed it.
    void LateUpdate() override;

    int opensHeard() const { return _heard; }

private:
    bool _wasOpen = false;
    int _heard = 0;
};

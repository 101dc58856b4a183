/*
 * Plays one sound when the door on the same object goes from closed to open, found by comparing
 * IsOpen with its value at the previous LateUpdate.
 */
#include "hazards/DoorSound.h"

#include "hazards/DoorController.h"
#include "platform/core/Transform.h"
#include "player/MainChar.h"
#include "services/AudioManager.h"

void DoorSound::LateUpdate() {
    DoorController* door = GetComponent<DoorController>();
    if (!door)
        return;
    const bool opened = door->IsOpen && !_wasOpen;
    // Stored before the early returns, so an opening that went unheard is not played late when the
    // thief comes near.
    _wasOpen = door->IsOpen;
    if (!opened || openSound.empty())
        return;
    if (hearRange > 0) {
        MainChar* thief = MainChar::Instance.get();
        if (!thief ||
            hh::Vector3::Distance(thief->transform().position(), transform().position()) > hearRange)
            return;
    }
    ++_heard;
    if (AudioManager* audio = AudioManager::I())
        audio->PlayLoop(openSound, 1);
}

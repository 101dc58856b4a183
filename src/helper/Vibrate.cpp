/*
 * Haptic pulses pass through one of two gates before they reach the platform. The single-pulse
 * calls ask for a profile store with vibration on, while the routines ask for the absence of that
 * store and for the global switch. Pulse turns a strength into a platform pulse and tests no gate
 * itself, so its callers must do so first.
 */
#include "helper/Vibrate.h"

#include "flow/GlobalVariable.h"
#include "platform/services/Haptics.h"
#include "profile/UserDataManager.h"

namespace Varnok::Helper {

bool Vibrate::SinglePulseAllowed() {
    UserDataManager* profile = UserDataManager::I();
    return profile && profile->m_userDataSave.m_vibrate;
}

bool Vibrate::RoutinePulseAllowed() {
    // A profile store closes this gate whatever its own vibration setting, so the two gates are
    // never open together.
    if (UserDataManager::I())
        return false;
    GlobalVariable* global = GlobalVariable::I();
    return global && global->m_vibrate;
}

void Vibrate::Pulse(VibrateType type) {
    switch (type) {
    case VibrateType::Heavy:
        hh::Haptics::Play(hh::HapticPulse::Heavy);
        break;
    case VibrateType::Medium:
        hh::Haptics::Play(hh::HapticPulse::Medium);
        break;
    case VibrateType::Light:
        hh::Haptics::Play(hh::HapticPulse::Light);
        break;
    }
}

void Vibrate::Light() {
    if (SinglePulseAllowed())
        Pulse(VibrateType::Light);
}

void Vibrate::Medium() {
    if (SinglePulseAllowed())
        Pulse(VibrateType::Medium);
}

void Vibrate::Heavy() {
    if (SinglePulseAllowed())
        Pulse(VibrateType::Heavy);
}

void Vibrate::Success() {
    if (SinglePulseAllowed())
        hh::Haptics::Play(hh::HapticPulse::Success);
}

void Vibrate::Vibration(hh::Behaviour& host, VibrateType type, float time) {
    host.StartCoroutine(VibrateTracking(&host, type, time));
}

void Vibrate::VibrationTime(hh::Behaviour& host, VibrateType type, int time, float timeLoop) {
    host.StartCoroutine(VibrationRoutine(type, time, timeLoop));
}

hh::Routine Vibrate::VibrateTracking(hh::Behaviour*, VibrateType type, float timeLoop) {
    // Pulses until its host goes; the gate is tested again before every pulse. One routine
    // looping, rather than a fresh one per pulse, so stopping it stops the pulses.
    for (;;) {
        if (RoutinePulseAllowed())
            Pulse(type);
        // The wait runs even when the gate was closed, so pulses resume at a later turn once it
        // opens.
        co_await hh::WaitForSeconds{timeLoop};
    }
}

hh::Routine Vibrate::VibrationRoutine(VibrateType type, int time, float timeLoop) {
    // Tested once, before the first pulse: a switch turned off midway does not stop the remaining
    // pulses.
    if (!RoutinePulseAllowed())
        co_return;
    // With time 3 and timeLoop 0.5, pulses come at about 0, 0.5 and 1 second and the routine ends
    // near 1.5; zero or a negative count gives none.
    for (int i = 0; i < time; ++i) {
        Pulse(type);
        co_await hh::WaitForSeconds{timeLoop};
    }
}

} // namespace Varnok::Helper

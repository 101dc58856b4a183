#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/input/Input.h"

#include <optional>
#include <vector>

class Destructor;
class ElectricGun;
class MaskObstacles;
class MainChar;
class NeighBors;
class RealObstacles;

// A player that uses only the screen, as a person does: it presses the start button, then drags
// a finger like a joystick to run along navmesh paths to an item whose kind still has a free slot
// at home, carries it back and lifts the finger when the item hangs over its slot.
class Bot : public hh::InputSource {
public:
    struct Settings {
        hh::Vector2 centre{540, 700}; // where the finger comes down, reference-screen pixels
        float reach = 160;            // how far the finger is dragged from the centre, likewise
        float replanSeconds = 0.5f;   // how often the path is searched again
        float dropTolerance = 0.45f;  // metres between a carried item and its slot's centre
        float caution = 9.0f;         // metres: no grabbing an item while a watching neighbour is this close
        float patience = 12.0f;       // seconds of waiting before grabbing anyway
        float stunRange = 7.0f;       // metres: fire a carried stun gun at a neighbour this close ahead
        float cameraMargin = 3.4f;    // metres between the thief's way and a camera's watched spot
        float lookAhead = 6.0f;       // metres of the way ahead tested against cameras
        float drumRange = 12.0f;      // metres: a drum this close is worth a detour past a camera
    };
    Bot() = default;
    explicit Bot(Settings settings) : m_settings(settings) {}
    ~Bot() override; // where ElectricGun is complete, for the reference to it

    void Poll(double time, hh::InputState& input) override;

private:
    enum class Finger { Up, Down };
    // The steps of Poll. Counts the seconds in which the finger was down and the thief got nowhere.
    void TrackProgress(double time, hh::Vector3 at);
    // A stun gun in hand: walk up to a neighbour and fire by lifting the finger.
    void UseGun(double time, hh::InputState& input, MainChar& thief, hh::Vector3 at);
    // An item in hand: carry it so that it ends over a free slot of its kind, then let go.
    void Carry(double time, hh::InputState& input, MainChar& thief, hh::Vector3 at, RealObstacles* held);
    // Empty hands: choose an item (or catch the wrecker with his loot) and go for it.
    void GoForItem(double time, hh::InputState& input, MainChar& thief, hh::Vector3 at);
    void PressStart(double time, hh::InputState& input);
    void Steer(double time, hh::InputState& input, hh::Vector3 from, hh::Vector3 goal, bool exact);
    void Lift(hh::InputState& input);
    RealObstacles* ChooseItem(hh::Vector3 from) const;
    // A point of the reference screen in the pixels of the screen the game runs on.
    static hh::Vector2 OnScreen(hh::Vector2 reference);
    MaskObstacles* FreeSlotFor(const RealObstacles& item, hh::Vector3 from) const;
    hh::Vector3 NextCorner(hh::Vector3 from) const;
    // A neighbour who could see `point` soon: near it, awake and looking its way.
    NeighBors* Watcher(hh::Vector3 point) const;
    NeighBors* NearestNeighbour(hh::Vector3 from, bool dazedToo = false) const;
    ElectricGun* FreeGun(hh::Vector3 from) const;
    static bool GunFree(const ElectricGun& gun);
    static bool ClearShot(hh::Vector3 from, const NeighBors& n);
    static bool BeamHits(hh::Vector3 muzzle, hh::Vector3 direction,
                         const NeighBors& n); // lying in the level, not in hands or fired
    // Steps around the cameras: true when it took the finger for this frame.
    bool AvoidCameras(double time, hh::InputState& input, const MainChar& thief, hh::Vector3 at,
                      hh::Vector3 goal);
    // The watched spot of a live camera that the way from `at` towards `goal` passes, if any.
    bool WayWatched(hh::Vector3 at, hh::Vector3 goal) const;
    hh::GameObject* FreeDrum(hh::Vector3 from) const;
    Destructor* WreckerWithLoot() const;
    // Stand still: the finger up when empty-handed, else circling a fixed point so nothing drops.
    void Hold(double time, hh::InputState& input, const MainChar& thief, hh::Vector3 at);

    Settings m_settings;
    Finger m_finger = Finger::Up;
    double m_lastStartPress = -10;
    double m_lastPlan = -10;
    hh::Vector3 m_planGoal;
    std::vector<hh::Vector3> m_path;
    std::optional<hh::Vector3> m_directGoal; // a goal the path could not reach: walked to straight
    hh::Ref<RealObstacles> m_target;
    double m_firedAt = -10; // when the bot last fired a stun gun
    double m_now = 0;
    hh::Ref<ElectricGun> m_gunToFetch; // once chosen, fetched without second thoughts
    // Stuck detection: where the thief stood a second ago.
    double m_stuckCheckTime = 0;
    hh::Vector3 m_stuckCheckPos;
    int m_stuckCount = 0;
    std::vector<hh::Ref<RealObstacles>> m_givenUp;
    // The item carried, the closest it has come to its slot and since when.
    hh::Ref<RealObstacles> m_carried;
    float m_carryBest = 0;
    double m_carrySince = 0;
    double m_waitingSince = -1; // when the bot began to wait for a neighbour to look away
    bool m_holding = false;     // standing at m_holdPoint until a camera looks away
    hh::Vector3 m_holdPoint;
};

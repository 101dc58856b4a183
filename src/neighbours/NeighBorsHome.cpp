/*
 * Claims the items under the house by writing hostName into them, the name NeighBors compares
 * before giving chase.
 */
#include "neighbours/NeighBorsHome.h"

#include "hazards/Floor.h"
#include "loot/RealObstacles.h"

void NeighBorsHome::Awake() {
    floor = GetComponentInChildren<Floor>();
}

void NeighBorsHome::Start() {
    m_RealObstacles.clear();
    for (RealObstacles* item : GetComponentsInChildren<RealObstacles>()) {
        item->ofWhom = hostName;
        m_RealObstacles.emplace_back(item);
    }
}

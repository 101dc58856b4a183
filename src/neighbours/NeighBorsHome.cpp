#include "neighbours/NeighBorsHome.h"

#include "loot/RealObstacles.h"

void NeighBorsHome::Start() {
    m_RealObstacles.clear();
    for (RealObstacles* item : GetComponentsInChildren<RealObstacles>()) {
        item->ofWhom = hostName;
        m_RealObstacles.emplace_back(item);
    }
}

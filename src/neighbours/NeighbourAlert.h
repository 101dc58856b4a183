#pragma once

namespace hh {
class Transform;
}

// The alert marker over a neighbour who chases a thief: one pooled marker (template 2) that
// follows him. A stand-in for the UI manager's own, which will take these calls over.
struct NeighbourAlert {
    static void CreateAlertPlayer(hh::Transform* neighbour);
    // Removes every marker shown, whichever neighbour it follows.
    static void DestroyAlertPlayer();
    static int Shown();
};

#pragma once

#include <string>

// What ended the level in a loss, told by whoever catches the thief just before the loss, and
// read once by the game-over page so it can say what happened.
struct LoseCause {
    enum class Kind { Unknown, Neighbour, Camera };

    static void Set(Kind kind, std::string who = {}) {
        s_kind = kind;
        s_who = std::move(who);
    }
    // The cause, then forgotten: a later page shown for another reason says nothing stale.
    static Kind Take(std::string& who) {
        Kind k = s_kind;
        who = std::move(s_who);
        s_kind = Kind::Unknown;
        s_who.clear();
        return k;
    }

private:
    static inline Kind s_kind = Kind::Unknown;
    static inline std::string s_who;
};

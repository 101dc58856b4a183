/*
 * Checks the panel that lists the furniture a home still needs: grouping slots by kind, sorting by
 * count, and counting down as items arrive. Build spawns a home and then a panel, and after one
 * step the panel has filled its entries from the home's slots. Entries turns them into one string,
 * so order, icons and amounts are compared together. Later updates find their entry through the
 * item's icon, and an entry at zero is hidden, not destroyed.
 */
#include "loot/RequireUI.h"

#include "loot/PlayerHome.h"
#include "loot/RealObstacles.h"
#include "loot/RequireBox.h"
#include "player/CoreLoopWorld.h"

namespace coreloop {
namespace {

class RequireUITest : public CoreLoopWorld {
protected:
    // The home is spawned first and a step runs before returning, so callers receive a panel whose
    // entries are already built.
    RequireUI* Build(const std::vector<std::string>& kinds) {
        std::string children;
        for (size_t i = 0; i < kinds.size(); ++i)
            children += std::string(i ? "," : "") + R"({"name": "S", "prefab": "loot/slot", "components": [
                {"type": "MaskObstacles", "m_Obstacle": {"furniture": ")" +
                        kinds[i] + R"("}}]})";
        tw->Spawn(R"({"name": "Home", "components": [{"type": "PlayerHome"}], "children": [)" + children +
                  "]}");
        RequireUI* ui = tw->Spawn(R"({"name": "Panel", "components": [{"type": "RequireUI",
                                      "requireBox": {"prefab": "ui/require-box"}}]})")
                            ->GetComponent<RequireUI>();
        tw->Step();
        return ui;
    }
    std::string Entries(RequireUI& ui) {
        std::string out;
        // The list keeps one place per slot even when kinds are merged, so places without a live
        // box are skipped.
        for (const auto& box : ui.requireBoxs)
            if (box)
                out +=
                    (out.empty() ? "" : " ") + box->Icon()->path + "(" + std::to_string(box->Amount()) + ")";
        return out;
    }
};

// Fewest come first and ties keep slot order: one armchair and one bed stay armchair, bed, while
// armchair, bed, armchair becomes bed(1), armchair(2).
TEST_F(RequireUITest, EntriesGroupByNameAndSortStablyByCount) {
    struct Case {
        std::vector<std::string> kinds;
        const char* expected;
        int entries;
    } cases[] = {
        {{"armchair", "armchair", "bed", "toilet", "toilet", "toilet"},
         "icons/bed(1) icons/armchair(2) icons/toilet(3)",
         3},
        {{"armchair", "bed", "armchair"}, "icons/bed(1) icons/armchair(2)", 2},
        {{"armchair", "bed"}, "icons/armchair(1) icons/bed(1)", 2},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        RequireUI* ui = Build(c.kinds);
        EXPECT_EQ(Entries(*ui), c.expected);
        // Six slots of three kinds leave a list of six places but just three child objects on the
        // panel.
        EXPECT_EQ(ui->requireBoxs.size(), c.kinds.size());
        EXPECT_EQ(ui->transform().childCount(), c.entries);
        TearDown();
    }
}

TEST_F(RequireUITest, UpdatesFindTheEntryByIconAndHideItAtZero) {
    RequireUI* ui = Build({"armchair", "bed", "bed"});
    RealObstacles* bed = SpawnItem("[0, 0, -20]", "bed")->GetComponent<RealObstacles>();
    // One armchair sorts ahead of two beds, so the bed entry is at index 1.
    RequireBox* bedBox = ui->requireBoxs[1].get();
    ASSERT_EQ(bedBox->Icon()->path, "icons/bed");
    // True means an item was placed and lowers the need from 2 to 1; the second call reaches 0 and
    // hides the entry.
    ui->UpdateUI(bed, true);
    EXPECT_EQ(bedBox->Amount(), 1);
    EXPECT_EQ(bedBox->txtName->text, "1");
    ui->UpdateUI(bed, true);
    EXPECT_FALSE(bedBox->gameObject().activeSelf());
    EXPECT_EQ(bedBox->txtName->text, "1"); // keeps the old number while hidden
    // False means an item was taken away again. The need rises from 0 to 1, and the same box must
    // reappear with the right number.
    ui->UpdateUI(bed, false);
    EXPECT_TRUE(bedBox->gameObject().activeSelf());
    EXPECT_EQ(bedBox->txtName->text, "1");
    EXPECT_TRUE(tw->log().Contains("bed"));

    RealObstacles* toilet = SpawnItem("[0, 0, -25]", "toilet")->GetComponent<RealObstacles>();
    ui->UpdateUI(toilet, true); // no entry for its icon: nothing changes
    // Both amounts are still 1, so an unknown icon neither falls back to the first entry nor
    // touches the last one used.
    EXPECT_EQ(ui->requireBoxs[0]->Amount(), 1);
    EXPECT_EQ(bedBox->Amount(), 1);
}

} // namespace
} // namespace coreloop

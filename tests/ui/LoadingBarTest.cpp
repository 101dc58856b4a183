// The shipped loading page's bar, drawn: empty, then a fifth, seven tenths and full on its
// schedule, as the bar variant of the page fills it.
#include "PlaySceneWorld.h"
#include "ui/UIAwake.h"

namespace hudtest {
namespace {

TEST(LoadingBar, IsDrawnFillingToItsSchedule) {
    PlaySceneWorld s(1, {540, 960});
    hh::GameObject* page = s.Find("UIManager/UIAwake");
    UIAwake* awake = page->GetComponent<UIAwake>();
    // Shown again with the bar variant: the page starts over with an empty bar.
    page->SetActive(false);
    awake->m_isLoadingBar = true;
    page->SetActive(true);
    const double t0 = s.world->time().time;
    hh::Image* bar = awake->m_loaddingBar.get();
    ASSERT_NE(bar, nullptr);
    const float full = PlaySceneWorld::OnScreen(*bar->GetComponent<hh::RectTransform>()).width;
    ASSERT_GT(full, 100.0f);
    struct Moment {
        double at;
        float share;
    } moments[] = {{0.45, 0.0f}, {0.85, 0.2f}, {1.85, 0.7f}, {3.35, 1.0f}};
    for (const Moment& m : moments) {
        s.RunUntil(t0 + m.at);
        EXPECT_NEAR(PlaySceneWorld::Drawn(*bar).width, full * m.share, 1.5f) << "at " << m.at << " s";
    }
}

} // namespace
} // namespace hudtest

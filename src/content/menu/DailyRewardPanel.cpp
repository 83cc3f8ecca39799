/*
 * Builds the daily reward dialog and the pop-up that confirms a claim, both left hidden. The
 * DailyReward7 in m.daily exists beforehand; this code creates the widgets and stores them in its
 * fields for it to work with. Control returns through the buttons: CLAIM and the due day's card
 * call GetReward, the video button calls RewardAd, and the close and TOMORROW buttons call
 * PanelCloseClick. Day cards and pop-up pictures are both stored in day order, counted from 0.
 */
#include "app/SavedState.h"
#include "content/audio/SoundBank.h"
#include "content/menu/MenuConfig.h"
#include "content/menu/MenuContext.h"
#include "content/menu/MenuWidgets.h"
#include "effects/StarFxControllerNew.h"
#include "platform/ui/Shine.h"
#include "rewards/DailyReward7.h"
#include "rewards/objectoff.h"

using namespace Ui;
using namespace MenuWidgets;

namespace {
// The pop-up copied on each claim; its message sits at child path 0/0/1/0.
GameObject* RewardPopup(GameObject* canvas) {
    GameObject* root = Panel(canvas, "RewardPopupTemplate", Palette::Dim);
    GameObject* window = Card_(root, "Window", {0.5f, 0.5f}, {0, 0}, {760, 560});
    // The message is reached by position, so the order of creation matters: Body has to be the
    // window's first child, and MessageBox the second child of Body, after the title. That is why
    // the Close button joins the window only later.
    GameObject* body = GameObject::Create("Body", window);
    body->layer = 5;
    Fill(body);
    Title(body, "CONGRATULATIONS!", {0.5f, 1.f}, {0, -70}, 56)->color = Gold;
    GameObject* box = Card_(body, "MessageBox", {0.5f, 0.f}, {0, 175}, {620, 80}, CardLight);
    Label(box, "Message", "YOU GOT 0  CASH", 44, {0.5f, 0.5f}, {0, 0}, {600, 80})->bold = true;
    GameObject* pictures = GameObject::Create("Pictures", body);
    pictures->layer = 5;
    Fill(pictures);
    auto* off = root->AddComponent<objectoff>();
    for (int d = 0; d < DailyReward7::kDays; ++d) {
        GameObject* pic = Card_(pictures, "Day" + std::to_string(d), {0.5f, 0.5f}, {0, 10},
                                {240, 130}, Color::Hex(0x0b1626, 0.6f));
        // d counts from 0 and the label from 1, so d = 6 is DAY 7, the one with the gift.
        Icon(pic, "Coins", d < 6 ? "coin" : "gift", {0.5f, 0.5f}, {-50, 0}, 80, Gold);
        Label(pic, "Day", "DAY " + std::to_string(d + 1), 32, {0.5f, 0.5f}, {45, 0}, {130, 50})
            ->bold = true;
        // Each picture starts hidden and is stored by day, so that a single one can be switched on
        // for the day claimed.
        pic->SetActive(false);
        off->RewardImages.push_back(pic);
    }
    // Three stars pop in one after another over the message.
    GameObject* stars = GameObject::Create("Stars", body);
    stars->layer = 5;
    Place(stars, {0.5f, 1.f}, {0, -150}, {360, 90});
    auto* reveal = stars->AddComponent<StarFxControllerNew>();
    for (int i = 0; i < 3; ++i) {
        // For i = 0, 1, 2 the x offsets are -110, 0 and 110. The middle star sits higher (10
        // against -6) and is larger (96 against 76).
        Image* star =
            Icon(stars, "Star" + std::to_string(i), "star", {0.5f, 0.5f},
                 {(float(i) - 1.f) * 110.f, i == 1 ? 10.f : -6.f}, i == 1 ? 96.f : 76.f, Gold);
        reveal->starFX.push_back(star->gameObject());
    }
    reveal->ea = 3;
    reveal->delay = 0.25f;
    Ref<objectoff> popupLogic(off);
    Ref<GameObject> popup(root);
    Button* close = MakeButton(window, "Close", "COLLECT", {0.5f, 0.f}, {0, 80}, {300, 96}, nullptr,
                               Palette::Positive);
    close->onClick.AddListener([popupLogic, popup] {
        // Close() has to run first, because its component sits on the very object destroyed next.
        if (popupLogic) popupLogic->Close();
        if (popup) GameObject::Destroy(popup.get()); // each claim made its own copy
    });
    root->SetActive(false);
    return root;
}
} // namespace

void BuildDailyRewardPanel(MenuContext& m) {
    // Used below without a null test, so m.daily must be set before this is called.
    DailyReward7* daily = m.daily;
    GameObject* root = nullptr;
    // Dialog returns the window that takes the content and, through root, the object around it.
    // DailyReward7 is given root, since that is what gets switched on and off.
    GameObject* w = Dialog(m.canvas, "DailyRewardPanel", {1400, 860}, "DAILY REWARD", &root);
    daily->DailyRewardPanel = root;
    root->AddComponent<CheckRewardDay>();
    daily->secondsToWait = MenuConfig::kDailyWaitSeconds;
    IconButton(w, "Close", "close", "", {1.f, 1.f}, {-60, -60}, {90, 90},
               Call(daily, &DailyReward7::PanelCloseClick), Palette::Negative);
    daily->displayText = Label(w, "Status", "", 36, {0.5f, 1.f}, {0, -140}, {1100, 56}, Gold);

    // Seven day cards: four on top, three below.
    for (int d = 0; d < DailyReward7::kDays; ++d) {
        bool top = d < 4;
        // The top row lands at x = -450, -150, 150 and 450, the lower one at -300, 0 and 300.
        // Cards are 270 wide, which leaves gaps of 30.
        float x = top ? (float(d) - 1.5f) * 300.f : (float(d - 4) - 1.f) * 300.f;
        float y = top ? 150.f : -100.f;
        Button* b = MakeButton(w, "Day" + std::to_string(d), "", {0.5f, 0.5f}, {x, y}, {270, 240},
                               nullptr, CardLight);
        GameObject* g = b->gameObject();
        GameObject* cover = ImageObject(g, "Cover", {0.5f, 0.5f}, {0, 0}, {270, 240},
                                        Color::Hex(0x0b1626, 0.55f), ImageShape::Rounded);
        // The cover spans the whole card, so it must let clicks through to the button underneath.
        cover->GetComponent<Image>()->raycastTarget = false;
        Label(g, "DayName", "DAY " + std::to_string(d + 1), 32, {0.5f, 1.f}, {0, -36}, {250, 50})
            ->bold = true;
        Icon(g, "Coin", d < 6 ? "coin" : "gift", {0.5f, 0.5f}, {0, 0}, 80, Gold);
        GameObject* claimed =
            Card_(g, "Claimed", {0.5f, 0.5f}, {0, 0}, {270, 240}, Color::Hex(0x2e9d4f, 0.85f));
        Icon(claimed, "Tick", "check", {0.5f, 0.5f}, {0, 10}, 120);
        claimed->SetActive(false);
        Label(g, "Amount", std::to_string(DailyReward7::RewardFor(d)), 36, {0.5f, 0.f}, {0, 36},
              {250, 50}, Gold)
            ->bold = true;
        // Added switched off, so that no card shines until its effect is enabled.
        g->AddComponent<Shine>()->SetEnabled(false);
        Ref<DailyReward7> r(daily);
        // d is captured by value, and the saved day counts from 0 as well: the card labelled DAY 3
        // responds only while Day holds 2.
        b->onClick.AddListener([r, d] {
            // Only the day that is due can be claimed from its card.
            if (r && SavedState::Day.Get() == d) r->GetReward();
        });
        // Pushed in loop order, so rewardButton[d] is the card of day d.
        daily->rewardButton.push_back(b);
    }

    // The claim button reaches from -190 to 190, so at -260 the arrow stands just left of it and
    // points at it.
    daily->Arrows = Icon(w, "Arrows", "right", {0.5f, 0.f}, {-260, 100}, 70, Gold)->gameObject();
    daily->Arrows->SetActive(false);
    daily->ClaimNowBtn = MakeButton(w, "ClaimNow", "CLAIM", {0.5f, 0.f}, {0, 100}, {380, 110},
                                    Call(daily, &DailyReward7::GetReward), Palette::Positive)
                             ->gameObject();
    daily->ClaimNowBtn->SetActive(false);
    // While waiting, the come-back-later button covers the claim button and the
    // video skips the wait.
    daily->ClaimedNextBtn =
        MakeButton(w, "ComeBackLater", "TOMORROW", {0.5f, 0.f}, {0, 100}, {380, 110},
                   Call(daily, &DailyReward7::PanelCloseClick), Palette::Muted)
            ->gameObject();
    daily->ClaimedNextBtn->SetActive(false);
    // Centred at 420 and 380 wide, it starts at 230 and stays clear of the button in the middle,
    // so both can show during the wait.
    Button* skip = IconButton(w, "SkipWait", "video", "CLAIM NOW", {0.5f, 0.f}, {420, 100},
                              {380, 110}, Call(daily, &DailyReward7::RewardAd), Video);
    daily->Nextbtn = skip->gameObject();
    daily->Nextbtn->SetActive(false);
    GuardWithTimer(m, 5, skip);
    daily->GetRewardSound = SoundBank::Source(root, "GetRewardSound", "reward", false);
    // Built on the canvas rather than under root, so that hiding the dialog does not hide the
    // pop-up with it.
    daily->RewardPopupTemplate = RewardPopup(m.canvas);
    root->SetActive(false);
}

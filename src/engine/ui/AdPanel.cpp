/*
 * Builds a full-window ad overlay with a countdown label and a close button, and runs its timers.
 * Open resets both timers and shows the window, Update counts them down, and Refresh turns that
 * state into label text and button visibility. The end of the countdown only reports through
 * onCountdownEnd; the window stays up until Close runs, from the button or from a caller.
 */
#include "engine/ui/AdPanel.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
constexpr float kCloseSize = 120.0f;
constexpr float kCloseInset = 40.0f;

// NaN, infinite, zero and negative times all become 0, so an infinite length ends on the first
// Update instead of never.
float Sanitized(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }
}  // namespace

AdPanel* AdPanel::Create() {
    GameObject* root = GameObject::Create("AdPanel");
    return root->AddComponent<AdPanel>();
}

void AdPanel::Awake() { Build(); }

void AdPanel::Build() {
    // Both Awake and Open call this, so a set m_Canvas marks the children as already created.
    if (m_Canvas) return;
    GameObject& root = gameObject();
    Canvas* canvas = root.GetComponent<Canvas>();
    if (!canvas) canvas = root.AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    if (!root.GetComponent<GraphicRaycaster>()) root.AddComponent<GraphicRaycaster>();
    m_Canvas = canvas;

    GameObject* window = GameObject::Create("Window", &root);
    RectTransform::Of(*window).Stretch();
    window->AddComponent<Image>()->color = Color(0.05f, 0.05f, 0.08f, 0.96f);
    m_Window = window;

    GameObject* label = GameObject::Create("Label", window);
    RectTransform::Of(*label).Stretch();
    Text* text = label->AddComponent<Text>();
    text->fontSize = 96;
    text->alignment = TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    m_Label = text;

    GameObject* close = GameObject::Create("Close", window);
    RectTransform& r = RectTransform::Of(*close);
    r.SetAnchors({1, 1}, {1, 1});
    r.SetPivot({1, 1});
    r.SetSizeDelta({kCloseSize, kCloseSize});
    // With anchor and pivot both at (1, 1), the 120-unit square spans 40 to 160 units in from that
    // corner on each axis.
    r.SetAnchoredPosition({-kCloseInset, -kCloseInset});
    close->AddComponent<Image>()->color = Color(0.35f, 0.35f, 0.4f, 1.0f);  // the white X shows on it
    Button* button = close->AddComponent<Button>();
    // The listener holds a handle, not a raw this, and checks it on each click in case the panel
    // is gone.
    Handle<AdPanel> self(this);
    button->onClick.AddListener([self] {
        if (AdPanel* panel = self.Get()) panel->Close();
    });
    GameObject* mark = GameObject::Create("X", close);
    RectTransform::Of(*mark).Stretch();
    Text* x = mark->AddComponent<Text>();
    x->text = "X";
    x->fontSize = 64;
    x->alignment = TextAnchor::MiddleCenter;
    x->raycastTarget = false;
    m_Close = close;
    m_CloseButton = button;

    close->SetActive(false);
    window->SetActive(false);
}

bool AdPanel::Open(float lengthSeconds, float closableAfterSeconds) {
    Build();
    // A second Open while showing leaves the running countdown untouched.
    if (m_Open) return false;
    m_Open = true;
    m_CountdownDone = false;
    m_Remaining = Sanitized(lengthSeconds);
    m_ClosableIn = Sanitized(closableAfterSeconds);
    if (GameObject* w = m_Window.Get()) w->SetActive(true);
    Refresh();
    return true;
}

bool AdPanel::IsCloseButtonShown() const {
    GameObject* close = m_Close.Get();
    return m_Open && close && close->activeSelf();
}

std::string AdPanel::LabelText() const {
    Text* t = m_Label.Get();
    return t ? t->text : std::string();
}

void AdPanel::Refresh() {
    if (Text* t = m_Label.Get()) {
        // Rounding up means 4.2 s left reads "Ad 5"; at zero the number is dropped.
        const int seconds = m_CountdownDone ? 0 : static_cast<int>(std::ceil(m_Remaining));
        t->text = seconds > 0 ? "Ad " + std::to_string(seconds) : std::string("Ad");
    }
    // Whichever comes first reveals the button: with length 5 and closable after 10, it appears at
    // 5.
    if (GameObject* close = m_Close.Get()) close->SetActive(m_Open && (m_CountdownDone || m_ClosableIn <= 0.0f));
}

void AdPanel::Update() {
    if (!m_Open) return;
    const float dt = Sanitized(Time::unscaledDeltaTime());
    m_ClosableIn = m_ClosableIn > dt ? m_ClosableIn - dt : 0.0f;
    bool ended = false;
    if (!m_CountdownDone) {
        m_Remaining = m_Remaining > dt ? m_Remaining - dt : 0.0f;
        if (m_Remaining <= 0.0f) {
            // Set once per Open, so onCountdownEnd cannot repeat on later frames; a zero length
            // still ends here, not inside Open.
            m_CountdownDone = true;
            ended = true;
        }
    }
    Refresh();
    // Runs last, after the state is settled, because the callback may call Close or Open.
    if (ended && onCountdownEnd) Runtime::Guard("ad countdown end", onCountdownEnd);
}

void AdPanel::Close() {
    if (!m_Open) return;
    // Cleared before onClose, so a nested Close returns early and the callback can Open the panel
    // again.
    m_Open = false;
    if (GameObject* close = m_Close.Get()) close->SetActive(false);
    if (GameObject* w = m_Window.Get()) w->SetActive(false);
    if (onClose) Runtime::Guard("ad close", onClose);
}

}  // namespace engine

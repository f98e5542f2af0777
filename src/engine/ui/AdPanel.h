#pragma once
// Placeholder full-screen ad: a root canvas of its own, above every other canvas, with a dark
// background that takes every press, the text "Ad" with a countdown, and a close button that
// appears once the ad may be closed. Headless it keeps its state and texts (tests press the button
// through the UI event system); the window front end draws it.
//
// - Open(length, closableAfter) shows the panel. The text reads "Ad 5", "Ad 4", ... (whole seconds
//   left, rounded up) and "Ad" once the countdown is over. The close button appears after
//   `closableAfter` seconds, and at the latest when the countdown ends.
// - onCountdownEnd runs once when the countdown ends (not when the ad is closed before);
//   onClose runs when the close button is pressed, after the panel has hidden itself.
// - Time is real (unscaled) time, counted in Update: a time scale of 0 does not hold an ad.
// - Open while an ad is open is refused (returns false).
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Text;

class AdPanel : public Component {
public:
    // Above any canvas the game builds.
    static constexpr int kSortingOrder = 32000;

    // A root object "AdPanel" with the canvas, its raycaster and the hidden ad window.
    static AdPanel* Create();

    bool Open(float lengthSeconds, float closableAfterSeconds);
    bool IsOpen() const { return m_Open; }
    bool IsCloseButtonShown() const;
    float RemainingSeconds() const { return m_Remaining; }
    // The text as shown ("Ad 3", "Ad").
    std::string LabelText() const;

    Button* CloseButton() const { return m_CloseButton.Get(); }
    Canvas* PanelCanvas() const { return m_Canvas.Get(); }

    std::function<void()> onCountdownEnd;
    std::function<void()> onClose;

    void Awake() override;
    void Update() override;

private:
    void Build();
    void Refresh();
    void Close();

    Handle<Canvas> m_Canvas;
    Handle<GameObject> m_Window;
    Handle<Text> m_Label;
    Handle<GameObject> m_Close;
    Handle<Button> m_CloseButton;
    bool m_Open = false;
    bool m_CountdownDone = false;
    float m_Remaining = 0.0f;
    float m_ClosableIn = 0.0f;
};

}  // namespace engine

#pragma once
// The strength bar: an arrow sweeps back and forth along a horizontal bar until the battle
// controller stops it (isActive false); where it stands is the player's "strength", the nearer the
// centre the better. The bar's left end stands at local x L (negative), the right end at -L, the
// centre at 0; P = |arrow x / L| is the arrow's distance from the centre as a fraction of the
// half-length, and the verdict is read from v = 1 - P against the zone edges (StrengthBarConfig).
//
// The bar moves in its own per-frame call (Update), which the engine makes only while its object is
// active. The step is per frame, not scaled by frame time, so the arrow also moves at time scale 0:
//   step = barSpeed x direction x GetTalentReverseMultiplier(SlowerStrengthBar) x L / -250.
// The arrow turns only once it has passed an end, and is not clamped: it may stand up to one step
// beyond an end, which reads Oops.
//
// A mirror bar (SetMainStrengthBar) moves nothing of its own: each frame it shows the main bar's
// proportional place on its own length, and the main arrow's colour.
#include <memory>

#include "balance/ITalentValueSource.h"
#include "battle/StrengthBarType.h"
#include "core/BaseBehaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "state/StrengthBarConfig.h"

class StrengthBar : public BaseBehaviour {
public:
    using StrengthBarConfig = ::StrengthBarConfig;

    // Verdict texts, indexed by the verdict.
    static constexpr const char* AllHandStrengthText[5] = {"Oops!", "Good", "Great", "Awesome", "Perfect"};
    // The arrow's colours by verdict: Oops, Good and Great, Awesome and Perfect.
    static constexpr engine::Color kYellow{1.0f, 0.92f, 0.016f, 1.0f};
    static constexpr engine::Color kOrange{1.0f, 0.6f, 0.0f, 1.0f};
    static constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

    engine::Handle<engine::GameObject> arrow;          // its local x is its place on the bar
    engine::Handle<engine::GameObject> transformLeft;  // its local x is L
    bool isActive = false;  // the arrow moves; set at Start, then by the battle controller
    int direction = 1;      // +1 moving right, -1 moving left
    float barSpeed = 15.0f;
    bool isUseImageUi = false;  // the arrow is a UI image (found at Start)
    engine::Color arrowColor = engine::Color::White();
    engine::Handle<engine::SpriteRenderer> orangeBar;  // zone bands, scaled by the configuration
    engine::Handle<engine::SpriteRenderer> redBar;

    // Talent values; without a source set they come from Game::talentValueSource.
    void SetTalentValueSource(std::shared_ptr<ITalentValueSource> talents) { m_Talents = std::move(talents); }

    // 0 while Game::isTutShow is set; otherwise |arrow local x / L|.
    float Percentage() const;
    // The verdict of v = 1 - Percentage against the zone edges (an edge belongs to the better verdict).
    ::StrengthBarType StrengthBarType() const;
    const char* HandStrengthText() const { return AllHandStrengthText[static_cast<int>(StrengthBarType())]; }
    // floor((1 - Percentage) x 100), in single precision: what the battle controller reports.
    int StrengthValue() const;

    void SetMainStrengthBar(StrengthBar* main) { m_MainStrengthBar = main; }
    StrengthBar* MainStrengthBar() const { return m_MainStrengthBar.Get(); }
    // Arrow x = a draw of the engine's global generator in [0, 0.2 x L] (P <= 0.2).
    void SetRandom();
    // Arrow x = L x percent x -currentSign (y and z kept); direction = barDirection.
    void SetPercentage(float percent, int currentSign, int barDirection);
    // arrowColor = color, applied to the arrow's image or sprite.
    void UpdateArrowColor(engine::Color color);
    // The colour of the current verdict.
    void UpdateArrowColor();
    // The zone edges in use; the red band is scaled to (perfect - great, 1, 1) and the orange one
    // to (perfect - oops, 1, 1).
    void UpdateStrengthBarVisualByValue(const StrengthBarConfig& config);
    const StrengthBarConfig& StrengBarConfig() const { return m_StrengBarConfig; }

    // The arrow's image and sprite are the first found in it or its children; isActive = true.
    void Start() override;
    void Update() override;

private:
    float LeftX() const;
    float ArrowX() const;
    void MirrorMain(const StrengthBar& main);
    ITalentValueSource& Talents();

    engine::Handle<engine::Image> m_ArrowImage;
    engine::Handle<engine::SpriteRenderer> m_ArrowSpriteRenderer;
    engine::Handle<StrengthBar> m_MainStrengthBar;
    StrengthBarConfig m_StrengBarConfig;
    std::shared_ptr<ITalentValueSource> m_Talents;
};

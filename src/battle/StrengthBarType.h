#pragma once
// The verdicts of the strength bar, worst first; the value indexes StrengthBar::AllHandStrengthText.
enum class StrengthBarType : int {
    Oops = 0,
    Good = 1,
    Great = 2,
    Awesome = 3,
    Perfect = 4,
};

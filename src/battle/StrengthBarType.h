#pragma once
// Placeholder until the strength bar: only its verdicts, which StartFight turns into the speed of
// the allies.
enum class StrengthBarType : int { Oops = 0, Good = 1, Great = 2, Awesome = 3, Perfect = 4 };

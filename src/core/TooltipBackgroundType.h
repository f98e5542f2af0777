#pragma once
// Which of the tooltip's three panel backgrounds is shown (the arrow's side).
enum class TooltipBackgroundType { Center = 0, Left = 1, Right = 2 };

/*
 * Gives the start-up states of an SDK, with failure last.
 */
#pragma once

namespace Root {

enum class SdkState { NotInit = 0, Initializing = 1, Initialized = 2, FailInit = 3 };

}  // namespace Root

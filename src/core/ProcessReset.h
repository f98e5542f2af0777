#pragma once
// Test-only: puts every process-wide registry of the engine and the framework back to its
// start-up state (controllers, shared objects, lookup caches, generators, pools, queues).
namespace Quenzo {
void ResetProcessStateForTests();
}

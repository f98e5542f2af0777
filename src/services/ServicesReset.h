#pragma once
// Test-only: everything ResetProcessStateForTests resets, plus the process-wide state of the game
// records and the services (hub, data controller, modules, stores, web requests, wall clock).
namespace Quenzo {
void ResetServicesStateForTests();
}

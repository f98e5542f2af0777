#pragma once
// The A/B application at start-up, before the first level is set up (InitABTest):
//   2. the concluded results (AbTestResults), in order;
//   3. without any test definition in the services configuration: stop here;
//   4. the newest test (the last definition): currentAbValue = its stored value, logged
//      "abValue:" + value;
//   5. the live variants, 6. the install markers, 7. the remote settings (AbTestVariants);
//   8. the developer console gets a drop-down named by the newest test's key, its variants as the
//      options, the stored value selected. Choosing option v: currentAbValue = v, the unit-tier
//      variant applied with v, the plain store's key of the test set to v, and the player's level
//      set up again;
//   9. the final override (AbTestVariants::OverrideAB).
// It works on Pool's Game, BaseGameConfig and PlayerSecret, and on the hub's A/B module and stores.
// The owner keeps it in a shared_ptr: the console entry holds it weakly, so a choice made after the
// owner is gone does nothing.
#include <memory>

#include "balance/AbTestContext.h"
#include "engine/Object.h"

namespace Quenzo {
class ServicesController;
}
namespace QuenzoModules {
class CheatCode;
}

class AbTestApplication : public std::enable_shared_from_this<AbTestApplication> {
public:
    AbTestApplication(IAbTestTarget& target, AbTestAssets assets) : m_Target(&target), m_Assets(std::move(assets)) {}

    int currentAbValue = 0;
    AbTestAssets& assets() { return m_Assets; }

    // Steps 2 to 9. Without a hub only the results run (with a warning); without a console step 8
    // is left out.
    void InitABTest(Quenzo::ServicesController* services, QuenzoModules::CheatCode* console);
    // The console's choice of option v of the newest test (step 8).
    void ChooseConsoleVariant(int v);
    // Step 7 again (the battle controller calls it when remote settings arrive).
    void SetRemoteConfigData();

private:
    AbTestContext Context();

    IAbTestTarget* m_Target;
    AbTestAssets m_Assets;
    engine::Handle<Quenzo::ServicesController> m_Services;
};

#include "catalogue/WindowAsking.h"

#include "store/WindowCloak.h"

#include <memory>

WindowAsking WindowAsking::System()
{
    // Shared by the copies of the function: dwmapi stays loaded while any lives.
    auto probe = std::make_shared<const store::CloakProbe>();
    return {[probe](HWND hwnd) { return probe->IsCloaked(hwnd); }, &AskToHide, &AskToReveal};
}

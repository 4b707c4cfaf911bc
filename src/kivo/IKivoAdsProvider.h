#pragma once
// What the facade needs of an advertising provider. Placements are accepted and not used.
#include <functional>
#include <string>

namespace ts {

class IKivoAdsProvider {
public:
    virtual ~IKivoAdsProvider() = default;
    virtual bool Init(const std::string& options) = 0;
    virtual void LoadInterstitial(const std::string& placement, bool reset) = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;
    virtual void LoadRewarded(const std::string& placement) = 0;
    virtual void ShowRewarded(const std::string& placement, std::function<void(bool)> callback) = 0;
    virtual void InitBanner(const std::string& position, const std::string& ad_size) = 0;
    virtual void LoadBanner() = 0;
    virtual void ShowBanner(bool show) = 0;
};

}  // namespace ts

#pragma once
// The advertising provider: keeps one interstitial and one rewarded advert loaded, loads a fresh one after
// every show, retries failed loads every 15 seconds up to four times in a row, hands the game's rewarded
// callback the outcome of a show, and reports every step to analytics as a status code.
#include <functional>
#include <memory>
#include <string>

#include "kivo/IKivoAdsProvider.h"
#include "kivo/SponsorAdService.h"

namespace ts {

enum class eBannerSize { Banner, Smart, Leaderboard, Iab, Medium };
enum class eBannerPosition { Top, TopLeft, TopRight, Bottom, BottomLeft, BottomRight, Centre };

// A banner as the service holds it. The desktop has no banner slot, so one is created only when a banner
// unit is configured.
struct SponsorBanner {
    eBannerSize size = eBannerSize::Banner;
    eBannerPosition position = eBannerPosition::Bottom;
    bool loaded = false;
    bool visible = false;
};

class KivoAdsNetwork : public IKivoAdsProvider {
public:
    static constexpr int kMaxRetries = 4;
    static constexpr float kRetrySeconds = 15.f;
    static inline std::string AdInterID = "sponsor-interstitial";
    static inline std::string AdVideoID = "sponsor-rewarded";
    static inline std::string AdBannerID;

    explicit KivoAdsNetwork(SponsorAdSettings settings);

    bool Init(const std::string& options) override;
    void LoadInterstitial(const std::string& placement, bool reset) override;
    void ShowInterstitial(const std::string& placement) override;
    void LoadRewarded(const std::string& placement) override;
    void ShowRewarded(const std::string& placement, std::function<void(bool)> callback) override;
    void InitBanner(const std::string& position, const std::string& ad_size) override;
    void LoadBanner() override;
    void ShowBanner(bool show) override;

    static eBannerSize BannerSizeFor(const std::string& text);
    static eBannerPosition BannerPositionFor(const std::string& text);

    bool InitComplete() const { return initComplete_; }
    int MaxFailedLoads() const { return maxFailedLoads_; }
    int MaxFailedLoads2() const { return maxFailedLoads2_; }
    bool HasInterstitial() const { return interstitial_ != nullptr; }
    bool HasRewarded() const { return rewarded_ != nullptr; }
    const SponsorBanner* BannerView() const { return bannerView_.get(); }
    SponsorAdService& service() { return service_; }

private:
    void OnInitialised(const std::string& status);
    void RequestRewarded(bool retry);
    void OnInterstitialLoaded(std::shared_ptr<SponsorAd> ad, const std::string& error);
    void OnRewardedLoaded(std::shared_ptr<SponsorAd> ad, const std::string& error);
    void AttachInterstitialHandlers(SponsorAd& ad);
    void AttachRewardedHandlers(SponsorAd& ad);
    // Runs load on the facade after the retry wait, unless a newer load has started since.
    void ScheduleRetry(const unsigned& generation, std::function<void()> load);

    SponsorAdService service_;
    std::shared_ptr<SponsorAd> interstitial_;
    std::shared_ptr<SponsorAd> rewarded_;
    bool initComplete_ = false;
    int maxFailedLoads_ = 0;
    int maxFailedLoads2_ = 0;
    std::function<void(bool)> rewardedAdCallback_;
    std::unique_ptr<SponsorBanner> bannerView_;
    // Each load counts up its kind's generation: answers and retries of older loads are let go, so an
    // explicit load never runs beside a pending retry chain.
    unsigned interGeneration_ = 0;
    unsigned rewardedGeneration_ = 0;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace ts

/*
 * Drives the advert service through a chain of callbacks: a load asks the service, the answer
 * lands in an On...Loaded method that stores the advert and attaches handlers, and the closed and
 * failed-to-open handlers start the next load. Init must come first, because loads are refused
 * until the service has answered it. Interstitial and rewarded adverts run side by side with
 * separate failure counts and generation numbers, so trouble with one does not hold up the other.
 * Callbacks for start-up, loads and retries carry a weak reference to alive_ and test it before
 * touching the object.
 */
#include "kivo/KivoAdsNetwork.h"

#include <fmt/format.h>

#include "kivo/Kivo.h"
#include "kivo/ServiceQueue.h"

namespace ts {

namespace {

// With no Kivo in the scene the code is silently dropped.
void Status(const char* code) {
    if (Kivo* k = Kivo::Instance()) k->SendAnalyticsEvent(code);
}

void LoadResult(const char* result) {
    if (Kivo* k = Kivo::Instance()) k->AdLoadResult(result);
}

void Line(const std::string& text) { Kivo::DebugLog(text); }

}  // namespace

KivoAdsNetwork::KivoAdsNetwork(SponsorAdSettings settings) : service_(settings, ServiceQueue::Main()) {}

bool KivoAdsNetwork::Init(const std::string& options) {
    (void)options;
    // The weak pointer expires when alive_ is destroyed with the provider, so an answer that
    // arrives later is dropped before the raw this is used.
    std::weak_ptr<char> alive = alive_;
    service_.Initialize([this, alive](const std::string& status) {
        if (!alive.expired()) OnInitialised(status);
    });
    // True says only that initialisation was requested; the loads wait for OnInitialised.
    return true;
}

void KivoAdsNetwork::OnInitialised(const std::string& status) {
    Line("Advert service initialised: " + status);
    // Set before the two loads below, since both refuse to run while it is false.
    initComplete_ = true;
    LoadInterstitial("", true);
    LoadRewarded("");
}

// Takes generation as a reference to the member counter and copies its value into expected, so the
// delayed action can compare now with then. For example, load 5 fails and leaves a retry expecting
// 5; if an explicit load moves the counter to 6 within the 15 seconds, the retry finds 6 and does
// nothing. Callers must pass a member, not a local, because the reference is read after this call
// has returned. Without a Kivo instance no retry is scheduled.
void KivoAdsNetwork::ScheduleRetry(const unsigned& generation, std::function<void()> load) {
    Kivo* kivo = Kivo::Instance();
    if (!kivo) return;
    std::weak_ptr<char> alive = alive_;
    unsigned expected = generation;
    kivo->RunafterTime(kRetrySeconds, [alive, &generation, expected, load = std::move(load)] {
        // alive is tested first because generation refers into the provider, which may be gone
        // when the wait ends.
        if (!alive.expired() && generation == expected) load();
    });
}

// ---- Interstitials ----

void KivoAdsNetwork::LoadInterstitial(const std::string& placement, bool reset) {
    (void)placement;
    // A reset gives back the full allowance of retries; the retry path passes false so that its
    // failures keep adding up.
    if (reset) maxFailedLoads_ = 0;
    Line("Loading interstitial for unit " + AdInterID);
    if (!initComplete_) {
        LoadResult("error");
        Line("The advert service is not initialised yet");
        Status("ADI_NOT_READY");
        return;
    }
    // The held advert is let go before the new request, so HasInterstitial is false until an
    // answer brings another.
    if (interstitial_) {
        interstitial_->Destroy();
        interstitial_.reset();
    }
    unsigned generation = ++interGeneration_;
    std::weak_ptr<char> alive = alive_;
    service_.Load(eSponsorAdKind::Interstitial, AdInterID,
                  [this, alive, generation](std::shared_ptr<SponsorAd> ad, const std::string& error) {
                      if (alive.expired()) return;
                      // Only the latest load may fill interstitial_. An advert from an older load
                      // is destroyed here because nothing else in this class would hold it.
                      if (generation != interGeneration_) {
                          if (ad) ad->Destroy();  // a newer load has taken over
                          return;
                      }
                      OnInterstitialLoaded(std::move(ad), error);
                  });
}

void KivoAdsNetwork::OnInterstitialLoaded(std::shared_ptr<SponsorAd> ad, const std::string& error) {
    // An error text counts as a failure even when an advert came with it.
    if (!ad || !error.empty()) {
        Line("Interstitial failed to load: " + (error.empty() ? std::string("no advert") : error));
        LoadResult("error");
        Status("ADI_FAILED_LOAD");
        // Counted before the test, so failures 1 to 4 each schedule a retry and the fifth stops
        // the chain: five loads in all when none succeeds.
        maxFailedLoads_ += 1;
        if (maxFailedLoads_ <= kMaxRetries)
            ScheduleRetry(interGeneration_, [this] { LoadInterstitial("", false); });
        return;
    }
    maxFailedLoads_ = 0;
    LoadResult("ok");
    Line("Interstitial loaded");
    Status("ADI_LOADED");
    Line("Interstitial ad loaded with response : " + ad->ResponseInfo());
    // ad is null after this move, so its response is logged above and the handlers go on the
    // stored advert.
    interstitial_ = std::move(ad);
    AttachInterstitialHandlers(*interstitial_);
}

void KivoAdsNetwork::AttachInterstitialHandlers(SponsorAd& ad) {
    ad.OnPaid = [](double value, const std::string& currency) {
        Line(fmt::format("Interstitial paid {} {}", value, currency));
    };
    ad.OnImpression = [] { Line("Interstitial impression recorded"); };
    ad.OnClicked = [] { Line("Interstitial clicked"); };
    ad.OnOpened = [] { Line("Interstitial opened"); };
    // The shown advert is used up, so its replacement is requested on closing, with the retry
    // count back at zero.
    ad.OnClosed = [this] {
        Line("Interstitial closed");
        LoadInterstitial("", true);
        Status("ADI_CLOSED");
    };
    ad.OnFailedToOpen = [this](const std::string& error) {
        Line("Interstitial failed to open: " + error);
        LoadInterstitial("", true);
        Status("ADI_SHOW_ERROR");
    };
}

// With no advert held this returns without a status code; ADI_NOT_YET_LOADED is reported only for
// one that is held but cannot be shown now.
void KivoAdsNetwork::ShowInterstitial(const std::string& placement) {
    (void)placement;
    Line("Show interstitial");
    if (!interstitial_) return;
    if (interstitial_->CanShow()) {
        Line("Showing the interstitial");
        interstitial_->Show();
    } else {
        Line("The interstitial is not ready yet");
        Status("ADI_NOT_YET_LOADED");
    }
}

// ---- Rewarded adverts ----

void KivoAdsNetwork::LoadRewarded(const std::string& placement) {
    (void)placement;
    RequestRewarded(false);
}

// LoadRewarded comes here with retry false, which clears the failure count; the scheduled retry
// passes true to keep it.
void KivoAdsNetwork::RequestRewarded(bool retry) {
    if (!retry) maxFailedLoads2_ = 0;
    if (!initComplete_) {
        LoadResult("error");
        Line("The advert service is not initialised yet");
        Status("ADV_NOT_READY");
        return;
    }
    Line("Loading rewarded advert for unit " + AdVideoID);
    if (rewarded_) {
        rewarded_->Destroy();
        rewarded_.reset();
    }
    Line("Loading the rewarded ad.");
    unsigned generation = ++rewardedGeneration_;
    std::weak_ptr<char> alive = alive_;
    service_.Load(eSponsorAdKind::Rewarded, AdVideoID,
                  [this, alive, generation](std::shared_ptr<SponsorAd> ad, const std::string& error) {
                      if (alive.expired()) return;
                      if (generation != rewardedGeneration_) {
                          if (ad) ad->Destroy();
                          return;
                      }
                      OnRewardedLoaded(std::move(ad), error);
                  });
}

void KivoAdsNetwork::OnRewardedLoaded(std::shared_ptr<SponsorAd> ad, const std::string& error) {
    if (!ad || !error.empty()) {
        Line("Rewarded advert failed to load: " + (error.empty() ? std::string("no advert") : error));
        if (auto callback = rewardedAdCallback_) callback(false);
        Status("ADV_FAILED_LOAD");
        maxFailedLoads2_ += 1;
        if (maxFailedLoads2_ <= kMaxRetries) ScheduleRetry(rewardedGeneration_, [this] { RequestRewarded(true); });
        return;
    }
    maxFailedLoads2_ = 0;
    Line("Rewarded advert loaded");
    Status("ADV_LOADED");
    Line("Rewarded ad loaded with response : " + ad->ResponseInfo());
    rewarded_ = std::move(ad);
    AttachRewardedHandlers(*rewarded_);
}

void KivoAdsNetwork::AttachRewardedHandlers(SponsorAd& ad) {
    ad.OnPaid = [](double value, const std::string& currency) {
        Line(fmt::format("Rewarded advert paid {} {}", value, currency));
        Line("The user was rewarded");
        Status("ADV_REWARDED");
    };
    ad.OnImpression = [] { Line("Rewarded advert impression recorded"); };
    ad.OnClicked = [] { Line("Rewarded advert clicked"); };
    ad.OnOpened = [] { Line("Rewarded advert opened"); };
    ad.OnClosed = [this] {
        Line("Rewarded advert closed");
        LoadRewarded("");
        Status("ADV_CLOSED");
    };
    ad.OnFailedToOpen = [this](const std::string& error) {
        Line("Rewarded advert failed to open: " + error);
        LoadRewarded("");
        Status("ADV_SHOW_ERROR");
    };
}

void KivoAdsNetwork::ShowRewarded(const std::string& placement, std::function<void(bool)> callback) {
    (void)placement;
    Line("Show rewarded advert");
    rewardedAdCallback_ = callback;
    if (rewarded_ && rewarded_->CanShow()) {
        // The show action holds its own copy of the callback, so a later ShowRewarded that
        // replaces rewardedAdCallback_ does not redirect this show's answer.
        rewarded_->Show([callback] {
            Kivo::DebugLog("Showm rewarded");
            if (callback) callback(true);
        });
        return;
    }
    Line("The rewarded advert is not loaded");
    Status("ADV_NOT_YET_LOADED");
    // With nothing to show, the caller gets its answer before this method returns.
    if (callback) callback(false);
}

// ---- Banners ----

eBannerSize KivoAdsNetwork::BannerSizeFor(const std::string& text) {
    if (text == "smart") return eBannerSize::Smart;
    if (text == "leaderboard") return eBannerSize::Leaderboard;
    if (text == "iab") return eBannerSize::Iab;
    if (text == "medium") return eBannerSize::Medium;
    // Matching is exact, so unknown text and other capitals, such as "Smart", become the plain
    // banner.
    return eBannerSize::Banner;
}

eBannerPosition KivoAdsNetwork::BannerPositionFor(const std::string& text) {
    if (text == "t") return eBannerPosition::Top;
    if (text == "tl") return eBannerPosition::TopLeft;
    if (text == "tr") return eBannerPosition::TopRight;
    if (text == "bl") return eBannerPosition::BottomLeft;
    if (text == "br") return eBannerPosition::BottomRight;
    if (text == "c") return eBannerPosition::Centre;
    // There is no test for "b": it reaches the bottom by falling through, like unknown text.
    return eBannerPosition::Bottom;
}

void KivoAdsNetwork::InitBanner(const std::string& position, const std::string& ad_size) {
    // With no banner unit configured bannerView_ is null, which turns LoadBanner and ShowBanner
    // into no-ops. Otherwise each call replaces the banner with a new one that is neither loaded
    // nor visible.
    if (AdBannerID.empty()) {
        bannerView_.reset();
        return;
    }
    bannerView_ = std::make_unique<SponsorBanner>();
    bannerView_->size = BannerSizeFor(ad_size);
    bannerView_->position = BannerPositionFor(position);
}

void KivoAdsNetwork::LoadBanner() {
    if (bannerView_) bannerView_->loaded = true;
}

void KivoAdsNetwork::ShowBanner(bool show) {
    if (bannerView_) bannerView_->visible = show;
}

}  // namespace ts

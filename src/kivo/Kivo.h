#pragma once
// The one door between the game and the platform's services: adverts, analytics, the daily reminder,
// leaderboards, the platform and language, script statements for a web host and images sent by one.
// A behaviour on the scene object "Kivo", reached through Instance. It owns its providers and forwards to
// them; their answers arrive on the main loop, which this object pumps every frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "kivo/IKivoAdsProvider.h"
#include "kivo/IKivoAnalyticsProvider.h"
#include "kivo/KivoNotifications.h"
#include "kivo/KivoSocial.h"

namespace ts {

class GameObject;
class Label;

class Kivo : public Behaviour {
public:
    static constexpr size_t kUploadChunk = 14999;  // a chunk longer than this has more to follow
    static constexpr size_t kMaxImageText = 16u << 20;
    static constexpr double kReminderHours = 23.9;
    static constexpr const char* kReminderTitle = "Tumblestack Mogul";
    static constexpr const char* kReminderMessage = "You have bones to break";

    static Kivo* Instance() { return instance_.Get(); }

    Weak<Label> DebugText;
    Weak<GameObject> DebugView;
    KivoNotifications Notifications;
    // Where the script statements for a web host go; without a host they are written to the log.
    std::function<void(const std::string&)> HostScript;
    // The game's own notification pop-up, for a reminder that fell due while the game was closed.
    std::function<void(const std::string& title, const std::string& text)> ShowInGameNotification;
    // The folder of the services' files: the save's folder.
    static std::string DataFolder();

    KivoSocial& Social() { return *social_; }
    // For tests and tools that stand in for the advertising service: the facade forwards to this one from now on.
    void ReplaceAdsProvider(std::unique_ptr<IKivoAdsProvider> ads) { ads_ = std::move(ads); }
    IKivoAdsProvider* Ads() const { return ads_.get(); }
    IKivoAnalyticsProvider* Analytics() const { return analytics_.get(); }

    // ---- Set-up ----
    void InitAnalytics(const std::string& options);
    void InitAds(const std::string& options);
    void Init();
    static std::string PlatformCode();
    std::string GetLanguage() const;

    // ---- Adverts ----
    void LoadRewardedAd(const std::string& placement);
    void LoadInterstitial(const std::string& placement);
    void ShowRewardedAd(const std::string& placement, std::function<void(bool)> callback);
    void ShowInterstitial(const std::string& placement);
    void InitBanner(const std::string& position, const std::string& size);
    void LoadBanner();
    void ShowBanner(bool show);
    void AdLoadResult(const std::string& result);
    void RewardedAdLoadResult(const std::string& result);
    void AdShowResult(const std::string& result);

    // ---- Analytics ----
    void SendAnalyticsEvent(const std::string& name);
    void SendProgressionEvent(const std::string& name, const std::string& data);

    // ---- Social ----
    void InitSocial() {}
    void Login();
    void SubmitScore(const std::string& leaderboard, int64_t score);
    void LoadPlayerScore(const std::string& leaderboard, bool friends);
    void LoadLeaderboardScores(const std::string& leaderboard, bool friends);
    void ShowLeaderboards();

    // ---- Host page ----
    void OpenURL(const std::string& address);
    void Share(const std::string& title, const std::string& text, const std::string& image);
    // One chunk of a Base64 image in which every "+" arrives as "$". False when the upload was refused.
    bool UploadImage(const std::string& data);
    // Decodes the buffered image and saves it as image.jpg in the cache folder. False (and nothing written)
    // when the text is not Base64 or not an image.
    bool EndUploadImage();
    bool UploadStarted() const { return uploadStarted_; }
    static std::string ImagePath();
    // How the address is opened; the content sets the platform's opener.
    std::function<void(const std::string&)> OpenAddress;

    // ---- Debug overlay ----
    void ShowDebug(bool show);
    void HideDebug() { ShowDebug(false); }
    void ClearDebug();
    const std::string& DebugString() const { return debugString_; }

    // Waits that many seconds of game time, then runs the action once, on this object.
    void RunafterTime(float seconds, std::function<void()> action);
    static void DebugLog(const std::string& text, bool unused = false);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ScheduleReminder();
    void EmitScript(const std::string& statement);

    static inline Weak<Kivo> instance_;
    std::unique_ptr<KivoSocial> social_;
    std::unique_ptr<IKivoAdsProvider> ads_;
    std::unique_ptr<IKivoAnalyticsProvider> analytics_;
    bool uploadStarted_ = false;
    std::string imageData_;
    std::string debugString_;
    double nextReminderCheck_ = 0;
};

}  // namespace ts

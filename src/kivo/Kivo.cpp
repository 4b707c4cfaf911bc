/*
 * Gathers adverts, analytics, social features and reminders behind one component. Awake creates
 * the services, Update runs their queued results and checks reminders, and OnDestroy takes them
 * down. Calls for adverts, analytics and social features are passed on only while their provider
 * exists. Social results come back through callbacks and leave as script statements through
 * EmitScript.
 */
#include "kivo/Kivo.h"

#include <algorithm>
#include <filesystem>

#include "engine/app/Platform.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Label.h"
#include "kivo/AnalyticsStore.h"
#include "kivo/KivoAdsNetwork.h"
#include "kivo/KivoAnalyticsBackend.h"
#include "kivo/KivoLanguage.h"
#include "kivo/KivoScript.h"
#include "kivo/LocalDb.h"
#include "kivo/ServiceQueue.h"
#include "kivo/SponsorAdSettings.h"

namespace ts {

namespace {

std::string Underscored(std::string s) {
    std::replace(s.begin(), s.end(), ' ', '_');
    return s;
}

// How often scheduled reminders are looked at while the game runs, in real seconds.
constexpr double kReminderCheckSeconds = 1.0;

}  // namespace

std::string Kivo::DataFolder() {
    // Beside the save: the services' files belong to the same player and move with the save's folder.
    std::filesystem::path save = Prefs::Get().path();
    // A bare file name has no folder to share and an in-memory save has no file, so both fall back
    // to the platform's data folder.
    if (save.has_parent_path() && save.filename() != ":memory:") return save.parent_path().string();
    return Platform::dataFolder();
}

void Kivo::Awake() {
    instance_.Reset(this);
    // Cleared before any service is created, so results left from an earlier run are dropped and
    // new ones are not.
    ServiceQueue::Main().Clear();
    std::string folder = DataFolder();
    std::string services = (std::filesystem::path(folder) / LocalDb::kFileName).string();
    InitAnalytics("");
    // Social data and notifications are given the same database file.
    social_ = std::make_unique<KivoSocial>(services);
    Notifications.Init(services);
    ScheduleReminder();
    InitAds("");
}

// Cancelling first means each start moves the reminder further ahead and does not add another. The
// due time is in local ticks, the same clock Update passes to Notifications. Two hours, for
// example, would be 7200 seconds times the ticks per second.
void Kivo::ScheduleReminder() {
    Notifications.CancelNotifications();
    auto ahead = static_cast<int64_t>(kReminderHours * 3600.0 * Clock::kTicksPerSecond);
    Notifications.SendNotification(kReminderTitle, kReminderMessage, Clock::NowLocalTicks() + ahead);
}

void Kivo::Update() {
    ServiceQueue::Main().RunDue();
    // Without a handler the missed reminder is not taken, so it is not used up with nobody to show
    // it. At most one is shown per frame.
    if (ShowInGameNotification) {
        if (auto missed = Notifications.TakeMissed()) ShowInGameNotification(missed->title, missed->text);
    }
    if (Time::unscaledTime >= nextReminderCheck_) {
        // Counted from now and not from the previous due time, so a long frame causes one check
        // and no catching up. If the check was due at 11.0 and the frame comes at 14.2, the next
        // is due at 15.2. Unscaled time keeps this going when game time is slowed or stopped.
        nextReminderCheck_ = Time::unscaledTime + kReminderCheckSeconds;
        Notifications.Update(Clock::NowLocalTicks());
    }
}

void Kivo::OnDestroy() {
    ServiceQueue::Main().Clear();
    ads_.reset();
    analytics_.reset();
    social_.reset();
    // Cleared again because a provider's own threads may post results until it has been destroyed.
    ServiceQueue::Main().Clear();
    // A newer Kivo may have registered itself already, and its entry must survive this one's end.
    if (instance_ == this) instance_.Reset();
}

// ---- Set-up ----

void Kivo::InitAnalytics(const std::string& options) {
    DebugLog("InitAnalytics: \"" + options + "\"");
    auto backend = std::make_unique<KivoAnalyticsBackend>(
        (std::filesystem::path(DataFolder()) / AnalyticsStore::kFileName).string());
    analytics_ = std::move(backend);
    // No callback is given, so the outcome of starting analytics is not reported here.
    analytics_->Init(options, nullptr);
}

void Kivo::InitAds(const std::string& options) {
    DebugLog("InitAds: \"" + options + "\"");
    ads_ = std::make_unique<KivoAdsNetwork>(SponsorAdSettings::Current());
    ads_->Init(options);
}

// Everything except Android and iOS counts as WEB, desktop systems included.
std::string Kivo::PlatformCode() {
    const std::string& p = Platform::platformName();
    if (p == "Android") return "ANDROID";
    if (p == "iOS") return "IOS";
    return "WEB";
}

void Kivo::Init() {
    std::string code = PlatformCode();
    DebugLog("Kivo Init: " + code);
    DebugLog("Running on " + Platform::platformName());
    GetLanguage();
}

std::string Kivo::GetLanguage() const { return KivoLanguage::CodeForLocale(KivoLanguage::SystemLocale()); }

// ---- Adverts ----

void Kivo::LoadRewardedAd(const std::string& placement) {
    if (ads_) ads_->LoadRewarded(placement);
}

void Kivo::LoadInterstitial(const std::string& placement) {
    if (ads_) ads_->LoadInterstitial(placement, true);
}

void Kivo::ShowRewardedAd(const std::string& placement, std::function<void(bool)> callback) {
    if (!ads_) return;
    // The wrapper allows an empty callback, since calling an empty std::function throws.
    ads_->ShowRewarded(placement, [callback](bool success) {
        if (callback) callback(success);
    });
}

void Kivo::ShowInterstitial(const std::string& placement) {
    if (ads_) ads_->ShowInterstitial(placement);
}

void Kivo::InitBanner(const std::string& position, const std::string& size) {
    if (ads_) ads_->InitBanner(position, size);
}

void Kivo::LoadBanner() {
    if (ads_) ads_->LoadBanner();
}

void Kivo::ShowBanner(bool show) {
    if (ads_) ads_->ShowBanner(show);
}

void Kivo::AdLoadResult(const std::string& result) { DebugLog("AdLoadResult: " + result); }
void Kivo::RewardedAdLoadResult(const std::string& result) { DebugLog("RewardedAdLoadResult: " + result); }
void Kivo::AdShowResult(const std::string& result) { DebugLog("AdShowResult: " + result); }

// ---- Analytics ----

void Kivo::SendAnalyticsEvent(const std::string& name) {
    DebugLog("SendAnalyticsEvent: " + name);
    // Spaces become underscores, so "level up" is sent as "level_up", while the log line above
    // keeps the original text.
    if (analytics_) analytics_->LogEvent(Underscored(name));
}

void Kivo::SendProgressionEvent(const std::string& name, const std::string& data) {
    DebugLog("SendProgressionEvent: " + name + " - " + data);
    // Only data is rewritten; name goes through as given.
    if (analytics_) analytics_->LogProgressionEvent(name, Underscored(data));
}

// ---- Social ----

void Kivo::EmitScript(const std::string& statement) {
    if (HostScript)
        HostScript(statement);
    else
        Log::Debug("Kivo: host script {}", statement);
}

void Kivo::Login() {
    if (!social_) return;
    // The callback holds this object weakly, because an answer may arrive after the component is
    // gone. The other social requests that use the result do the same.
    social_->Login([self = Weak<Kivo>(this)](bool, const KivoSocial::User& user) {
        if (Kivo* k = self.Get()) k->EmitScript(KivoScript::Player(user));
    });
}

void Kivo::SubmitScore(const std::string& leaderboard, int64_t score) {
    if (social_) social_->SubmitLeaderboardScore(leaderboard, score, [](bool) {});
}

void Kivo::LoadPlayerScore(const std::string& leaderboard, bool friends) {
    if (!social_) return;
    social_->LoadPlayerScore(leaderboard, friends,
                             [self = Weak<Kivo>(this)](std::optional<KivoSocial::LeaderboardEntry> entry) {
                                 Kivo* k = self.Get();
                                 // Without an entry nothing is emitted, so the host script gets no
                                 // statement for a missing score.
                                 if (k && entry) k->EmitScript(KivoScript::Entry(*entry));
                             });
}

void Kivo::LoadLeaderboardScores(const std::string& leaderboard, bool friends) {
    if (!social_) return;
    social_->LoadLeaderboardScores(leaderboard, friends,
                                   [self = Weak<Kivo>(this)](std::optional<KivoSocial::Entries> list) {
                                       Kivo* k = self.Get();
                                       if (k && list) k->EmitScript(KivoScript::List(*list));
                                   });
}

void Kivo::ShowLeaderboards() {
    if (social_ && social_->IsLoggedIn()) social_->ShowLeaderboards();
}

// ---- Other ----

void Kivo::OpenURL(const std::string& address) {
    if (OpenAddress)
        OpenAddress(address);
    else
        DebugLog("OpenURL: no opener for " + address);
}

void Kivo::Share(const std::string& title, const std::string& text, const std::string& image) {
    (void)title;
    (void)text;
    (void)image;
}

void Kivo::ShowDebug(bool show) {
    GameObject* view = DebugView.Get();
    if (!view) return;
    // The text is refreshed only on showing; hiding leaves the label as it was.
    view->SetActive(show);
    if (show)
        if (Label* l = DebugText.Get()) l->SetText(debugString_);
}

void Kivo::ClearDebug() {
    debugString_.clear();
    if (Label* l = DebugText.Get()) l->SetText("");
}

// The action is handed to a sequence started for this game object, so the call itself does not
// wait.
void Kivo::RunafterTime(float seconds, std::function<void()> action) {
    scene().sequences().Start(gameObject()).Wait(seconds).Do(std::move(action));
}

void Kivo::DebugLog(const std::string& text, bool unused) {
    (void)unused;
    Log::Info("Kivo: {}", text);
}

}  // namespace ts

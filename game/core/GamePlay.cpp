/*
 * Runs the game level by level: it loads the level's prefab, keeps state, score and progress,
 * stores what was passed and drives the screens. Play, NextLevel and Restart go through ResetGame,
 * which starts the loading routine, and then EnterGameState, which counts the start. GameSuccess
 * and GameFail end a round and leave the delayed part to routines of their own. The level number
 * is kept in the stored profile and mapped to a table row, so it can run on past the last row.
 */
#include "game/core/GamePlay.h"

#include <algorithm>
#include <cstdio>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/i18n/LanguageSource.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/services/PhoneBridge.h"
#include "engine/storage/SettingsStore.h"
#include "game/ads/Ads.h"
#include "game/analytics/ABTest.h"
#include "game/analytics/StatsWrapper.h"
#include "game/audio/AudioManager.h"
#include "game/audio/GameSounds.h"
#include "game/audio/SoundSwitch.h"
#include "game/audio/Vibrator.h"
#include "game/core/GGame.h"
#include "game/core/LevelManager1.h"
#include "game/core/User.h"
#include "game/skins/SkinManager.h"
#include "game/assist/GuideScreen.h"
#include "game/assist/HintScreen.h"
#include "game/assist/Guide_Erase.h"
#include "game/mechanics/Level_EraseDrawBase.h"
#include "game/core/LevelLayout.h"
#include "game/ui/FirstStartScreen.h"
#include "game/ui/GameScreen.h"
#include "game/ui/UIManager.h"

namespace {

constexpr const char* kLevelTable = "Table/LevelTable_LevelDatas_a";

User& Profile() { return *GGame::Game::User(); }

::GameScreen* HudScreen() {
    // Null without a UIManager. The callers here check for it, as they do for TutorialScreen, so
    // the level logic runs without screens too.
    UIManager* ui = UIManager::Instance.Get();
    return ui ? ui->GameScreen.Get() : nullptr;
}

::GuideScreen* TutorialScreen() {
    UIManager* ui = UIManager::Instance.Get();
    return ui ? ui->GuideScreen.Get() : nullptr;
}

// The row's prefab, or null (logged) when it is missing or cannot be read.
std::shared_ptr<eng::Prefab> LoadLevelPrefab(const std::string& path) {
    // An unsafe path or one with no .json file gives null without a log line here; LoadLevel logs
    // the row when it gets no level.
    if (!eng::Resources::IsSafePath(path) || eng::Resources::Resolve(path, {".json"}).empty()) return nullptr;
    try {
        return eng::Resources::LoadPrefab(path);
    } catch (const std::exception& e) {
        eng::Log::Error("The level prefab ", path, " cannot be read: ", e.what());
        return nullptr;
    }
}

// An empty text counts as blank too, as no character other than white space is found in it.
bool Blank(const std::optional<std::string>& s) {
    return !s || s->find_first_not_of(" \t\r\n") == std::string::npos;
}

} // namespace

void GamePlay::Describe(eng::TypeBuilder<GamePlay>& t) {
    t.Base<eng::Behaviour>()
        .Field("GameCamera", &GamePlay::GameCamera)
        .Field("ResultParticle", &GamePlay::ResultParticle)
        .Field("WrongTipPrefab", &GamePlay::WrongTipPrefab)
        .Field("RightTipPrefab", &GamePlay::RightTipPrefab)
        .Field("EraserPrefab", &GamePlay::EraserPrefab)
        .Field("LanguageCsv", &GamePlay::LanguageCsv)
        .Method("Play", &GamePlay::Play)
        .Method("NextLevel", &GamePlay::NextLevel)
        .Method("Restart", &GamePlay::Restart)
        .Method("Revive", &GamePlay::Revive)
        .Method("EnterHallState", &GamePlay::EnterHallState)
        .Method("EnterGameState", &GamePlay::EnterGameState)
        .Method("GameSuccess", &GamePlay::GameSuccess)
        .Method("GameFail", &GamePlay::GameFail);
}

void GamePlay::AwakeInstance() {
    LevelHost::Set(this);
    GameState = ::GameState::Hall;
    m_isStageReady = false;
    eng::Random::InitState(static_cast<uint32_t>(ABTest::CurrentMillisecond()));
    // The profile is loaded before the sound switch is applied, because a stored switch reads
    // false until its Init.
    Profile().Init();
    // Sound sounds as the switch says from the first frame, not only once a switch is shown.
    SoundSwitch::Apply();
    GGame::Game::LevelManager()->Init();
    GGame::Game::SkinManager()->Init();
    LevelDatas = eng::Resources::Load<GameTable::LevelTable_LevelDatas>(kLevelTable);
    // The game goes on without a table: CanMake answers false, each LoadLevel fails, and
    // ResetRoutine ends in the hall.
    if (!LevelDatas || LevelDatas->LevelDatas.empty())
        eng::Log::Error("The level table ", kLevelTable, " is missing or empty: no level can be played");
}

void GamePlay::OnDestroyInstance() {
    // Clears the host only while it is still this object, so another one that has taken the place
    // stays set.
    if (LevelHost::Current() == this) LevelHost::Set(nullptr);
}

void GamePlay::Start() {
    // A copy stops here, or the first level would be loaded and its start counted a second time.
    if (IsCopy()) return;
    if (LanguageCsv) UseLocalizationCSV(LanguageCsv->text);
    else {
        m_noLevelTexts = true;
        eng::Log::Warning("The level texts are missing: levels show the names of their texts");
        UseLocalizationCSV({});
    }
    FirstStartScreen::Show();
    ResetGame(false);
    EnterGameState();
    StatsWrapper::DE_Enter();
}

int GamePlay::CurrentLevel() const { return Profile().LevelPlaying.Value(); }

// Level numbers begin at 1, so 0 or a negative number is stored as 1.
void GamePlay::SetCurrentLevel(int level) { Profile().LevelPlaying.SetValue(std::max(1, level)); }

void GamePlay::SetScore(int score) {
    m_score = score;
    if (UIManager* ui = UIManager::Instance.Get()) ui->SetScore(score);
}

void GamePlay::SetProgress(float p) {
    m_progress = p;
    if (::GameScreen* hud = HudScreen()) hud->SetProgresss(p, false);
}

// Tries each prefab path once and remembers the answer, a failure included. It tests only that the
// prefab loads; LoadLevel can still refuse one that has no Level on its root object.
bool GamePlay::CanMake(int level) const {
    if (!LevelDatas || LevelDatas->LevelDatas.empty()) return false;
    // The second modulo keeps the row inside a shorter table: index 12 in a table of 10 rows gives
    // row 2.
    size_t row = static_cast<size_t>(GameTable::RowIndex(level, kLevelCount)) % LevelDatas->LevelDatas.size();
    const std::string path = LevelDatas->LevelDatas[row].ResourcePath();
    auto known = m_canMake.find(path);
    if (known != m_canMake.end()) return known->second;
    bool ok = LoadLevelPrefab(path) != nullptr;
    m_canMake[path] = ok;
    return ok;
}

int GamePlay::NextToPlay() const {
    int next = Profile().LevelPassedMax.Value() + 1;
    // Looks at kLevelCount numbers at most, starting after the highest passed level: with 4 passed
    // it tries 5 first. When none can be made it still returns 5, so the result is no promise that
    // the level loads.
    for (int n = next; n < next + kLevelCount; ++n)
        if (CanMake(n)) return n;
    return next;
}

bool GamePlay::IsGuideLevel() const {
    int level = CurrentLevel();
    // Holds for level 1 until it is passed: with nothing passed 1 > 0 is true, after the win 1 > 1
    // is false.
    return level <= 1 && level > Profile().LevelPassedMax.Value();
}

bool GamePlay::InGroupA() const {
    StatsWrapper* stats = StatsWrapper::Instance.Get();
    // Without a StatsWrapper the player counts as being in group A.
    return !stats || stats->ABTest.A();
}

bool GamePlay::IsHintScreenOpen() const { return HintScreen::LiveCount() > 0; }

eng::GameObject* GamePlay::CurrentLevelObject() const {
    ::Level* level = Level.Get();
    return level ? level->gameObject() : nullptr;
}

void GamePlay::Play(int level) {
    SetCurrentLevel(level);
    ResetGame(false);
    EnterGameState();
}

void GamePlay::NextLevel() {
    SetCurrentLevel(CurrentLevel() + 1);
    ResetGame(false);
    EnterGameState();
}

void GamePlay::Restart() {
    ResetGame(false);
    EnterGameState();
}

// Leaves out ResetGame, so the level object, score and progress stay as they are. It still counts
// as another play, because EnterGameState raises the play count and reports a start.
void GamePlay::Revive() { EnterGameState(); }

void GamePlay::ClearResultParticle() {
    if (eng::ParticleSystem* fx = ResultParticle.Get()) {
        fx->Clear();
        fx->Stop();
    }
}

void GamePlay::ResetGame(bool) {
    SetScore(0);
    // Stays false until ResetRoutine is through with loading; it then turns true even if no level
    // could be made.
    m_isStageReady = false;
    eng::Time::SetTimeScale(1);
    SetProgress(0);
    ClearResultParticle();
    StartRoutine(ResetRoutine());
}

eng::Routine GamePlay::ResetRoutine() {
    // This is the first try and the loop counts from 1, so at most kLevelCount levels are tried in
    // all.
    bool loaded = LoadLevel();
    // A row whose level cannot be made (not authored yet, or a broken file) never traps the
    // player: play goes on with the next row that can be made.
    for (int tries = 1; !loaded && tries < kLevelCount; ++tries) {
        eng::Log::Warning("Level ", CurrentLevel(), " (row ", GameTable::RowIndex(CurrentLevel(), kLevelCount) + 1,
                          ") cannot be made: skipped");
        // The skip is stored in the profile, so a later Restart begins at the level that could be
        // made and not at the broken one.
        SetCurrentLevel(CurrentLevel() + 1);
        if (UIManager* ui = UIManager::Instance.Get()) ui->ResetGameScreen(CurrentLevel(), Progress(), Score());
        loaded = LoadLevel();
    }
    m_isStageReady = true;
    co_await eng::NextFrame();
    if (!loaded) {
        // Not one row can be made: the game's data is broken, and the level list is all there is.
        EnterHallState();
        co_return;
    }
    if (::GameScreen* hud = HudScreen()) {
        hud->Show();
        hud->OnGameStart();
    }
    if (::GuideScreen* guide = TutorialScreen()) guide->OnStartGame();
    auto* drawLevel = dynamic_cast<Level_EraseDrawBase*>(Level.Get());
    // A level with a fixed tool leaves the player no choice: the tool is set here and both buttons
    // are hidden.
    if (drawLevel && drawLevel->FixedTool() != LevelTool::None) {
        drawLevel->SetUseErase(drawLevel->FixedTool() == LevelTool::Eraser);
        if (auto* b = drawLevel->PencilButton.Get()) b->gameObject()->SetActive(false);
        if (auto* b = drawLevel->EraserButton.Get()) b->gameObject()->SetActive(false);
    }
}

// Destroys the old level before looking for the new one, so after a false return there is no
// current level and Level is null. ResetRoutine relies on the result to decide whether to skip on.
bool GamePlay::LoadLevel() {
    if (eng::GameObject* old = CurrentLevelObject()) eng::Destroy(old);
    Level = nullptr;
    if (!LevelDatas || LevelDatas->LevelDatas.empty()) {
        eng::Log::Error("Level ", CurrentLevel(), ": no level table");
        return false;
    }
    // The row must be worked out just as in CanMake, or NextToPlay would judge a different level
    // from the one loaded here.
    int row = GameTable::RowIndex(CurrentLevel(), kLevelCount) % static_cast<int>(LevelDatas->LevelDatas.size());
    // Set before the title is written below, since GetTitleText builds its key from
    // LevelData.LevelID.
    LevelData = LevelDatas->LevelDatas[static_cast<size_t>(row)];
    std::string path = LevelData.ResourcePath();
    std::shared_ptr<eng::Prefab> prefab = LoadLevelPrefab(path);
    eng::GameObject* made = nullptr;
    if (prefab) {
        // An exception while the objects are made is logged and ends as a failed load, so the
        // routine can move on to the next row.
        try {
            made = eng::Instantiate(*prefab);
        } catch (const std::exception& e) {
            eng::Log::Error("Level row ", row, " (LevelID ", LevelData.LevelID, "): ", e.what());
        }
    }
    ::Level* level = made ? made->GetComponent<::Level>() : nullptr;
    // Catches three cases at once: no prefab, an exception above, and a prefab whose root has no
    // Level. In the last one the object already exists and must be destroyed, or it would stay in
    // the scene.
    if (!level) {
        eng::Log::Error("Level row ", row, " (LevelID ", LevelData.LevelID, "): no level object at ", path);
        if (made) eng::Destroy(made);
        return false;
    }
    Level = level;
    eng::TextMesh* title = level->TitleText.Get();
    if (title) title->SetText(GetTitleText());
    if (eng::Camera* cam = GameCamera.Get()) LevelLayout::Fit(*made, title, *cam);
    // The guide is looked for among inactive children too, since it may still be switched off
    // until this line turns it on.
    if (IsGuideLevel())
        if (auto* guide = made->GetComponentInChildren<Guide_Erase>(true)) guide->gameObject()->SetActive(true);
    return true;
}

void GamePlay::EnterGameState() {
    GameState = ::GameState::Gaming;
    if (UIManager* ui = UIManager::Instance.Get()) {
        ui->ShowGameUI();
        ui->ResetGameScreen(CurrentLevel(), Progress(), Score());
    }
    eng::Time::SetTimeScale(1);
    // Goes up on each entry, Restart and Revive included; SuccessRoutine hands this count to the
    // ad check.
    ++Profile().CurrentPlayCount;
    ClearResultParticle();
    int level = CurrentLevel();
    StatsWrapper::OnProgressionStart(level);
    StatsWrapper::PE_StartGameTimes(level);
    const auto& played = Profile().LevelPlayedList.Value();
    // Every start is reported as a "times" event, but only a level's first as a "people" event:
    // starting level 3 twice gives two of the former and one of the latter.
    if (std::find(played.begin(), played.end(), level) == played.end()) {
        Profile().LevelPlayedList.AddUnique(level);
        StatsWrapper::PE_StartGamePeople(level);
    }
}

void GamePlay::EnterHallState() {
    if (UIManager* ui = UIManager::Instance.Get()) {
        ui->ShowHallUI();
        ui->ResetGameScreen(CurrentLevel(), Progress(), Score());
    }
    GameState = ::GameState::Hall;
    eng::Time::SetTimeScale(1);
}

void GamePlay::EnterResultState(bool) {
    if (GameState == ::GameState::Result) return;
    GameState = ::GameState::Result;
    IsNewRecord = false;
    // Only a higher score is a record: with a best of 50, a score of 50 leaves IsNewRecord false
    // and 51 sets it.
    if (Profile().BestScore.Value() < Score()) {
        Profile().BestScore.SetValue(Score());
        IsNewRecord = true;
    }
    if (::GameScreen* hud = HudScreen()) hud->OnGameFinished();
    if (::GuideScreen* guide = TutorialScreen()) guide->OnGameFinish();
    if (UIManager* ui = UIManager::Instance.Get()) ui->ShowResultUI();
}

void GamePlay::GameSuccess() {
    // EnterResultState sets Result further down, so a second call in the same round brings no more
    // coins or statistics.
    if (GameState == ::GameState::Result) return;
    Vibrator::VibratorMedium();
    int level = CurrentLevel();
    // Must be worked out before LevelPassedMax is raised below. With 4 as the highest passed
    // level, winning 5 is a first pass and winning 4 again is not.
    m_lastWinFirstPass = level > Profile().LevelPassedMax.Value();
    if (m_lastWinFirstPass) {
        {
            // The passed level and its coins are stored together or not at all.
            eng::SettingsTransaction firstPass;
            Profile().LevelPassedMax.SetValue(level);
            Profile().Coins.SetValue(Profile().Coins.Value() + kFirstPassCoins);
        }
        // Sent after the inner block, when the transaction is already closed.
        StatsWrapper::PE_CompleteGamePeople(level);
    }
    StatsWrapper::PE_CompleteGameTimes(level);
    EnterResultState(false);
    StartRoutine(SuccessRoutine());
}

// Plays out the win in order: particles after 0.2 s, the sound with them, an ad half a second
// later if one is due, and the success screen once the ad is over.
eng::Routine GamePlay::SuccessRoutine() {
    co_await eng::WaitSeconds(0.2f);
    if (eng::ParticleSystem* fx = ResultParticle.Get()) fx->Play();
    GameSounds::Play(GameSounds::LevelComplete);
    co_await eng::WaitSeconds(0.5f);
    Ads* ads = Ads::Instance.Get();
    if (ads && ads->CanPlayInterstitial(Profile().CurrentPlayCount)) {
        // Set before the request, since the callback could run inside it; set afterwards, the flag
        // would stay on and the wait below would not end.
        m_adPlaying = true;
        eng::Ref<GamePlay> self = this;
        ads->ShowInterstitial([self](bool isReqSucc, bool, Advertiser) {
            // The answer may come after this object is gone, so the callback goes through a Ref
            // and stops when it is empty.
            GamePlay* game = self.Get();
            if (!game) return;
            if (isReqSucc) {
                if (Ads* a = Ads::Instance.Get()) a->PlayedInterstitialAds(game->CurrentLevel());
                StatsWrapper::PE_SuccessPageInterstitialOnClickNext(game->CurrentLevel());
            }
            // Cleared whether or not the request succeeded, because the routine waits for this
            // flag before it shows the success screen.
            game->m_adPlaying = false;
        });
    }
    while (m_adPlaying) co_await eng::NextFrame();
    if (UIManager* ui = UIManager::Instance.Get()) ui->ShowSuccScreen();
    int level = CurrentLevel();
    StatsWrapper::OnProgressionComplete(level);
    StatsWrapper::PE_ResetClickCount(level, ResetCount);
    // Cleared only after it has been reported, or the statistic would get 0.
    ResetCount = 0;
    eng::Log::Info("Pass Level :", level);
}

void GamePlay::GameFail() {
    // A fail reported after the round was won is ignored.
    if (GameState == ::GameState::Result) return;
    eng::PhoneBridge::Current().Vibrate();
    int level = CurrentLevel();
    StatsWrapper::PE_FailGameTimes(level);
    // Only a level above every earlier failed one gets the "people" event: with 5 stored, failing
    // level 3 reports just the "times" event.
    if (level > Profile().LevelFailedMax.Value()) {
        Profile().LevelFailedMax.SetValue(level);
        StatsWrapper::PE_FailGamePeople(level);
    }
    if (::GameScreen* hud = HudScreen()) hud->OnGameFinished();
    StartRoutine(FailRoutine());
}

eng::Routine GamePlay::FailRoutine() {
    co_await eng::NextFrame();
    if (UIManager* ui = UIManager::Instance.Get()) ui->ShowFailUI();
    if (::GameScreen* hud = HudScreen()) hud->PlayResetNotify();
    StatsWrapper::OnProgressionFailScore(CurrentLevel());
}

std::string GamePlay::TextKey(int levelId, const char* what) {
    char id[16];
    // Pads to at least three digits: level 7 with "Title" gives "Level_007_Title", and 1234 stays
    // whole.
    std::snprintf(id, sizeof id, "%03d", levelId);
    return std::string("Level_") + id + "_" + what;
}

// Takes the current language first and English when that text is missing or blank. If English has
// none either, the result is empty, or the term itself when the level texts were not supplied.
std::string GamePlay::GetTranslation(const std::string& term) {
    auto text = eng::LocalizationManager::GetTranslation(term);
    if (!Blank(text)) return *text;
    text = eng::LocalizationManager::GetTranslation(term, "English");
    // Without the level texts the player at least sees which text is missing.
    if (!text && Instance && Instance->m_noLevelTexts) return term;
    return text.value_or("");
}

std::string GamePlay::GetTitleText() const { return GetTranslation(TextKey(LevelData.LevelID, "Title")); }
std::string GamePlay::GetHintTip1() const { return GetTranslation(TextKey(LevelData.LevelID, "HintTip1")); }
std::string GamePlay::GetHintTip2() const { return GetTranslation(TextKey(LevelData.LevelID, "HintTip2")); }
std::string GamePlay::GetPassText() const { return GetTranslation(TextKey(LevelData.LevelID, "PassText")); }

void GamePlay::UseLocalizationCSV(const std::string& csv) {
    const auto& sources = eng::LocalizationManager::Sources();
    // The checks run left to right, so an empty list or a null first source counts as a failure
    // before ImportCSV is called. Columns are split at semicolons.
    bool ok = !sources.empty() && sources.front() && sources.front()->ImportCSV(csv, ';', "");
    if (!ok) {
        eng::Log::Warning("UseLocalizationCSV Failed!");
        return;
    }
    // Reached only after a successful import; a failed one has returned above.
    eng::LocalizationManager::LocalizeAll();
}

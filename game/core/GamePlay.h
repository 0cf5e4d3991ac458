#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/assets/AssetField.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/PointerHandler.h"
#include "game/core/GameTable.h"
#include "game/core/Level.h"
#include "game/core/LevelHost.h"
#include "game/support/PersistentSingleton.h"

enum class GameState { Hall = 0, Gaming = 1, Result = 2 };

// The game flow: which level is played, its level object, the three states (hall, play,
// result), and everything that follows a win or a loss. It lives in "Main", survives scene
// changes, and is reached by levels, screens and assistance through Instance.
class GamePlay : public PersistentSingleton<GamePlay>, public LevelHost {
public:
    ::GameState GameState = ::GameState::Hall;
    bool IsNewRecord = false;
    int ResetCount = 0;
    eng::Ref<eng::Camera> GameCamera;
    eng::Ref<eng::ParticleSystem> ResultParticle;
    std::shared_ptr<GameTable::LevelTable_LevelDatas> LevelDatas;
    GameTable::LevelData LevelData;
    eng::Ref<::Level> Level;
    std::shared_ptr<eng::Prefab> WrongTipPrefab;
    std::shared_ptr<eng::Prefab> RightTipPrefab;
    std::shared_ptr<eng::Prefab> EraserPrefab;
    // The level texts; without them the levels show their term names.
    eng::OptionalAsset<eng::TextAsset> LanguageCsv;

    static constexpr int kLevelCount = 110;
    // What a level passed for the first time earns.
    static constexpr int kFirstPassCoins = 10;

    bool IsStageReady() const { return m_isStageReady; }
    int CurrentLevel() const;
    void SetCurrentLevel(int level);
    int LevelCount() const { return kLevelCount; }
    int Score() const { return m_score; }
    void SetScore(int score);
    float Progress() const { return m_progress; }
    void SetProgress(float p);
    bool IsGameState() const override { return GameState == ::GameState::Gaming; }
    bool IsPlaying() const { return GameState != ::GameState::Result; }
    bool IsGuideLevel() const override;
    // Whether the level's row names a prefab that can be read (remembered per path). Rows that
    // cannot be made are played past and shown as coming soon in the level list.
    bool CanMake(int level) const;
    // The first level after the best level passed that can be made: the one the level list
    // opens, every level up to it being unlocked.
    int NextToPlay() const;

    void Play(int level);
    void NextLevel();
    void Restart();
    void Revive();
    void ResetGame(bool isHall);
    void EnterHallState();
    void EnterGameState();
    void EnterResultState(bool isSucc);
    void GameSuccess() override;
    void GameFail();
    // The last win raised LevelPassedMax (and earned kFirstPassCoins); the success screen
    // shows the coins and the skin reward offer counts such wins.
    bool LastWinWasFirstPass() const { return m_lastWinFirstPass; }
    int CoinsOfLastWin() const { return m_lastWinFirstPass ? kFirstPassCoins : 0; }
    void ForgetLastWin() { m_lastWinFirstPass = false; }

    // The level's texts from the translation table, by keys built from LevelData.LevelID.
    std::string GetTitleText() const;
    std::string GetHintTip1() const;
    std::string GetHintTip2() const;
    std::string GetPassText() const;
    // The current language's text, else English's; empty when neither has one.
    static std::string GetTranslation(const std::string& term);
    // "Level_005_Title" for LevelID 5 and "Title".
    static std::string TextKey(int levelId, const char* what);

    void OnOpenSettingScreen() {}
    void OnCloseSettingScreen() {}
    void ShowGuide() {}
    void CloseGuide() {}
    bool ResetTheme() { return true; }
    // What the touch pad forwards; the game has no use for it.
    void OnPointerDown(const eng::PointerEventData&) {}
    void OnPointerUp(const eng::PointerEventData&) {}
    void OnDrag(const eng::PointerEventData&) {}

    // LevelHost
    eng::GameObject* CurrentLevelObject() const override;
    std::shared_ptr<eng::Prefab> WrongTipTemplate() const override { return WrongTipPrefab; }
    std::shared_ptr<eng::Prefab> RightTipTemplate() const override { return RightTipPrefab; }
    eng::Camera* LevelCamera() const override { return GameCamera.Get(); }
    bool InGroupA() const override;
    bool IsHintScreenOpen() const override;
    std::shared_ptr<eng::Prefab> EraserTemplate() const override { return EraserPrefab; }

    void AwakeInstance() override;
    void Start() override;
    void OnDestroyInstance() override;

    static void Describe(eng::TypeBuilder<GamePlay>& t);

private:
    void UseLocalizationCSV(const std::string& csv);
    // Destroys the old level object and creates the current one; false when the row's
    // level object cannot be made (logged).
    bool LoadLevel();
    eng::Routine ResetRoutine();
    eng::Routine SuccessRoutine();
    eng::Routine FailRoutine();
    void ClearResultParticle();

    bool m_noLevelTexts = false;
    bool m_isStageReady = false;
    float m_progress = 0;
    int m_score = 0;
    bool m_adPlaying = false;
    bool m_lastWinFirstPass = false;
    mutable std::map<std::string, bool> m_canMake;
};

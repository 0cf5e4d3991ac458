/*
 * Fills the result widget from the running game's score and the stored best score; without a game
 * flow the score reads 0 and no record is shown.
 */
#include "game/ui/ResultScoreUI.h"

#include <string>

#include "game/core/GGame.h"
#include "game/core/GamePlay.h"
#include "game/core/UiText.h"
#include "game/core/User.h"

void ResultScoreUI::Refresh() {
    GamePlay* game = GamePlay::Instance.Get();
    if (eng::Text* score = ScoreText.Get()) score->SetText(std::to_string(game ? game->Score() : 0));
    if (eng::Text* best = BestScoreText.Get()) best->SetText(UiText::Format("Screens/BestScore", "Best score: {0}", GGame::Game::User()->BestScore.Value()));
    bool record = game && game->IsNewRecord;
    // Best score and badge take opposite values, so they swap places.
    if (eng::Text* best = BestScoreText.Get()) best->gameObject()->SetActive(!record);
    if (eng::GameObject* badge = NewRecord.Get()) badge->SetActive(record);
}

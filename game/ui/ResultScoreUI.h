#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"

// A result widget: the score and the best score, or a new-record badge in place of the
// best score. Screen assets bind Refresh; no code of the game calls it.
class ResultScoreUI : public eng::Behaviour {
public:
    eng::Ref<eng::Text> ScoreText;
    eng::Ref<eng::Text> BestScoreText;
    eng::Ref<eng::GameObject> NewRecord;

    void Refresh();

    static void Describe(eng::TypeBuilder<ResultScoreUI>& t) {
        t.Base<eng::Behaviour>()
            .Field("ScoreText", &ResultScoreUI::ScoreText)
            .Field("BestScoreText", &ResultScoreUI::BestScoreText)
            .Field("NewRecord", &ResultScoreUI::NewRecord)
            .Method("Refresh", &ResultScoreUI::Refresh);
    }
};

#include "game/run/RunResultPopups.h"

#include "engine/ui/Text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The score items between BEGIN_SCORE_INFO (0) and END_SCORE_INFO (11), summed.
std::int64_t TotalScore(const std::vector<int>& scores) {
    std::int64_t total = 0;
    for (std::size_t i = 1; i < scores.size() && i < 11; ++i) {
        total += scores[i];
    }
    return total;
}

} // namespace

void DungeonClearPopup::DescribeBindings(engine::ViewBindings<DungeonClearPopup>& b) {
    b.Bind(&DungeonClearPopup::_textTotalScore, "Frame/TextTotalScore");
}

void DungeonClearPopup::Setup(const Qorvel::LocalResponse::ClearChapter& reply) {
    _reply = reply;
    if (_textTotalScore) {
        _textTotalScore->SetText(std::to_string(TotalScore(reply.ScoreInfo)));
    }
}

void GameOverPopup::DescribeBindings(engine::ViewBindings<GameOverPopup>& b) {
    b.Bind(&GameOverPopup::_textTotalScore, "Frame/TextTotalScore");
}

void GameOverPopup::Setup(const Qorvel::LocalResponse::GameOver& reply) {
    _reply = reply;
    if (_textTotalScore) {
        _textTotalScore->SetText(std::to_string(TotalScore(reply.ScoreInfo)));
    }
}

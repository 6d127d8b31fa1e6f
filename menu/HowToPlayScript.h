#pragma once
// The "How to play" screen ("HowToPlayScene"): the rules in the player's
// language, one topic at a time: the three ways to play (single player, duel,
// multiplayer), the five question modes, the score with the chests and coins,
// and the keys. A topic too long for the card at the text size in use turns
// pages, so larger type is never made smaller to fit.
#include <array>
#include <string>
#include <vector>
#include "engine/GameObject.h"
#include "engine/Text.h"

namespace kalova {

class HowToPlayScript : public engine::ComponentOf<HowToPlayScript> {
public:
    static constexpr int kTopicCount = 4;

    // Layout references.
    engine::Text *textTitle = nullptr, *textHowToBody = nullptr, *textHowToPage = nullptr;
    engine::GameObject *buttonHowToPrev = nullptr, *buttonHowToNext = nullptr;
    std::array<engine::Text*, kTopicCount> textTopics{};
    std::array<engine::GameObject*, kTopicCount> buttonTopics{};

    int m_topic = 0;
    int m_page = 0;

    void Start() override;
    void Update() override;

    void OnTopicClick(int topic);
    void OnPageClick(int step); // -1 back, +1 on
    void OnBackButtonClick();

private:
    void ShowPage();
    std::vector<std::string> pages_;
};

} // namespace kalova

#pragma once
// A weak-spot run: single-player play whose questions come from the forms the
// progress screen chose, with the usual screen and scoring, that keeps no
// best score (timed or calm) and so never reaches the titles or the
// leaderboard. It lasts while the play screen is shown (retries included)
// and ends with any other screen.
#include <vector>

namespace kalova {

class PracticeRun {
public:
    // One question in this many is the form the player never met.
    static constexpr int kNewFormEvery = 5;

    // `forms` weakest first; `newForm` a form never met, or -1. Without
    // forms, every question is of the new form; one of them must be given.
    static void Start(std::vector<int> forms, int newForm = -1);
    static void Stop();
    static bool IsActive();
    // The next question's form: the new one every kNewFormEvery questions,
    // otherwise one of the weak forms, the weaker the likelier.
    static int DrawForm();
};

} // namespace kalova

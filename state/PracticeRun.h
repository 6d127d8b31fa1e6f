#pragma once
// A weak-spot run: single-player play whose questions come from the forms the
// progress screen chose, with the usual screen and scoring, that keeps no
// best score and so never reaches the titles or the leaderboard. It lasts
// while the play screen is shown (retries included) and ends with any other screen.
#include <vector>

namespace kalova {

class PracticeRun {
public:
    // `forms` must not be empty.
    static void Start(std::vector<int> forms);
    static void Stop();
    static bool IsActive();
    static const std::vector<int>& Forms();
    // One of the forms, each as likely.
    static int DrawForm();
};

} // namespace kalova

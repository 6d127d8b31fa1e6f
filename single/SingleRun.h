#pragma once
// The rules of one single-player run, with no scene and no widgets: the score
// starts at the maximum and drains while the run is played, a wrong answer
// costs points and keeps the question, a run whose score reaches 0 is over
// unless it is extended, and the last right answer completes it with the
// score to offer as the best. The play screen turns taps and fixed steps into
// calls here and the results into texts.
//
// The drain, the cost and whether a run can run out are the run's Rules, so a
// gentler way of playing is another set of rules, not another screen.
namespace kalova {

class SingleRun {
public:
    struct Rules {
        int maxScore = 100000;
        int maxQuestion = 10;
        float drainPerSecond = 100;
        int wrongAnswerCost = 5000;
        bool runsOut = true;     // a score at 0 ends the run until it is extended
        bool keepsBest = true;   // a completed run offers its score as the best
        int extendCoin = 100;    // the price of an extension
        float extendShare = 0.5; // an extension adds this share of the maximum score
    };

    SingleRun() = default;
    explicit SingleRun(Rules rules) : rules_(rules) {}

    // Calm play: the score stands still, a wrong answer costs nothing and the
    // question waits, nothing runs out, and no timed best is offered.
    static Rules Calm(Rules rules);

    // A fresh run: the maximum score, no question yet, not started.
    void Reset();
    // The countdown is over: the clock runs from now.
    void Begin();
    // The next question comes up; returns its number, 1 for the first.
    int NextQuestion();

    enum class Outcome { NextQuestion, Completed };
    Outcome Right();
    void Wrong();

    enum class Clock { Still, Drained, RanOut };
    // One step of the score clock of `seconds`; only a run being played drains.
    Clock Tick(float seconds);

    // Puts a run that ran out back in play with more points; the price is paid by the caller.
    void Extend();

    const Rules& GetRules() const { return rules_; }
    int Score() const { return score_; }
    int QuestionNo() const { return questionNo_; }
    // Questions answered right with no miss before on them.
    int FirstTryRight() const { return firstTryRight_; }
    bool IsStarted() const { return started_; }
    bool IsOver() const { return over_; }
    bool IsCompleted() const { return completed_; }
    bool IsPlaying() const { return started_ && !over_; }
    // What a completed run offers as the best: never below 0 (a wrong answer
    // just before the last right one can leave the score there until the next step).
    int FinalScore() const { return score_ > 0 ? score_ : 0; }
    // How many points one extension adds.
    int ExtensionPoints() const { return int(rules_.maxScore * rules_.extendShare); }

private:
    Rules rules_;
    int score_ = 0;
    int questionNo_ = 0;
    bool started_ = false;
    bool over_ = false;
    bool completed_ = false;
    float drain_ = 0; // points drained and not yet taken off
    int firstTryRight_ = 0;
    bool missed_ = false; // the open question had a wrong answer
};

} // namespace kalova

#pragma once
// Says words aloud: one worker thread owns the speech synthesiser, turns each
// request into samples and hands them to the game's sound output. The game's
// frames never wait for it; a newer request or Stop abandons the one in hand,
// so speech of a question that has gone is never heard.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace kalova::speech {

class Speaker {
public:
    static Speaker& Instance();
    ~Speaker();

    // `language` is "en" or "id"; the words replace anything still being said.
    void Say(const std::string& words, const std::string& language);
    void Stop();
    // The words of the last Say, kept after Stop (the driver's `speech`).
    std::string LastWords();
    // Sounds handed to the output so far: a test waits on it instead of on a clock.
    uint64_t SoundsPlayed();

private:
    Speaker() = default;
    void Run();
    // On the worker, with the lock released; the sound is dropped when a newer request came meanwhile.
    void Synthesise(const std::string& words, const std::string& language, uint64_t generation);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread worker_;
    bool quit_ = false;
    bool pending_ = false;
    std::string words_, language_, lastWords_;
    uint64_t generation_ = 0; // moves on with every Say and Stop
    uint64_t played_ = 0;
};

} // namespace kalova::speech

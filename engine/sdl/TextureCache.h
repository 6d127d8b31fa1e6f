#pragma once
// Textures kept for reuse (rendered text, rasterised pictures, corner shapes),
// dropped least recently used first once their pixels pass a byte budget.
// In a cache that follows frames (NextFrame, FrameDone), a texture made for
// one frame that the next frame does not use (a score counting down, a
// picture growing) is dropped at once: it is seldom wanted again, and SDL's
// software renderer pays for every texture it keeps each time one is
// destroyed (it walks a list of them, newest first), so dropping the oldest
// of hundreds cost more than drawing the frame.
#include <SDL.h>
#include <list>
#include <map>
#include <utility>
#include <vector>

namespace engine {

template <typename Key>
class TextureCache {
public:
    explicit TextureCache(size_t byteBudget, bool followsFrames = false)
        : budget_(byteBudget), followsFrames_(followsFrames) {}
    ~TextureCache() { Clear(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture under `key`, or nullptr; a hit becomes the most recently used.
    SDL_Texture* Find(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        entries_.splice(entries_.begin(), entries_, it->second);
        it->second->usedInFrame = frame_;
        return it->second->texture;
    }

    // Takes ownership; replaces what was under `key`.
    SDL_Texture* Put(const Key& key, SDL_Texture* texture) {
        Erase(key);
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        size_t bytes = size_t(w) * size_t(h) * 4;
        entries_.push_front({key, texture, bytes, frame_});
        index_[key] = entries_.begin();
        bytes_ += bytes;
        if (followsFrames_) madeThisFrame_.push_back(key);
        // The newest entry stays even when it alone is over budget: it is about to be drawn.
        while (bytes_ > budget_ && entries_.size() > 1) Drop(std::prev(entries_.end()));
        return texture;
    }

    // A frame's use of the cache starts: what the frame before made and this one does not
    // use is dropped at the next FrameDone.
    void NextFrame() {
        ++frame_;
        madeLastFrame_.swap(madeThisFrame_);
        madeThisFrame_.clear();
    }
    void FrameDone() {
        for (const Key& key : madeLastFrame_) {
            auto it = index_.find(key);
            if (it != index_.end() && it->second->usedInFrame != frame_) Drop(it->second);
        }
        madeLastFrame_.clear();
    }

    void Clear() {
        while (!entries_.empty()) Drop(entries_.begin());
    }
    size_t Bytes() const { return bytes_; }
    size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        Key key;
        SDL_Texture* texture;
        size_t bytes;
        unsigned long usedInFrame;
    };
    using Iter = typename std::list<Entry>::iterator;

    void Erase(const Key& key) {
        auto it = index_.find(key);
        if (it != index_.end()) Drop(it->second);
    }
    void Drop(Iter it) {
        SDL_DestroyTexture(it->texture);
        bytes_ -= it->bytes;
        index_.erase(it->key);
        entries_.erase(it);
    }

    size_t budget_;
    bool followsFrames_;
    size_t bytes_ = 0;
    unsigned long frame_ = 0;
    std::vector<Key> madeThisFrame_, madeLastFrame_;
    std::list<Entry> entries_; // most recently used first
    std::map<Key, Iter> index_;
};

} // namespace engine

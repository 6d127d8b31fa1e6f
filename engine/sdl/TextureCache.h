#pragma once
// Textures kept for reuse (rendered text, rasterised pictures, corner shapes),
// dropped least recently used first once their pixels pass a byte budget.
#include <SDL.h>
#include <list>
#include <map>
#include <utility>

namespace engine {

template <typename Key>
class TextureCache {
public:
    explicit TextureCache(size_t byteBudget) : budget_(byteBudget) {}
    ~TextureCache() { Clear(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture under `key`, or nullptr; a hit becomes the most recently used.
    SDL_Texture* Find(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        entries_.splice(entries_.begin(), entries_, it->second);
        return it->second->texture;
    }

    // Takes ownership; replaces what was under `key`.
    SDL_Texture* Put(const Key& key, SDL_Texture* texture) {
        Erase(key);
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        size_t bytes = size_t(w) * size_t(h) * 4;
        entries_.push_front({key, texture, bytes});
        index_[key] = entries_.begin();
        bytes_ += bytes;
        // The newest entry stays even when it alone is over budget: it is about to be drawn.
        while (bytes_ > budget_ && entries_.size() > 1) Drop(std::prev(entries_.end()));
        return texture;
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
    size_t bytes_ = 0;
    std::list<Entry> entries_; // most recently used first
    std::map<Key, Iter> index_;
};

} // namespace engine
